/*
 * Draws one chord's chord-book diagram into an SVG or PNG file from the command line.
 * PrepareDiagram reports whether any of the three options is present and, if so, sets the Qt
 * platform to offscreen unless the environment already names one. RunDiagram has readRequest check
 * the whole command line, which throws UsageError at the first bad value; that becomes the usage
 * message and exit status 2. writeDiagram then computes the fingerings for the chord in the given
 * tuning and capo, takes the requested one and writes the picture, exiting 1 when there is no
 * fingering or the write fails.
 */
#include "cli/DiagramCommand.h"

#include "cli/CommandLineChart.h"
#include "cli/CommandOutput.h"
#include "cli/FingeringsCommand.h"
#include "core/fingering/ComputedFingerings.h"
#include "platform/ErrorReportText.h"
#include "render/DiagramPicture.h"

#include <QCommandLineParser>

namespace fbs {

namespace {

const QString DiagramOption = QStringLiteral("diagram");
const QString AlternativeOption = QStringLiteral("alternative");
const QString SizeOption = QStringLiteral("size");
constexpr int Written = 0;
constexpr int NotWritten = 1;

// Thrown only by readRequest and caught only in RunDiagram, so each check can stop the parsing
// with its own message.
struct UsageError {
    QString text;
};

// The defaults stand when --alternative, --size or --left-handed is not given: the first fingering
// at kDefaultDiagramHeight, right-handed.
struct DiagramRequest {
    QString output;
    PictureFormat format = PictureFormat::Svg;
    ChordSymbol chord;
    TuningAndCapo strings;
    int alternative = 1;
    int height = kDefaultDiagramHeight;
    bool leftHanded = false;
};

// A whole number from `low` to `high`, or nothing.
std::optional<int> numberIn(const QString& text, int low, int high) {
    // toInt clears `ok` for text that is not a whole number, and the bounds are inclusive: "0"
    // with low 1 and "abc" both give nothing.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? std::optional<int>(value) : std::nullopt;
}

// Throws UsageError at the first value that is wrong.
DiagramRequest readRequest(const QCommandLineParser& parser) {
    // The checks run in a fixed order, each stopping at the first failure: the other commands, the
    // picture name, the chord, tuning and capo, size, then alternative.
    if (!parser.isSet(DiagramOption))
        throw UsageError{QStringLiteral("--alternative and --size go with --diagram")};
    for (const char* other :
         {"export-pdf", "fingerings", "name-chord", "export-chordpro", "chart-from-chordpro"}) {
        if (parser.isSet(QString::fromLatin1(other)))
            throw UsageError{QStringLiteral("--diagram takes no other command")};
    }
    DiagramRequest request;
    request.output = parser.value(DiagramOption);
    // The format comes from the output name's ending alone, before the chord is read.
    const std::optional<PictureFormat> format = PictureFormatOf(request.output);
    if (!format)
        throw UsageError{
            QStringLiteral("--diagram writes a picture whose name ends in .svg or .png")};
    request.format = *format;
    if (parser.positionalArguments().size() != 1)
        throw UsageError{
            QStringLiteral("--diagram draws one chord: give its symbol, such as C or F#m7")};
    std::string problem;
    // ReadChordSymbol's reason for refusing the symbol becomes the printed message.
    const std::optional<ChordSymbol> chord =
        ReadChordSymbol(parser.positionalArguments().constFirst().toStdString(), &problem);
    if (!chord)
        throw UsageError{QString::fromStdString(problem)};
    request.chord = *chord;
    const auto strings = ReadStringsOptions(parser);
    if (const auto* error = std::get_if<FingeringsUsageError>(&strings))
        throw UsageError{error->text};
    request.strings = std::get<TuningAndCapo>(strings);
    if (parser.isSet(SizeOption)) {
        const std::optional<int> height =
            numberIn(parser.value(SizeOption), kSmallestDiagramHeight, kLargestDiagramHeight);
        if (!height) {
            throw UsageError{QStringLiteral("--size takes the picture's height in pixels, %1 to %2")
                                 .arg(kSmallestDiagramHeight)
                                 .arg(kLargestDiagramHeight)};
        }
        request.height = *height;
    }
    if (parser.isSet(AlternativeOption)) {
        // Only 1 to 99 can be checked here; whether the chord has that many fingerings is known
        // only once writeDiagram has computed them.
        const std::optional<int> alternative = numberIn(parser.value(AlternativeOption), 1, 99);
        if (!alternative)
            throw UsageError{
                QStringLiteral("--alternative takes the number of a fingering, from 1")};
        request.alternative = *alternative;
    }
    // Only whether the option is present counts; it takes no value.
    request.leftHanded = parser.isSet(QStringLiteral("left-handed"));
    return request;
}

int refuse(const QString& reason) {
    WriteCommandError(QStringLiteral("fretboardsmith: ") + reason);
    WriteCommandError(QStringLiteral("usage: fretboardsmith --diagram OUT.svg|OUT.png CHORD "
                                     "[--alternative N] [--tuning TUNING] [--capo N] "
                                     "[--left-handed] [--size PIXELS]"));
    return kBadCommandLine;
}

int writeDiagram(const DiagramRequest& request) {
    const QString name = QString::fromStdString(WriteChordSymbol(request.chord));
    const std::vector<Fingering> fingerings =
        ComputeFingerings(request.chord.root, request.chord.formula, request.strings);
    // No fingering means the command line was understood, so this exits 1, not 2.
    if (fingerings.empty()) {
        WriteCommandError(QStringLiteral("fretboardsmith: no hand can hold %1 in the tuning %2 "
                                         "with the capo at %3")
                              .arg(name, QString::fromStdString(request.strings.tuning.name()))
                              .arg(request.strings.capo));
        return NotWritten;
    }
    const auto count = static_cast<int>(fingerings.size());
    // For a chord with 5 fingerings and --alternative 7, this refuses with status 2 and says 1 to
    // 5.
    if (request.alternative > count) {
        return refuse(QStringLiteral("%1 has %2 fingerings here; --alternative takes 1 to %2")
                          .arg(name)
                          .arg(count));
    }
    // The alternative counts from 1, so --alternative 1 takes fingerings[0].
    const Fingering& fingering = fingerings[static_cast<std::size_t>(request.alternative - 1)];
    const ChordBookChord chord{name, fingering.diagram(), request.strings};
    // WriteDiagramPicture returns a RuntimeError when the write fails and nothing when it
    // succeeds.
    if (const std::optional<RuntimeError> failure = WriteDiagramPicture(
            request.output, request.format, chord, request.leftHanded, request.height)) {
        WriteCommandError(
            ErrorReportText(QStringLiteral("Error writing:\n\n") + request.output, *failure));
        return NotWritten;
    }
    return Written;
}

} // namespace

void AddDiagramOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {DiagramOption,
         QStringLiteral("Draw the chord-book diagram of CHORD into the picture OUT (.svg or "
                        ".png) and exit."),
         QStringLiteral("OUT")},
        {AlternativeOption,
         QStringLiteral(
             "The fingering --diagram draws: 1 the main grip, then up the neck (default 1)."),
         QStringLiteral("N")},
        {SizeOption, QStringLiteral("The height of the --diagram picture in pixels (default 300)."),
         QStringLiteral("PIXELS")},
    });
}

// An existing QT_QPA_PLATFORM value is kept; the variable only takes effect if set before the
// application object is made.
bool PrepareDiagram(const QCommandLineParser& parser) {
    if (!parser.isSet(DiagramOption) && !parser.isSet(AlternativeOption) &&
        !parser.isSet(SizeOption))
        return false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

int RunDiagram(const QCommandLineParser& parser) {
    // Any UsageError from reading the request ends here as the usage message and status 2, so
    // writeDiagram only ever sees a checked request.
    try {
        return writeDiagram(readRequest(parser));
    } catch (const UsageError& error) {
        return refuse(error.text);
    }
}

} // namespace fbs
