/*
 * Listens to an audio input and either names strummed chords or follows a single string's pitch
 * for the tuner. The inputs are listed on a worker thread, and showInputs, queued back to the
 * window's thread, fills the combo box and starts capture. The capture thread calls wakeOnArrival,
 * which queues one listenNow at a time. listenNow takes all the waiting samples, updates the level
 * meter, and hands them to hearStrums or, once followTuner has set a note, to followPitch. Strums
 * are named, and when the viewer showed a fingering, each string is checked against it and the
 * verdicts are emitted. done and the destructor stop capture, so nothing is started or handled
 * after the window closes.
 */
#include "ui/windows/ListenWindow.h"

#include "core/fingering/ShapeText.h"
#include "core/hearing/ChordHearing.h"
#include "core/hearing/FrequencyPeaks.h"
#include "core/hearing/HeardNotes.h"
#include "core/hearing/StringPitch.h"
#include "core/sound/AudioCapture.h"
#include "ui/shell/ProgramContext.h"
#include "ui/widgets/CentsMeter.h"
#include "ui/widgets/CoreText.h"
#include "ui/widgets/HelpContext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace fbs {

namespace {

constexpr int kHelpContext = 250;
// The meter shows the last 60 dB below full scale.
constexpr double kMeterRangeDb = 60;
constexpr int kPercent = 100;
// The cents meter's ends: a string further off is nearer another note.
constexpr int kMeterCents = 50;

// The loudest of the samples, in the meter's steps.
int meterLevel(const std::vector<float>& samples) {
    // A silent or empty slice leaves the peak at 0, and the early return keeps log10 from being
    // called on zero.
    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    if (peak <= 0)
        return 0;
    const double db = 20 * std::log10(peak);
    // Turns the peak into dB below full scale and shifts it into 0..60. A peak of 1.0 gives 60, a
    // peak of 0.1 (-20 dB) gives 40, and anything under -60 dB gives 0.
    return static_cast<int>(std::lround(std::clamp(kMeterRangeDb + db, 0.0, kMeterRangeDb)));
}

QString shapeText(const fingerings::Frets& frets) {
    QString text;
    for (int fret : frets)
        text += (text.isEmpty() ? QString() : QStringLiteral(",")) +
                (fret == fingerings::kMuted ? QStringLiteral("x") : QString::number(fret));
    return text;
}

} // namespace

ListenWindow::ListenWindow(ProgramContext& context, AudioCapture& capture, QWidget* parent)
    : QDialog(parent)
    , capture_(capture)
    , watcher_(AudioCapture::kSampleRate)
    , strings_(context.chord.Strings)
    , follower_(AudioCapture::kSampleRate) {
    setWindowTitle(QStringLiteral("Listen"));
    SetHelpContext(*this, kHelpContext);
    // The check against the viewer only happens when a fingering was shown at the moment the
    // window opened. Otherwise shape_ stays empty.
    if (const Fingering* shown = ShownFingering(context.chord))
        shape_ = fingerings::FretsOfShape(*shown);
    // createTuningHelp must come after this, because it borrows chordLabel's font and this
    // window's QVBoxLayout.
    createControls();
    createTuningHelp();
    capture_.whenSamplesArrive([this] { wakeOnArrival(); });
    listInputs();
}

ListenWindow::~ListenWindow() {
    // The listing may still be asking the sound server; it must not outlive the window.
    if (inputsListed_.valid())
        inputsListed_.wait();
    capture_.stop();
    // Clearing the callback stops the capture thread from calling into the destroyed window.
    capture_.whenSamplesArrive({});
}

