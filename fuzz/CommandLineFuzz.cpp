// The command line over any arguments (the input split at NUL bytes): the program's options
// as the export, the fingerings, the chord namer and the MIDI output declare them, the checks
// of their values, the names of a shape that passes them, the MIDI choice, and the document
// named on the command line as start-up opens it.

#include "cli/ChordNamesCommand.h"
#include "cli/FingeringsCommand.h"
#include "cli/PdfExport.h"
#include "core/fingering/FretsText.h"
#include "core/music/ChordNamer.h"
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

// A shape the checks let through holds frets a guitar has, on strings tuned within reach with a
// capo on the neck; every name found for it is written, and names what sounds.
void checkNameChordRequest(
    const std::variant<fbs::NameChordRequest, fbs::NameChordUsageError>& read) {
    const auto* request = std::get_if<fbs::NameChordRequest>(&read);
    if (request == nullptr)
        return;
    for (int fret : request->frets) {
        if (fret < fbs::fingerings::kMuted || fret > fbs::fingerings::kHighestTypedFret)
            std::abort();
    }
    if (request->strings.capo < 0 || request->strings.capo > fbs::kHighestCapo)
        std::abort();
    const fbs::SoundingNotes notes =
        fbs::fingerings::NotesOfFrets(request->frets, request->strings);
    for (const fbs::ChordReading& reading : fbs::NameChord(notes)) {
        if (fbs::WriteReadingSymbol(reading).empty())
            std::abort();
        for (std::size_t string = 0; string < notes.size(); ++string) {
            if ((notes[string] > 0) != (reading.codes[string] != fbs::kFirstIntervalCode))
                std::abort();
        }
    }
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
    fbs::AddFingeringsOptions(parser);
    fbs::AddNameChordOptions(parser);
    if (!parser.parse(argumentsOf(data, size)))
        return 0;
    checkExportRequest(fbs::ReadExportRequest(parser));
    if (fbs::IsNameChordRequest(parser)) {
        checkNameChordRequest(fbs::ReadNameChordRequest(parser));
        return 0;
    }
    fbs::ChosenMidiOut(parser.value(QStringLiteral("soundfont")).toStdString(),
                       parser.value(QStringLiteral("midi-port")).toStdString(), nullptr);
    if (parser.positionalArguments().isEmpty())
        return 0;
    program->context.document.commandLineFile = parser.positionalArguments().constFirst();
    program->responder.shown.clear();
    program->documents.OpenCommandLineFile();
    return 0;
}
