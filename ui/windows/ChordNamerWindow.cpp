/*
 * Lets the user fret a shape on a five-row fingerboard by mouse or keyboard and lists every name
 * the shape carries. Every fret change goes through setFret, which can move the board's base fret
 * so the new fret stays in view. It then calls nameShape, which rebuilds readings_ and the list
 * and redraws the board, the name labels, the buttons and the accessible name, in that order.
 * readings_ always keeps the spelling NameChord gave; swapped_ only changes the copy that
 * readings() returns. viewerChord turns the chosen reading into a ChordState, which showInViewer
 * writes into the shared context_.chord and addToList turns into a chord-list entry.
 */
#include "ui/windows/ChordNamerWindow.h"

#include "core/fingering/ChordLibrary.h"
#include "core/fingering/FretsText.h"
#include "core/music/Formulas.h"
#include "core/sound/Playback.h"
#include "render/DiagramLayout.h"
#include "render/Fingerboard.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/CoreText.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WidgetColors.h"
#include "ui/widgets/Zoom.h"

#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace fbs {

namespace {

using fingerings::kMuted;
using fingerings::kOpen;

// Window and control geometry, in twips.
constexpr int FormWidth = 7455;
constexpr int FormHeight = 5610;
constexpr int BoardLeft = 975;
constexpr int BoardTop = 405;
constexpr int RightLeft = 2850;
constexpr int RightWidth = 4455;
constexpr int ButtonWidth = 1395;
constexpr int ButtonHeight = 420;
// Buttons stand 1530 twips apart and are 1395 wide, leaving a 135-twip gap; the third column runs
// from 2850 + 3060 = 5910 to 7305, the right edge of the names list.
constexpr int ButtonPitch = 1530;

// The board's first row can show frets 1 to this, so that its last row reaches the highest.
constexpr int HighestBaseFret = fingerings::kHighestTypedFret - kGridRows + 1;
// Characters of the names list's columns.
constexpr int SymbolWidth = 10;
constexpr int InversionWidth = 16;
constexpr int DegreeWidth = 3;

// The one character each spot label shows; showShape hides or shows these labels rather than
// drawing on the board.
const QString SpotText = QStringLiteral("\u25CF");

// Drops surrounding spaces so that only the list's own justification sets its column widths.
QString trimmed(std::string_view text) {
    return fromStd(text).trimmed();
}

// The inversion as the viewer names it, or the note a chord stands over.
QString inversionText(const ChordReading& reading) {
    if (reading.inversion)
        return fromStd(InversionNames(*reading.inversion));
    // Without an inversion, the reading is named by its bass note instead.
    return QStringLiteral("over %1 in the bass").arg(fromStd(BassNoteName(reading)));
}

QString longName(const ChordReading& reading) {
    const ChordSymbol& chord = reading.chord;
    QString name = trimmed(ViewerName(chord.root, chord.accidentalFlag, chord.formula));
    const std::string omission = OmissionText(reading);
    // The omission text is added in parentheses only when OmissionText returns something.
    if (!omission.empty())
        name += QStringLiteral(" (") + fromStd(omission) + QLatin1Char(')');
    return name;
}

QString stringsText(const TuningAndCapo& strings) {
    const std::string label = StringsLabel(strings);
    // An empty label from StringsLabel is shown as standard tuning. The text is set once, because
    // strings_ does not change while the window is open.
    return label.empty() ? QStringLiteral("Standard tuning") : fromStd(label);
}

} // namespace