void ListenWindow::createControls() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    sourceBox = new QComboBox(this);
    sourceBox->setAccessibleName(QStringLiteral("Input"));
    form->addRow(QStringLiteral("&Input:"), sourceBox);
    levelMeter = new QProgressBar(this);
    levelMeter->setRange(0, static_cast<int>(kMeterRangeDb));
    levelMeter->setTextVisible(false);
    levelMeter->setAccessibleName(QStringLiteral("Input level"));
    form->addRow(QStringLiteral("Level:"), levelMeter);
    layout->addLayout(form);
    chordLabel = new QLabel(QStringLiteral("Strum a chord"), this);
    QFont large = chordLabel->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    chordLabel->setFont(large);
    layout->addWidget(chordLabel);
    otherNamesLabel = new QLabel(this);
    layout->addWidget(otherNamesLabel);
    shapeLabel = new QLabel(
        shape_ ? QStringLiteral("Checking the viewer's chord, %1").arg(shapeText(*shape_))
               : QStringLiteral("Show a chord in the viewer to check it"),
        this);
    layout->addWidget(shapeLabel);
    for (int column = 0; column < kStringCount; ++column) {
        stringLabels[static_cast<std::size_t>(column)] = new QLabel(this);
        layout->addWidget(stringLabels[static_cast<std::size_t>(column)]);
    }
    adviceLabel = new QLabel(this);
    adviceLabel->setWordWrap(true);
    layout->addWidget(adviceLabel);
    statusLabel = new QLabel(this);
    statusLabel->setWordWrap(true);
    layout->addWidget(statusLabel);
    closeButton = new QPushButton(QStringLiteral("&Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(closeButton, 0, Qt::AlignRight);
}

// Asking the sound server for its inputs takes a moment, and longer when the server is slow
// to answer, so it is asked on a thread of its own: the window opens at once and listens as
// soon as the inputs are known.
void ListenWindow::listInputs() {
    statusLabel->setText(QStringLiteral("Looking for inputs\u2026"));
    // The worker only asks for the sources. Its result goes back to the window's thread through a
    // queued call, which Qt drops if the window is already gone.
    inputsListed_ = std::async(std::launch::async, [this] {
        std::vector<CaptureSource> sources = capture_.sources();
        QMetaObject::invokeMethod(
            this, [this, sources = std::move(sources)] { showInputs(sources); },
            Qt::QueuedConnection);
    });
}

void ListenWindow::showInputs(const std::vector<CaptureSource>& sources) {
    for (const CaptureSource& source : sources)
        sourceBox->addItem(fromStd(source.description.empty() ? source.name : source.description),
                           fromStd(source.name));
    if (sourceBox->count() == 0)
        sourceBox->addItem(QStringLiteral("Default input"), QString());
    // Connected only after filling, so adding the first item does not start capture a second time.
    connect(sourceBox, &QComboBox::currentIndexChanged, this, &ListenWindow::listenTo);
    // A window closed before the listing came back does not start capturing.
    if (!closed_)
        listenTo(0);
}

void ListenWindow::listenTo(int sourceIndex) {
    // The result is kept in listening_. On failure the capture's own message takes the place of
    // the status.
    listening_ = capture_.start(sourceBox->itemData(sourceIndex).toString().toStdString());
    statusLabel->setText(
        listening_ ? QStringLiteral("Listening to %1").arg(sourceBox->itemText(sourceIndex))
                   : fromStd(capture_.failure()));
}

// On the capture's thread: asks the window's own thread to listen, once however many slices
// arrive before it gets to it, since it takes them all at once.
void ListenWindow::wakeOnArrival() {
    // exchange returns the old flag, so only the first slice after a wake queues a call, however
    // many arrive before it runs.
    if (wakePending_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before listenNow, so slices that arrive while it runs queue another wake.
            wakePending_ = false;
            listenNow();
        },
        Qt::QueuedConnection);
}

void ListenWindow::listenNow() {
    if (!listening_)
        return;
    const std::vector<float> samples = capture_.take();
    levelMeter->setValue(meterLevel(samples));
    // Helping the tuner, the window reads single strings and names no chords.
    if (tunerNote_)
        followPitch(samples);
    else
        hearStrums(samples);
    // When capture has stopped on its own after this slice, the meter is zeroed and the failure is
    // shown.
    if (!capture_.listening()) {
        listening_ = false;
        levelMeter->setValue(0);
        statusLabel->setText(fromStd(capture_.failure()));
    }
}

void ListenWindow::hearStrums(const std::vector<float>& samples) {
    // Compared with the state after listen, so the "heard" mark shows only when ringing starts and
    // no strum is ready yet.
    const bool wasRinging = watcher_.strumRinging();
    const std::optional<HeardStrum> strum = watcher_.listen(samples);
    if (strum)
        showStrum(*strum);
    else if (watcher_.strumRinging() && !wasRinging)
        showStrumHeard();
}

// The strum's attack has been heard: the last name goes at once, so that the user knows the
// strum was heard while it rings long enough to be named.
void ListenWindow::showStrumHeard() {
    chordLabel->setText(QStringLiteral("\u2026"));
    otherNamesLabel->clear();
}

