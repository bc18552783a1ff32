/*
 * Shows every palette entry as a colour box in three groups (sixteen standard colours, the
 * system's current colours and more colours), next to a Background/Text choice, a sample panel and
 * Close. A frame widget moved over a box marks the entry of whichever role is chosen. The window
 * filters each box's keys and clicks, so arrows and left clicks pick an entry, and colorBoxPressed
 * writes it into the chosen setting at once and emits colorsChanged. Closing is refused while
 * background and text name the same colour. PlaceAtTopRight and SameColorSetting are also used by
 * other windows.
 */
#include "ui/windows/PaletteWindow.h"

#include "platform/Program.h"
#include "render/SystemColors.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Screen.h"
#include "ui/widgets/TwipsRect.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace fbs {

namespace {

// Window and control geometry, in twips.
constexpr int FormWidth = 5940;
constexpr int FormHeight = 3840;
constexpr int Margin = 120;
constexpr int BoxSize = 330;
// A pitch of 420 with 330-twip boxes leaves a 90-twip gap between neighbouring boxes.
constexpr int BoxPitch = 420;
constexpr int CaptionHeight = 255;
constexpr int CaptionToBoxes = 300;
constexpr int GroupGap = 90;
constexpr int SideLeft = 4140;
constexpr int SideWidth = 1680;
// The selection frame stands this far up and left of its box, and as far beyond it.
constexpr int FrameOffset = 45;

// System entries follow straight after the sixteen standard ones and run for sys::Count entries.
constexpr int FirstSystemEntry = 16;
constexpr int LastSystemEntry = FirstSystemEntry + sys::Count - 1;

struct BoxGroup {
    int first;
    int last;
    int columns;
    const char* caption;
};
// The groups must be contiguous and ascending, each first being the previous last plus one,
// because groupOf picks the first group whose last is at least the entry.
constexpr std::array<BoxGroup, 3> BoxGroups{{
    {0, 15, 8, "Standard 16 Colors:"},
    {FirstSystemEntry, LastSystemEntry, 9, "Your System's Current Color Settings:"},
    {LastSystemEntry + 1, PaletteEntryCount - 1, 5, "More Colors:"},
}};

const BoxGroup& groupOf(int entry) {
    for (const BoxGroup& group : BoxGroups) {
        if (entry <= group.last)
            return group;
    }
    // An entry beyond every group is treated as part of the last group.
    return BoxGroups.back();
}

// The box an arrow key moves the choice to: along the boxes by Left and Right, within the
// box's group by Up and Down; -1 for other keys.
int entryAfterKey(int entry, int key) {
    // Left and Right step through all entries, crossing group borders, and stop at 0 and at
    // PaletteEntryCount - 1. Up and Down move by a row of the group and stay put at its edge. For
    // example, with 8 columns, Down from 3 gives 11, Down from 11 stays 11 because 19 is beyond
    // 15, and Up from 3 stays 3.
    const BoxGroup& group = groupOf(entry);
    switch (key) {
    case Qt::Key_Left:
        return std::max(entry - 1, 0);
    case Qt::Key_Right:
        return std::min(entry + 1, PaletteEntryCount - 1);
    case Qt::Key_Up:
        return entry - group.columns >= group.first ? entry - group.columns : entry;
    case Qt::Key_Down:
        return entry + group.columns <= group.last ? entry + group.columns : entry;
    default:
        return -1;
    }
}

bool isSystemEntry(int entry) {
    return entry >= FirstSystemEntry && entry <= LastSystemEntry;
}

// The colour the running style gives an entry now; system entries follow scheme changes.
QColor currentColor(int entry) {
    return PaletteEntryColor(entry, QGuiApplication::palette());
}

// One colour box. It looks its colour up at every paint, so the system colours change with
// the user's colour scheme while the window is open.
class PaletteBox final : public QFrame {
public:
    PaletteBox(int entry, QWidget* parent)
        : QFrame(parent)
        , entry_(entry) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The colour fills first, and the sunken frame is then painted over the edges.
        QPainter(this).fillRect(contentsRect(), currentColor(entry_));
        QFrame::paintEvent(event);
        if (!hasFocus())
            return;
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus mark sits one pixel inside the colour, and backgroundColor gives the style the
        // colour it is drawn on.
        focus.rect = contentsRect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = currentColor(entry_);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }

private:
    int entry_;
};

} // namespace

