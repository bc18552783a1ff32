/*
 * Reads --hear or --check, with the shared tuning and capo, loads the recording, takes its
 * strongest strum, and then either names the chords heard or judges each string of a given shape.
 * readRequest throws HearingUsageError at the first bad value, and RunHearingCommand turns that
 * into both usage forms with kBadCommandLine, so run only ever sees a checked request. Exit
 * statuses are Heard, NotAsShown when nothing is heard, the level is wrong or a string is off, and
 * Unreadable when the file cannot be read.
 */
#include "cli/HearingCommands.h"

#include "cli/CommandOutput.h"
#include "cli/FingeringsCommand.h"
#include "core/fingering/FretsText.h"
#include "core/hearing/ChordHearing.h"
#include "core/hearing/HeardNotes.h"
#include "core/hearing/StringCheck.h"
#include "platform/AudioFileReading.h"
#include "platform/StrumListening.h"

#include <QCommandLineParser>
#include <QStringList>

namespace fbs {

namespace {

const QString HearOption = QStringLiteral("hear");
const QString CheckOption = QStringLiteral("check");
const QString FretsOption = QStringLiteral("frets");
constexpr int Heard = 0;
constexpr int NotAsShown = 1;
// Shares the value 2 that the header gives both for an unreadable file and for a command line that
// is not understood.
constexpr int Unreadable = 2;

struct HearingUsageError {
    QString text;
};

struct HearingRequest {
    QString file;
    // Set only for --check; run uses whether it is present to choose between check and hear.
    std::optional<fingerings::Frets> frets; // a check's shape
    TuningAndCapo strings;
};

// Throws HearingUsageError at the first value that is wrong.
HearingRequest readRequest(const QCommandLineParser& parser) {
    const bool check = parser.isSet(CheckOption);
    // The comparison is true when both options are given or neither is, so exactly one must be
    // present: --hear a.wav --check b.wav is true == true and is refused.
    if (parser.isSet(HearOption) == check)
        throw HearingUsageError{QStringLiteral("give either --hear or --check with --frets")};
    // The options of the other commands; any one of them given alongside hearing is refused.
    const QStringList others{
        QStringLiteral("export-pdf"),      QStringLiteral("fingerings"),
        QStringLiteral("name-chord"),      QStringLiteral("diagram"),
        QStringLiteral("export-chordpro"), QStringLiteral("chart-from-chordpro")};
    const bool another = std::any_of(others.begin(), others.end(),
                                     [&](const QString& name) { return parser.isSet(name); });
    if (another || !parser.positionalArguments().isEmpty())
        throw HearingUsageError{QStringLiteral("--hear and --check take one recording and "
                                               "nothing to list, name, draw or export")};
    // Catches --check without --frets and also --frets alone, which IsHearingRequest routes here
    // too.
    if (check != parser.isSet(FretsOption))
        throw HearingUsageError{QStringLiteral("--check and --frets go together")};
    HearingRequest request;
    // The recording is the value of whichever of the two options was given.
    request.file = parser.value(check ? CheckOption : HearOption);
    if (check) {
        std::string problem;
        request.frets = fingerings::ReadFrets(parser.value(FretsOption).toStdString(), &problem);
        if (!request.frets)
            throw HearingUsageError{QString::fromStdString(problem)};
    }
    // Tuning and capo are read last through the fingerings reader, and its message is passed on
    // word for word.
    const std::variant<TuningAndCapo, FingeringsUsageError> strings = ReadStringsOptions(parser);
    if (const auto* error = std::get_if<FingeringsUsageError>(&strings))
        throw HearingUsageError{error->text};
    request.strings = std::get<TuningAndCapo>(strings);
    return request;
}

// Prints the reason, then both usage forms, because the error may belong to either command.
int refuse(const QString& reason) {
    writeLine(stderr, QStringLiteral("fretboardsmith: ") + reason);
    writeLine(stderr, QStringLiteral("usage: fretboardsmith --hear FILE.wav [--tuning TUNING] "
                                     "[--capo N]"));
    writeLine(stderr, QStringLiteral("       fretboardsmith --check FILE.wav --frets "
                                     "F6,F5,F4,F3,F2,F1 [--tuning TUNING] [--capo N]"));
    return kBadCommandLine;
}

// Used both for a strum the program could not hear and for a bad input level, each reported as
// NotAsShown.
int notHeard(const HearingRequest& request, const char* why) {
    writeLine(stderr,
              QStringLiteral("fretboardsmith: %1: %2").arg(request.file, QLatin1String(why)));
    return NotAsShown;
}

int hear(const HearingRequest& request, const MagnitudeSpectrum& spectrum) {
    const HeardChord chord = HearChord(HearNotes(spectrum, request.strings));
    // An empty list of readings means no chord was recognised.
    if (chord.readings.empty())
        return notHeard(request, "no chord was heard: the strongest strum sounds fewer than two "
                                 "clear notes, or notes no chord the program knows is made of");
    for (const ChordReading& reading : chord.readings)
        writeLine(stdout, QString::fromStdString(WriteReadingSymbol(reading)));
    return Heard;
}

int check(const HearingRequest& request, const MagnitudeSpectrum& spectrum) {
    const StringVerdicts verdicts = CheckStrings(spectrum, *request.frets, request.strings);
    bool asShown = true;
    // Because && short-circuits, SoundsAsShown is no longer called once a string has failed, but
    // every string's line is still printed.
    for (int column = 0; column < kStringCount; ++column) {
        const StringVerdict& verdict = verdicts[static_cast<std::size_t>(column)];
        asShown = asShown && SoundsAsShown(verdict);
        writeLine(stdout, QString::fromStdString(StringVerdictLine(verdicts, column)));
    }
    // The advice is printed once, after all the per-string lines, whatever the verdicts were.
    writeLine(stdout, QString::fromStdString(AdviceText(verdicts, *request.frets)));
    return asShown ? Heard : NotAsShown;
}

int run(const HearingRequest& request) {
    const std::variant<Recording, AudioFileError> read =
        ReadAudioFile(request.file.toLocal8Bit().toStdString());
    if (const auto* error = std::get_if<AudioFileError>(&read)) {
        writeLine(stderr, QStringLiteral("fretboardsmith: %1: %2")
                              .arg(request.file, QString::fromStdString(error->text)));
        return Unreadable;
    }
    const HeardStrum strum = HearStrongestStrum(std::get<Recording>(read));
    // Any level other than Fine stops here, before hearing or checking, with LevelProblemText as
    // the reason.
    if (strum.level != InputLevel::Fine)
        return notHeard(request, LevelProblemText(strum.level));
    return request.frets ? check(request, strum.spectrum) : hear(request, strum.spectrum);
}

} // namespace

void AddHearingOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {HearOption,
         QStringLiteral("Print the chords heard in the recording's strongest strum, the best "
                        "first, one a line, and exit."),
         QStringLiteral("FILE.wav")},
        {CheckOption,
         QStringLiteral("Print how each string of the shape given with --frets sounded in the "
                        "recording's strongest strum, then what to try, and exit."),
         QStringLiteral("FILE.wav")},
        {FretsOption, QStringLiteral("The shape --check compares with, as --name-chord takes it."),
         QStringLiteral("F6,F5,F4,F3,F2,F1")},
    });
}

bool IsHearingRequest(const QCommandLineParser& parser) {
    return parser.isSet(HearOption) || parser.isSet(CheckOption) || parser.isSet(FretsOption);
}

// Only HearingUsageError is caught; any other exception goes on to the caller.
int RunHearingCommand(const QCommandLineParser& parser) {
    try {
        return run(readRequest(parser));
    } catch (const HearingUsageError& error) {
        return refuse(error.text);
    }
}

} // namespace fbs
