/*
 * Reads the frets given to --name-chord with the tuning and capo options, turns them into sounding
 * notes and prints each reading the namer returns as a chord symbol, one a line.
 * ReadNameChordRequest refuses, in order, other commands or documents on the same line, unreadable
 * frets, then a bad tuning or capo; RunNameChord prints such a refusal with the usage line and
 * exits 2. After that, a shape of fewer than two pitch classes, or one with no reading, exits 1
 * with the reason on standard error.
 */
#include "cli/ChordNamesCommand.h"

#include "cli/CommandOutput.h"
#include "cli/FingeringsCommand.h"
#include "core/fingering/FretsText.h"
#include "core/music/ChordNamer.h"
#include "core/music/Pitches.h"

#include <QCommandLineParser>
#include <set>

namespace fbs {

namespace {

const QString NameChordOption = QStringLiteral("name-chord");
constexpr int Named = 0;
constexpr int NoName = 1;

// Counts the different pitch classes the shape sounds. Entries of zero or less are left out, and
// the set keeps each class WrapPitchClass gives only once, so notes an octave apart are not
// counted twice.
int pitchClassCount(const SoundingNotes& notes) {
    std::set<int> classes;
    for (int note : notes) {
        if (note > 0)
            classes.insert(WrapPitchClass(note));
    }
    return static_cast<int>(classes.size());
}

} // namespace

std::variant<NameChordRequest, NameChordUsageError>
ReadNameChordRequest(const QCommandLineParser& parser) {
    // Conflicting commands are refused before the frets are read, so their message wins over a
    // fret error.
    if (!parser.positionalArguments().isEmpty() || parser.isSet(QStringLiteral("export-pdf")) ||
        parser.isSet(QStringLiteral("fingerings"))) {
        return NameChordUsageError{QStringLiteral(
            "--name-chord names one shape and takes no chord to finger, document or export")};
    }
    std::string problem;
    // On failure ReadFrets leaves its reason in `problem`, which becomes the printed message.
    const std::optional<fingerings::Frets> frets =
        fingerings::ReadFrets(parser.value(NameChordOption).toStdString(), &problem);
    if (!frets)
        return NameChordUsageError{QString::fromStdString(problem)};
    // The same reader --fingerings uses, so both commands accept the same tuning and capo values;
    // its error text is passed through unchanged.
    const std::variant<TuningAndCapo, FingeringsUsageError> strings = ReadStringsOptions(parser);
    if (const auto* error = std::get_if<FingeringsUsageError>(&strings))
        return NameChordUsageError{error->text};
    return NameChordRequest{*frets, std::get<TuningAndCapo>(strings)};
}

void AddNameChordOptions(QCommandLineParser& parser) {
    parser.addOption({NameChordOption,
                      QStringLiteral("Print every name of the shape, the best first, one a line, "
                                     "and exit: the frets of strings 6 to 1 from the capo, x for "
                                     "a string not played (x,3,2,0,1,0 or x32010)."),
                      QStringLiteral("F6,F5,F4,F3,F2,F1")});
}

bool IsNameChordRequest(const QCommandLineParser& parser) {
    return parser.isSet(NameChordOption);
}

int RunNameChord(const QCommandLineParser& parser) {
    const std::variant<NameChordRequest, NameChordUsageError> read = ReadNameChordRequest(parser);
    if (const auto* error = std::get_if<NameChordUsageError>(&read)) {
        writeLine(stderr, QStringLiteral("fretboardsmith: ") + error->text);
        writeLine(stderr, QStringLiteral("usage: fretboardsmith --name-chord F6,F5,F4,F3,F2,F1 "
                                         "[--tuning TUNING] [--capo N]"));
        return kBadCommandLine;
    }
    const NameChordRequest& request = std::get<NameChordRequest>(read);
    const SoundingNotes notes = fingerings::NotesOfFrets(request.frets, request.strings);
    const std::vector<ChordReading> readings = NameChord(notes);
    const QString shape = parser.value(NameChordOption);
    // Checked before the empty readings, so a shape of one repeated note gets this message rather
    // than the one saying no chord matches.
    if (pitchClassCount(notes) < 2) {
        writeLine(stderr, QStringLiteral("fretboardsmith: the shape %1 sounds fewer than two "
                                         "different notes: there is no chord to name")
                              .arg(shape));
        return NoName;
    }
    if (readings.empty()) {
        writeLine(stderr, QStringLiteral("fretboardsmith: no chord this program knows is made of "
                                         "the notes of the shape %1")
                              .arg(shape));
        return NoName;
    }
    // Printed in the order NameChord returns them.
    for (const ChordReading& reading : readings)
        writeLine(stdout, QString::fromStdString(WriteReadingSymbol(reading)));
    return Named;
}

} // namespace fbs
