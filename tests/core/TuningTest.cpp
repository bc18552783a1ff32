/*
 * Checks the nine named tunings and their order, the reading of typed tuning text and capo text,
 * and the stored form written by WriteTuningText and read back by ReadTuningText. Typed notes
 * become pitches near the standard tuning, and notes that match a named tuning take that tuning's
 * name. Refused input reports a problem text, which the tests check by substring or as the exact
 * message.
 */
#include "core/music/Tuning.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

using Notes = Tuning::Notes;

// The notes run from string 6 to string 1, lowest to highest, as the MIDI numbers show.
struct NamedCase {
    const char* key;
    const char* name;
    Notes notes;
    const char* noteNames;
};

// Index order matters: entry 0 must be the only standard tuning, and other tests pick half step
// down as entry 6.
TEST(Tuning, NineNamedTuningsStandardFirst) {
    const NamedCase cases[] = {
        {"standard", "Standard", {40, 45, 50, 55, 59, 64}, "E A D G B E"},
        {"drop-d", "Drop D", {38, 45, 50, 55, 59, 64}, "D A D G B E"},
        {"dadgad", "DADGAD", {38, 45, 50, 55, 57, 62}, "D A D G A D"},
        {"open-g", "Open G", {38, 43, 50, 55, 59, 62}, "D G D G B D"},
        {"open-d", "Open D", {38, 45, 50, 54, 57, 62}, "D A D F# A D"},
        {"open-e", "Open E", {40, 47, 52, 56, 59, 64}, "E B E G# B E"},
        {"half-step-down", "Half step down", {39, 44, 49, 54, 58, 63}, "Eb Ab Db Gb Bb Eb"},
        {"whole-step-down", "Whole step down", {38, 43, 48, 53, 57, 62}, "D G C F A D"},
        {"drop-c", "Drop C", {36, 43, 48, 53, 57, 62}, "C G C F A D"},
    };
    ASSERT_EQ(NamedTunings().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Tuning& tuning = NamedTunings()[i];
        std::string names;
        for (const std::string& name : tuning.noteNames()) {
            names += (names.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(tuning.key(), cases[i].key);
        EXPECT_EQ(tuning.name(), cases[i].name);
        EXPECT_EQ(tuning.openNotes(), cases[i].notes) << cases[i].key;
        EXPECT_EQ(names, cases[i].noteNames);
        EXPECT_EQ(tuning.isStandard(), i == 0);
    }
    // OpenStringNote counts strings from 1 at the highest, so string 1 is the last element of
    // openNotes.
    for (int string = 1; string <= kStringCount; ++string) {
        EXPECT_EQ(Tuning::Standard().openNotes()[kStringCount - string], OpenStringNote(string));
    }
}

struct TypedCase {
    const char* text;
    const char* name;
    Notes notes;
};

// Each typed note takes the pitch nearest its string's standard one, six semitones down at
// most (a tie goes down) and five up; notes of a named tuning are that tuning.
TEST(Tuning, TypedNotesTakeThePitchNearestStandard) {
    // For example, Bb on string 6 could be 34, six below E2 (40), or 46, six above it. The tie
    // goes down, to 34. A on that string is five up, at 45, because A below would be seven down.
    // Commas and extra spaces separate notes, named keys match in any case, and "eb" is written
    // back as "Eb".
    const TypedCase cases[] = {
        {"D A D G A D", "DADGAD", {38, 45, 50, 55, 57, 62}},
        {"d,a,d,g,a,d", "DADGAD", {38, 45, 50, 55, 57, 62}},
        {" D, A  D,G A D ", "DADGAD", {38, 45, 50, 55, 57, 62}},
        {"DROP-D", "Drop D", {38, 45, 50, 55, 59, 64}},
        {"open g", "Open G", {38, 43, 50, 55, 59, 62}},
        {"D# G# C# F# A# D#", "Half step down", {39, 44, 49, 54, 58, 63}},
        {"C G D G B D", "C G D G B D", {36, 43, 50, 55, 59, 62}},
        {"Bb A D G B E", "Bb A D G B E", {34, 45, 50, 55, 59, 64}},
        {"A A D G B E", "A A D G B E", {45, 45, 50, 55, 59, 64}},
        {"E A D G B F", "E A D G B F", {40, 45, 50, 55, 59, 65}},
        {"E A D G B eb", "E A D G B Eb", {40, 45, 50, 55, 59, 63}},
    };
    for (const TypedCase& c : cases) {
        std::string problem;
        const std::optional<Tuning> tuning = ReadTuning(c.text, &problem);
        ASSERT_TRUE(tuning) << c.text << ": " << problem;
        EXPECT_EQ(tuning->name(), c.name) << c.text;
        EXPECT_EQ(tuning->openNotes(), c.notes) << c.text;
    }
}

struct RefusalCase {
    const char* text;
    const char* problem;
};

// The empty text's message lists every key. The other refusals are checked by substring only.
TEST(Tuning, WrongTuningsAndCaposSayWhy) {
    const RefusalCase tunings[] = {
        {"", "unknown tuning \"\": give one of standard, drop-d, dadgad, open-g, open-d, "
             "open-e, half-step-down, whole-step-down, drop-c, or six note names"},
        {"drop-e", "unknown tuning \"drop-e\""},
        {"D A D G A", "a tuning needs six note names, one for each string from the lowest to "
                      "the highest; \"D A D G A\" has 5"},
        {"D A D G A D E", "\"D A D G A D E\" has 7"},
        {"D A D G H D", "\"H\" is not a note name"},
        {"D A D G A# D#b", "\"D#b\" is not a note name"},
        {"D A D G A D2", "\"D2\" is not a note name"},
    };
    for (const RefusalCase& c : tunings) {
        std::string problem;
        EXPECT_FALSE(ReadTuning(c.text, &problem)) << c.text;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
    EXPECT_EQ(ReadCapo("0"), 0);
    EXPECT_EQ(ReadCapo("12"), 12);
    // A capo must be plain digits from 0 to 12. A trailing space, a sign, letters, an empty text
    // and a number too large for int are all refused with the same exact message.
    for (const char* capo : {"13", "-1", "", "3 ", "x", "+2", "99999999999"}) {
        std::string problem;
        EXPECT_FALSE(ReadCapo(capo, &problem)) << capo;
        EXPECT_EQ(problem, "the capo is a fret from 0 to 12, not \"" + std::string(capo) + "\"");
    }
}

// Every named tuning with capo 5, plus two typed tunings, must survive writing and reading
// unchanged, and each text must fit within kLongestTuningText.
TEST(Tuning, StoredTextReadsBackTheSameTuningAndCapo) {
    std::vector<TuningAndCapo> all;
    for (const Tuning& tuning : NamedTunings()) {
        all.push_back({tuning, 5});
    }
    all.push_back({*ReadTuning("Bb A D G B E"), 12});
    all.push_back({*ReadTuning("cb e a d f# b"), 0});
    for (const TuningAndCapo& strings : all) {
        const std::string text = WriteTuningText(strings);
        EXPECT_LE(text.size(), kLongestTuningText) << text;
        EXPECT_EQ(ReadTuningText(text), strings) << text;
    }
    // The stored form is six note names, each with its octave, then a colon and the capo. A
    // default TuningAndCapo is standard tuning with capo 0.
    EXPECT_EQ(WriteTuningText({}), "E2A2D3G3B3E4:0");
    EXPECT_EQ(WriteTuningText({NamedTunings()[6], 3}), "Eb2Ab2Db3Gb3Bb3Eb4:3");
    EXPECT_EQ(WriteTuningText({*ReadTuning("Bb A D G B E"), 12}), "Bb1A2D3G3B3E4:12");
    // The typed flat spelling is kept in the stored text rather than changed to another name for
    // the same pitch.
    EXPECT_EQ(WriteTuningText({*ReadTuning("cb e a d f# b"), 0}), "Cb2E2A2D3F#3B3:0");
}

// A damaged text is refused, never read as some other tuning.
TEST(Tuning, DamagedStoredTextIsRefused) {
    // The refused texts cover a missing colon or capo, capo 13, a leading zero, a sign or a space,
    // five or seven notes, a lower-case letter, a wrong octave for its string, an unknown letter,
    // a second colon, and spaces between notes.
    for (const char* text :
         {"", "E2A2D3G3B3E4", "E2A2D3G3B3E4:", "E2A2D3G3B3E4:13", "E2A2D3G3B3E4:03",
          "E2A2D3G3B3E4:-1", "E2A2D3G3B3E4: 3", "E2A2D3G3B3:0", "E2A2D3G3B3E4E4:0",
          "e2A2D3G3B3E4:0", "E3A2D3G3B3E4:0", "E1A2D3G3B3E4:0", "H2A2D3G3B3E4:0",
          "E2A2D3G3B3E4:0:0", "E2 A2 D3 G3 B3 E4:0", "E2A2D3G3B3E4:0 "}) {
        std::string problem;
        EXPECT_FALSE(ReadTuningText(text, &problem)) << text;
        // Every damaged text gets the same message, which quotes the text exactly.
        EXPECT_EQ(problem, "the tuning and capo \"" + std::string(text) + "\" are damaged");
    }
}

} // namespace
} // namespace fbs
