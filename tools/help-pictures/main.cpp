// Makes the manual's pictures of the windows: runs the program offscreen on the shipped chord
// library with a sample chord shown, builds each window and saves what it shows as NAME.png.
//
//   fbs_help_pictures [FOLDER]    (FOLDER: data/help/images of the source tree by default)

#include "core/sound/MidiOut.h"
#include "platform/Program.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/ProgramMain.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordPropertiesWindow.h"
#include "ui/windows/ChordViewer.h"
#include "ui/windows/DiagnosticsWindow.h"
#include "ui/windows/MajorScalesWindow.h"
#include "ui/windows/OptionsWindow.h"
#include "ui/windows/PaletteWindow.h"
#include "ui/windows/PrintWindow.h"
#include "ui/windows/TitlePrompt.h"
#include "ui/windows/TunerWindow.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace fbs {
namespace {

// The pictures are silent: no synthesiser is started for them.
class SilentMidiOut final : public MidiOut {
public:
    int open() override { return 0; }
    void shortMessage(std::uint32_t) override {}
    void close() override {}
    std::string errorText(int) const override { return {}; }
};

// Nobody answers: every question is declined and every message acknowledged.
class NoOneAnswers final : public MessageResponder {
public:
    int answer(const MessageRequest& request) override {
        const int buttons = request.style % 16;
        return buttons == msg::YesNo || buttons == msg::YesNoCancel ? msg::No : msg::Ok;
    }
};

// C major (root 4 counting from A, formula 1), its first fingering, in the viewer and in the
// chord list.
constexpr int SampleRoot = 4;
constexpr int SampleFormula = 1;
// Room for the toolbar, the chord list and the viewer beside it.
constexpr QSize MainWindowSize(860, 680);

void showSampleChord(ProgramContext& state, MainWindow& main) {
    state.chord.CurrentRoot = SampleRoot;
    state.chord.CurrentFormula = SampleFormula;
    state.chord.CurrentAlternative = 1;
    main.viewer()->ShowChord();
    main.chordList()->AddChordToList();
}

bool save(QWidget& window, const QString& folder, const QString& name) {
    window.show();
    QCoreApplication::processEvents();
    const QString file = folder + name + QStringLiteral(".png");
    if (window.grab().save(file, "PNG", 9)) {
        std::fprintf(stdout, "%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "fbs_help_pictures: cannot write %s\n", qPrintable(file));
    return false;
}

bool waitForStartUp(const MainWindow& main) {
    const QDeadlineTimer deadline(10000);
    while (!main.startupDone() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return main.startupDone();
}

int makePictures(const QString& folder) {
    QTemporaryDir programFolder;
    ProgramContext state;
    state.folders.programPath = programFolder.path() + QLatin1Char('/');
    state.folders.dataFolder = QStringLiteral(FBS_DATA_DIR);
    state.folders.settingsFile = state.folders.programPath + QStringLiteral("FS.INI");
    state.folders.instanceLockFile =
        state.folders.programPath + QStringLiteral("fretboardsmith.lock");
    state.makeMidiOut = [] { return std::make_unique<SilentMidiOut>(); };
    state.runModal = [](QDialog&) { return int(QDialog::Accepted); };
    QFile settings(state.folders.settingsFile);
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write(
        QStringLiteral("[%1]\nShow Toolbar=1\nShow Tool Tips=1\n").arg(TitleAndVersion()).toUtf8());
    settings.close();
    NoOneAnswers noOne;
    SetMessageResponder(&noOne);

    const auto main = ProgramMain(state);
    if (!main || !waitForStartUp(*main))
        return 1;
    main->showNormal();
    main->resize(MainWindowSize);
    QCoreApplication::processEvents();
    CenterWindow(main->mdiArea, main->viewer()->parentWidget());
    showSampleChord(state, *main);
    QDir().mkpath(folder);

    PrintSession session;
    QString title;
    bool saved = save(*main, folder, QStringLiteral("main-window")) &&
                 save(*main->viewer(), folder, QStringLiteral("viewer")) &&
                 save(*main->viewer()->chordMenu(), folder, QStringLiteral("chord-menu")) &&
                 save(*main->chordList(), folder, QStringLiteral("chord-list"));
    const std::pair<const char*, std::unique_ptr<QWidget>> windows[] = {
        {"major-scales", std::make_unique<MajorScalesWindow>(main.get())},
        {"chord-properties", std::make_unique<ChordPropertiesWindow>(state, main.get())},
        {"tuner", std::make_unique<TunerWindow>(state, main.get())},
        {"diagnostics", std::make_unique<DiagnosticsWindow>(state, main.get())},
        {"print", std::make_unique<PrintWindow>(state, session,
                                                PrintDocument{main->chordList()->chart().Entries(),
                                                              QStringLiteral("Untitled")},
                                                main.get())},
        {"title-prompt", std::make_unique<TitlePrompt>(title, main.get())},
        {"options", std::make_unique<OptionsWindow>(state, main.get())},
        {"palette", std::make_unique<PaletteWindow>(state, main.get())},
        {"about", std::make_unique<AboutWindow>(state, main.get())},
    };
    for (const auto& [name, window] : windows)
        saved = saved && save(*window, folder, QString::fromLatin1(name));
    return saved ? 0 : 1;
}

} // namespace
} // namespace fbs

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QString folder =
        argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/')
                 : QStringLiteral(FBS_DATA_DIR "help/images/");
    return fbs::makePictures(folder);
}
