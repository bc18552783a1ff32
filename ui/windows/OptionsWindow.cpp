/*
 * Builds the Options dialog from twips geometry: three check boxes, three two-option groups, the
 * chord group with an editable tuning list and a capo box, a size list, and the Colors and Close
 * buttons. Each control writes its value straight into context_.settings when the user acts, then
 * emits the signal that tells the rest of the program what to redraw. showSettings runs last in
 * the constructor and loads the stored values into the controls without setting off any of those
 * writes. Colors opens PaletteWindow modally and passes its colorsChanged on as this window's own.
 */
#include "ui/windows/OptionsWindow.h"

#include "core/music/Tuning.h"
#include "platform/Program.h"
#include "render/PictureStore.h"
#include "render/Twips.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/AccessKey.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Pointer.h"
#include "ui/widgets/TwipsRect.h"
#include "ui/windows/PaletteWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace fbs {

namespace {

// Window and control geometry, in twips.
constexpr int FormWidth = 5160;
constexpr int FormHeight = 4530;
// The three option groups share this top and height and sit side by side below the check boxes.
constexpr int FrameTop = 1200;
constexpr int FrameHeight = 1035;
constexpr int ChordsTop = 2340;
constexpr int ChordsHeight = 1455;
constexpr int ButtonTop = 3915;
constexpr int ButtonWidth = 1560;
constexpr int ButtonHeight = 435;

// The option a stored value selects. The viewer draws rosewood, twelve strings and the left
// hand only for 1, so any other value (from a hand-edited file) shows as the first option.
int optionFor(int value) {
    // For example, a stored 2 selects option 0, and a stored 1 selects option 1.
    return value == 1 ? 1 : 0;
}

} // namespace

// The option groups' lefts and widths tile the form: 120+1440 ends at 1560, 1680+1320 at 3000, and
// 3120+1920 at 5040, which leaves 120-twip gaps and margins within the 5160 width. showSettings
// must come last because it reads every control made before it.
OptionsWindow::OptionsWindow(ProgramContext& context, QWidget* parent)
    : QDialog(parent)
    , context_(context) {
    setWindowTitle(QStringLiteral("Options"));
    SetHelpContext(*this, 210);
    setFixedSize(pixels(FormWidth), pixels(FormHeight));
    createCheckBoxes();
    fingerboardGroup =
        createOptionPair(fingerboardChoices, QStringLiteral("Fingerboard"), QStringLiteral("Ebony"),
                         QStringLiteral("Rosewood"), 120, 1440, &OptionsWindow::fingerboardClicked);
    stringsGroup =
        createOptionPair(stringsChoices, QStringLiteral("Strings"), QStringLiteral("Six"),
                         QStringLiteral("Twelve"), 1680, 1320, &OptionsWindow::stringsClicked);
    fingeringGroup = createOptionPair(fingeringChoices, QStringLiteral("Fingering"),
                                      QStringLiteral("Right-handed"), QStringLiteral("Left-handed"),
                                      3120, 1920, &OptionsWindow::fingeringClicked);
    createChordChoices();
    createSizeChoice();
    createButtons();
    PlaceAtTopRight(this);
    showSettings();
}

void OptionsWindow::createCheckBoxes() {
    showToolbarBox = new QCheckBox(QStringLiteral("Show Toolbar"), this);
    showToolTipsBox = new QCheckBox(QStringLiteral("Show Tool Tips"), this);
    skipHelpReminderBox = new QCheckBox(QStringLiteral("Skip Opening Help Reminder"), this);
    // The boxes land at tops 120, 450 and 780, 300 high with 30 between them, so the last one ends
    // at 1080, above FrameTop.
    int top = 120;
    for (QCheckBox* box : {showToolbarBox, showToolTipsBox, skipHelpReminderBox}) {
        box->setGeometry(twipsRect(240, top, 3600, 300));
        top += 330;
    }
    // clicked fires only on a user's click and not on setChecked, so showSettings can check these
    // boxes without writing the settings.
    connect(skipHelpReminderBox, &QCheckBox::clicked, this,
            [this](bool on) { context_.settings.SkipOpeningHelpReminder = on ? 1 : 0; });
    connect(showToolbarBox, &QCheckBox::clicked, this, &OptionsWindow::toolbarClicked);
    connect(showToolTipsBox, &QCheckBox::clicked, this,
            [this](bool on) { context_.settings.ShowToolTips = on ? 1 : 0; });
}

// Makes a titled frame holding two radio buttons; as siblings in one parent they exclude each
// other. A click on either button calls the given member handler with that button's index, 0 or 1.
QGroupBox* OptionsWindow::createOptionPair(std::array<QRadioButton*, 2>& pair, const QString& title,
                                           const QString& first, const QString& second, int left,
                                           int width, OptionHandler clicked) {
    auto* frame = new QGroupBox(title, this);
    frame->setGeometry(twipsRect(left, FrameTop, width, FrameHeight));
    pair[0] = new QRadioButton(first, frame);
    pair[1] = new QRadioButton(second, frame);
    for (int i = 0; i < 2; ++i) {
        QRadioButton* option = pair[static_cast<std::size_t>(i)];
        option->setGeometry(twipsRect(120, 330 + 330 * i, width - 240, 300));
        // i is captured by value, so each button keeps its own index.
        connect(option, &QRadioButton::clicked, this, [this, clicked, i] { (this->*clicked)(i); });
    }
    return frame;
}