void PlaceAtTopRight(QWidget* window) {
    // Sets the window's right edge at the screen's right edge and its top at the top of the
    // screen.
    window->move(pixels(ScreenSizeTwips().width()) - window->width(), 0);
}

bool SameColorSetting(int entry, int otherEntry) {
    // Clamping keeps both values inside the palette range before either is looked up.
    entry = paletteIndexRange.clamp(entry);
    otherEntry = paletteIndexRange.clamp(otherEntry);
    // A system entry matches only itself, since its colour follows the running scheme. Other
    // entries match whenever their colours are equal, even at different indices.
    if (isSystemEntry(entry) || isSystemEntry(otherEntry))
        return entry == otherEntry;
    return PaletteEntryColor(entry, QPalette()) == PaletteEntryColor(otherEntry, QPalette());
}

PaletteWindow::PaletteWindow(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Palette"));
    SetHelpContext(*this, 220);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    // The boxes and the role choices must exist before showSelection frames a box.
    createColorBoxes();
    createControls();
    PlaceAtTopRight(this);
    showSampleColors();
    showSelection();
}

void PaletteWindow::createColorBoxes() {
    int top = Margin;
    for (std::size_t g = 0; g < BoxGroups.size(); ++g) {
        const BoxGroup& group = BoxGroups[g];
        groupCaptions[g] = new QLabel(QString::fromLatin1(group.caption), this);
        // Nine pitches wide is enough for the widest group, which has 9 columns.
        groupCaptions[g]->setGeometry(twipsRect(Margin, top, 9 * BoxPitch, CaptionHeight));
        const int boxesTop = top + CaptionToBoxes;
        for (int entry = group.first; entry <= group.last; ++entry) {
            // n is the position within the group: for entry 10 among the standard colours with 8
            // columns, the box is in column 2 of row 1.
            const int n = entry - group.first;
            QWidget* box = new PaletteBox(entry, this);
            box->setGeometry(twipsRect(Margin + BoxPitch * (n % group.columns),
                                       boxesTop + BoxPitch * (n / group.columns), BoxSize,
                                       BoxSize));
            // The filter passes each box's keys and clicks to eventFilter.
            box->installEventFilter(this);
            colorBoxes[static_cast<std::size_t>(entry)] = box;
        }
        // For example, standard entries 0 to 15 in 8 columns give 15 / 8 + 1 = 2 rows.
        const int rows = (group.last - group.first) / group.columns + 1;
        top = boxesTop + BoxPitch * rows + GroupGap;
    }
    // Made after the boxes so that it stands above them; clicks pass through to the box.
    selectionFrame = new QFrame(this);
    selectionFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    selectionFrame->setLineWidth(2);
    // 330 + 2 × 45 = 420, so the frame reaches halfway into the gap on each side.
    selectionFrame->resize(pixels(BoxSize + 2 * FrameOffset), pixels(BoxSize + 2 * FrameOffset));
    selectionFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaletteWindow::createControls() {
    roleChoices[0] = new QRadioButton(QStringLiteral("Background"), this);
    roleChoices[1] = new QRadioButton(QStringLiteral("Text"), this);
    roleChoices[0]->setGeometry(twipsRect(SideLeft, 420, SideWidth, 300));
    roleChoices[1]->setGeometry(twipsRect(SideLeft, 720, SideWidth, 300));
    // The Background role starts chosen, and clicking either role frames that role's setting.
    roleChoices[0]->setChecked(true);
    for (QRadioButton* role : roleChoices)
        connect(role, &QRadioButton::clicked, this, &PaletteWindow::showSelection);

    auto* sample = new QFrame(this);
    sample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sample->setGeometry(twipsRect(SideLeft, 1170, SideWidth, 1500));
    // Auto-fill makes the panel paint the Window colour that showSampleColors sets.
    sample->setAutoFillBackground(true);
    samplePanel = sample;
    sampleLabel = new QLabel(QStringLiteral("Sample"), samplePanel);
    sampleLabel->setGeometry(0, 0, samplePanel->width(), samplePanel->height());
    sampleLabel->setAlignment(Qt::AlignCenter);

    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    closeButton->setGeometry(twipsRect(SideLeft, FormHeight - Margin - 435, SideWidth, 435));
    closeButton->setDefault(true);
    EnableAccessKeyClick(closeButton);
    // Close goes through the reject override, so the same-colour check applies to it as it does to
    // Escape.
    connect(closeButton, &QPushButton::clicked, this, &PaletteWindow::reject);
}

void PaletteWindow::showSampleColors() {
    QPalette sample = samplePanel->palette();
    sample.setColor(QPalette::Window, currentColor(context_.settings.BackgroundColor));
    samplePanel->setPalette(sample);
    QPalette text = sampleLabel->palette();
    text.setColor(QPalette::WindowText, currentColor(context_.settings.TextColor));
    sampleLabel->setPalette(text);
}

void PaletteWindow::showSelection() {
    const Settings& settings = context_.settings;
    // The clamped value keeps frameBox's index into colorBoxes in range.
    frameBox(roleChoices[0]->isChecked() ? settings.clampedBackgroundColor()
                                         : settings.clampedTextColor());
}

// The framed box stands for all of them in the tab order, as a group of radio buttons does.
void PaletteWindow::frameBox(int entry) {
    QWidget* box = colorBoxes[static_cast<std::size_t>(entry)];
    // Focus is moved along only if it was already on some box; otherwise it stays where it is.
    const bool focused = QApplication::focusWidget() &&
                         colorBoxes.end() != std::find(colorBoxes.begin(), colorBoxes.end(),
                                                       QApplication::focusWidget());
    for (QWidget* other : colorBoxes)
        other->setFocusPolicy(other == box ? Qt::TabFocus : Qt::NoFocus);
    if (focused)
        box->setFocus(Qt::TabFocusReason);
    selectionFrame->hide();
    // The frame goes FrameOffset up and left of the box and, because of its size, the same
    // distance beyond it.
    selectionFrame->move(box->pos() - QPoint(pixels(FrameOffset), pixels(FrameOffset)));
    selectionFrame->show();
}

bool PaletteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto box = std::find(colorBoxes.begin(), colorBoxes.end(), watched);
        // Only unmodified keys on a box are read as moves; any other key gives -1 and continues to
        // the default handling.
        const int next =
            box == colorBoxes.end() || key->modifiers() != Qt::NoModifier
                ? -1
                : entryAfterKey(static_cast<int>(box - colorBoxes.begin()), key->key());
        // An arrow at the edge of a group returns the same entry, so the key is still taken and
        // nothing changes.
        if (next >= 0) {
            colorBoxPressed(next);
            return true;
        }
    }
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press) {
        for (int entry = 0; entry < PaletteEntryCount; ++entry) {
            if (watched != colorBoxes[static_cast<std::size_t>(entry)])
                continue;
            // Any mouse button press on a box is taken, but only the left button picks the entry.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                colorBoxPressed(entry);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PaletteWindow::colorBoxPressed(int entry) {
    // The box is framed even when the entry does not change, so a click always moves focus and the
    // frame to it.
    frameBox(entry);
    int& setting = roleChoices[0]->isChecked() ? context_.settings.BackgroundColor
                                               : context_.settings.TextColor;
    // Choosing the entry already in effect writes nothing and emits nothing. Background and text
    // may briefly match, and only closing the window checks for that.
    if (entry == paletteIndexRange.clamp(setting))
        return;
    setting = entry;
    showSampleColors();
    emit colorsChanged();
}

void PaletteWindow::reject() {
    // The window stays open with a warning until the two settings name different colours.
    if (SameColorSetting(context_.settings.BackgroundColor, context_.settings.TextColor)) {
        showMessage(QStringLiteral("Background and text cannot be set to the same color."),
                    MessageIcon::Warning, ProgramTitle);
        return;
    }
    QDialog::reject();
}

} // namespace fbs
