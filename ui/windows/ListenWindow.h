#pragma once

#include "core/fingering/Fretboard.h"
#include "core/hearing/StringCheck.h"
#include "core/music/Tuning.h"
#include "platform/PitchListening.h"
#include "platform/StrumListening.h"

#include <QDialog>
#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace fbs {

struct ProgramContext;
struct CaptureSource;
class AudioCapture;
class CentsMeter;

// "Listen": hears the chord the user strums into the microphone and names it as the program
// names chords, best reading first with how sure it is; with a chord shown in the viewer, it
// checks each strum against that fingering string by string and says what to try. It listens
// only while it is open, to the input chosen in its list (the system's default first), and
// keeps nothing. It opens at once and starts listening once the sound server has named its
// inputs. Opened from the tuner, it helps tune by ear instead: it reads the pitch of the
// string plucked against the tuner's note.
class ListenWindow : public QDialog {
    Q_OBJECT
public:
    ListenWindow(ProgramContext& context, AudioCapture& capture, QWidget* parent = nullptr);
    ~ListenWindow() override;

    // Takes what the microphone heard since the last time: the level meter follows it, and a
    // strum that has rung long enough is named and checked. The capture calls it, through the
    // event loop, as each slice of sound arrives.
    void listenNow();
    bool isListening() const { return listening_; }

    // The window's parts, public for the tests.
    QComboBox* sourceBox = nullptr;
    QProgressBar* levelMeter = nullptr;
    QLabel* chordLabel = nullptr; // the best reading and how sure
    QLabel* otherNamesLabel = nullptr;
    QLabel* shapeLabel = nullptr;                     // the fingering strums are checked against
    std::array<QLabel*, kStringCount> stringLabels{}; // string 6 first
    QLabel* adviceLabel = nullptr;
    QLabel* statusLabel = nullptr;
    QPushButton* closeButton = nullptr;
    // Tuning by ear: the tuner's note, the plucked string read against it and a meter of the
    // cents between them; hidden until the tuner is followed.
    QLabel* tunerLabel = nullptr;
    QLabel* pitchLabel = nullptr;
    CentsMeter* centsMeter = nullptr;

    void done(int result) override;

public slots:
    // Helps tune open string 1-6, the tuner's MIDI note `note`: from now on each steady pitch
    // heard is read against that note, in place of the chords and their checks.
    void followTuner(int string, int note);

signals:
    // A strum was checked against the viewer's fingering: its verdict on each string.
    void stringsChecked(const fbs::StringVerdicts& verdicts);

private:
    void createControls();
    void listInputs();
    void showInputs(const std::vector<CaptureSource>& sources);
    void listenTo(int sourceIndex);
    void wakeOnArrival();
    void hearStrums(const std::vector<float>& samples);
    void showStrumHeard();
    void showStrum(const HeardStrum& strum);
    void showCheck(const MagnitudeSpectrum& spectrum);
    void createTuningHelp();
    void followPitch(const std::vector<float>& samples);

    AudioCapture& capture_;
    std::future<void> inputsListed_; // until the sound server has named its inputs
    StrumWatcher watcher_;
    bool listening_ = false;
    bool closed_ = false; // closed before the inputs were known: it never starts listening
    std::atomic<bool> wakePending_ = false; // a call to listenNow waits in the event loop
    TuningAndCapo strings_;
    std::optional<fingerings::Frets> shape_; // the viewer's fingering, when it shows one
    PitchFollower follower_;
    std::optional<int> tunerNote_; // the note of the tuner's string, once the tuner is followed
};

} // namespace fbs