ChordNamerWindow::ChordNamerWindow(ProgramContext& context, const TuningAndCapo& strings,
                                   QWidget* parent)
    : SilencingDialog(context.playback, parent)
    , context_(context)
    , strings_(strings) {
    setWindowTitle(QStringLiteral("Name a Chord"));
    SetHelpContext(*this, 240);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    // Every string starts muted, so the first naming sees no notes.
    frets_.fill(kMuted);
    createBoard();
    createNames();
    createButtons();
    // The zoom scales every widget created above, so all creation must come before it.
    SetZoom(*this, Zoom(context_.settings.clampedSize()));
    // Runs after the zoom because the cursor copies the mark and spot geometry in pixels.
    placeKeyCursor();
    const SpotColors colors = spotColors(leftHanded());
    for (const auto& row : spotLabels) {
        for (QLabel* spot : row)
            setColors(spot, colors.background, colors.text);
    }
    board->draw([&](Surface& wood) {
        drawFingerboard(wood, context_.settings.Wood == 1, context_.settings.Strings == 1);
    });
    // Fills the list, the labels and the buttons from the all-muted shape, so the window never
    // shows stale text.
    nameShape();
    // Keyboard focus starts on the board so digits and arrows reach boardKey through the event
    // filter.
    board->setFocus();
}

QLabel* ChordNamerWindow::caption(QWidget* parent, int left, int top, int width, int height,
                                  const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsRect(left, top, width, height));
    return label;
}

void ChordNamerWindow::createBoard() {
    board = new PictureBox(this);
    board->setGeometry(twipsRect(BoardLeft, BoardTop, fingerboard::Width, fingerboard::Height));
    // StrongFocus lets Tab and clicks give the board focus, and its key presses reach eventFilter.
    board->setFocusPolicy(Qt::StrongFocus);
    board->installEventFilter(this);
    for (std::size_t row = 0; row < kGridRows; ++row) {
        for (std::size_t column = 0; column < kStringCount; ++column) {
            // Spots are children of the board and use board coordinates, so BoardLeft and BoardTop
            // are not added here; the marks below are window children and do need them.
            QLabel* spot = caption(board, fingerboard::spotLeft(static_cast<int>(column)),
                                   fingerboard::spotTop(static_cast<int>(row)),
                                   fingerboard::SpotSize, fingerboard::SpotSize, SpotText);
            spot->setAlignment(Qt::AlignCenter);
            // Clicks pass through a spot to the board, where boardClicked works out the cell from
            // the position.
            spot->setAttribute(Qt::WA_TransparentForMouseEvents);
            spotLabels[row][column] = spot;
        }
    }
    for (std::size_t column = 0; column < kStringCount; ++column) {
        QLabel* mark =
            caption(this, BoardLeft + fingerboard::markLeft(static_cast<int>(column)),
                    BoardTop + fingerboard::MarkTop, fingerboard::MarkSize, fingerboard::MarkSize);
        mark->setAlignment(Qt::AlignCenter);
        // A left click on a mark toggles that string between open and muted through markClicked.
        mark->installEventFilter(this);
        stringMarkLabels[column] = mark;
    }
    // The numeral sits 630 twips left of the board and is 600 wide, leaving a 30-twip gap before
    // the board.
    positionLabel = caption(this, BoardLeft - 630, 735, 600, 255);
    positionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    degreeStrip = new QWidget(this);
    degreeStrip->setGeometry(twipsRect(BoardLeft + fingerboard::StripLeft,
                                       BoardTop + fingerboard::StripTop, fingerboard::StripWidth,
                                       fingerboard::StripHeight));
    setColors(degreeStrip, Qt::white, Qt::black);
    for (std::size_t column = 0; column < kStringCount; ++column)
        degreePictures[column] =
            caption(degreeStrip, fingerboard::degreeLeft(static_cast<int>(column)),
                    fingerboard::DegreeTop, fingerboard::DegreeWidth, fingerboard::DegreeHeight);

    stringsCaptions = CreateStringsCaptions(*this, *board, BoardLeft, BoardTop);

    keyCursor = new QFrame(this);
    keyCursor->setFrameShape(QFrame::Box);
    keyCursor->setLineWidth(2);
    // The frame ignores the mouse so it never catches a click meant for the spot or mark beneath
    // it.
    keyCursor->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette cursorColors = keyCursor->palette();
    cursorColors.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    keyCursor->setPalette(cursorColors);
}

