// The built program hearing and checking strums recorded at test time, as a script would ask
// it: no display, no sound server, only standard output, standard error and the exit status.
// The strums come from the program's own synthesiser (a steel-string guitar, string by string)
// and from sox's plucked-string synthesiser with a room's noise mixed in.

#include "tests/support/ProcessOutcome.h"
#include "tests/support/RenderedStrums.h"
#include "tests/support/SoundFonts.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace fbs::test {
namespace {

constexpr int kSynthRate = 22050;

// Every run goes through RunWithoutDisplayOrSound, so no case here may need a display or a sound
// server to pass.
Outcome runProgram(const QStringList& arguments) {
    return RunWithoutDisplayOrSound(QStringLiteral(FBS_PROGRAM), arguments);
}

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Runs sox; a failure fails the test.
void sox(const QStringList& arguments) {
    // An ASSERT here returns only from this function. The failure is recorded and the test is
    // marked failed, but the caller carries on with whatever file sox left.
    QProcess process;
    const Outcome outcome = RunToEnd(process, QStringLiteral("sox"), arguments, 60000);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
}

// Reads the first six characters as strings 6 to 1: 'x' becomes -1 for a muted string and a digit
// becomes its fret, so "x32010" gives {-1, 3, 2, 0, 1, 0}. Only frets 0 to 9 can be written this
// way.
std::array<int, 6> fretsOf(const char* shape) {
    std::array<int, 6> frets{};
    for (std::size_t s = 0; s < frets.size(); ++s)
        frets[s] = shape[s] == 'x' ? -1 : shape[s] - '0';
    return frets;
}

// A downstroke on the program's synthesiser: `played` as the hand holds it, one string
// (0 = string 6) perhaps out of tune.
std::filesystem::path rendered(const TemporaryFolder& folder, const char* played, int detuned = -1,
                               double cents = 0, int rate = kSynthRate) {
    StrumNotes notes = NotesOfShape(fretsOf(played));
    // The detuned index counts as the frets do, 0 for string 6, so 3 is string 3.
    if (detuned >= 0)
        notes[static_cast<std::size_t>(detuned)].cents = cents;
    // The name joins the shape and the detuned index: "x32010" with string 3 detuned becomes
    // x320103.wav, and with none it becomes x32010-1.wav. The cents are not part of the name, so
    // each folder here holds at most one rendering per shape and string.
    const auto path = folder / (std::string(played) + std::to_string(detuned) + ".wav");
    WriteMonoWave(path, RenderStrum(notes, rate), rate);
    return path;
}

// A downstroke of plucked strings from sox, 15 ms apart, in a room whose pink noise sits
// 30 dB below the strum.
std::filesystem::path plucked(const TemporaryFolder& folder, const QStringList& notes) {
    // strum.wav and room.wav are scratch files that each call overwrites, so cases may share a
    // folder. Only the mixed result is named after its notes, for example C3-E3-G3-C4-E4.wav.
    const auto strum = folder / "strum.wav";
    const auto noise = folder / "room.wav";
    const auto path = folder / (notes.join(QLatin1Char('-')).toStdString() + ".wav");
    // With no input file (-n), sox synthesises 2.5 seconds at 44.1 kHz in 16 bits, with one
    // channel per note, so each pluck can be delayed on its own.
    QStringList arguments{QStringLiteral("-n"),          QStringLiteral("-r"),
                          QStringLiteral("44100"),       QStringLiteral("-c"),
                          QString::number(notes.size()), QStringLiteral("-b"),
                          QStringLiteral("16"),          pathText(strum),
                          QStringLiteral("synth"),       QStringLiteral("2.5")};
    QStringList delays{QStringLiteral("delay")};
    // Note k gets the k-th channel and a delay of 0.015 × k seconds, so five notes start at 0, 15,
    // 30, 45 and 60 ms, in the order the list gives them.
    for (qsizetype k = 0; k < notes.size(); ++k) {
        arguments << QStringLiteral("pluck") << notes[k];
        delays << QString::number(0.015 * static_cast<double>(k));
    }
    // remix - folds every channel into one, norm -6 sets the peak 6 dB below full scale, and pad
    // 0.3 puts 0.3 s of silence before the strum.
    sox(arguments + delays +
        QStringList{QStringLiteral("remix"), QStringLiteral("-"), QStringLiteral("norm"),
                    QStringLiteral("-6"), QStringLiteral("pad"), QStringLiteral("0.3")});
    // The noise lasts 2.8 s, which is the 2.5 s strum plus its 0.3 s pad, so it covers the whole
    // mixed file.
    sox({QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
         QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), pathText(noise),
         QStringLiteral("synth"), QStringLiteral("2.8"), QStringLiteral("pinknoise"),
         QStringLiteral("vol"), QStringLiteral("0.02")});
    sox({QStringLiteral("-m"), pathText(strum), pathText(noise), pathText(path)});
    return path;
}

