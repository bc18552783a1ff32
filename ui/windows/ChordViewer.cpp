/*
 * Builds the viewer window that shows the chosen chord on a drawn fingerboard: finger digits on a
 * grid, string marks and degree pictures for each string, name, inversion and formula captions, a
 * two-octave scale strip and a toolbar of picture buttons with tool tips. The chord itself lives
 * in context_.chord. ShowChord loads its alternatives from the data folder and ShowAlternative
 * draws the current one, while the toolbar and the keyboard step through alternatives, play, swap
 * the enharmonic name or emit signals for windows handled elsewhere. MirrorViewer swaps the
 * toolbar and scale strip between sides for left-handed fingering, and ShowAtSize redraws
 * everything at a new zoom.
 */
#include "ui/windows/ChordViewer.h"

#include "core/fingering/ChordDescription.h"
#include "core/fingering/ChordLibrary.h"
#include "core/music/ChordSymbol.h"
#include "core/sound/Playback.h"
#include "platform/Program.h"
#include "render/BevelPainter.h"
#include "render/ColorPalette.h"
#include "render/DiagramLayout.h"
#include "render/Fingerboard.h"
#include "render/Twips.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessibleControls.h"
#include "ui/widgets/CoreText.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StringsCaptions.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WidgetColors.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/widgets/Zoom.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ViewerDiagramCommands.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace fbs {

namespace {

// Window and control geometry, in twips.
constexpr int FormWidth = 7455;
constexpr int FormHeight = 5610;
constexpr int BoardLeft = 1605;
constexpr int BoardTop = 405;
constexpr int StripWidth = 750;
constexpr int StripHeight = 5610;
constexpr int RightHandStripLeft = 6750;
// Negative, so the strip starts 45 twips left of the window's edge; MirrorViewer puts the toolbar
// here for left-handed fingering and the scale strip here otherwise.
constexpr int LeftHandStripLeft = -45;
constexpr int ButtonWidth = 630;
constexpr int ButtonHeight = 510;
constexpr int ButtonLeft = 60;
constexpr int ToolTipGap = 120;

// A checked string's mark stands over the top of the board, centred on the string's line. The
// marks are wider than the strings are apart, so every other one stands a row lower.
constexpr int CheckMarkWidth = 420;
constexpr int CheckMarkHeight = 210;
constexpr int CheckMarkTop = 30; // from the board's top
constexpr int CheckMarkFontPixels = 11;

// Tops of the 13 scale captions, from the bottom of the strip upward, so the lowest note stands
// lowest.
const std::array<int, 13> ScaleNoteTop{5070, 4590, 4110, 3870, 3390, 2910, 2430,
                                       2190, 1710, 1230, 990,  510,  30};
const std::array<const char*, 12> DegreeCaptions{"R", "2", "3",  "4",  "5",  "6",
                                                 "7", "9", "10", "11", "12", "13"};
// The scale note each degree caption stands beside: the first seven, then the 9th to the 13th
// (the octave has no caption).
const std::array<int, 12> DegreeBeside{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12};

const std::array<const char*, ChordViewer::ButtonCount> ToolTips{
    " Displays the chord menu ",
    " Displays the next alternative moving down the neck ",
    " Displays the first alternative ",
    " Displays the next alternative moving up the neck ",
    " Displays the last alternative ",
    " Plays the chord ",
    " Swaps root for its enharmonic ",
    " Adds the displayed chord to the list ",
    " Displays the Chord Properties window ",
    " Displays the Tuner window ",
    " Displays the Volume Control ",
};

// QLabel repaints on every setPixmap, even of the same picture, and a new chord leaves most
// of the viewer's pictures as they were: only a picture that really changed, or that is to be
// shown at another size, is handed over.
void showPicture(QLabel* label, const QImage& picture) {
    // The last picture and zoom are kept as dynamic properties on the label itself; a label never
    // shown before has neither property and always takes the picture.
    constexpr const char* ShownPicture = "shownPicture";
    constexpr const char* ShownZoom = "shownZoom";
    const int zoom = ZoomOf(*label).percent();
    const QVariant shown = label->property(ShownPicture);
    // The same QImage, or a copy sharing its data, has the same cacheKey, so showing it again at
    // an unchanged zoom returns here.
    if (shown.isValid() && shown.toLongLong() == picture.cacheKey() &&
        label->property(ShownZoom).toInt() == zoom)
        return;
    label->setPixmap(ZoomedPicture(picture, *label));
    label->setProperty(ShownPicture, picture.cacheKey());
    label->setProperty(ShownZoom, zoom);
}

// Takes the fingering off the board: no finger digits, no string marks, and the blank degree
// picture under every string.
void clearFingering(ChordViewer& viewer, const QImage& blankDegree) {
    // Finger labels are hidden, not cleared: showFingering writes a digit into every one and shows
    // only those that hold a finger.
    for (const auto& row : viewer.fingerLabels) {
        for (QLabel* finger : row)
            finger->hide();
    }
    for (QLabel* mark : viewer.stringMarkLabels)
        mark->clear();
    for (QLabel* degree : viewer.degreePictures)
        showPicture(degree, blankDegree);
    HideStringsCaptions({viewer.capoBar, viewer.capoLabel, viewer.openStringLabels});
}

// Right is green, a string that did not ring red, a wrong note orange, out of tune yellow; the
// mark brings its own background, so it reads the same on any palette.
SpotColors checkMarkColors(StringState state) {
    switch (state) {
    case StringState::Missing:
        return {QColor(198, 40, 40), Qt::white};
    case StringState::WrongNote:
        return {QColor(245, 124, 0), Qt::black};
    case StringState::OutOfTune:
        return {QColor(253, 216, 53), Qt::black};
    default:
        return {QColor(46, 125, 50), Qt::white};
    }
}

// The chord the fretting hand holds under a capo: its root as many semitones below the sounding
// one as the capo is high.
QString shapeName(const ChordState& chord) {
    // Roots are numbered 1 to kRootCount. Adding 2 * kRootCount keeps the left side of %
    // non-negative for a capo up to that size: root 3 under capo 2 gives (3 - 1 - 2 + 2k) % k + 1
    // = 1, and root 1 under capo 2 gives k - 1.
    const int root = (chord.CurrentRoot - 1 - chord.Strings.capo + 2 * kRootCount) % kRootCount + 1;
    return QString::fromStdString(
               WriteChordSymbol({root, chord.AccidentalFlag, chord.CurrentFormula})) +
           QStringLiteral(" shape");
}

} // namespace

