/*
 * Reads the --fingerings, --tuning and --capo options into a checked request, computes the chord's
 * fingerings best first and prints each one as a line of frets and fingers. The internal readers
 * throw FingeringsUsageError at the first bad value, and the public Read functions catch it and
 * return it in a variant, so callers only ever see a value. RunFingerings turns the outcome into
 * an exit status: the reason and usage text with kBadCommandLine, NoFingering when the search
 * finds nothing, Listed otherwise. HearingCommands.cpp reuses ReadStringsOptions for its own
 * tuning and capo.
 */
#include "cli/FingeringsCommand.h"

#include "cli/CommandOutput.h"
#include "core/fingering/ComputedFingerings.h"
#include "core/fingering/ShapeText.h"

#include <QCommandLineParser>
#include <cstdio>

namespace fbs {

namespace {

const QString FingeringsOption = QStringLiteral("fingerings");
const QString TuningOption = QStringLiteral("tuning");
const QString CapoOption = QStringLiteral("capo");
// Exit statuses for a printed listing and for an empty search; a command line that is not
// understood returns kBadCommandLine instead.
constexpr int Listed = 0;
constexpr int NoFingering = 1;

// A mark counts as a finger only when its integer value passes IsFingerDigit; every other mark
// prints as 0, the listing's "no finger".
int fingerOf(StringMark mark) {
    const int digit = static_cast<int>(mark);
    return IsFingerDigit(digit) ? digit : 0;
}

// The empty check keeps a comma off the front of the first item, so joining "x" then "3" gives "x"
// and then "x,3".
std::string joined(const std::string& first, const std::string& next) {
    return first.empty() ? next : first + "," + next;
}

// Throws FingeringsUsageError at the first value that is wrong.
TuningAndCapo readStrings(const QCommandLineParser& parser) {
    // Filled by the reader that fails and thrown at once as the message, so text from one reader
    // never reaches the other's error.
    std::string problem;
    // An option that is not given leaves its default-constructed part alone, so a capo alone still
    // uses the default tuning.
    TuningAndCapo strings;
    if (parser.isSet(TuningOption)) {
        const std::optional<Tuning> tuning =
            ReadTuning(parser.value(TuningOption).toStdString(), &problem);
        if (!tuning)
            throw FingeringsUsageError{QString::fromStdString(problem)};
        strings.tuning = *tuning;
    }
    if (parser.isSet(CapoOption)) {
        const std::optional<int> capo = ReadCapo(parser.value(CapoOption).toStdString(), &problem);
        if (!capo)
            throw FingeringsUsageError{QString::fromStdString(problem)};
        strings.capo = *capo;
    }
    return strings;
}

// Throws FingeringsUsageError at the first value that is wrong.
FingeringsRequest readRequest(const QCommandLineParser& parser) {
    // IsFingeringsRequest also routes a lone --tuning or --capo here, and this refusal names the
    // commands those options belong with.
    if (!parser.isSet(FingeringsOption))
        throw FingeringsUsageError{
            QStringLiteral("--tuning and --capo go with --fingerings, --name-chord, --diagram, "
                           "--hear or --check")};
    // A document path or an export given with --fingerings is refused, not ignored.
    if (!parser.positionalArguments().isEmpty() || parser.isSet(QStringLiteral("export-pdf"))) {
        throw FingeringsUsageError{
            QStringLiteral("--fingerings lists one chord and takes no document or export")};
    }
    std::string problem;
    FingeringsRequest request;
    const std::optional<ChordSymbol> chord =
        ReadChordSymbol(parser.value(FingeringsOption).toStdString(), &problem);
    if (!chord)
        throw FingeringsUsageError{QString::fromStdString(problem)};
    request.chord = *chord;
    // The chord is read before the strings, so a bad chord is the one reported when the tuning is
    // bad too.
    request.strings = readStrings(parser);
    return request;
}

} // namespace

void AddFingeringsOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {FingeringsOption,
         QStringLiteral("Print the fingerings of CHORD (C, F#m7, Bbmaj7, G7#9, ...), the best "
                        "first, one a line, and exit."),
         QStringLiteral("CHORD")},
        {TuningOption,
         QStringLiteral(
             "The tuning for --fingerings, --name-chord, --diagram, --hear and --check: standard, "
             "drop-d, dadgad, open-g, open-d, open-e, half-step-down, "
             "whole-step-down, drop-c, or six note names from the lowest string."),
         QStringLiteral("TUNING")},
        {CapoOption,
         QStringLiteral("The capo's fret for --fingerings, --name-chord, --diagram, --hear and "
                        "--check, 0 to 12."),
         QStringLiteral("N")},
    });
}