Outcome hear(const std::filesystem::path& file) {
    return runProgram({QStringLiteral("--hear"), pathText(file)});
}

// The shape given with --frets is what the hand should hold, and the recording is judged string by
// string against it.
Outcome check(const std::filesystem::path& file, const char* shape) {
    return runProgram({QStringLiteral("--check"), pathText(file), QStringLiteral("--frets"),
                       QLatin1String(shape)});
}

// The check's line for every string, string 6 first, without "string N: ".
QStringList verdictsOf(const Outcome& outcome) {
    // Line i must be about string 6 − i, so the first six lines must be the strings in order. A
    // misplaced line or a short output yields "(no line)", which matches no expected verdict, and
    // lines after the sixth are ignored.
    QStringList verdicts;
    const QStringList lines = outcome.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int string = 6; string >= 1; --string) {
        const QString prefix = QStringLiteral("string %1: ").arg(string);
        const qsizetype index = 6 - string;
        verdicts << (index < lines.size() && lines[index].startsWith(prefix)
                         ? lines[index].mid(prefix.size())
                         : QStringLiteral("(no line)"));
    }
    return verdicts;
}

// played is both rendered and given to --check; firstName is compared only with the first line
// --hear prints.
struct HeardChord {
    const char* played;
    const char* firstName;
};

// gtest uses this to name a parameter in failure messages, so a failing case shows just its shape.
void PrintTo(const HeardChord& c, std::ostream* out) {
    *out << c.played;
}

class HearingRenderedStrums : public testing::TestWithParam<HeardChord> {};