void ChordNamerWindow::createNames() {
    QLabel* namesCaption = caption(this, RightLeft, 135, 2000, 255, QStringLiteral("&Names:"));
    namesList = new QListWidget(this);
    namesList->setGeometry(twipsRect(RightLeft, 405, RightWidth, 2400));
    // A fixed-width font lets the padded columns that listText builds line up from row to row.
    namesList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    namesCaption->setBuddy(namesList);
    connect(namesList, &QListWidget::currentRowChanged, this, &ChordNamerWindow::showReading);

    auto* namePanel = new QFrame(this);
    namePanel->setFrameShape(QFrame::StyledPanel);
    namePanel->setGeometry(twipsRect(RightLeft, 2910, RightWidth, 705));
    nameLabel = caption(namePanel, 60, 60, RightWidth - 120, 285);
    inversionLabel = caption(namePanel, 60, 375, RightWidth - 120, 285);
    stringsLabel = caption(this, RightLeft, 3690, RightWidth, 255, stringsText(strings_));

    QLabel* positionCaption =
        caption(this, RightLeft, 4035, 900, 315, QStringLiteral("P&osition:"));
    positionBox = new QSpinBox(this);
    positionBox->setGeometry(twipsRect(RightLeft + 930, 4005, 855, 345));
    // The same range that setBaseFret clamps to.
    positionBox->setRange(1, HighestBaseFret);
    positionCaption->setBuddy(positionBox);
    // setBaseFret blocks this box's signals while writing the value back, so the connection does
    // not loop.
    connect(positionBox, &QSpinBox::valueChanged, this, &ChordNamerWindow::setBaseFret);
}

void ChordNamerWindow::createButtons() {
    const auto button = [this](const QString& text, int column, int top,
                               void (ChordNamerWindow::*command)()) {
        auto* pushButton = new QPushButton(text, this);
        pushButton->setGeometry(
            twipsRect(RightLeft + column * ButtonPitch, top, ButtonWidth, ButtonHeight));
        // No button becomes the dialog's default when it takes focus, so Enter pressed elsewhere
        // does not click it.
        pushButton->setAutoDefault(false);
        EnableAccessKeyClick(pushButton);
        connect(pushButton, &QPushButton::clicked, this, command);
        return pushButton;
    };
    playButton = button(QStringLiteral("&Play"), 0, 4500, &ChordNamerWindow::play);
    showInViewerButton =
        button(QStringLiteral("Show in &Viewer"), 1, 4500, &ChordNamerWindow::showInViewer);
    addToListButton = button(QStringLiteral("&Add to List"), 2, 4500, &ChordNamerWindow::addToList);
    enharmonicButton =
        button(QStringLiteral("&Enharmonic"), 0, 5040, &ChordNamerWindow::swapEnharmonic);
    clearButton = button(QStringLiteral("C&lear"), 1, 5040, &ChordNamerWindow::clear);
    closeButton = button(QStringLiteral("&Close"), 2, 5040, &ChordNamerWindow::reject);
}

bool ChordNamerWindow::leftHanded() const {
    // A setting of 1 mirrors the board; stringInColumn then maps column 0 to string 1 instead of
    // string 6.
    return context_.settings.Fingering == 1;
}

std::vector<ChordReading> ChordNamerWindow::readings() const {
    std::vector<ChordReading> shown;
    for (const ChordReading& reading : readings_)
        shown.push_back(swapped_ ? SwapEnharmonic(reading) : reading);
    return shown;
}

std::optional<ChordReading> ChordNamerWindow::chosenReading() const {
    const std::vector<ChordReading> shown = readings();
    const int row = namesList->currentRow();
    // Row -1 means nothing is chosen, as after nameShape finds no name; it yields no reading.
    if (row < 0 || row >= static_cast<int>(shown.size()))
        return std::nullopt;
    return shown[static_cast<std::size_t>(row)];
}