void OptionsWindow::createChordChoices() {
    chordsGroup = new QGroupBox(QStringLiteral("Chords"), this);
    chordsGroup->setGeometry(twipsRect(120, ChordsTop, FormWidth - 240, ChordsHeight));
    moreChordTypesBox = new QCheckBox(QStringLiteral("More chord types"), chordsGroup);
    moreChordTypesBox->setGeometry(twipsRect(120, 300, 4680, 300));
    guitaristNamesBox = new QCheckBox(QStringLiteral("Name chords as guitarists do"), chordsGroup);
    guitaristNamesBox->setGeometry(twipsRect(120, 630, 4680, 300));
    connect(moreChordTypesBox, &QCheckBox::clicked, this, [this](bool on) {
        context_.settings.MoreChordTypes = on ? 1 : 0;
        emit chordTypesChanged();
    });
    connect(guitaristNamesBox, &QCheckBox::clicked, this,
            [this](bool on) { context_.settings.GuitaristNames = on ? 1 : 0; });

    auto* tuningCaption = new QLabel(QStringLiteral("Tuning:"), chordsGroup);
    tuningCaption->setGeometry(twipsRect(120, 1005, 720, 300));
    tuningBox = new QComboBox(chordsGroup);
    tuningBox->setGeometry(twipsRect(840, 960, 2520, 345));
    // With NoInsert, typed text never joins the list; it is only parsed by tuningChosen.
    tuningBox->setEditable(true);
    tuningBox->setInsertPolicy(QComboBox::NoInsert);
    tuningBox->setToolTip(QStringLiteral("A named tuning, or six note names from the lowest "
                                         "string to the highest, such as D A D G A D"));
    for (const Tuning& tuning : NamedTunings())
        tuningBox->addItem(QString::fromStdString(tuning.name()));
    tuningCaption->setBuddy(tuningBox);
    connect(tuningBox, &QComboBox::textActivated, this, &OptionsWindow::tuningChosen);
    // Losing focus or pressing Enter after typing also commits the text, not only picking an entry
    // from the list.
    connect(tuningBox->lineEdit(), &QLineEdit::editingFinished, this,
            [this] { tuningChosen(tuningBox->currentText()); });

    auto* capoCaption = new QLabel(QStringLiteral("Capo:"), chordsGroup);
    capoCaption->setGeometry(twipsRect(3480, 1005, 600, 300));
    capoBox = new QSpinBox(chordsGroup);
    capoBox->setGeometry(twipsRect(4080, 960, 720, 345));
    // The capo is limited to 0 through kHighestCapo, so capoChosen never receives a value outside
    // that range.
    capoBox->setRange(0, kHighestCapo);
    capoCaption->setBuddy(capoBox);
    connect(capoBox, &QSpinBox::valueChanged, this, &OptionsWindow::capoChosen);
}

void OptionsWindow::createSizeChoice() {
    // The ampersand gives the caption Alt+Z, and the buddy hands that key's focus to the size
    // list.
    auto* sizeCaption = new QLabel(QStringLiteral("Si&ze:"), this);
    sizeCaption->setGeometry(twipsRect(180, ButtonTop + 60, 480, 300));
    sizeBox = new QComboBox(this);
    sizeBox->setGeometry(twipsRect(660, ButtonTop, 1020, ButtonHeight));
    sizeBox->setToolTip(QStringLiteral("How large the viewer, the chord menu, the chord list, the "
                                       "major scales and the Name a Chord window are shown"));
    // Each entry carries its percent as data: the activated handler reads it back, and
    // showSettings finds it with findData.
    for (int percent : kSizeChoices)
        sizeBox->addItem(QStringLiteral("%1 %").arg(percent), percent);
    sizeCaption->setBuddy(sizeBox);
    connect(sizeBox, &QComboBox::activated, this, [this](int index) {
        const int percent = sizeBox->itemData(index).toInt();
        // Picking the size already in effect, compared after clamping, writes nothing and emits
        // nothing.
        if (percent == context_.settings.clampedSize())
            return;
        context_.settings.Size = percent;
        emit sizeChanged();
    });
}

