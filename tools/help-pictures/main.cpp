// Makes the manual's pictures of the windows: runs the program offscreen on the shipped chord
// library with a sample chord shown, builds each window and saves what it shows as NAME.png.
// With --help-window it draws instead the help window, opened as F1 in the viewer opens it.
//
//   fbs_help_pictures [FOLDER]    (FOLDER: data/help/images of the source tree by default)
//   fbs_help_pictures --size PERCENT FOLDER    (the chord windows at a size of the options)
//   fbs_help_pictures --help-window FILE.png

#include "core/sound/MidiOut.h"
#include "platform/Program.h"
#include "ui/shell/HelpWindow.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/ProgramMain.h"
#include "ui/widgets/HelpContext.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/WindowPlacement.h"
#include "ui/widgets/Zoom.h"
#include "ui/windows/AboutWindow.h"
#include "ui/windows/ChordList.h"
#include "ui/windows/ChordMenu.h"
#include "ui/windows/ChordNamerWindow.h"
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
#include <QLineEdit>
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
    MessageAnswer answer(const MessageRequest& request) override {
        return declined(request.style.buttons);
    }
};

// C major (root 4 counting from A, formula 1), its first fingering, in the viewer and in the
// chord list.
constexpr int SampleRoot = 4;
constexpr int SampleFormula = 1;
// Room for the toolbar, the chord list and the viewer beside it.
constexpr QSize MainWindowSize(860, 680);

void showSampleChord(ProgramContext& context, MainWindow& main) {
    context.chord.CurrentRoot = SampleRoot;
    context.chord.CurrentFormula = SampleFormula;
    context.chord.CurrentAlternative = 1;
    main.viewer()->ShowChord();
    main.chordList()->AddChordToList();
}

// The Name a Chord window with A minor 7 fretted, which it also reads as C6 over A.
std::unique_ptr<QWidget> sampleNamer(ProgramContext& context, QWidget* parent) {
    auto namer = std::make_unique<ChordNamerWindow>(context, TuningAndCapo{}, parent);
    const fingerings::Frets shape{fingerings::kMuted, 0, 2, 0, 1, 0};
    for (int string = 0; string < kStringCount; ++string)
        namer->setFret(string, shape[static_cast<std::size_t>(string)]);
    return namer;
}

bool save(QWidget& window, const QString& file) {
    window.show();
    QCoreApplication::processEvents();
    if (window.grab().save(file, "PNG", 9)) {
        std::fprintf(stdout, "%s\n", qPrintable(file));
        return true;
    }
    std::fprintf(stderr, "fbs_help_pictures: cannot write %s\n", qPrintable(file));
    return false;
}

bool save(QWidget& window, const QString& folder, const QString& name) {
    return save(window, folder + name + QStringLiteral(".png"));
}

