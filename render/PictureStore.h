#pragma once

#include "core/music/MusicTables.h"

#include <QImage>
#include <QPalette>
#include <array>
#include <cstddef>
#include <functional>

namespace fbs {

// A numbered row of hidden picture holders, indexed First..Last as the toolbars count their
// buttons. An index outside the row throws std::out_of_range instead of reaching past it.
template <int First, int Last> class PictureHolders {
public:
    static constexpr int first = First;
    static constexpr int last = Last;

    QImage& operator[](int index) { return pictures_.at(slot(index)); }
    const QImage& operator[](int index) const { return pictures_.at(slot(index)); }

private:
    // A negative difference wraps to a huge slot, which at() refuses as well.
    static std::size_t slot(int index) { return static_cast<std::size_t>(index - First); }

    std::array<QImage, Last - First + 1> pictures_;
};

// Every toolbar and button picture, prepared once at start-up and copied onto the buttons as
// they change state. Handed pairs hold the right-handed picture at 0, the left-handed at 1.
class PictureStore {
public:
    // Fills the degree pictures, which need no colours; the rest is filled by the two
    // Store... operations below.
    PictureStore();

    // Main toolbar buttons 0-5 (New, Open, Save, Print, Options, Help): normal and highlighted.
    PictureHolders<0, 5> mainToolbarResting;
    PictureHolders<0, 5> mainToolbarHighlighted;
    // Viewer toolbar buttons 1-10 enabled, 1-7 disabled.
    PictureHolders<1, 10> viewerButtonsEnabled;
    PictureHolders<1, 7> viewerButtonsDisabled;
    // Viewer buttons 0 (chord menu) and 5 (play), enabled, by hand.
    PictureHolders<0, 1> chordMenuPictures;
    PictureHolders<0, 1> playPictures;
    // The degree label under each string of the viewer, by interval code; 10 is blank.
    PictureHolders<kFirstIntervalCode, kLastIntervalCode> intervalPictures;

    // What the viewer's chord-menu button shows for a "Fingering" setting (1 = left-handed,
    // anything else right-handed).
    const QImage& chordMenuPicture(int fingering) const;
    // What the viewer's play button shows: the disabled picture (already drawn for the
    // current hand), or the enabled picture for that hand.
    const QImage& playPicture(int fingering, bool enabled) const;

    // Degree picture of an interval code, blank for a code outside 10-31 (from a damaged
    // fingering), so the viewer never shows a stale label.
    const QImage& intervalPicture(int code) const;
};

// Prepares the viewer toolbar's pictures in the palette's 3-D colours, the disabled play
// picture for the given "Fingering" setting. Calls advanceMeter ten times, once after each
// group of pictures, for the splash window's meter; an empty callback is skipped.
void StoreViewerPictures(PictureStore& store, const QPalette& palette, int fingering,
                         const std::function<void()>& advanceMeter);

// Prepares the main toolbar's pictures; calls advanceMeter four times as above.
void StoreMainToolbarPictures(PictureStore& store, const QPalette& palette,
                              const std::function<void()>& advanceMeter);

// Redraws the disabled play picture after the "Fingering" setting changed: it is the one
// handed picture drawn from rows; the enabled pairs are chosen with chordMenuPicture and
// playPicture.
void RebuildHandedPictures(PictureStore& store, const QPalette& palette, int fingering);

} // namespace fbs