// The viewer shows the chords the chord menu offers, on any strings: the seven formulas, and
// the rest of the vocabulary once More Chord Types is chosen in Options.
bool ChordNamerWindow::knownToViewer(const ChordReading& reading) const {
    // Formulas are numbered from 1, so the first kFormulaCount numbers are the seven the menu
    // always offers.
    return reading.chord.formula <= kFormulaCount || context_.settings.MoreChordTypes == 1;
}

int ChordNamerWindow::selectedColumn() const {
    // Mirroring is its own inverse: the column of a string is found as the string of a column.
    return stringInColumn(selectedString_, leftHanded());
}

void ChordNamerWindow::setFret(int string, int fret) {
    frets_[static_cast<std::size_t>(string)] = fret;
    selectedString_ = string;
    // Open and muted strings (not above 0) never move the board. Example with five rows and base
    // 1: fret 7 is at least 1 + 5, so the base becomes 7 - 5 + 1 = 3 and fret 7 sits on the last
    // row; then fret 2, below base 3, makes 2 the base.
    if (fret > 0 && fret < baseFret_)
        setBaseFret(fret);
    else if (fret >= baseFret_ + kGridRows)
        setBaseFret(fret - kGridRows + 1);
    nameShape();
}

void ChordNamerWindow::setBaseFret(int fret) {
    // The clamp keeps PageUp and PageDown within 1 to HighestBaseFret. Only the board is redrawn
    // here, because a base fret changes no name.
    baseFret_ = std::clamp(fret, 1, HighestBaseFret);
    const QSignalBlocker quiet(positionBox);
    positionBox->setValue(baseFret_);
    showShape();
}

// Two lines a name: its symbol and long name, then its inversion and the degree of each
// string in the board's order.
QString ChordNamerWindow::listText(const ChordReading& reading) const {
    QString degrees;
    for (int column = 0; column < kStringCount; ++column) {
        // Degrees go in board order, so a left-handed board lists string 1 first. An empty label
        // shows as "x", and each degree is padded to three characters.
        const int code =
            reading.codes[static_cast<std::size_t>(stringInColumn(column, leftHanded()))];
        const QString label = trimmed(DegreeLabel(code));
        degrees += (label.isEmpty() ? QStringLiteral("x") : label).rightJustified(DegreeWidth);
    }
    // leftJustified pads but does not cut, so a symbol or inversion longer than its width pushes
    // the following text right.
    return fromStd(WriteReadingSymbol(reading)).leftJustified(SymbolWidth) + longName(reading) +
           QStringLiteral("\n  ") + inversionText(reading).leftJustified(InversionWidth) + degrees;
}

void ChordNamerWindow::nameShape() {
    // Names the sounding notes as set by this window's own tuning and capo.
    readings_ = NameChord(fingerings::NotesOfFrets(frets_, strings_));
    namesList->clear();
    for (const ChordReading& reading : readings())
        namesList->addItem(listText(reading));
    // The first row holds the best name; with no names, no row is chosen.
    namesList->setCurrentRow(readings_.empty() ? -1 : 0);
    showShape();
    // showReading reads the current row, so it must run after the row is set.
    showReading();
    describeShape();
}

// Renaming the board tells a screen reader the new shape and its best name.
void ChordNamerWindow::describeShape() {
    QStringList frets;
    // Frets are listed from string 6 to string 1, whatever the board's handedness, matching the
    // name's text.
    for (int fret : frets_)
        frets.append(fret == kMuted ? QStringLiteral("x") : QString::number(fret));
    // The name spoken is the first shown reading, respelled when Enharmonic is on.
    const QString name = readings_.empty() ? QStringLiteral("no name")
                                           : fromStd(WriteReadingSymbol(readings().front()));
    board->setAccessibleName(QStringLiteral("Fingerboard, strings 6 to 1: %1; %2")
                                 .arg(frets.join(QLatin1Char(' ')), name));
}

