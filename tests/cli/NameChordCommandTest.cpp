// The built program naming shapes, as a player's script would ask it: no display, no sound
// server, only standard output, standard error and the exit status.

#include "tests/support/ProcessOutcome.h"

#include <gtest/gtest.h>

namespace fbs::test {
namespace {

// Every run starts with --name-chord, so the case with no arguments leaves that option without its
// value.
Outcome nameChord(const QStringList& arguments) {
    return RunWithoutDisplayOrSound(QStringLiteral(FBS_PROGRAM),
                                    QStringList{QStringLiteral("--name-chord")} + arguments);
}

// This is the whole standard output, every name followed by a newline with the best first, so both
// order and count are checked.
struct Naming {
    QStringList arguments;
    const char* names; // every line printed
};

class NameChordListing : public testing::TestWithParam<Naming> {};

TEST_P(NameChordListing, PrintsEveryNameBestFirstOneALine) {
    const Outcome answer = nameChord(GetParam().arguments);
    EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
    EXPECT_EQ(answer.err, QString());
    EXPECT_EQ(answer.out, QLatin1String(GetParam().names));
}

// Frets may be written six in a row or separated by commas, which also allows two-digit frets. In
// the last case the tuning puts x,x,0,2,3,2 on D, A, D and F#, which is a D chord, and the capo on
// fret 1 raises it to Eb.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NameChordListing,
    testing::Values(
        Naming{{QStringLiteral("x32010")}, "C\n"}, Naming{{QStringLiteral("0,3,2,0,1,0")}, "C/E\n"},
        Naming{{QStringLiteral("x02010")}, "Am7\nC6/A\n"},
        Naming{{QStringLiteral("x32210")}, "Am/C\nC6\n"},
        Naming{{QStringLiteral("2x221x")}, "F#m7b5\nAm6/F#\n"},
        Naming{{QStringLiteral("x,3,5,5,x,x")}, "C5\n"},
        // The tuning and capo are those --fingerings takes.
        Naming{{QStringLiteral("000000"), QStringLiteral("--tuning"), QStringLiteral("dadgad")},
               "Dsus4\nGsus2/D\nA7sus4/D\n"},
        Naming{{QStringLiteral("x32010"), QStringLiteral("--capo"), QStringLiteral("2")}, "D\n"},
        Naming{{QStringLiteral("x,x,0,2,3,2"), QStringLiteral("--tuning"),
                QStringLiteral("D,A,D,G,B,E"), QStringLiteral("--capo=1")},
               "Eb\n"}));

// Status 1 means the shape was read but names nothing; status 2 means the arguments themselves
// were refused.
struct Refusal {
    QStringList arguments;
    int status;
    const char* message;
};

class NameChordRefusal : public testing::TestWithParam<Refusal> {};

// Only a substring of standard error is matched, so the message may carry more text around it.
TEST_P(NameChordRefusal, PrintsNothingAndSaysWhyOnStandardError) {
    const Outcome answer = nameChord(GetParam().arguments);
    EXPECT_EQ(answer.exitCode, GetParam().status);
    EXPECT_TRUE(answer.err.contains(QLatin1String(GetParam().message))) << answer.err.toStdString();
    EXPECT_EQ(answer.out, QString());
}

// In x3xx1x both fretted strings sound C, string 5 at fret 3 and string 2 at fret 1, which gives
// fewer than two different notes. x34xxx sounds two notes that make no chord the program knows.
INSTANTIATE_TEST_SUITE_P(
    Shapes, NameChordRefusal,
    testing::Values(
        Refusal{{QStringLiteral("x3xx1x")},
                1,
                "fretboardsmith: the shape x3xx1x sounds fewer than two different notes"},
        Refusal{{QStringLiteral("xxxxxx")}, 1, "fewer than two different notes"},
        Refusal{{QStringLiteral("x34xxx")},
                1,
                "no chord this program knows is made of the notes of the shape x34xxx"},
        Refusal{{QStringLiteral("x3201")}, 2, "needs a fret for each of the six strings"},
        Refusal{{QStringLiteral("x32o10")}, 2, "\"o\" is no fret"},
        Refusal{{QStringLiteral("x,3,2,0,1,30")}, 2, "fret 30 is past the 24th"},
        Refusal{{QStringLiteral("x32010"), QStringLiteral("--tuning"), QStringLiteral("drop-e")},
                2,
                "unknown tuning \"drop-e\""},
        Refusal{{QStringLiteral("x32010"), QStringLiteral("--capo"), QStringLiteral("13")},
                2,
                "the capo is a fret from 0 to 12"},
        Refusal{{QStringLiteral("x32010"), QStringLiteral("--fingerings"), QStringLiteral("C")},
                2,
                "--name-chord names one shape and takes no chord to finger"},
        Refusal{{QStringLiteral("x32010"), QStringLiteral("song.gcc")}, 2, "takes no chord"},
        Refusal{{}, 2, "Missing value after '--name-chord'"}));

} // namespace
} // namespace fbs::test