ChordViewer::ChordViewer(ProgramContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Viewer"));
    setAccessibleName(QStringLiteral("Viewer"));
    SetHelpContext(*this, 120);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    createBoard();
    createCaptions();
    createScale();
    createToolbar();
    ApplyColors();
    // Drawn and mirrored here as well, because ShowAtSize returns at once when the zoom from the
    // settings equals the one the window already has.
    DrawFingerboard();
    MirrorViewer();
    // ClearViewer resets the chord state and leaves the board described as empty.
    ClearViewer();
    new ViewerDiagramCommands(context_, *this);
    ShowAtSize(Zoom(context_.settings.clampedSize()));
}

ChordViewer::~ChordViewer() = default;

QLabel* ChordViewer::caption(QWidget* parent, int left, int top, int width, int height,
                             const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsRect(left, top, width, height));
    // Mouse tracking on every caption makes pointer moves over it produce events with no button
    // held.
    label->setMouseTracking(true);
    return label;
}

void ChordViewer::createBoard() {
    board = new PictureBox(this);
    SetAccessibleRole(*board, QAccessible::Graphic);
    board->setGeometry(twipsRect(BoardLeft, BoardTop, fingerboard::Width, fingerboard::Height));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (std::size_t row = 0; row < kGridRows; ++row) {
        for (std::size_t column = 0; column < kStringCount; ++column) {
            // Finger labels are children of the board, so their spots are in the board's own
            // coordinates; the marks below are children of the window and add BoardLeft and
            // BoardTop.
            QLabel* finger = caption(board, fingerboard::spotLeft(static_cast<int>(column)),
                                     fingerboard::spotTop(static_cast<int>(row)),
                                     fingerboard::SpotSize, fingerboard::SpotSize);
            finger->setFont(fixed);
            finger->setAlignment(Qt::AlignCenter);
            finger->setAutoFillBackground(true);
            fingerLabels[row][column] = finger;
        }
    }
    for (std::size_t column = 0; column < kStringCount; ++column) {
        QLabel* mark =
            caption(this, BoardLeft + fingerboard::markLeft(static_cast<int>(column)),
                    BoardTop + fingerboard::MarkTop, fingerboard::MarkSize, fingerboard::MarkSize);
        mark->setAlignment(Qt::AlignCenter);
        stringMarkLabels[column] = mark;
    }
    QFont markFont = QGuiApplication::font();
    markFont.setPixelSize(CheckMarkFontPixels);
    markFont.setBold(true);
    for (std::size_t column = 0; column < kStringCount; ++column) {
        const int line = fingerboard::stringLine(static_cast<int>(column));
        QLabel* mark =
            caption(this, BoardLeft + line - CheckMarkWidth / 2,
                    BoardTop + CheckMarkTop + static_cast<int>(column % 2) * CheckMarkHeight,
                    CheckMarkWidth, CheckMarkHeight);
        mark->setAlignment(Qt::AlignCenter);
        mark->setFont(markFont);
        mark->setAutoFillBackground(true);
        // Hidden until ShowStringChecks has a verdict to show.
        mark->hide();
        checkMarkLabels[column] = mark;
    }
    positionLabel = caption(this, 975, 735, 600, 255);
    positionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const StringsCaptions strings = CreateStringsCaptions(*this, *board, BoardLeft, BoardTop);
    capoBar = strings.capoBar;
    capoLabel = strings.capoLabel;
    openStringLabels = strings.openNotes;

    degreeStrip = new QWidget(this);
    degreeStrip->setGeometry(twipsRect(BoardLeft + fingerboard::StripLeft,
                                       BoardTop + fingerboard::StripTop, fingerboard::StripWidth,
                                       fingerboard::StripHeight));
    setColors(degreeStrip, Qt::white, Qt::black);
    for (std::size_t column = 0; column < kStringCount; ++column)
        degreePictures[column] =
            caption(degreeStrip, fingerboard::degreeLeft(static_cast<int>(column)),
                    fingerboard::DegreeTop, fingerboard::DegreeWidth, fingerboard::DegreeHeight);
}

