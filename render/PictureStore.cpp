/*
 * Fills a PictureStore with the toolbar and button pictures and picks among them by hand. The
 * constructor draws the interval pictures, and the two Store functions render the art rows in the
 * palette's colours, most of them cut to their button size by designed. Most handed pictures are
 * kept as pairs, one for each hand, and the accessors choose between them at lookup. The disabled
 * play picture has a single slot, so RebuildHandedPictures redraws it whenever the hand changes.
 * advanceMeter runs after each group of pictures, for progress.
 */
#include "render/PictureStore.h"

#include "render/IntervalPictures.h"
#include "render/PictureArt.h"
#include "render/PictureRows.h"
#include "render/SystemColors.h"

namespace fbs {

namespace {

constexpr int RightHand = 0;
constexpr int LeftHand = 1;

int handOf(int fingering) {
    // Only 1 means left-handed. 0, 2 and any damaged value all fall to the right hand.
    return fingering == 1 ? LeftHand : RightHand;
}

// A designed picture cut to the size its button is laid out for.
QImage designed(PictureRows rows, int width, int height, const QPalette& palette,
                bool mirrored = false) {
    // The padding is the button face colour, so any area the art does not cover blends into the
    // button.
    return CopyAtSize(RenderPictureRows(rows, palette, mirrored), width, height,
                      SystemColor(palette, sys::ButtonFace));
}

void advance(const std::function<void()>& advanceMeter) {
    // An empty std::function is skipped, because calling it would throw std::bad_function_call.
    if (advanceMeter)
        advanceMeter();
}

} // namespace

PictureStore::PictureStore() {
    // The loop covers every code from the holders' first to last index, so every slot gets a
    // picture.
    for (int code = intervalPictures.first; code <= intervalPictures.last; ++code)
        intervalPictures[code] = IntervalPicture(code);
}

const QImage& PictureStore::chordMenuPicture(int fingering) const {
    return chordMenuPictures[handOf(fingering)];
}

const QImage& PictureStore::playPicture(int fingering, bool enabled) const {
    // The disabled picture in viewer slot 5 was drawn for the hand of the last
    // RebuildHandedPictures call, so fingering chooses only among the enabled pictures.
    return enabled ? playPictures[handOf(fingering)] : viewerButtonsDisabled[5];
}

const QImage& PictureStore::intervalPicture(int code) const {
    const bool known = code >= intervalPictures.first && code <= intervalPictures.last;
    // An unknown code falls back to the picture at intervalPictures.first, so the lookup never
    // reaches at() with an index outside the row and never throws.
    return intervalPictures[known ? code : intervalPictures.first];
}

void RebuildHandedPictures(PictureStore& store, const QPalette& palette, int fingering) {
    // The rows are mirrored only for the left hand, so this slot always matches the fingering it
    // was last built with.
    store.viewerButtonsDisabled[5] =
        RenderPictureRows(art::StrummingHandDisabled, palette, handOf(fingering) == LeftHand);
}

// The meter steps group the pictures so that each takes about as long as the others.
void StoreViewerPictures(PictureStore& store, const QPalette& palette, int fingering,
                         const std::function<void()>& advanceMeter) {
    store.chordMenuPictures[RightHand] = designed(art::ChordMenu, 32, 32, palette);
    // The left-hand picture is the same art mirrored, cut to the same 32 x 32.
    store.chordMenuPictures[LeftHand] = designed(art::ChordMenu, 32, 32, palette, true);
    advance(advanceMeter);
    store.viewerButtonsEnabled[1] = designed(art::DownArrowOn, 10, 6, palette);
    store.viewerButtonsEnabled[2] = designed(art::DoubleDownArrowOn, 10, 15, palette);
    store.viewerButtonsEnabled[3] = designed(art::UpArrowOn, 10, 6, palette);
    store.viewerButtonsEnabled[4] = designed(art::DoubleUpArrowOn, 10, 15, palette);
    advance(advanceMeter);
    store.playPictures[RightHand] = designed(art::StrummingHand, 32, 32, palette);
    store.playPictures[LeftHand] = designed(art::StrummingHand, 32, 32, palette, true);
    advance(advanceMeter);
    store.viewerButtonsEnabled[6] = designed(art::EnharmonicSwap, 26, 32, palette);
    advance(advanceMeter);
    // Drawn at the art's own size, without a cut, as are the other pictures made with
    // RenderPictureRows alone.
    store.viewerButtonsEnabled[7] = RenderPictureRows(art::ChartPage, palette);
    advance(advanceMeter);
    store.viewerButtonsEnabled[8] = designed(art::ChordProperties, 13, 30, palette);
    store.viewerButtonsEnabled[9] = designed(art::Tuner, 32, 32, palette);
    advance(advanceMeter);
    store.viewerButtonsEnabled[10] = RenderPictureRows(art::VolumeRamp, palette);
    advance(advanceMeter);
    store.viewerButtonsDisabled[1] = RenderPictureRows(art::DownArrow, palette);
    store.viewerButtonsDisabled[2] = RenderPictureRows(art::DoubleDownArrow, palette);
    store.viewerButtonsDisabled[3] = RenderPictureRows(art::UpArrow, palette);
    store.viewerButtonsDisabled[4] = RenderPictureRows(art::DoubleUpArrow, palette);
    advance(advanceMeter);
    // Called here so the first disabled play picture matches the starting fingering. The same call
    // redraws it after the setting changes.
    RebuildHandedPictures(store, palette, fingering);
    advance(advanceMeter);
    store.viewerButtonsDisabled[6] = RenderPictureRows(art::EnharmonicSwapDisabled, palette);
    store.viewerButtonsDisabled[7] = RenderPictureRows(art::ChartPageDisabled, palette);
    advance(advanceMeter);
}

void StoreMainToolbarPictures(PictureStore& store, const QPalette& palette,
                              const std::function<void()>& advanceMeter) {
    store.mainToolbarResting[0] = designed(art::NewPage, 14, 20, palette);
    // New has no highlighted art of its own, so it shows the same picture highlighted as at rest.
    store.mainToolbarHighlighted[0] = store.mainToolbarResting[0];
    store.mainToolbarResting[1] = designed(art::FolderOff, 20, 18, palette);
    store.mainToolbarHighlighted[1] = designed(art::FolderOn, 20, 18, palette);
    advance(advanceMeter);
    store.mainToolbarResting[2] = designed(art::DiskOff, 19, 19, palette);
    store.mainToolbarHighlighted[2] = designed(art::DiskOn, 19, 19, palette);
    advance(advanceMeter);
    // The resting Printer picture keeps the art's own size, while the highlighted one is cut to 21
    // x 20.
    store.mainToolbarResting[3] = RenderPictureRows(art::Printer, palette);
    store.mainToolbarHighlighted[3] = designed(art::PrinterOn, 21, 20, palette);
    advance(advanceMeter);
    store.mainToolbarResting[4] = designed(art::OptionsOff, 20, 20, palette);
    store.mainToolbarHighlighted[4] = designed(art::OptionsOn, 20, 20, palette);
    store.mainToolbarResting[5] = RenderPictureRows(art::HelpPage, palette);
    store.mainToolbarHighlighted[5] = designed(art::HelpPageOn, 17, 19, palette);
    advance(advanceMeter);
}

} // namespace fbs