// Any one of the three options is enough, so a stray --tuning or --capo reaches RunFingerings and
// gets readRequest's message.
bool IsFingeringsRequest(const QCommandLineParser& parser) {
    return parser.isSet(FingeringsOption) || parser.isSet(TuningOption) || parser.isSet(CapoOption);
}

// Catching here turns the throw into the variant's error alternative; the same pattern is used for
// the full request below.
std::variant<TuningAndCapo, FingeringsUsageError>
ReadStringsOptions(const QCommandLineParser& parser) {
    try {
        return readStrings(parser);
    } catch (const FingeringsUsageError& error) {
        return error;
    }
}

std::variant<FingeringsRequest, FingeringsUsageError>
ReadFingeringsRequest(const QCommandLineParser& parser) {
    try {
        return readRequest(parser);
    } catch (const FingeringsUsageError& error) {
        return error;
    }
}

// The frets come from FretsOfShape, one per string in the order it lists them. A muted string
// prints "x" and, having no finger mark, its finger prints 0, so a shape muted on string 6 with a
// finger 3 on string 5 begins "x,3" and "0,3".
std::string FingeringLine(const Fingering& fingering) {
    const fingerings::Frets frets = fingerings::FretsOfShape(fingering);
    std::string fretTexts;
    std::string fingers;
    for (int string = 0; string < kStringCount; ++string) {
        const int fret = frets[static_cast<std::size_t>(string)];
        fretTexts = joined(fretTexts, fret == fingerings::kMuted ? "x" : std::to_string(fret));
        fingers = joined(fingers, std::to_string(fingerOf(fingering.mark(string))));
    }
    return fretTexts + " fingers " + fingers;
}

// The request is read and checked before any search runs, so a bad command line never starts
// ComputeFingerings.
int RunFingerings(const QCommandLineParser& parser) {
    const std::variant<FingeringsRequest, FingeringsUsageError> read =
        ReadFingeringsRequest(parser);
    if (const auto* error = std::get_if<FingeringsUsageError>(&read)) {
        writeLine(stderr, QStringLiteral("fretboardsmith: ") + error->text);
        writeLine(stderr, QStringLiteral("usage: fretboardsmith --fingerings CHORD "
                                         "[--tuning TUNING] [--capo N]"));
        return kBadCommandLine;
    }
    const FingeringsRequest& request = std::get<FingeringsRequest>(read);
    const std::vector<Fingering> fingerings = ComputeFingerings(
        request.chord.root, request.chord.formula, request.strings, FingeringOrder::BestFirst);
    // The first arg call fills %1 and %2 with the chord symbol and tuning name, and the second
    // fills %3 with the capo fret.
    if (fingerings.empty()) {
        writeLine(stderr, QStringLiteral("fretboardsmith: no hand can hold %1 in the tuning %2 "
                                         "with the capo at %3")
                              .arg(QString::fromStdString(WriteChordSymbol(request.chord)),
                                   QString::fromStdString(request.strings.tuning.name()))
                              .arg(request.strings.capo));
        return NoFingering;
    }
    for (const Fingering& fingering : fingerings)
        writeLine(stdout, QString::fromStdString(FingeringLine(fingering)));
    return Listed;
}

} // namespace fbs
