// The command line over any arguments (the input split at NUL bytes): the program's options
// as the export declares them and the MIDI output's, the export's checks of their values, the
// MIDI choice, and the document named on the command line as start-up opens it.

#include "cli/PdfExport.h"
#include "fuzz/OpenProgram.h"
#include "platform/MidiOutChoice.h"

#include <QCommandLineParser>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

fbs::fuzz::OpenProgram* program = nullptr;

QStringList argumentsOf(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("fretboardsmith")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& argument : bytes.split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    return arguments;
}

// An export the checks let through must hold only what the print window could hold, or the
// pages would be drawn from values nobody meant.
void checkExportRequest(const std::variant<fbs::ExportRequest, fbs::ExportUsageError>& read) {
    const auto* request = std::get_if<fbs::ExportRequest>(&read);
    if (request == nullptr)
        return;
    const fbs::PrintChoice& choice = request->choice;
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    if (request->output.isEmpty() || !within(request->copies, 1, 10) ||
        !within(choice.document, fbs::CurrentDocument, fbs::TablaturePaper) ||
        !within(choice.chordIntensity, 1, 5) || !within(choice.manuscriptIntensity, 1, 5) ||
        !within(choice.measuresPerStaff, 1, 8) || !within(choice.measuresOnFirstStaff, 1, 8) ||
        choice.title.size() > fbs::kLongestPrintTitle)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    program = &fbs::fuzz::StartOpenProgram(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({{QStringLiteral("soundfont"), {}, QStringLiteral("FILE")},
                       {QStringLiteral("midi-port"), {}, QStringLiteral("CLIENT:PORT")}});
    fbs::AddExportOptions(parser);
    if (!parser.parse(argumentsOf(data, size)))
        return 0;
    checkExportRequest(fbs::ReadExportRequest(parser));
    fbs::ChosenMidiOut(parser.value(QStringLiteral("soundfont")).toStdString(),
                       parser.value(QStringLiteral("midi-port")).toStdString(), nullptr);
    if (parser.positionalArguments().isEmpty())
        return 0;
    program->context.document.commandLineFile = parser.positionalArguments().constFirst();
    program->responder.shown.clear();
    program->documents.OpenCommandLineFile();
    return 0;
}
