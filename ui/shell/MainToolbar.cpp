/*
 * Lays out and animates the main window's six toolbar buttons on a PictureBox, working in twips
 * and converting with pixels() and twips(). BuildToolbar creates a face, a picture label and a
 * caption label for each button, centres the picture and caption on the face, and remembers their
 * resting lefts. Each ToolbarButton's lookChanged drives showLook, which swaps the picture, draws
 * or erases the bevel border, and shifts the picture and caption while the button is pressed.
 * Hovering one button rests the others, and a click runs the command callback with the button's
 * index.
 */
#include "ui/shell/MainToolbar.h"

#include "platform/Program.h"
#include "render/BevelPainter.h"
#include "render/SystemColors.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/Zoom.h"

#include <QFontMetrics>
#include <QLabel>

namespace fbs {

namespace {

// Button geometry, in twips. The faces touch; each holds its picture and caption box.
constexpr int FirstFaceLeft = 60;
// Faces run from 30 down to 630 twips. Pictures and captions are dropped from this top, so at 15
// twips a pixel (as PressShift implies) a face is 52 by 40 pixels.
constexpr int FaceTop = 30;
constexpr int FaceWidth = 780;
constexpr int FaceHeight = 600;
constexpr int PictureDrop = 45;
constexpr int CaptionDrop = 360;
constexpr int CaptionHeight = 210;
// A caption box is one pixel wider than its text.
constexpr int CaptionSpare = 15;
// A pressed button's picture and caption move one pixel right and down.
constexpr int PressShift = 15;
// About the 8-point sans-serif of small toolbar captions.
constexpr int CaptionFontPixels = 11;

// Captions are listed in button order, which is the index order runCommand receives.
const std::array<const char*, MainToolbar::ButtonCount> Captions{"New",   "Open",    "Save",
                                                                 "Print", "Options", "Help"};

// Left edge that centres something of `width` on a face, kept on a whole pixel.
int centredLeft(int faceLeft, int width) {
    // The spare width is halved in whole pixels and turned back into twips, so the left lands on a
    // pixel. At 15 twips a pixel, a 480-twip picture leaves 300 twips, or 20 pixels, and 10 pixels
    // gives faceLeft + 150.
    return faceLeft + twips(pixels(FaceWidth - width) / 2);
}

int faceLeft(int index) {
    // Faces touch, so each one starts a face width after the previous one: button 2 starts at 60 +
    // 2 × 780 = 1620 twips, and button 5 ends at 4740.
    return FirstFaceLeft + index * FaceWidth;
}

} // namespace

// Parenting to the box deletes this object with it. The edge lines are drawn once for the box's
// present size, and later sizes arrive through resized.
MainToolbar::MainToolbar(PictureBox* toolBar, ProgramContext& context,
                         std::function<void(int button)> runCommand)
    : QObject(toolBar)
    , toolBar_(toolBar)
    , context_(context)
    , runCommand_(std::move(runCommand)) {
    // Every resize of the box redraws the edge lines at its new width and height.
    connect(toolBar_, &PictureBox::resized, this, &MainToolbar::drawEdgeLines);
    connect(toolBar_, &PictureBox::focused, this, &MainToolbar::returnFocus);
    drawEdgeLines();
}

void MainToolbar::BuildToolbar() {
    QFont captionFont = toolBar_->font();
    // A pixel size replaces the box font's size but keeps its family, so the captions keep their
    // size whatever point size the box font has.
    captionFont.setPixelSize(CaptionFontPixels);
    for (int i = 0; i < ButtonCount; ++i)
        createButton(i, captionFont);
    for (int i = 0; i < ButtonCount; ++i)
        placePicture(i);
    for (int i = 0; i < ButtonCount; ++i)
        placeCaption(i, QString::fromLatin1(Captions[static_cast<std::size_t>(i)]));
}

// The lambdas capture index by value, so each connection knows its own button.
void MainToolbar::createButton(int index, const QFont& captionFont) {
    const auto i = static_cast<std::size_t>(index);
    buttons[i] = new ToolbarButton(toolBar_);
    buttons[i]->setGeometry(twipsRect(faceLeft(index), FaceTop, FaceWidth, FaceHeight));
    buttons[i]->setLightsUnderPointer(true);
    connect(buttons[i], &ToolbarButton::lookChanged, this,
            [this, index](Look look, Look previous) { showLook(index, look, previous); });
    connect(buttons[i], &ToolbarButton::hovered, this, [this, index] { restOthers(index); });
    connect(buttons[i], &ToolbarButton::released, this, &MainToolbar::returnFocus);
    connect(buttons[i], &ToolbarButton::clicked, this, [this, index] { runCommand_(index); });

    // Picture and caption let the mouse through to the face beneath them.
    buttonPictures[i] = new QLabel(toolBar_);
    buttonPictures[i]->setAttribute(Qt::WA_TransparentForMouseEvents);

    buttonCaptions[i] = new QLabel(toolBar_);
    buttonCaptions[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    buttonCaptions[i]->setAlignment(Qt::AlignCenter);
    buttonCaptions[i]->setFont(captionFont);
    // The caption boxes fill their whole rectangle in the button-face colour, so the face shows no
    // seam around the text.
    QPalette colors = buttonCaptions[i]->palette();
    colors.setColor(QPalette::Window, SystemColor(toolBar_->palette(), sys::ButtonFace));
    colors.setColor(QPalette::WindowText, SystemColor(toolBar_->palette(), sys::ButtonText));
    buttonCaptions[i]->setPalette(colors);
    buttonCaptions[i]->setAutoFillBackground(true);
    // Widgets created under a box that is already shown stay hidden until shown.
    buttons[i]->show();
    buttonPictures[i]->show();
    buttonCaptions[i]->show();
}

void MainToolbar::placePicture(int index) {
    const auto i = static_cast<std::size_t>(index);
    // These resting pictures must already be stored, or indexing them here fails.
    const QImage& picture = context_.pictures.mainToolbarResting[index];
    buttonPictures[i]->setPixmap(ZoomedPicture(picture, *buttonPictures[i]));
    buttonPictures[i]->resize(picture.size());
    // The resting left is kept in twips so that showLook can shift from it and return to it
    // without rounding drift.
    pictureLeft_[i] = centredLeft(faceLeft(index), twips(picture.width()));
    buttonPictures[i]->move(pixels(pictureLeft_[i]), pixels(FaceTop + PictureDrop));
}

void MainToolbar::placeCaption(int index, const QString& caption) {
    const auto i = static_cast<std::size_t>(index);
    QLabel* box = buttonCaptions[i];
    // The text is measured in the box's own caption font. A 30-pixel text gives 450 + 15 = 465
    // twips, centred on the face like the picture.
    const int textWidth = QFontMetrics(box->font()).horizontalAdvance(caption);
    const int width = twips(textWidth) + CaptionSpare;
    captionLeft_[i] = centredLeft(faceLeft(index), width);
    box->setGeometry(twipsRect(captionLeft_[i], FaceTop + CaptionDrop, width, CaptionHeight));
    box->setText(caption);
}

void MainToolbar::ClearToolbarHighlight() {
    for (ToolbarButton* face : buttons) {
        // Commands may run before the buttons are built.
        if (face)
            face->rest();
    }
}

// The border is drawn or erased on every change except resting to resting. Both lit and pressed
// looks use the highlighted picture.
void MainToolbar::showLook(int index, Look look, Look previous) {
    const auto i = static_cast<std::size_t>(index);
    if (look != Look::Resting || previous != Look::Resting)
        drawBorder(index, look);
    const QImage& picture = look == Look::Resting ? context_.pictures.mainToolbarResting[index]
                                                  : context_.pictures.mainToolbarHighlighted[index];
    buttonPictures[i]->setPixmap(ZoomedPicture(picture, *buttonPictures[i]));
    // Only a pressed button is shifted. Any other look moves the picture and caption back to their
    // stored resting lefts.
    const int shift = look == Look::Pressed ? PressShift : 0;
    buttonPictures[i]->move(pixels(pictureLeft_[i] + shift), pixels(FaceTop + PictureDrop + shift));
    buttonCaptions[i]->move(pixels(captionLeft_[i] + shift), pixels(FaceTop + CaptionDrop + shift));
}

// Problems inside BevelPainter are shown to the user in a message box with an OK button. A pressed
// look uses border type 1 and a lit look type 0. A resting look erases the border around the face
// rectangle instead.
void MainToolbar::drawBorder(int index, Look look) {
    BevelPainter box(
        [](const QString& message) { showMessage(message, MessageButtons::Ok, ProgramTitle); });
    box.setPalette(toolBar_->palette());
    box.setColorScheme(0);
    box.setBorderType(look == Look::Pressed ? 1 : 0);
    box.setBorderBevelWidth(1);
    SetFaceRectangle(box, *buttons[static_cast<std::size_t>(index)]);
    toolBar_->draw([&](Surface& surface) {
        if (look == Look::Resting)
            box.EraseBorder(surface);
        else
            box.DrawBorder(surface);
    });
}

// Only usable buttons are rested, so at most the hovered button stays lit.
void MainToolbar::restOthers(int index) {
    for (int i = 0; i < ButtonCount; ++i) {
        if (i != index && buttons[static_cast<std::size_t>(i)]->isUsable())
            buttons[static_cast<std::size_t>(i)]->rest();
    }
}

void MainToolbar::returnFocus() {
    // Nothing recorded yet, or its window is gone: the focus stays where it is.
    if (context_.LastFocusedControl)
        context_.LastFocusedControl->setFocus();
}

// Lines are drawn in twips across the box's full width: a shadow line over a highlight line at the
// top, and a shadow line over a black line at the bottom. In a 660-twip box the bottom pair falls
// at 630 and 645.
void MainToolbar::drawEdgeLines() {
    const int width = twips(toolBar_->width());
    const int height = twips(toolBar_->height());
    const QPalette& palette = toolBar_->palette();
    const QColor shadow = SystemColor(palette, sys::ButtonShadow);
    const QColor highlight = SystemColor(palette, sys::ButtonHighlight);
    toolBar_->draw([&](Surface& surface) {
        surface.setPenWidth(1);
        surface.drawLine(0, 0, width, 0, shadow);
        surface.drawLine(0, 15, width, 15, highlight);
        surface.drawLine(0, height - 30, width, height - 30, shadow);
        surface.drawLine(0, height - 15, width, height - 15, Qt::black);
    });
}

} // namespace fbs