// At the small rate the test recordings are kept at, and at the rate most recordings have.
TEST_P(HearingRenderedStrums, NamesTheChordFirstAndChecksEveryStringOk) {
    FBS_REQUIRE_SOUNDFONT();
    // Each rate gets its own folder, since the file name does not include the rate.
    for (const int rate : {kSynthRate, 44100}) {
        const TemporaryFolder folder;
        const auto file = rendered(folder, GetParam().played, -1, 0, rate);
        const Outcome heard = hear(file);
        EXPECT_EQ(heard.exitCode, 0) << heard.err.toStdString();
        // Only the first line is compared, so further candidate names may follow it.
        EXPECT_EQ(heard.out.section(QLatin1Char('\n'), 0, 0), QLatin1String(GetParam().firstName))
            << rate << " Hz";
        const Outcome checked = check(file, GetParam().played);
        EXPECT_EQ(checked.exitCode, 0) << rate << " Hz: " << checked.out.toStdString();
        // Muted strings must say "not played" and every played string must say "ok".
        for (const QString& verdict : verdictsOf(checked))
            EXPECT_TRUE(verdict == QLatin1String("ok") || verdict == QLatin1String("not played"))
                << rate << " Hz: " << checked.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Chords, HearingRenderedStrums,
                         testing::Values(HeardChord{"x32010", "C"}, HeardChord{"x02010", "Am7"},
                                         HeardChord{"320003", "G"}, HeardChord{"022100", "E"},
                                         HeardChord{"xx0232", "D"}, HeardChord{"x02210", "Am"},
                                         HeardChord{"133211", "F"}, HeardChord{"x24442", "B"},
                                         HeardChord{"022000", "Em"}, HeardChord{"x32310", "C7"},
                                         HeardChord{"xx0212", "D7"}, HeardChord{"244222", "F#m"}));

// For missing and wrong notes, shape and played differ on one string: x32010 against x32110 puts
// string 3 at fret 1, which is heard as G#3. For out of tune they are equal, and detuned picks the
// string, 0 for string 6.
struct Fault {
    const char* shape;  // what the check is given
    const char* played; // what the hand held
    int detuned;        // a string out of tune (0 = string 6), -1 none
    double cents;
    int string;          // the string found wrong
    const char* verdict; // its line starts so
};

void PrintTo(const Fault& c, std::ostream* out) {
    *out << c.shape << " played " << c.played << " string " << c.string;
}

class CheckingRenderedFaults : public testing::TestWithParam<Fault> {};

TEST_P(CheckingRenderedFaults, FindsTheFaultyStringAndOnlyIt) {
    FBS_REQUIRE_SOUNDFONT();
    const Fault& fault = GetParam();
    const TemporaryFolder folder;
    // Renders only at kSynthRate, and any fault must make --check exit with 1.
    const Outcome checked =
        check(rendered(folder, fault.played, fault.detuned, fault.cents), fault.shape);
    EXPECT_EQ(checked.exitCode, 1) << checked.err.toStdString();
    const QStringList verdicts = verdictsOf(checked);
    // The verdict is matched by its start, so the out-of-tune cases fix only the sign of the
    // cents, not the amount.
    for (int string = 6; string >= 1; --string) {
        const QString& verdict = verdicts[6 - string];
        if (string == fault.string)
            EXPECT_TRUE(verdict.startsWith(QLatin1String(fault.verdict))) << verdict.toStdString();
        else
            EXPECT_TRUE(verdict == QLatin1String("ok") || verdict == QLatin1String("not played"))
                << "string " << string << ": " << verdict.toStdString();
    }
    // Besides the per-string lines, the output must also hold a sentence with a capital "String N
    // " for the faulty string.
    EXPECT_TRUE(checked.out.contains(QStringLiteral("String %1 ").arg(fault.string)))
        << checked.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckingRenderedFaults,
    testing::Values(Fault{"x32010", "x3x010", -1, 0, 4, "missing"},
                    Fault{"x02210", "x0x210", -1, 0, 4, "missing"},
                    Fault{"xx0232", "xx0x32", -1, 0, 3, "missing"},
                    Fault{"x32010", "x32110", -1, 0, 3, "wrong note (heard G#3)"},
                    Fault{"320003", "321003", -1, 0, 4, "wrong note (heard D#3)"},
                    Fault{"133211", "133311", -1, 0, 3, "wrong note (heard A#3)"},
                    Fault{"x02210", "002210", -1, 0, 6, "wrong note (heard E2)"},
                    Fault{"x32010", "x32020", -1, 0, 2, "wrong note (heard C#4)"},
                    Fault{"x32010", "x32010", 3, 40, 3, "out of tune (+"},
                    Fault{"x32010", "x32010", 3, -40, 3, "out of tune (-"},
                    Fault{"xx0232", "xx0232", 2, -40, 4, "out of tune (-"},
                    Fault{"x24442", "x24442", 2, 40, 4, "out of tune (+"},
                    Fault{"x02210", "x02210", 4, -35, 2, "out of tune (-"}));

// These cases need sox but no soundfont. They all share one folder, which works because plucked
// names each result after its distinct notes. The last case puts E2 under a C chord, so the bass
// gives the slash name.
TEST(HearingPluckedStrums, NamesChordsOfAnotherSynthesiserInARoomsNoise) {
    const TemporaryFolder folder;
    const struct {
        QStringList notes;
        const char* firstName;
    } cases[] = {
        {{"C3", "E3", "G3", "C4", "E4"}, "C"},
        {{"G2", "B2", "D3", "G3", "B3", "G4"}, "G"},
        {{"E2", "B2", "E3", "G#3", "B3", "E4"}, "E"},
        {{"A2", "E3", "G3", "C4", "E4"}, "Am7"},
        {{"D3", "A3", "D4", "F#4"}, "D"},
        {{"E2", "C3", "E3", "G3", "C4", "E4"}, "C/E"},
    };
    for (const auto& c : cases) {
        const Outcome heard = hear(plucked(folder, c.notes));
        EXPECT_EQ(heard.exitCode, 0) << heard.err.toStdString();
        EXPECT_EQ(heard.out.section(QLatin1Char('\n'), 0, 0), QLatin1String(c.firstName))
            << c.notes.join(QLatin1Char(' ')).toStdString();
    }
}

// x32010 mutes string 6, so its verdict is always "not played". The second case leaves out E3, the
// note of string 4, and the last gives sox a frequency in hertz in place of a note name.
TEST(HearingPluckedStrums, ChecksEachStringOfAnotherSynthesiser) {
    const TemporaryFolder folder;
    const struct {
        QStringList notes;
        const char* verdicts; // strings 6 to 1 of x32010
    } cases[] = {
        {{"C3", "E3", "G3", "C4", "E4"}, "not played|ok|ok|ok|ok|ok"},
        {{"C3", "G3", "C4", "E4"}, "not played|ok|missing|ok|ok|ok"},
        {{"C3", "E3", "G#3", "C4", "E4"}, "not played|ok|ok|wrong note (heard G#3)|ok|ok"},
        {{"C3", "E3", "200.57", "C4", "E4"}, "not played|ok|ok|out of tune (+40 cents)|ok|ok"},
    };
    for (const auto& c : cases) {
        const Outcome checked = check(plucked(folder, c.notes), "x32010");
        // All six verdicts are joined and compared at once, so both their order and their exact
        // text matter.
        EXPECT_EQ(verdictsOf(checked).join(QLatin1Char('|')), QLatin1String(c.verdicts))
            << c.notes.join(QLatin1Char(' ')).toStdString();
    }
}

// One rendered chord in every form a sound file may take.
TEST(HearingRecordings, ReadsEverySampleFormatChannelCountAndRate) {
    FBS_REQUIRE_SOUNDFONT();
    const TemporaryFolder folder;
    const auto chord = rendered(folder, "x32010");
    // Each entry is a set of sox output options. Every result ends in .wav, so the -t flac entry
    // is FLAC content under a .wav name, and --hear must read it by its content.
    const QStringList forms[] = {
        {QStringLiteral("-b"), QStringLiteral("8")},
        {QStringLiteral("-b"), QStringLiteral("24")},
        {QStringLiteral("-e"), QStringLiteral("floating-point"), QStringLiteral("-b"),
         QStringLiteral("32")},
        {QStringLiteral("-c"), QStringLiteral("2")},
        {QStringLiteral("-r"), QStringLiteral("48000")},
        {QStringLiteral("-t"), QStringLiteral("flac")},
    };
    int n = 0;
    for (const QStringList& form : forms) {
        const auto converted = folder / ("form" + std::to_string(n++) + ".wav");
        sox(QStringList{pathText(chord)} + form + QStringList{pathText(converted)});
        const Outcome heard = hear(converted);
        EXPECT_EQ(heard.exitCode, 0) << form.join(QLatin1Char(' ')).toStdString();
        // The whole output must be C and nothing else, so no second name may follow.
        EXPECT_EQ(heard.out, QLatin1String("C\n")) << form.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(HearingRecordings, SaysWhyNothingWasHeardInsteadOfNamingAWrongChord) {
    FBS_REQUIRE_SOUNDFONT();
    const TemporaryFolder folder;
    const auto chord = rendered(folder, "x32010");
    // sox input options for a generated file: no input file, 22050 Hz, mono and 16 bits, used by
    // the noise cases below.
    const QStringList fromNothing{
        QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"), QStringLiteral("-c"),
        QStringLiteral("1"),  QStringLiteral("-b"), QStringLiteral("16")};
    // Passes sox the input, then the output, then the effects, in the order sox takes them, and
    // returns the output path.
    const auto made = [&](const char* name, const QStringList& input, const QStringList& effects) {
        const auto path = folder / name;
        sox(input + QStringList{pathText(path)} + effects);
        return path;
    };
    // A text file under a .wav name, so the extension alone cannot make it a recording.
    WriteWholeFile(folder / "notes.wav", "C E G, written as text\n");
    // Status 2 where no recording can be read and 1 where one is read but holds no chord. none.wav
    // is never written.
    const struct {
        const char* what;
        std::filesystem::path file;
        int status;
        const char* message;
        bool checkSaysSo; // a check refuses it too; else it finds every string missing
    } cases[] = {
        {"a text file", folder / "notes.wav", 2, "cannot read it as a recording", true},
        {"no file", folder / "none.wav", 2, "cannot read it as a recording", true},
        {"silence",
         made("silent.wav", {pathText(chord)}, {QStringLiteral("vol"), QStringLiteral("0")}), 1,
         "the recording is silent", true},
        {"clipping",
         made("loud.wav", {pathText(chord)}, {QStringLiteral("gain"), QStringLiteral("30")}), 1,
         "clipped", true},
        {"a whisper",
         made("quiet.wav", {pathText(chord)}, {QStringLiteral("vol"), QStringLiteral("0.005")}), 1,
         "too quiet", true},
        {"noise",
         made("noise.wav", fromNothing,
              {QStringLiteral("synth"), QStringLiteral("2"), QStringLiteral("pinknoise"),
               QStringLiteral("vol"), QStringLiteral("0.3")}),
         1, "no chord was heard", false},
        // Noise that rises towards the bass, as a room's rumble does, is still no chord.
        {"rumble",
         made("rumble.wav", fromNothing,
              {QStringLiteral("synth"), QStringLiteral("2"), QStringLiteral("brownnoise"),
               QStringLiteral("vol"), QStringLiteral("0.5")}),
         1, "no chord was heard", false},
        {"one note", rendered(folder, "xxx0xx"), 1, "no chord was heard", false},
    };
    for (const auto& c : cases) {
        const Outcome heard = hear(c.file);
        EXPECT_EQ(heard.exitCode, c.status) << c.what;
        EXPECT_EQ(heard.out, QString()) << c.what;
        EXPECT_TRUE(heard.err.contains(QLatin1String(c.message)))
            << c.what << ": " << heard.err.toStdString();
        const Outcome checked = check(c.file, "x32010");
        EXPECT_EQ(checked.exitCode, c.status) << c.what;
        // Compared as a bool against checkSaysSo, so for noise, rumble and one note, the check's
        // error must not hold the message.
        EXPECT_EQ(checked.err.contains(QLatin1String(c.message)), c.checkSaysSo)
            << c.what << ": " << checked.err.toStdString();
    }
}

// Every case is a usage error: exit status 2, the reason on standard error and nothing on standard
// output.
TEST(HearingCommandLine, RefusesWhatItCannotRunWithTheReason) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--check", "strum.wav"}, "--check and --frets go together"},
        {{"--frets", "x32010"}, "give either --hear or --check"},
        {{"--hear", "a.wav", "--check", "b.wav", "--frets", "x32010"},
         "give either --hear or --check"},
        {{"--check", "strum.wav", "--frets", "x3201"}, "six"},
        {{"--hear", "strum.wav", "--capo", "13"}, "capo"},
        {{"--hear", "strum.wav", "--name-chord", "x32010"}, "take one recording"},
    };
    for (const auto& c : cases) {
        const Outcome answer = runProgram(c.arguments);
        EXPECT_EQ(answer.exitCode, 2) << c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(answer.err.contains(QLatin1String(c.message))) << answer.err.toStdString();
        EXPECT_EQ(answer.out, QString());
    }
}

} // namespace
} // namespace fbs::test
