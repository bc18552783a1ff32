// The built program asked for fingerings, as a teacher's script would ask it: no display, no
// sound server, only standard output, standard error and the exit status.

#include "tests/support/ProcessOutcome.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace fbs::test {
namespace {

Outcome runProgram(const QStringList& arguments) {
    return RunWithoutDisplayOrSound(QStringLiteral(FBS_PROGRAM), arguments);
}

QStringList linesOf(const QString& text) {
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

struct Listing {
    QStringList arguments;
    const char* first; // the best fingering
};

class FingeringsListing : public testing::TestWithParam<Listing> {};

// One fingering a line, the best first, at most fifteen, each as frets then fingers.
TEST_P(FingeringsListing, PrintsTheBestFirstOneALine) {
    const Outcome answer =
        runProgram(QStringList{QStringLiteral("--fingerings")} + GetParam().arguments);
    EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    EXPECT_EQ(answer.err, QString());
    const QStringList lines = linesOf(answer.out);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_LE(lines.size(), 15);
    EXPECT_EQ(lines.front(), QLatin1String(GetParam().first));
    const QRegularExpression line(
        QStringLiteral("^(x|\\d+)(,(x|\\d+)){5} fingers [0-4](,[0-4]){5}$"));
    for (const QString& text : lines)
        EXPECT_TRUE(line.match(text).hasMatch()) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Chords, FingeringsListing,
    testing::Values(Listing{{QStringLiteral("C")}, "x,3,2,0,1,0 fingers 0,3,2,0,1,0"},
                    Listing{{QStringLiteral("Dsus2"), QStringLiteral("--tuning"),
                             QStringLiteral("dadgad")},
                            "0,0,2,2,0,0 fingers 0,0,1,2,0,0"},
                    Listing{{QStringLiteral("Dsus2"), QStringLiteral("--tuning"),
                             QStringLiteral("D A D G A D")},
                            "0,0,2,2,0,0 fingers 0,0,1,2,0,0"},
                    // With the capo on the second fret, D is fingered as C.
                    Listing{{QStringLiteral("D"), QStringLiteral("--capo"), QStringLiteral("2")},
                            "x,3,2,0,1,0 fingers 0,3,2,0,1,0"},
                    // The main grip leads: the A form nearest the nut.
                    Listing{{QStringLiteral("Bbmaj7")}, "x,1,3,2,3,1 fingers 0,1,3,2,4,1"}));

struct Refusal {
    QStringList arguments;
    int status;
    const char* message;
};

class FingeringsRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(FingeringsRefusal, SaysWhyOnStandardError) {
    const Outcome answer = runProgram(GetParam().arguments);
    EXPECT_EQ(answer.exitCode, GetParam().status);
    EXPECT_TRUE(answer.err.contains(QLatin1String(GetParam().message))) << answer.err.toStdString();
    EXPECT_EQ(answer.out, QString());
}

INSTANTIATE_TEST_SUITE_P(
    WrongValues, FingeringsRefusal,
    testing::Values(
        Refusal{{QStringLiteral("--fingerings"), QStringLiteral("H7")},
                2,
                "fretboardsmith: unknown chord \"H7\""},
        Refusal{
            {QStringLiteral("--fingerings"), QStringLiteral("C/G")}, 2, "\"/G\" is no chord type"},
        Refusal{{QStringLiteral("--fingerings"), QStringLiteral("C"), QStringLiteral("--tuning"),
                 QStringLiteral("drop-e")},
                2,
                "unknown tuning \"drop-e\""},
        Refusal{{QStringLiteral("--fingerings"), QStringLiteral("C"), QStringLiteral("--tuning"),
                 QStringLiteral("D,A,D")},
                2,
                "a tuning needs six note names"},
        Refusal{{QStringLiteral("--fingerings"), QStringLiteral("C"), QStringLiteral("--capo"),
                 QStringLiteral("13")},
                2,
                "the capo is a fret from 0 to 12, not \"13\""},
        Refusal{{QStringLiteral("--capo"), QStringLiteral("2")}, 2, "go with --fingerings"},
        Refusal{{QStringLiteral("--fingerings")}, 2, "Missing value after '--fingerings'"},
        Refusal{{QStringLiteral("--fingerings"), QStringLiteral("C"), QStringLiteral("a.gcc")},
                2,
                "takes no document"},
        // Six strings tuned to one note give no triad within a hand's four frets.
        Refusal{{QStringLiteral("--fingerings"), QStringLiteral("C"), QStringLiteral("--tuning"),
                 QStringLiteral("A A A A A A")},
                1,
                "no hand can hold C in the tuning A A A A A A"}));

} // namespace
} // namespace fbs::test