bool waitForStartUp(const MainWindow& main) {
    const QDeadlineTimer deadline(10000);
    while (!main.startupDone() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return main.startupDone();
}

// The program in a folder of its own on the shipped chord library, its main window at the
// pictures' size with the sample chord shown.
class SampleProgram {
    // Both outlive the main window, which answers its last questions and lets go of its lock
    // in the program folder as it closes.
    QTemporaryDir programFolder_;
    NoOneAnswers noOne_;
    int size_;

public:
    // The chord windows' size, as the options keep it.
    explicit SampleProgram(int size = 100)
        : size_(size) {}
    bool start();

    ProgramContext context;
    std::unique_ptr<MainWindow> main;
};

bool SampleProgram::start() {
    context.folders.programPath = programFolder_.path() + QLatin1Char('/');
    context.folders.dataFolder = QStringLiteral(FBS_DATA_DIR);
    context.folders.settingsFile = context.folders.programPath + QStringLiteral("FS.INI");
    context.folders.instanceLockFile =
        context.folders.programPath + QStringLiteral("fretboardsmith.lock");
    context.makeMidiOut = [] { return std::make_unique<SilentMidiOut>(); };
    context.runModal = [](QDialog&) { return int(QDialog::Accepted); };
    QFile settings(context.folders.settingsFile);
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(QStringLiteral("[%1]\nShow Toolbar=1\nShow Tool Tips=1\nSize=%2\n")
                       .arg(TitleAndVersion())
                       .arg(size_)
                       .toUtf8());
    settings.close();
    setMessageResponder(&noOne_);

    main = ProgramMain(context);
    if (!main || !waitForStartUp(*main))
        return false;
    main->showNormal();
    main->resize(MainWindowSize);
    QCoreApplication::processEvents();
    CenterWindow(main->mdiArea, main->viewer()->parentWidget());
    showSampleChord(context, *main);
    return true;
}

int makePictures(const QString& folder, int size) {
    SampleProgram program(size);
    if (!program.start())
        return 1;
    ProgramContext& context = program.context;
    const std::unique_ptr<MainWindow>& main = program.main;
    QDir().mkpath(folder);

    PrintSession session;
    QString title;
    bool saved = save(*main, folder, QStringLiteral("main-window")) &&
                 save(*main->viewer(), folder, QStringLiteral("viewer")) &&
                 save(*main->viewer()->chordMenu(), folder, QStringLiteral("chord-menu")) &&
                 save(*main->chordList(), folder, QStringLiteral("chord-list"));
    auto scales = std::make_unique<MajorScalesWindow>(main.get());
    scales->ShowAtSize(Zoom(context.settings.clampedSize()));
    const std::pair<const char*, std::unique_ptr<QWidget>> windows[] = {
        {"major-scales", std::move(scales)},
        {"chord-properties", std::make_unique<ChordPropertiesWindow>(context, main.get())},
        {"tuner", std::make_unique<TunerWindow>(context, main.get())},
        {"name-a-chord", sampleNamer(context, main.get())},
        {"diagnostics", std::make_unique<DiagnosticsWindow>(context, main.get())},
        {"print", std::make_unique<PrintWindow>(context, session,
                                                PrintDocument{main->chordList()->chart().Entries(),
                                                              QStringLiteral("Untitled")},
                                                main.get())},
        {"title-prompt", std::make_unique<TitlePrompt>(title, main.get())},
        {"options", std::make_unique<OptionsWindow>(context, main.get())},
        {"palette", std::make_unique<PaletteWindow>(context, main.get())},
        {"about", std::make_unique<AboutWindow>(context, main.get())},
    };
    for (const auto& [name, window] : windows)
        saved = saved && save(*window, folder, QString::fromLatin1(name));
    return saved ? 0 : 1;
}

// The help window as F1 in the viewer opens it, the viewer's topic with its picture, and the
// topics a search for the inversion it names finds beside it.
int drawHelpWindow(const QString& file) {
    SampleProgram program;
    if (!program.start() ||
        !program.context.help.ShowHelpContext(HelpContextAt(program.main->viewer())))
        return 1;
    HelpWindow& help = *program.context.help.window();
    help.searchField->setText(QStringLiteral("inversion"));
    return save(help, file) ? 0 : 1;
}

} // namespace
} // namespace fbs

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    const auto absolute = [&](int index) { return QDir(arguments[index]).absolutePath(); };
    if (arguments.value(0) == QStringLiteral("--help-window")) {
        if (arguments.size() != 2) {
            std::fprintf(stderr, "usage: fbs_help_pictures --help-window FILE.png\n");
            return 2;
        }
        return fbs::drawHelpWindow(absolute(1));
    }
    if (arguments.value(0) == QStringLiteral("--size")) {
        if (arguments.size() != 3) {
            std::fprintf(stderr, "usage: fbs_help_pictures --size PERCENT FOLDER\n");
            return 2;
        }
        return fbs::makePictures(absolute(2) + QLatin1Char('/'), arguments[1].toInt());
    }
    return fbs::makePictures(arguments.isEmpty() ? QStringLiteral(FBS_DATA_DIR "help/images/")
                                                 : absolute(0) + QLatin1Char('/'),
                             100);
}