void OptionsWindow::createButtons() {
    colorsButton = new QPushButton(QStringLiteral("&Colors..."), this);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    colorsButton->setGeometry(twipsRect(1800, ButtonTop, ButtonWidth, ButtonHeight));
    closeButton->setGeometry(twipsRect(3480, ButtonTop, ButtonWidth, ButtonHeight));
    closeButton->setDefault(true);
    for (QPushButton* button : {colorsButton, closeButton})
        EnableAccessKeyClick(button);
    // Alt+C belongs to Close, as in every window, so Colors is underlined at L. Its key filter
    // was made while the caption still marked C, so that C on the focused button clicks it as
    // on Close; a second filter adds the underlined L.
    colorsButton->setText(QStringLiteral("Co&lors..."));
    EnableAccessKeyClick(colorsButton);
    connect(colorsButton, &QPushButton::clicked, this, &OptionsWindow::openPalette);
    // Close only rejects, because every change has already been written.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Only clicks act, so showing the stored values here writes nothing and moves nothing.
void OptionsWindow::showSettings() {
    const Settings& settings = context_.settings;
    skipHelpReminderBox->setChecked(settings.clampedSkipOpeningHelpReminder() == 1);
    showToolbarBox->setChecked(settings.clampedShowToolbar() == 1);
    showToolTipsBox->setChecked(settings.clampedShowToolTips() == 1);
    // optionFor turns any stored value into index 0 or 1, so these array lookups stay in range.
    fingerboardChoices[static_cast<std::size_t>(optionFor(settings.Wood))]->setChecked(true);
    stringsChoices[static_cast<std::size_t>(optionFor(settings.Strings))]->setChecked(true);
    fingeringChoices[static_cast<std::size_t>(optionFor(settings.Fingering))]->setChecked(true);
    moreChordTypesBox->setChecked(settings.MoreChordTypes == 1);
    guitaristNamesBox->setChecked(settings.GuitaristNames == 1);
    showTuning();
    sizeBox->setCurrentIndex(sizeBox->findData(settings.clampedSize()));
    // valueChanged would otherwise run capoChosen, which writes the setting and emits
    // stringsChanged; the blocker lasts until the end of the function.
    const QSignalBlocker quiet(capoBox);
    capoBox->setValue(settings.clampedCapo());
}

// A named tuning shows as its entry in the list, a typed one as its six note names.
void OptionsWindow::showTuning() {
    const Tuning& tuning = ChosenStrings(context_.settings).tuning;
    const QString name = QString::fromStdString(tuning.name());
    // A name that is not in the list leaves the current index alone, and the next line still puts
    // the name into the edit field.
    const int named = tuningBox->findText(name);
    if (named >= 0)
        tuningBox->setCurrentIndex(named);
    tuningBox->setEditText(name);
}

void OptionsWindow::tuningChosen(const QString& text) {
    std::string problem;
    // On failure, ReadTuning fills in the problem, which is shown to the user before the box goes
    // back to the stored tuning.
    const std::optional<Tuning> tuning = ReadTuning(text.toStdString(), &problem);
    if (!tuning) {
        showMessage(QStringLiteral("The tuning stays as it was:") + QStringLiteral("\n\n") +
                        QString::fromStdString(problem) + QLatin1Char('.'),
                    MessageIcon::Warning, ProgramTitle);
        showTuning();
        return;
    }
    // Comparing the stored text rather than what was typed means that re-entering the tuning
    // already in effect emits nothing. showTuning then replaces the typed text with the tuning's
    // own name.
    const std::string stored = TuningSettingText(*tuning);
    const bool changed = stored != context_.settings.Tuning;
    context_.settings.Tuning = stored;
    showTuning();
    if (changed)
        emit stringsChanged();
}

void OptionsWindow::capoChosen(int capo) {
    // QSpinBox emits valueChanged only when the value differs, so each call is a real change.
    context_.settings.Capo = capo;
    emit stringsChanged();
}

// A click always turns the box over, so each one is a real change of the toolbar.
void OptionsWindow::toolbarClicked(bool shown) {
    context_.settings.ShowToolbar = shown ? 1 : 0;
    emit toolbarToggled(shown);
}

void OptionsWindow::fingerboardClicked(int index) {
    // index comes from createOptionPair and is therefore 0 or 1.
    context_.settings.Wood = index;
    emit boardChanged();
}

void OptionsWindow::stringsClicked(int index) {
    context_.settings.Strings = index;
    emit boardChanged();
}

void OptionsWindow::fingeringClicked(int index) {
    // Re-clicking the current hand returns here, so the rebuild runs only on a change. A stored
    // value other than 0 or 1 shows as option 0, so clicking option 0 in that case still counts as
    // a change.
    if (index == context_.settings.Fingering)
        return;
    // The hourglass pointer covers the picture rebuild and the viewer's redraw, and it is restored
    // only after handChanged has been handled.
    ShowHourglass();
    context_.settings.Fingering = index;
    // The disabled hand is the one handed picture drawn anew; the viewer then takes the
    // pictures for the new hand and shows the chord again in the mirrored column order.
    RebuildHandedPictures(context_.pictures, QGuiApplication::palette(), index);
    emit handChanged();
    RestoreDefaultPointer();
}

void OptionsWindow::openPalette() {
    // The palette lives on the stack and exec blocks until it closes; its colorsChanged reaches
    // the program through this window's signal.
    PaletteWindow palette(context_, this);
    connect(&palette, &PaletteWindow::colorsChanged, this, &OptionsWindow::colorsChanged);
    palette.exec();
}

} // namespace fbs