ChordDiagram ChordNamerWindow::diagramOfShape() const {
    ChordDiagram diagram;
    diagram.baseFret = baseFret_;
    for (std::size_t string = 0; string < kStringCount; ++string) {
        const int fret = frets_[string];
        diagram.marks[string] = fret == kMuted  ? StringMark::Muted
                                : fret == kOpen ? StringMark::Open
                                                : StringMark::Nothing;
        // Example: base 3 and fret 5 give row 2. A string fretted off the five rows gets no finger
        // and no mark here; showShape writes its fret number above the nut instead.
        const int row = fret - baseFret_;
        if (fret > 0 && row >= 0 && row < kGridRows)
            diagram.fingers[static_cast<std::size_t>(row)][string] = 1;
    }
    return diagram;
}

void ChordNamerWindow::showShape() {
    // The layout mirrors columns for the left hand; layout.strings[column] is the string drawn in
    // that column.
    const DiagramLayout layout = layOutDiagram(diagramOfShape(), leftHanded());
    positionLabel->setText(layout.numeral.trimmed());
    // The fret numeral is shown only when the board does not start at fret 1.
    positionLabel->setVisible(baseFret_ > 1);
    for (std::size_t column = 0; column < kStringCount; ++column) {
        const int fret = frets_[static_cast<std::size_t>(layout.strings[column])];
        // Example: with base 3 the rows show frets 3 to 7, so a string at fret 9 (9 >= 8) is off
        // the board and its mark reads "9".
        const bool offBoard = fret > 0 && (fret < baseFret_ || fret >= baseFret_ + kGridRows);
        // A string fretted off the board's five frets shows its fret above the nut.
        stringMarkLabels[column]->setText(offBoard ? QString::number(fret) : layout.marks[column]);
        for (std::size_t row = 0; row < kGridRows; ++row)
            spotLabels[row][column]->setVisible(layout.fingers[row][column] != kNoFinger);
    }
    ShowStringsCaptions(stringsCaptions, strings_, layout.strings, baseFret_);
    placeKeyCursor();
}

void ChordNamerWindow::showReading() {
    const std::optional<ChordReading> reading = chosenReading();
    nameLabel->setText(reading ? QLatin1Char(' ') + longName(*reading) + QLatin1Char(' ')
                               : QString());
    inversionLabel->setText(reading ? inversionText(*reading) : QString());
    for (int column = 0; column < kStringCount; ++column) {
        const auto string = static_cast<std::size_t>(stringInColumn(column, leftHanded()));
        // With no reading, each column shows the picture for kFirstIntervalCode.
        const int code = reading ? reading->codes[string] : kFirstIntervalCode;
        QLabel* degree = degreePictures[static_cast<std::size_t>(column)];
        degree->setPixmap(ZoomedPicture(context_.pictures.intervalPicture(code), *degree));
    }
    enableButtons();
}

void ChordNamerWindow::enableButtons() {
    const std::optional<ChordReading> reading = chosenReading();
    // Play and Clear need at least one string that is not muted.
    const bool sounds =
        std::any_of(frets_.begin(), frets_.end(), [](int fret) { return fret != kMuted; });
    playButton->setEnabled(sounds);
    clearButton->setEnabled(sounds);
    // Add to List follows Show in Viewer. Both still do nothing when viewerChord finds no
    // alternatives for these strings.
    showInViewerButton->setEnabled(reading && knownToViewer(*reading));
    addToListButton->setEnabled(showInViewerButton->isEnabled());
    enharmonicButton->setEnabled(reading && HasTwoNames(reading->chord.root));
}

