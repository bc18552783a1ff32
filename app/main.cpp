#include "cli/ChordNamesCommand.h"
#include "cli/ChordProCommands.h"
#include "cli/CommandOutput.h"
#include "cli/DiagramCommand.h"
#include "cli/FingeringsCommand.h"
#include "cli/HearingCommands.h"
#include "cli/PdfExport.h"
#include "core/sound/SoundEffects.h"
#include "platform/MidiOutChoice.h"
#include "platform/Program.h"
#include "platform/ProgramFolder.h"
#include "platform/PulseMixer.h"
#include "platform/PulseWavePlayer.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ProgramContext.h"
#include "ui/shell/ProgramMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <memory>

namespace {

const QString HelpOption = QStringLiteral("help");
const QString VersionOption = QStringLiteral("version");
const QString SoundFontOption = QStringLiteral("soundfont");
const QString MidiPortOption = QStringLiteral("midi-port");

// Every option of the program, the export's included, so that --help lists them all and an
// unknown one is refused whatever the program was asked to do.
void declareOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Learn guitar chords on a drawn fingerboard."));
    // Qt's own options (-platform, -style, ...) keep their single dash until the application
    // object has taken them out.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {{QStringLiteral("h"), HelpOption}, QStringLiteral("Print these options and exit.")},
        {{QStringLiteral("v"), VersionOption},
         QStringLiteral("Print the program's name and version and exit.")},
        {SoundFontOption,
         QStringLiteral("Play with this soundfont instead of the system's General MIDI one."),
         QStringLiteral("FILE")},
        {MidiPortOption,
         QStringLiteral("Play on an external synthesiser at this ALSA sequencer port."),
         QStringLiteral("CLIENT:PORT")},
    });
    fbs::AddExportOptions(parser);
    fbs::AddFingeringsOptions(parser);
    fbs::AddNameChordOptions(parser);
    fbs::AddDiagramOptions(parser);
    fbs::AddChordProOptions(parser);
    fbs::AddHearingOptions(parser);
    parser.addPositionalArgument(
        QStringLiteral("FILE.gcc"),
        QStringLiteral("The chord-chart document to open, to print with --export-pdf, to write "
                       "with --export-chordpro or to make with --chart-from-chordpro; the chord "
                       "with --diagram."),
        QStringLiteral("[FILE.gcc]"));
}

QStringList argumentsOf(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
}

int refuseCommandLine(const QString& reason) {
    print(stderr,
          QStringLiteral("fretboardsmith: %1\nTry 'fretboardsmith --help' for the options.\n")
              .arg(reason));
    return fbs::kBadCommandLine;
}

fbs::MidiOutOptions chosenMidiOut(const QCommandLineParser& parser) {
    return fbs::ChosenMidiOut(parser.value(SoundFontOption).toStdString(),
                              parser.value(MidiPortOption).toStdString());
}

// The MIDI output, its soundfont already loading on a thread of its own while Qt starts and
// the windows are built; the main window opens it where it always did.
std::unique_ptr<fbs::MidiOut> preparedMidiOut(const QCommandLineParser& parser) {
    std::unique_ptr<fbs::MidiOut> output =
        fbs::MakeMidiOut(chosenMidiOut(parser), "Fretboardsmith");
    output->prepare();
    return output;
}

int runProgram(const QCommandLineParser& parser, std::unique_ptr<fbs::MidiOut> prepared) {
    fbs::ProgramContext context;
    context.folders.programPath = fbs::ProgramPath();
    context.folders.dataFolder =
        fbs::DataFolderFor({QStringLiteral("CHORDS.DAT"), QStringLiteral("Index.dat")});
    context.folders.settingsFile = fbs::SettingsFilePath();
    QDir().mkpath(QFileInfo(context.folders.settingsFile).path());
    auto output = std::make_shared<std::unique_ptr<fbs::MidiOut>>(
        prepared ? std::move(prepared) : preparedMidiOut(parser));
    context.makeMidiOut = [output, options = chosenMidiOut(parser)] {
        return *output ? std::move(*output) : fbs::MakeMidiOut(options, "Fretboardsmith");
    };
    if (!parser.positionalArguments().isEmpty())
        context.document.commandLineFile = parser.positionalArguments().constFirst();

    context.mixer = std::make_unique<fbs::PulseMixer>(fbs::ProgramTitle.toStdString());
    fbs::PulseWavePlayer sounds(fbs::ProgramTitle.toStdString());
    const std::filesystem::path media =
        (context.folders.dataFolder + QStringLiteral("media/")).toStdString();
    context.playWaveFile = [&](const QString& fileName) {
        fbs::PlayWaveFile(sounds, media, fileName.toStdString());
    };

    const auto mainWindow = fbs::ProgramMain(context);
    if (!mainWindow)
        return 1;
    return QApplication::exec();
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before the application object exists: that needs a display, and --help and
    // --version answer without one.
    QCommandLineParser parser;
    declareOptions(parser);
    const bool understood = parser.parse(argumentsOf(argc, argv));
    if (parser.isSet(HelpOption)) {
        // Without an application object Qt has no name for the program.
        print(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                QStringLiteral("fretboardsmith")));
        return 0;
    }
    if (parser.isSet(VersionOption)) {
        print(stdout, fbs::TitleAndVersion() + QLatin1Char('\n'));
        return 0;
    }
    // Shapes are named, fingerings listed and ChordPro songs made, or refused, before there is
    // any application object: they need neither a display nor sound. Recordings and a shape
    // first, as they take the tuning and capo of the fingerings.
    if (fbs::IsHearingRequest(parser))
        return understood ? fbs::RunHearingCommand(parser) : refuseCommandLine(parser.errorText());
    if (fbs::IsNameChordRequest(parser))
        return understood ? fbs::RunNameChord(parser) : refuseCommandLine(parser.errorText());
    if (fbs::IsChordProRequest(parser))
        return understood ? fbs::RunChordProCommand(parser) : refuseCommandLine(parser.errorText());
    // A diagram takes the tuning and capo too, but draws with Qt's fonts.
    const bool diagram = fbs::PrepareDiagram(parser);
    if (!diagram && fbs::IsFingeringsRequest(parser))
        return understood ? fbs::RunFingerings(parser) : refuseCommandLine(parser.errorText());
    const bool exportPdf = !diagram && fbs::PreparePdfExport(parser);
    // Before the application object when the options are already understood: the soundfont
    // then loads while Qt starts too.
    std::unique_ptr<fbs::MidiOut> prepared =
        understood && !exportPdf && !diagram && parser.positionalArguments().size() <= 1
            ? preparedMidiOut(parser)
            : nullptr;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fretboardsmith"));
    QApplication::setApplicationDisplayName(fbs::ProgramTitle);
    if (!understood && !parser.parse(QApplication::arguments()))
        return refuseCommandLine(parser.errorText());
    if (diagram)
        return fbs::RunDiagram(parser);
    if (exportPdf)
        return fbs::RunPdfExport(parser);
    if (parser.positionalArguments().size() > 1)
        return refuseCommandLine(QStringLiteral("give at most one chord-chart document"));
    return runProgram(parser, std::move(prepared));
}
