#include "ui/windows/ChordViewer.h"

#include "core/fingering/ChordLibrary.h"
#include "core/sound/Playback.h"
#include "platform/Program.h"
#include "render/BevelPainter.h"
#include "render/ColorPalette.h"
#include "render/Twips.h"
#include "ui/shell/ErrorReport.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/ToolTipBox.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/windows/ChordMenu.h"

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
constexpr int BoardWidth = 1485;
constexpr int BoardHeight = 4365;
constexpr int FingerSize = 255;
constexpr int StripWidth = 750;
constexpr int StripHeight = 5610;
constexpr int RightHandStripLeft = 6750;
constexpr int LeftHandStripLeft = -45;
constexpr int ButtonWidth = 630;
constexpr int ButtonHeight = 510;
constexpr int ButtonLeft = 60;
constexpr int ToolTipGap = 120;

const std::array<int, 7> StrStatLeft{0, 2835, 2595, 2355, 2115, 1875, 1635};
const std::array<int, 14> ScaleNoteTop{0,    5070, 4590, 4110, 3870, 3390, 2910,
                                       2430, 2190, 1710, 1230, 990,  510,  30};
const std::array<const char*, 12> DegreeCaptions{"R", "2", "3",  "4",  "5",  "6",
                                                 "7", "9", "10", "11", "12", "13"};
// The scale note each degree caption stands beside: 1-7, then 9-13 (the octave has none).
const std::array<int, 12> DegreeBeside{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13};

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

const QColor Rosewood(64, 0, 0);
const QColor LightGrey(192, 192, 192);
const QColor DarkGrey(128, 128, 128);

QString fromStd(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void setColors(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// QLabel repaints on every setPixmap, even of the same picture, and a new chord leaves most
// of the viewer's pictures as they were: only a picture that really changed is handed over.
void showPicture(QLabel* label, const QImage& picture) {
    constexpr const char* ShownPicture = "shownPicture";
    const QVariant shown = label->property(ShownPicture);
    if (shown.isValid() && shown.toLongLong() == picture.cacheKey())
        return;
    label->setPixmap(QPixmap::fromImage(picture));
    label->setProperty(ShownPicture, picture.cacheKey());
}

// Takes the fingering off the board: no finger digits, no string marks, and the blank degree
// picture under every string.
void clearFingering(ChordViewer& viewer, const QImage& blankDegree) {
    for (int n = 1; n <= 30; ++n)
        viewer.labFinger[static_cast<std::size_t>(n)]->hide();
    for (int k = 1; k <= 6; ++k) {
        viewer.StrStat[static_cast<std::size_t>(k)]->clear();
        showPicture(viewer.labVoice[static_cast<std::size_t>(k)], blankDegree);
    }
}

} // namespace

ChordViewer::ChordViewer(ProgramContext& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    setWindowTitle(QStringLiteral("Viewer"));
    SetHelpContext(*this, 120);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    createBoard();
    createCaptions();
    createScale();
    createToolbar();
    ApplyColors();
    DrawFingerboard();
    MirrorViewer();
    ClearViewer();
}

ChordViewer::~ChordViewer() = default;

QLabel* ChordViewer::caption(QWidget* parent, int left, int top, int width, int height,
                             const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(twipsRect(left, top, width, height));
    label->setMouseTracking(true);
    return label;
}

void ChordViewer::createBoard() {
    FingerBoard = new PictureBox(this);
    FingerBoard->setGeometry(twipsRect(BoardLeft, BoardTop, BoardWidth, BoardHeight));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 6; ++c) {
            QLabel* finger = caption(FingerBoard, 15 + 240 * (c - 1), 480 + 840 * (r - 1),
                                     FingerSize, FingerSize);
            finger->setFont(fixed);
            finger->setAlignment(Qt::AlignCenter);
            finger->setAutoFillBackground(true);
            labFinger[static_cast<std::size_t>(6 * (r - 1) + c)] = finger;
        }
    }
    for (int k = 1; k <= 6; ++k) {
        StrStat[static_cast<std::size_t>(k)] = caption(this, StrStatLeft[k], 135, 240, 240);
        StrStat[static_cast<std::size_t>(k)]->setAlignment(Qt::AlignCenter);
    }
    labPosition = caption(this, 975, 735, 600, 255);
    labPosition->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    pbVoice = new QWidget(this);
    pbVoice->setGeometry(twipsRect(1590, 4860, 1515, 225));
    setColors(pbVoice, Qt::white, Qt::black);
    for (int k = 1; k <= 6; ++k)
        labVoice[static_cast<std::size_t>(k)] = caption(pbVoice, 30 + 240 * (6 - k), 30, 210, 135);
}