void ChordNamerWindow::placeKeyCursor() {
    const int column = selectedColumn();
    const int fret = frets_[static_cast<std::size_t>(selectedString_)];
    const int row = fret - baseFret_;
    QRect place = stringMarkLabels[static_cast<std::size_t>(column)]->geometry();
    // An open, muted or off-board string is framed at its mark; a string fretted on the board is
    // framed at its spot.
    if (fret > 0 && row >= 0 && row < kGridRows) {
        const QLabel* spot =
            spotLabels[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        // Spots are children of the board, so their position is mapped into window coordinates
        // before the frame is placed.
        place = QRect(spot->mapTo(this, QPoint(0, 0)), spot->size());
    }
    // Grows the rectangle two pixels each way so the frame surrounds the target, and raises it
    // above the board's labels.
    keyCursor->setGeometry(place.adjusted(-2, -2, 2, 2));
    keyCursor->raise();
}

bool ChordNamerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == board && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only unmodified keys are taken, with keypad digits allowed; keys boardKey returns false
        // for, such as Tab and Escape, go on to the dialog.
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && boardKey(key->key());
    }
    if (event->type() != QEvent::MouseButtonPress ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return SilencingDialog::eventFilter(watched, event);
    if (watched == board) {
        board->setFocus();
        boardClicked(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    for (int column = 0; column < kStringCount; ++column) {
        if (watched == stringMarkLabels[static_cast<std::size_t>(column)]) {
            board->setFocus();
            markClicked(column);
            return true;
        }
    }
    return SilencingDialog::eventFilter(watched, event);
}

bool ChordNamerWindow::boardKey(int key) {
    // Each digit key types its own value as a fret.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeFret(key - Qt::Key_0);
        return true;
    }
    const int column = selectedColumn();
    switch (key) {
    case Qt::Key_Left:
        selectColumn(column - 1);
        return true;
    case Qt::Key_Right:
        selectColumn(column + 1);
        return true;
    case Qt::Key_Up:
        stepFret(-1);
        return true;
    case Qt::Key_Down:
        stepFret(1);
        return true;
    case Qt::Key_X:
        // X mutes and moves the selection on like a typed fret, while Delete mutes and leaves the
        // selection where it is.
        typeFret(kMuted);
        return true;
    case Qt::Key_Delete:
        setFret(selectedString_, kMuted);
        return true;
    case Qt::Key_PageUp:
        setBaseFret(baseFret_ - 1);
        return true;
    case Qt::Key_PageDown:
        setBaseFret(baseFret_ + 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        play();
        return true;
    case Qt::Key_Insert:
        // The key skips the button, so the button's state is checked here; play() does the same
        // check itself.
        if (addToListButton->isEnabled())
            addToList();
        return true;
    default:
        return false;
    }
}

void ChordNamerWindow::boardClicked(QPoint at) {
    const Zoom zoom = ZoomOf(*board);
    // Positions are changed from pixels to twips so the same layout constants work at every zoom.
    // Example: base 3 and row 1 give fret 4.
    const int column = (zoom.toTwips(at.x()) - fingerboard::spotLeft(0)) / fingerboard::StringPitch;
    const int row = zoom.toTwips(at.y()) / fingerboard::FretPitch;
    if (column < 0 || column >= kStringCount || row >= kGridRows)
        return;
    const int string = stringInColumn(column, leftHanded());
    const int fret = baseFret_ + row;
    // Clicking the fret a string already has mutes that string.
    setFret(string, frets_[static_cast<std::size_t>(string)] == fret ? kMuted : fret);
}

void ChordNamerWindow::markClicked(int column) {
    const int string = stringInColumn(column, leftHanded());
    setFret(string, frets_[static_cast<std::size_t>(string)] == kOpen ? kMuted : kOpen);
}

void ChordNamerWindow::selectColumn(int column) {
    // The clamp stops the arrows at the board's edges; the selection is stored as a string so it
    // keeps its place when handedness maps columns differently.
    selectedString_ = stringInColumn(std::clamp(column, 0, kStringCount - 1), leftHanded());
    placeKeyCursor();
}

// Up moves toward the nut and past it to a string not played; down moves up the neck.
void ChordNamerWindow::stepFret(int step) {
    const int fret = frets_[static_cast<std::size_t>(selectedString_)];
    // setFret moves the board when the new fret leaves the five rows.
    setFret(selectedString_, std::clamp(fret + step, kMuted, fingerings::kHighestTypedFret));
}

// A typed fret sets the selected string, and the next string toward string 1 is selected, so
// that a shape is typed as chord books write it: x 3 2 0 1 0.
void ChordNamerWindow::typeFret(int fret) {
    const int string = selectedString_;
    setFret(string, fret);
    // The selection stops at string 1 (index 5), so further digits overwrite that string.
    selectedString_ = std::min(string + 1, kStringCount - 1);
    // setFret placed the cursor on the string just typed; this moves it to the newly selected one.
    placeKeyCursor();
}

std::optional<ChordState> ChordNamerWindow::viewerChord() const {
    const std::optional<ChordReading> reading = chosenReading();
    if (!reading || !knownToViewer(*reading))
        return std::nullopt;
    ChordState chord;
    // The chord index is kept from the current chord; root, formula and spelling come from the
    // reading.
    chord.ChordIndex = context_.chord.ChordIndex;
    chord.CurrentRoot = reading->chord.root;
    chord.CurrentFormula = reading->chord.formula;
    chord.AccidentalFlag = reading->chord.accidentalFlag;
    chord.Strings = strings_;
    const AlternativesLoad load =
        LoadAlternatives(chord, context_.folders.dataFolder.toStdString());
    // No name is offered when the alternatives file for this chord on these strings did not load
    // or holds no shapes.
    if (load.status != AlternativesStatus::Loaded || chord.Alternatives.empty())
        return std::nullopt;
    // A result below 1 is raised to the first alternative, so a shape that matches no stored one
    // still opens the chord.
    chord.CurrentAlternative = std::max(1, fingerings::AlternativeOfFrets(chord, frets_));
    UpdateInversion(chord);
    return chord;
}

void ChordNamerWindow::play() {
    if (playButton->isEnabled())
        PlayChordNotes(context_.playback, context_.settings,
                       fingerings::NotesOfFrets(frets_, strings_));
}

void ChordNamerWindow::showInViewer() {
    const std::optional<ChordState> chord = viewerChord();
    if (!chord)
        return;
    // Only these fields of the shared chord change; the chord index and the rest stay as the
    // viewer had them.
    ChordState& current = context_.chord;
    current.CurrentRoot = chord->CurrentRoot;
    current.CurrentFormula = chord->CurrentFormula;
    current.AccidentalFlag = chord->AccidentalFlag;
    current.CurrentAlternative = chord->CurrentAlternative;
    current.CurrentInversion = chord->CurrentInversion;
    current.Strings = chord->Strings;
    emit showChordRequested();
    // The signal is sent before the dialog closes, so the viewer reads the new chord state while
    // the window is still open.
    accept();
}

void ChordNamerWindow::addToList() {
    if (const std::optional<ChordState> chord = viewerChord())
        emit addChordRequested(BuildChordEntry(*chord));
}

void ChordNamerWindow::swapEnharmonic() {
    // nameShape moves the choice back to row 0. Respelling keeps the order of the readings, so
    // restoring the row keeps the same name chosen.
    const int row = namesList->currentRow();
    swapped_ = !swapped_;
    nameShape();
    namesList->setCurrentRow(row);
}

void ChordNamerWindow::clear() {
    frets_.fill(kMuted);
    // Clearing moves the selection back to string 6 and the board back to fret 1 before renaming
    // the now-silent shape.
    selectedString_ = 0;
    setBaseFret(1);
    nameShape();
}

} // namespace fbs
