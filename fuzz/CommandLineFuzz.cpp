// The command line over any arguments (the input split at NUL bytes): the program's options
// as the export declares them and the MIDI output's, the MIDI choice, and the document named
// on the command line as start-up opens it.
//
// The export's own checks of its values run only inside a whole export, which writes a PDF,
// so they are not reached here.

#include "app/Export.h"
#include "fuzz/OpenProgram.h"
#include "platform/MidiOutChoice.h"

#include <QCommandLineParser>
#include <cstddef>
#include <cstdint>

namespace {

fbs::fuzz::OpenProgram* program = nullptr;

QStringList argumentsOf(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("fretboardsmith")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& argument : bytes.split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));
    return arguments;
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
    fbs::ChosenMidiOut(parser.value(QStringLiteral("soundfont")).toStdString(),
                       parser.value(QStringLiteral("midi-port")).toStdString(), nullptr);
    if (parser.positionalArguments().isEmpty())
        return 0;
    program->state.commandLineFile = parser.positionalArguments().constFirst();
    program->responder.shown.clear();
    program->documents.OpenCommandLineFile();
    return 0;
}