void ChordViewer::createCaptions() {
    auto* namePanel = new QFrame(this);
    namePanel->setFrameShape(QFrame::StyledPanel);
    namePanel->setGeometry(twipsRect(3945, 660, 2250, 1095));
    caption(namePanel, 120, 90, 900, 255, QStringLiteral("Name:"));
    NameLabel = caption(namePanel, 60, 375, 2130, 285);
    InversionLabel = caption(namePanel, 60, 720, 2130, 285);

    labAlt[0] = caption(this, 4515, 1845, 390, 255);
    labAlt[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labAlt[1] = caption(this, 4905, 1845, 315, 255, QStringLiteral(" of "));
    labAlt[2] = caption(this, 5220, 1845, 390, 255);

    auto* formulaPanel = new QFrame(this);
    formulaPanel->setFrameShape(QFrame::StyledPanel);
    formulaPanel->setGeometry(twipsRect(4260, 2160, 1605, 2295));
    caption(formulaPanel, 120, 60, 1200, 255, QStringLiteral("Formula:"));
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (int i = 1; i <= 7; ++i) {
        const int top = 1875 - 240 * (i - 1);
        FormulaNum[static_cast<std::size_t>(i)] = caption(formulaPanel, 195, top, 600, 225);
        FormulaResult[static_cast<std::size_t>(i)] = caption(formulaPanel, 810, top, 600, 225);
        FormulaNum[static_cast<std::size_t>(i)]->setFont(fixed);
        FormulaResult[static_cast<std::size_t>(i)]->setFont(fixed);
    }
}

void ChordViewer::createScale() {
    pbScale = new QWidget(this);
    pbScale->setGeometry(twipsRect(-45, 0, StripWidth, StripHeight));
    pbScale->setMouseTracking(true);
    for (int i = 1; i <= 13; ++i)
        ScaleNoteLabel[static_cast<std::size_t>(i)] =
            caption(pbScale, 360, ScaleNoteTop[static_cast<std::size_t>(i)], 375, 225);
    for (std::size_t d = 0; d < DegreeLabel.size(); ++d) {
        DegreeLabel[d] =
            caption(pbScale, 60, ScaleNoteTop[static_cast<std::size_t>(DegreeBeside[d])], 300, 225,
                    QString::fromLatin1(DegreeCaptions[d]));
    }
}

void ChordViewer::createToolbar() {
    pbToolBar = new PictureBox(this);
    pbToolBar->setGeometry(twipsRect(RightHandStripLeft, 0, StripWidth, StripHeight));
    pbToolTip = new ToolTipBox(this);
    pbToolBar->setMouseTracking(true);
    connect(pbToolBar, &PictureBox::pointerMoved, this, &ChordViewer::EraseToolTip);
    for (int i = 0; i < ButtonCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        imgVUtbbPic[index] = new QLabel(pbToolBar);
        imgVUtbbPic[index]->setAttribute(Qt::WA_TransparentForMouseEvents);
        ToolbarButton* face = new ToolbarButton(pbToolBar);
        tbb[index] = face;
        face->setGeometry(twipsRect(ButtonLeft, i * ButtonHeight, ButtonWidth, ButtonHeight));
        face->setProperty("Tag", QString::fromLatin1(ToolTips[index]));
        face->setUsable(false);
        connect(face, &ToolbarButton::lookChanged, this, [this, i](ToolbarButton::Look look) {
            drawButton(i, look == ToolbarButton::Look::Pressed);
        });
        // Only hidden: the pointer is still on this button, whose tip was offered already.
        connect(face, &ToolbarButton::leftButtonDown, pbToolTip, &ToolTipBox::erase);
        connect(face, &ToolbarButton::hovered, this, [this, i] { buttonHovered(i); });
        connect(face, &ToolbarButton::released, this, &ChordViewer::returnFocus);
        connect(face, &ToolbarButton::clicked, this, [this, i] { runButton(i); });
    }

    // The chord menu, properties, tuner and volume buttons are usable from the start.
    for (int i : {ChordMenu, ChordProperties, Tuner, VolumeControl})
        tbb[static_cast<std::size_t>(i)]->setUsable(true);
    for (int i = 0; i < ButtonCount; ++i) {
        refreshButtonPicture(i);
        drawButton(i, false);
    }
}

void ChordViewer::ApplyColors() {
    // System colours come from the running style, never from this window's palette, which
    // already holds the previous choice as its window colour.
    const QPalette scheme = QGuiApplication::palette();
    const QColor background = PaletteEntryColor(state_.settings.BackgroundColor, scheme);
    const QColor text = PaletteEntryColor(state_.settings.TextColor, scheme);
    setColors(this, background, palette().color(QPalette::WindowText));
    for (int k = 1; k <= 6; ++k)
        setTextColor(StrStat[static_cast<std::size_t>(k)], text);
    for (QLabel* alt : labAlt)
        setTextColor(alt, text);
    setTextColor(labPosition, text);
    // The name and formula panels and the scale strip stand open on the background: every
    // caption in them takes the text colour too.
    for (QWidget* holder : {NameLabel->parentWidget(), FormulaNum[1]->parentWidget(), pbScale})
        setTextColor(holder, text);
}

void ChordViewer::DrawFingerboard() {
    const bool rosewood = state_.settings.Wood == 1;
    const bool twelveStrings = state_.settings.Strings == 1;
    FingerBoard->draw([&](Surface& board) {
        board.Cls();
        board.SetDrawWidth(1);
        board.Box(45, -15, 1425, BoardHeight, rosewood ? Rosewood : QColor(Qt::black), true);
        for (int x : {0, 15, 30, 1440, 1455, 1470})
            board.Line(x, 0, x, BoardHeight, Qt::white);
        for (int y = 840; y <= 4200; y += 840) {
            board.Line(0, y, 1490, y, Qt::white);
            board.Line(0, y + 15, 1485, y + 15, LightGrey);
            board.Line(0, y + 30, 1485, y + 30, DarkGrey);
            board.Line(0, y + 45, 1485, y + 45, Qt::black);
        }
        for (int k = 0; k < 6; ++k) {
            if (twelveStrings) {
                board.Line(105 + 240 * k, 0, 105 + 240 * k, BoardHeight, DarkGrey);
                board.Line(165 + 240 * k, 0, 165 + 240 * k, BoardHeight, DarkGrey);
            } else {
                board.Line(135 + 240 * k, 0, 135 + 240 * k, BoardHeight, DarkGrey);
            }
        }
    });
}

void ChordViewer::MirrorViewer() {
    const bool leftHanded = state_.settings.Fingering == 1;
    pbToolBar->move(pixels(leftHanded ? LeftHandStripLeft : RightHandStripLeft), pbToolBar->y());
    pbScale->move(pixels(leftHanded ? RightHandStripLeft : LeftHandStripLeft), pbScale->y());
    for (int n = 1; n <= 30; ++n) {
        QLabel* finger = labFinger[static_cast<std::size_t>(n)];
        setColors(finger, leftHanded ? DarkGrey : QColor(Qt::white),
                  leftHanded ? QColor(Qt::white) : QColor(Qt::black));
    }
    clearFingering(*this, state_.pictures.intervalPicture(10));
    refreshButtonPicture(ChordMenu);
    refreshButtonPicture(Play);
    if (state_.chord.CurrentRoot != 0)
        ShowAlternative();
}

void ChordViewer::ClearViewer() {
    for (int i = 1; i <= 13; ++i)
        ScaleNoteLabel[static_cast<std::size_t>(i)]->clear();
    NameLabel->clear();
    InversionLabel->clear();
    for (int i = 1; i <= 7; ++i) {
        FormulaNum[static_cast<std::size_t>(i)]->clear();
        FormulaResult[static_cast<std::size_t>(i)]->clear();
    }
    labPosition->hide();
    // The previous chord's fingering would otherwise stay drawn under the empty captions.
    clearFingering(*this, state_.pictures.intervalPicture(10));
    for (QLabel* alt : labAlt)
        alt->hide();
    for (int i = DownTheNeck; i <= AddToList; ++i)
        setButton(i, false);
    state_.chord.CurrentAlternative = 0;
    state_.chord.Alternatives.clear();
    state_.chord.AccidentalFlag = 0;
    state_.chord.CurrentFormula = 0;
    state_.chord.CurrentInversion = 0;
    state_.chord.CurrentRoot = 0;
}

bool ChordViewer::loadAlternatives() {
    const AlternativesLoad load =
        LoadAlternatives(state_.chord, state_.folders.dataFolder.toStdString());
    switch (load.status) {
    case AlternativesStatus::Loaded:
        return true;
    case AlternativesStatus::UnknownFormulaCode:
        ShowMessage(QStringLiteral("Error converting FormulaCode to integer!"), msg::Critical,
                    ProgramTitle);
        break;
    case AlternativesStatus::DamagedRecord:
        ReportError(QStringLiteral("CHORDS.DAT is damaged at record %1.").arg(load.recordNumber),
                    msg::Critical, errors::pathFileAccess());
        break;
    case AlternativesStatus::ReadError:
        ReportError(QString(), msg::Critical, load.error);
        break;
    }
    emit endProgramRequested();
    return false;
}

void ChordViewer::ShowChord() {
    setButton(Play, true);
    setButton(AddToList, true);
    if (!loadAlternatives())
        return;
    ShowAlternative();
    setButton(Enharmonic, HasTwoNames(state_.chord.CurrentRoot));
    showNameAndNotes();
    showScale();
}

void ChordViewer::showNameAndNotes() {
    const ChordState& chord = state_.chord;
    NameLabel->setText(
        fromStd(ViewerName(chord.CurrentRoot, chord.AccidentalFlag, chord.CurrentFormula)));
    showCounter();
    const std::vector<std::string> degrees = DegreeTexts(chord.CurrentFormula);
    const std::vector<std::string> notes =
        NoteTexts(chord.CurrentRoot, chord.AccidentalFlag, chord.CurrentFormula);
    for (std::size_t i = 1; i <= 7; ++i) {
        FormulaNum[i]->setText(i <= degrees.size() ? fromStd(degrees[i - 1]) : QString());
        FormulaResult[i]->setText(i <= notes.size() ? fromStd(notes[i - 1]) : QString());
    }
}

void ChordViewer::showScale() {
    const std::string_view scale =
        MajorScaleTable(state_.chord.AccidentalFlag, state_.chord.CurrentRoot);
    for (std::size_t i = 1; i <= 7; ++i) {
        const QString note = fromStd(scale.substr(std::min(scale.size(), 3 * (i - 1)), 3));
        ScaleNoteLabel[i]->setText(note);
        if (i <= 6)
            ScaleNoteLabel[i + 7]->setText(note);
    }
}

void ChordViewer::showCounter() {
    for (QLabel* alt : labAlt)
        alt->show();
    labAlt[0]->setText(QString::number(state_.chord.CurrentAlternative));
    const QString count = QString::number(state_.chord.AlternativeCount());
    if (labAlt[2]->text() != count)
        labAlt[2]->setText(count);
}

void ChordViewer::ShowAlternative() {
    SilenceNotes(state_.playback);
    if (const Fingering* shown = ShownFingering(state_.chord))
        showFingering(*shown);
    showCounter();
    UpdateInversion(state_.chord);
    InversionLabel->setText(fromStd(InversionNames(state_.chord.CurrentInversion)));
    setStepButtons();
}

void ChordViewer::showFingering(const Fingering& fingering) {
    const bool leftHanded = state_.settings.Fingering == 1;
    // Column c (1 = leftmost) shows string index c - 1 (string 7 - c) right-handed, string
    // index 6 - c (string c) left-handed.
    const auto stringInColumn = [&](int c) { return leftHanded ? kStringCount - c : c - 1; };

    const int baseFret = fingering.baseFret();
    labPosition->setText(fromStd(PositionNumerals(baseFret)).trimmed());
    labPosition->setVisible(baseFret > 1);

    for (int c = 1; c <= 6; ++c) {
        const int string = stringInColumn(c);
        StrStat[static_cast<std::size_t>(7 - c)]->setText(
            fromStd(StringMarks(static_cast<int>(fingering.mark(string)))));
        showPicture(labVoice[static_cast<std::size_t>(7 - c)],
                    state_.pictures.intervalPicture(fingering.intervalCode(string)));
        for (int r = 1; r <= 5; ++r) {
            QLabel* finger = labFinger[static_cast<std::size_t>(6 * (r - 1) + c)];
            const int digit = fingering.fingerAt(r - 1, string);
            finger->setText(QString::number(digit));
            finger->setVisible(digit != 0);
        }
    }
}

void ChordViewer::setStepButtons() {
    setButton(DownTheNeck, CanStep(state_.chord, Step::Previous));
    setButton(FirstAlternative, CanStep(state_.chord, Step::First));
    setButton(UpTheNeck, CanStep(state_.chord, Step::Next));
    setButton(LastAlternative, CanStep(state_.chord, Step::Last));
}

bool ChordViewer::isButtonEnabled(int index) const {
    return index >= 0 && index < ButtonCount && tbb[static_cast<std::size_t>(index)]->isUsable();
}

void ChordViewer::setButton(int index, bool enabled) {
    tbb[static_cast<std::size_t>(index)]->setUsable(enabled);
    refreshButtonPicture(index);
}

void ChordViewer::refreshButtonPicture(int index) {
    const PictureStore& pictures = state_.pictures;
    const bool enabled = isButtonEnabled(index);
    const int fingering = state_.settings.Fingering;
    QImage picture;
    if (index == ChordMenu)
        picture = pictures.chordMenuPicture(fingering);
    else if (index == Play)
        picture = pictures.playPicture(fingering, enabled);
    else if (index <= AddToList && !enabled)
        picture = pictures.imgVuTBBdis[index];
    else
        picture = pictures.imgVuTBBon[index];
    QLabel* holder = imgVUtbbPic[static_cast<std::size_t>(index)];
    showPicture(holder, picture);
    holder->resize(picture.size());
    const QRect face = tbb[static_cast<std::size_t>(index)]->geometry();
    const QPoint resting = face.center() - QPoint(picture.width() / 2, picture.height() / 2);
    const bool pressed = isButtonPressed(index);
    restingPosition_[static_cast<std::size_t>(index)] = resting;
    holder->move(pressed ? resting + QPoint(1, 1) : resting);
}

bool ChordViewer::isButtonPressed(int index) const {
    return tbb[static_cast<std::size_t>(index)]->look() == ToolbarButton::Look::Pressed;
}

void ChordViewer::drawButton(int index, bool pressed) {
    BevelPainter box(
        [](const QString& message) { ShowMessage(message, msg::OkOnly, ProgramTitle); });
    box.setPalette(palette());
    box.setColorScheme(0);
    box.setBorderBevelWidth(2);
    box.setBorderType(pressed ? 1 : 0);
    SetFaceRectangle(box, *tbb[static_cast<std::size_t>(index)]);
    pbToolBar->draw([&](Surface& surface) { box.DrawWindowsButtonBorder(surface); });
    const QPoint resting = restingPosition_[static_cast<std::size_t>(index)];
    imgVUtbbPic[static_cast<std::size_t>(index)]->move(pressed ? resting + QPoint(1, 1) : resting);
}

void ChordViewer::buttonHovered(int index) {
    if (state_.settings.ShowToolTips == 1)
        offerToolTip(index);
    lastToolTip_ = index;
}

void ChordViewer::returnFocus() {
    if (state_.LastFocusedControl)
        state_.LastFocusedControl->setFocus();
}

void ChordViewer::clickButton(int index) {
    tbb[static_cast<std::size_t>(index)]->click();
}

void ChordViewer::runButton(int index) {
    ChordState& chord = state_.chord;
    switch (index) {
    case ChordMenu:
        CenterWindow(nullptr, chordMenu());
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
        PlayShownChord(state_.playback, state_.settings, chord, state_.settings.PublicDelay);
        break;
    case Enharmonic:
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

ChordMenu* ChordViewer::chordMenu() {
    if (!chordMenu_) {
        chordMenu_ = new fbs::ChordMenu(state_, window());
        connect(chordMenu_, &ChordMenu::chordChosen, this, &ChordViewer::ShowChord);
    }
    return chordMenu_;
}

void ChordViewer::ReloadChordMenu() {
    delete chordMenu_;
}

void ChordViewer::openModal(QDialog* modal) {
    emit modalOpening();
    modal->exec();
    emit modalClosed();
}

void ChordViewer::offerToolTip(int index) {
    if (index == lastToolTip_)
        return;
    const QWidget* face = tbb[static_cast<std::size_t>(index)];
    pbToolTip->setText(face->property("Tag").toString());
    const int top = pbToolBar->y() + face->y() + face->height() / 2 - pbToolTip->height() / 2;
    const int left = state_.settings.Fingering == 1
                         ? pbToolBar->x() + pbToolBar->width() + pixels(ToolTipGap)
                         : pbToolBar->x() - pbToolTip->width() - pixels(ToolTipGap);
    pbToolTip->move(left, top);
    pbToolTip->offer();
}

void ChordViewer::EraseToolTip() {
    pbToolTip->erase();
    lastToolTip_ = -1;
}

void ChordViewer::mouseMoveEvent(QMouseEvent* event) {
    EraseToolTip();
    QWidget::mouseMoveEvent(event);
}

void ChordViewer::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool none = mods == Qt::NoModifier;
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
    case Qt::Key_D:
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
    if (isButtonEnabled(button))
        clickButton(button);
}

} // namespace fbs