void ListenWindow::showStrum(const HeardStrum& strum) {
    otherNamesLabel->clear();
    // When the level is not Fine, no chord is named and no check is made. Only the level advice is
    // shown.
    if (strum.level != InputLevel::Fine) {
        chordLabel->setText(QStringLiteral("?"));
        adviceLabel->setText(fromStd(LevelProblemText(strum.level)));
        return;
    }
    const HeardChord chord = HearChord(HearNotes(strum.spectrum, strings_));
    if (chord.readings.empty()) {
        chordLabel->setText(QStringLiteral("?"));
        otherNamesLabel->setText(QStringLiteral("No chord heard"));
    } else {
        chordLabel->setText(QStringLiteral("%1  (%2 % sure)")
                                .arg(fromStd(WriteReadingSymbol(chord.readings.front())))
                                .arg(std::lround(chord.confidence * kPercent)));
        QStringList others;
        // Every reading after the first is listed as an alternative name.
        for (std::size_t k = 1; k < chord.readings.size(); ++k)
            others << fromStd(WriteReadingSymbol(chord.readings[k]));
        if (!others.isEmpty())
            otherNamesLabel->setText(QStringLiteral("Also: ") + others.join(QStringLiteral(", ")));
    }
    showCheck(strum.spectrum);
}

void ListenWindow::showCheck(const MagnitudeSpectrum& spectrum) {
    // Without a viewer shape, only the advice is cleared, and the string lines keep any earlier
    // text.
    if (!shape_) {
        adviceLabel->clear();
        return;
    }
    const StringVerdicts verdicts = CheckStrings(spectrum, *shape_, strings_);
    for (int column = 0; column < kStringCount; ++column) {
        // Columns are shown with their string numbers, one line per column.
        stringLabels[static_cast<std::size_t>(column)]->setText(
            QStringLiteral("String %1: %2")
                .arg(fingerings::StringOfColumn(column))
                .arg(fromStd(VerdictText(verdicts[static_cast<std::size_t>(column)]))));
    }
    adviceLabel->setText(fromStd(AdviceText(verdicts, *shape_)));
    emit stringsChecked(verdicts);
}

// Below the input and its level, where the chord is named otherwise.
void ListenWindow::createTuningHelp() {
    tunerLabel = new QLabel(this);
    pitchLabel = new QLabel(this);
    pitchLabel->setFont(chordLabel->font());
    centsMeter = new CentsMeter(kMeterCents, kInTuneCents, this);
    centsMeter->setAccessibleName(QStringLiteral("Cents from the tuner's note"));
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Row 0 holds the input form, so the tuner parts take rows 1 to 3, above the chord label, and
    // start hidden.
    int row = 1;
    for (QWidget* part : std::initializer_list<QWidget*>{tunerLabel, pitchLabel, centsMeter}) {
        part->hide();
        layout->insertWidget(row++, part);
    }
}

void ListenWindow::followTuner(int string, int note) {
    // Setting the note switches listenNow from hearStrums to followPitch.
    tunerNote_ = note;
    tunerLabel->setText(QStringLiteral("Tuner: string %1, %2, %3 Hz")
                            .arg(string)
                            .arg(fromStd(SharpNoteName(note)))
                            .arg(NoteHz(note), 0, 'f', 2));
    pitchLabel->setText(QStringLiteral("Pluck string %1").arg(string));
    centsMeter->reset();
    // The chord lines would read a single string as a chord that is not there.
    for (QWidget* chordPart :
         std::initializer_list<QWidget*>{chordLabel, otherNamesLabel, shapeLabel, adviceLabel})
        chordPart->hide();
    for (QLabel* line : stringLabels)
        line->hide();
    for (QWidget* part : std::initializer_list<QWidget*>{tunerLabel, pitchLabel, centsMeter})
        part->show();
}

void ListenWindow::followPitch(const std::vector<float>& samples) {
    const std::optional<double> hz = follower_.listen(samples);
    const std::optional<StringPitchReading> reading =
        hz ? ReadStringPitch(*hz, *tunerNote_) : std::nullopt;
    // When there is no pitch, or no reading for it, the last text and meter value stay on screen.
    if (!reading)
        return;
    pitchLabel->setText(fromStd(StringPitchText(*reading, *tunerNote_)));
    // Readings beyond ±50 cents are pinned to the meter's ends.
    centsMeter->setValue(std::clamp(reading->cents, -kMeterCents, kMeterCents));
}

void ListenWindow::done(int result) {
    // closed_ stops a late input listing from starting capture, and listening_ makes queued wakes
    // return at once.
    closed_ = true;
    listening_ = false;
    capture_.stop();
    QDialog::done(result);
}

} // namespace fbs