void ChordViewer::createCaptions() {
    auto* namePanel = new QFrame(this);
    namePanel->setFrameShape(QFrame::StyledPanel);
    namePanel->setGeometry(twipsRect(3945, 660, 2250, 1095));
    caption(namePanel, 120, 90, 900, 255, QStringLiteral("Name:"));
    shapeLabel = caption(namePanel, 1020, 90, 1170, 255);
    shapeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nameLabel = caption(namePanel, 60, 375, 2130, 285);
    inversionLabel = caption(namePanel, 60, 720, 2130, 285);

    alternativeLabel = caption(this, 4515, 1845, 390, 255);
    alternativeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ofLabel = caption(this, 4905, 1845, 315, 255, QStringLiteral(" of "));
    alternativeCountLabel = caption(this, 5220, 1845, 390, 255);

    auto* formulaPanel = new QFrame(this);
    formulaPanel->setFrameShape(QFrame::StyledPanel);
    formulaPanel->setGeometry(twipsRect(4260, 2160, 1605, 2295));
    caption(formulaPanel, 120, 60, 1200, 255, QStringLiteral("Formula:"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (std::size_t i = 0; i < FormulaRows; ++i) {
        // Rows count upward from the bottom of the panel: row 0 at 1875 twips, row 1 at 1635, each
        // row 240 higher.
        const int top = 1875 - 240 * static_cast<int>(i);
        formulaDegreeLabels[i] = caption(formulaPanel, 195, top, 600, 225);
        formulaNoteLabels[i] = caption(formulaPanel, 810, top, 600, 225);
        formulaDegreeLabels[i]->setFont(fixed);
        formulaNoteLabels[i]->setFont(fixed);
    }
}

void ChordViewer::createScale() {
    scaleStrip = new QWidget(this);
    scaleStrip->setGeometry(twipsRect(-45, 0, StripWidth, StripHeight));
    scaleStrip->setMouseTracking(true);
    for (std::size_t i = 0; i < scaleNoteLabels.size(); ++i)
        scaleNoteLabels[i] = caption(scaleStrip, 360, ScaleNoteTop[i], 375, 225);
    for (std::size_t d = 0; d < scaleDegreeLabels.size(); ++d) {
        // Each degree caption takes the top of the scale note it stands beside; index 7 of
        // ScaleNoteTop gets none.
        scaleDegreeLabels[d] =
            caption(scaleStrip, 60, ScaleNoteTop[static_cast<std::size_t>(DegreeBeside[d])], 300,
                    225, QString::fromLatin1(DegreeCaptions[d]));
    }
}

void ChordViewer::createToolbar() {
    toolbar = new PictureBox(this);
    SetAccessibleRole(*toolbar, QAccessible::ToolBar);
    toolbar->setAccessibleName(QStringLiteral("Chord tools"));
    toolbar->setGeometry(twipsRect(RightHandStripLeft, 0, StripWidth, StripHeight));
    toolTip = new ToolTipBox(this);
    toolbar->setMouseTracking(true);
    connect(toolbar, &PictureBox::pointerMoved, this, &ChordViewer::EraseToolTip);
    for (int i = 0; i < ButtonCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        buttonPictures[index] = new QLabel(toolbar);
        // The picture lets the mouse through, so presses and hovering reach the button face over
        // the same spot.
        buttonPictures[index]->setAttribute(Qt::WA_TransparentForMouseEvents);
        ToolbarButton* face = new ToolbarButton(toolbar);
        buttons[index] = face;
        face->setGeometry(twipsRect(ButtonLeft, i * ButtonHeight, ButtonWidth, ButtonHeight));
        face->setHint(QString::fromLatin1(ToolTips[index]));
        // Every button starts unusable; the four below are then made usable.
        face->setUsable(false);
        // i is captured by value, so each lambda keeps its own button index.
        connect(face, &ToolbarButton::lookChanged, this, [this, i](ToolbarButton::Look look) {
            drawButton(i, look == ToolbarButton::Look::Pressed);
        });
        // Only hidden: the pointer is still on this button, whose tip was offered already.
        connect(face, &ToolbarButton::leftButtonDown, toolTip, &ToolTipBox::erase);
        connect(face, &ToolbarButton::hovered, this, [this, i] { buttonHovered(i); });
        connect(face, &ToolbarButton::released, this, &ChordViewer::returnFocus);
        connect(face, &ToolbarButton::clicked, this, [this, i] { runButton(i); });
    }

    // The chord menu, properties, tuner and volume buttons are usable from the start.
    for (int i : {ChordMenu, ChordProperties, Tuner, VolumeControl})
        buttons[static_cast<std::size_t>(i)]->setUsable(true);
    // Pictures and bevels are drawn only after usability is set, since the picture chosen depends
    // on it.
    for (int i = 0; i < ButtonCount; ++i) {
        refreshButtonPicture(i);
        drawButton(i, false);
    }
}

void ChordViewer::ApplyColors() {
    // System colours come from the running style, never from this window's palette, which
    // already holds the previous choice as its window colour.
    const QPalette scheme = QGuiApplication::palette();
    const QColor background = PaletteEntryColor(context_.settings.BackgroundColor, scheme);
    const QColor text = PaletteEntryColor(context_.settings.TextColor, scheme);
    // The window keeps its own text colour; only the captions set below take the chosen text
    // colour.
    setColors(this, background, palette().color(QPalette::WindowText));
    for (QLabel* mark : stringMarkLabels)
        setTextColor(mark, text);
    for (QLabel* counter : counterLabels())
        setTextColor(counter, text);
    setTextColor(positionLabel, text);
    setTextColor(capoLabel, text);
    for (QLabel* note : openStringLabels)
        setTextColor(note, text);
    // The name and formula panels and the scale strip stand open on the background: every
    // caption in them takes the text colour too.
    for (QWidget* holder :
         {nameLabel->parentWidget(), formulaDegreeLabels[0]->parentWidget(), scaleStrip})
        setTextColor(holder, text);
}

void ChordViewer::ShowAtSize(Zoom zoom) {
    // Returns before any redraw when the zoom is unchanged.
    if (zoom == ZoomOf(*this))
        return;
    SetZoom(*this, zoom);
    DrawFingerboard();
    // Places the strips for the hand and shows the pictures and the chord at the new size.
    MirrorViewer();
    for (int i = 0; i < ButtonCount; ++i) {
        refreshButtonPicture(i);
        drawButton(i, isButtonPressed(i));
    }
    // The chord menu is resized only if it has been created.
    if (chordMenu_)
        chordMenu_->ShowAtSize(zoom);
}

void ChordViewer::DrawFingerboard() {
    // Wood 1 and Strings 1 set the flags passed as rosewood and twelveStrings; any other value
    // clears them.
    const bool rosewood = context_.settings.Wood == 1;
    const bool twelveStrings = context_.settings.Strings == 1;
    board->draw([&](Surface& wood) { drawFingerboard(wood, rosewood, twelveStrings); });
}

void ChordViewer::MirrorViewer() {
    // Fingering 1 is left-handed.
    const bool leftHanded = context_.settings.Fingering == 1;
    const Zoom zoom = ZoomOf(*this);
    // The toolbar and scale strip trade places: left-handed, the toolbar goes to -45 and the scale
    // strip to 6750 twips; right-handed, the reverse.
    toolbar->move(zoom.fromTwips(leftHanded ? LeftHandStripLeft : RightHandStripLeft),
                  toolbar->y());
    scaleStrip->move(zoom.fromTwips(leftHanded ? RightHandStripLeft : LeftHandStripLeft),
                     scaleStrip->y());
    const SpotColors colors = spotColors(leftHanded);
    for (const auto& row : fingerLabels) {
        for (QLabel* finger : row)
            setColors(finger, colors.background, colors.text);
    }
    // intervalPicture(10) is the picture passed as the blank degree.
    clearFingering(*this, context_.pictures.intervalPicture(10));
    // Of the button pictures, only these two depend on the hand; the others stay as they are.
    refreshButtonPicture(ChordMenu);
    refreshButtonPicture(Play);
    // A CurrentRoot of 0 means no chord is chosen, as ClearViewer leaves it; otherwise the current
    // alternative is redrawn for the new hand.
    if (context_.chord.CurrentRoot != 0)
        ShowAlternative();
}

void ChordViewer::ClearViewer() {
    for (QLabel* note : scaleNoteLabels)
        note->clear();
    nameLabel->clear();
    inversionLabel->clear();
    shapeLabel->clear();
    for (std::size_t i = 0; i < FormulaRows; ++i) {
        formulaDegreeLabels[i]->clear();
        formulaNoteLabels[i]->clear();
    }
    positionLabel->hide();
    HideStringChecks();
    // The previous chord's fingering would otherwise stay drawn under the empty captions.
    clearFingering(*this, context_.pictures.intervalPicture(10));
    for (QLabel* counter : counterLabels())
        counter->hide();
    // Every button from DownTheNeck to AddToList, in index order, is disabled; the chord menu and
    // the tool buttons stay usable.
    for (int i = DownTheNeck; i <= AddToList; ++i)
        setButton(i, false);
    context_.chord.CurrentAlternative = 0;
    context_.chord.Alternatives.clear();
    context_.chord.AccidentalFlag = 0;
    context_.chord.CurrentFormula = 0;
    context_.chord.CurrentInversion = 0;
    context_.chord.CurrentRoot = 0;
    context_.chord.Strings = {};
    // Called after the reset, so the board's accessible name describes the empty chord state.
    describeChord();
}

void ChordViewer::ShowStringChecks(const StringVerdicts& verdicts) {
    // No marks are shown when there is no fingering on the board to check.
    if (!ShownFingering(context_.chord))
        return;
    const bool leftHanded = context_.settings.Fingering == 1;
    for (int column = 0; column < kStringCount; ++column) {
        // Verdicts are indexed by string and marks by column; stringInColumn maps one to the other
        // for the current hand.
        const StringVerdict& verdict =
            verdicts[static_cast<std::size_t>(stringInColumn(column, leftHanded))];
        QLabel* mark = checkMarkLabels[static_cast<std::size_t>(column)];
        const SpotColors colors = checkMarkColors(verdict.state);
        setColors(mark, colors.background, colors.text);
        mark->setText(QString::fromStdString(VerdictMark(verdict)));
        mark->show();
    }
    QStringList lines;
    // The accessible text lists every string in string order, not column order.
    for (int string = 0; string < kStringCount; ++string)
        lines << QString::fromStdString(StringVerdictLine(verdicts, string));
    board->setAccessibleDescription(QStringLiteral("Last strum: ") +
                                    lines.join(QStringLiteral("; ")));
}

void ChordViewer::HideStringChecks() {
    for (QLabel* mark : checkMarkLabels)
        mark->hide();
    board->setAccessibleDescription(QString());
}

void ChordViewer::describeChord() {
    const QString text = QString::fromStdString(DescribeShownChord(context_.chord));
    // Changing the name announces the new chord to a screen reader.
    board->setAccessibleName(text.isEmpty() ? QStringLiteral("Fingerboard, no chord chosen")
                                            : text);
    setAccessibleDescription(text);
}

bool ChordViewer::loadAlternatives() {
    const AlternativesLoad load =
        LoadAlternatives(context_.chord, context_.folders.dataFolder.toStdString());
    // Each failure status reports its own message and then falls through to the end request; only
    // Loaded returns true.
    switch (load.status) {
    case AlternativesStatus::Loaded:
        return true;
    case AlternativesStatus::UnknownFormulaCode:
        showMessage(QStringLiteral("Error converting FormulaCode to integer!"),
                    MessageIcon::Critical, ProgramTitle);
        break;
    case AlternativesStatus::DamagedRecord:
        ReportError(QStringLiteral("CHORDS.DAT is damaged at record %1.").arg(load.recordNumber),
                    MessageIcon::Critical, errors::pathFileAccess());
        break;
    case AlternativesStatus::ReadError:
        ReportError(QString(), MessageIcon::Critical, load.error);
        break;
    }
    // Emitted for every status but Loaded; the caller gets false and draws nothing.
    emit endProgramRequested();
    return false;
}

void ChordViewer::ShowChord() {
    setButton(Play, true);
    setButton(AddToList, true);
    // On a load failure ShowChord stops here, leaving the name, scale and fingering as they were.
    if (!loadAlternatives())
        return;
    ShowAlternative();
    // The enharmonic button is usable only for a root with two names.
    setButton(Enharmonic, HasTwoNames(context_.chord.CurrentRoot));
    showNameAndNotes();
    showScale();
}

void ChordViewer::ShowChordOnChosenStrings() {
    if (context_.chord.CurrentRoot == 0)
        return;
    // The strings are taken afresh from the settings, and stepping restarts at the first
    // alternative before the chord is reloaded.
    context_.chord.Strings = ChosenStrings(context_.settings);
    context_.chord.CurrentAlternative = 1;
    ShowChord();
}

// The name is the chord that sounds; under a capo the shape the hand holds is named beside it.
void ChordViewer::showNameAndNotes() {
    const ChordState& chord = context_.chord;
    nameLabel->setText(
        fromStd(ViewerName(chord.CurrentRoot, chord.AccidentalFlag, chord.CurrentFormula)));
    // Without a capo the shape label is empty.
    shapeLabel->setText(chord.Strings.capo > 0 ? shapeName(chord) : QString());
    showCounter();
    const std::vector<std::string> degrees = DegreeTexts(chord.CurrentFormula);
    const std::vector<std::string> notes =
        NoteTexts(chord.CurrentRoot, chord.AccidentalFlag, chord.CurrentFormula);
    // Formula rows beyond the lists' lengths are blanked, so a shorter formula leaves no captions
    // from a longer one.
    for (std::size_t i = 0; i < FormulaRows; ++i) {
        formulaDegreeLabels[i]->setText(i < degrees.size() ? fromStd(degrees[i]) : QString());
        formulaNoteLabels[i]->setText(i < notes.size() ? fromStd(notes[i]) : QString());
    }
    describeChord();
}

void ChordViewer::showScale() {
    const std::string_view scale =
        MajorScaleTable(context_.chord.AccidentalFlag, context_.chord.CurrentRoot);
    // The second octave repeats the first up to the 13th.
    constexpr std::size_t ScaleLength = 7;
    for (std::size_t i = 0; i < ScaleLength; ++i) {
        // Notes are three-character fields: note i starts at 3 * i, so note 2 is characters 6 to
        // 8. Clamping the start to the size makes a short table give empty text instead of
        // throwing.
        const QString note = fromStd(scale.substr(std::min(scale.size(), 3 * i), 3));
        scaleNoteLabels[i]->setText(note);
        // With 13 labels, only i from 0 to 5 is copied upward, into labels 7 to 12.
        if (i + ScaleLength < scaleNoteLabels.size())
            scaleNoteLabels[i + ScaleLength]->setText(note);
    }
}

void ChordViewer::showCounter() {
    for (QLabel* counter : counterLabels())
        counter->show();
    alternativeLabel->setText(QString::number(context_.chord.CurrentAlternative));
    const QString count = QString::number(context_.chord.AlternativeCount());
    // Rewritten only on a change, avoiding a repaint when stepping among the same chord's
    // alternatives.
    if (alternativeCountLabel->text() != count)
        alternativeCountLabel->setText(count);
}

void ChordViewer::ShowAlternative() {
    // Notes still ringing and the last strum's check marks belong to the fingering being replaced,
    // so both go first.
    SilenceNotes(context_.playback);
    HideStringChecks();
    const Fingering* shown = ShownFingering(context_.chord);
    if (shown) {
        showFingering(*shown);
    } else {
        positionLabel->hide();
        clearFingering(*this, context_.pictures.intervalPicture(10));
    }
    showCounter();
    // UpdateInversion recomputes CurrentInversion from the chord before its name is read below.
    UpdateInversion(context_.chord);
    // Only a few chords in open tunings have no grip one hand can hold.
    inversionLabel->setText(shown ? fromStd(InversionNames(context_.chord.CurrentInversion))
                                  : QStringLiteral("No fingering"));
    setStepButtons();
    describeChord();
}

void ChordViewer::showFingering(const Fingering& fingering) {
    const DiagramLayout layout =
        layOutDiagram(fingering.diagram(), context_.settings.Fingering == 1);
    // The position numeral is shown only when the fingering starts above the first fret.
    positionLabel->setText(layout.numeral.trimmed());
    positionLabel->setVisible(fingering.baseFret() > 1);
    for (std::size_t column = 0; column < kStringCount; ++column) {
        stringMarkLabels[column]->setText(layout.marks[column]);
        // Each column's degree picture comes from the interval of the string that layout.strings
        // puts in that column.
        showPicture(degreePictures[column], context_.pictures.intervalPicture(
                                                fingering.intervalCode(layout.strings[column])));
        for (std::size_t row = 0; row < kGridRows; ++row) {
            QLabel* finger = fingerLabels[row][column];
            const int digit = layout.fingers[row][column];
            finger->setText(QString::number(digit));
            // Every spot gets its digit text, but only spots whose digit is not kNoFinger are
            // shown.
            finger->setVisible(digit != kNoFinger);
        }
    }
    ShowStringsCaptions({capoBar, capoLabel, openStringLabels}, context_.chord.Strings,
                        layout.strings, fingering.baseFret());
}

void ChordViewer::setStepButtons() {
    setButton(DownTheNeck, CanStep(context_.chord, Step::Previous));
    setButton(FirstAlternative, CanStep(context_.chord, Step::First));
    setButton(UpTheNeck, CanStep(context_.chord, Step::Next));
    setButton(LastAlternative, CanStep(context_.chord, Step::Last));
}

bool ChordViewer::isButtonEnabled(int index) const {
    // Out-of-range indices, such as the -1 that keyPressEvent uses for no button, count as not
    // enabled.
    return index >= 0 && index < ButtonCount &&
           buttons[static_cast<std::size_t>(index)]->isUsable();
}

void ChordViewer::setButton(int index, bool enabled) {
    buttons[static_cast<std::size_t>(index)]->setUsable(enabled);
    refreshButtonPicture(index);
}

void ChordViewer::refreshButtonPicture(int index) {
    const PictureStore& pictures = context_.pictures;
    const bool enabled = isButtonEnabled(index);
    const int fingering = context_.settings.Fingering;
    QImage picture;
    // The chord menu picture depends only on the hand, the play picture on hand and usability;
    // buttons after AddToList always take their enabled picture.
    if (index == ChordMenu)
        picture = pictures.chordMenuPicture(fingering);
    else if (index == Play)
        picture = pictures.playPicture(fingering, enabled);
    else if (index <= AddToList && !enabled)
        picture = pictures.viewerButtonsDisabled[index];
    else
        picture = pictures.viewerButtonsEnabled[index];
    QLabel* holder = buttonPictures[static_cast<std::size_t>(index)];
    showPicture(holder, picture);
    // The holder is sized to the picture in device-independent pixels and centred on its face: a
    // face centre of (24, 15) and a 32 by 20 picture give a resting point of (8, 5).
    const QSize size = holder->pixmap().deviceIndependentSize().toSize();
    holder->resize(size);
    const QRect face = buttons[static_cast<std::size_t>(index)]->geometry();
    const QPoint resting = face.center() - QPoint(size.width() / 2, size.height() / 2);
    // A pressed button keeps its picture one pixel right and down, the same offset drawButton
    // uses.
    const bool pressed = isButtonPressed(index);
    restingPosition_[static_cast<std::size_t>(index)] = resting;
    holder->move(pressed ? resting + QPoint(1, 1) : resting);
}

bool ChordViewer::isButtonPressed(int index) const {
    return buttons[static_cast<std::size_t>(index)]->look() == ToolbarButton::Look::Pressed;
}

void ChordViewer::drawButton(int index, bool pressed) {
    // Errors from the painter are shown in a message box with an OK button.
    BevelPainter box(
        [](const QString& message) { showMessage(message, MessageButtons::Ok, ProgramTitle); });
    box.setPalette(palette());
    box.setColorScheme(0);
    box.setBorderBevelWidth(2);
    box.setBorderType(pressed ? 1 : 0);
    // The border is drawn at the designed size, as the toolbar's drawing is scaled as a whole.
    SetFaceRectangle(box, twipsRect(ButtonLeft, index * ButtonHeight, ButtonWidth, ButtonHeight));
    toolbar->draw([&](Surface& surface) { box.DrawWindowsButtonBorder(surface); });
    // Reads the resting point stored by refreshButtonPicture, which must already have run for this
    // index.
    const QPoint resting = restingPosition_[static_cast<std::size_t>(index)];
    buttonPictures[static_cast<std::size_t>(index)]->move(pressed ? resting + QPoint(1, 1)
                                                                  : resting);
}

void ChordViewer::buttonHovered(int index) {
    if (context_.settings.ShowToolTips == 1)
        offerToolTip(index);
    // Recording the index makes later hovers over the same button return early in offerToolTip,
    // until EraseToolTip resets it to -1.
    lastToolTip_ = index;
}

void ChordViewer::returnFocus() {
    // Focus is given back only when a control was recorded.
    if (context_.LastFocusedControl)
        context_.LastFocusedControl->setFocus();
}

void ChordViewer::clickButton(int index) {
    buttons[static_cast<std::size_t>(index)]->click();
}

void ChordViewer::runButton(int index) {
    ChordState& chord = context_.chord;
    switch (index) {
    case ChordMenu:
        CenterWindow(nullptr, chordMenu());
        // Centred on the screen, then run modally between modalOpening and modalClosed.
        openModal(chordMenu());
        break;
    case DownTheNeck:
        StepAlternative(chord, Step::Previous);
        ShowAlternative();
        break;
    case FirstAlternative:
        StepAlternative(chord, Step::First);
        ShowAlternative();
        break;
    case UpTheNeck:
        StepAlternative(chord, Step::Next);
        ShowAlternative();
        break;
    case LastAlternative:
        StepAlternative(chord, Step::Last);
        ShowAlternative();
        break;
    case Play:
        PlayShownChord(context_.playback, context_.settings, chord, context_.settings.PublicDelay);
        break;
    case Enharmonic:
        // Only the name, notes and scale change; the fingering shown stays.
        SwapEnharmonic(chord);
        showNameAndNotes();
        showScale();
        break;
    case AddToList:
        emit addChordRequested();
        break;
    default:
        // Chord properties, the tuner and the volume control open their own windows.
        emit toolRequested(index);
        break;
    }
}

std::array<QLabel*, 3> ChordViewer::counterLabels() const {
    return {alternativeLabel, ofLabel, alternativeCountLabel};
}

ChordMenu* ChordViewer::chordMenu() {
    if (!chordMenu_) {
        // Created on first use with the top-level window as parent and kept for later calls; its
        // chordChosen signal shows the chosen chord.
        chordMenu_ = new fbs::ChordMenu(context_, window());
        connect(chordMenu_, &ChordMenu::chordChosen, this, &ChordViewer::ShowChord);
    }
    return chordMenu_;
}

void ChordViewer::ReloadChordMenu() {
    delete chordMenu_;
}

void ChordViewer::openModal(QDialog* modal) {
    emit modalOpening();
    // exec blocks until the dialog closes, so modalClosed follows only then.
    modal->exec();
    emit modalClosed();
}

void ChordViewer::offerToolTip(int index) {
    if (index == lastToolTip_)
        return;
    const ToolbarButton* face = buttons[static_cast<std::size_t>(index)];
    toolTip->setText(face->hint());
    // Vertically centred on the button face, in window coordinates.
    const int top = toolbar->y() + face->y() + face->height() / 2 - toolTip->height() / 2;
    // The tip stands on the board side of the toolbar, ToolTipGap twips away at the current zoom:
    // to the right of it when left-handed, to the left otherwise.
    const int left = context_.settings.Fingering == 1
                         ? toolbar->x() + toolbar->width() + ZoomOf(*this).fromTwips(ToolTipGap)
                         : toolbar->x() - toolTip->width() - ZoomOf(*this).fromTwips(ToolTipGap);
    toolTip->move(left, top);
    toolTip->offer();
}

void ChordViewer::EraseToolTip() {
    toolTip->erase();
    // -1 matches no button, so the next hover offers its tip again.
    lastToolTip_ = -1;
}

void ChordViewer::mouseMoveEvent(QMouseEvent* event) {
    // Any move over the window's own background removes the tip.
    EraseToolTip();
    QWidget::mouseMoveEvent(event);
}

void ChordViewer::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped, so keypad Enter, Home, End and arrows count as the plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool none = mods == Qt::NoModifier;
    // Home and End also accept Ctrl and Ctrl+Shift; every other key needs no modifier, so Ctrl+Up,
    // for one, goes to QWidget's handler.
    const bool ctrlOrNone =
        none || mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    int button = -1;
    switch (event->key()) {
    case Qt::Key_Home:
        button = ctrlOrNone ? FirstAlternative : -1;
        break;
    case Qt::Key_End:
        button = ctrlOrNone ? LastAlternative : -1;
        break;
    case Qt::Key_Up:
        button = none ? UpTheNeck : -1;
        break;
    case Qt::Key_Down:
        button = none ? DownTheNeck : -1;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        button = none ? Play : -1;
        break;
    case Qt::Key_Insert:
        button = none ? AddToList : -1;
        break;
    case Qt::Key_M:
        button = none ? ChordMenu : -1;
        break;
    case Qt::Key_E:
        button = none ? Enharmonic : -1;
        break;
    case Qt::Key_P:
        button = none ? ChordProperties : -1;
        break;
    case Qt::Key_T:
        button = none ? Tuner : -1;
        break;
    case Qt::Key_V:
        button = none ? VolumeControl : -1;
        break;
    case Qt::Key_D:
        // Ctrl+Shift+D leaves button at -1, so after the signal the key is also passed on.
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            emit diagnosticsRequested();
        break;
    default:
        break;
    }
    if (button < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A key mapped to an unusable button is swallowed: it does nothing and is not passed on.
    if (isButtonEnabled(button))
        clickButton(button);
}

} // namespace fbs
