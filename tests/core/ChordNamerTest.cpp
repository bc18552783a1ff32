#include "core/music/ChordNamer.h"

#include "core/fingering/ChordLibrary.h"
#include "core/fingering/FretsText.h"
#include "core/music/Formulas.h"
#include "core/music/Tuning.h"

#include <gtest/gtest.h>

namespace fbs {
namespace {

struct Shape {
    const char* frets;
    const char* tuning = "standard";
    int capo = 0;
};

std::vector<ChordReading> namesOf(const Shape& shape) {
    const auto frets = fingerings::ReadFrets(shape.frets);
    const auto tuning = ReadTuning(shape.tuning);
    EXPECT_TRUE(frets && tuning) << shape.frets;
    if (!frets || !tuning) {
        return {};
    }
    return NameChord(fingerings::NotesOfFrets(*frets, {*tuning, shape.capo}));
}

std::vector<std::string> symbolsOf(const Shape& shape) {
    std::vector<std::string> symbols;
    for (const ChordReading& reading : namesOf(shape)) {
        symbols.push_back(WriteReadingSymbol(reading));
    }
    return symbols;
}

std::string firstNameOf(const Shape& shape) {
    const std::vector<std::string> symbols = symbolsOf(shape);
    return symbols.empty() ? "(none)" : symbols.front();
}

struct BookChord {
    Shape shape;
    const char* name;
};

// Shapes as chord books print them, each with the name the book gives it.
TEST(ChordNamer, NamesChordBookShapes) {
    const BookChord book[] = {
        // Open chords.
        {{"x32010"}, "C"},
        {{"x02220"}, "A"},
        {{"x02210"}, "Am"},
        {{"xx0232"}, "D"},
        {{"xx0231"}, "Dm"},
        {{"022100"}, "E"},
        {{"022000"}, "Em"},
        {{"320003"}, "G"},
        {{"320033"}, "G"},
        {{"xx3211"}, "F"},
        {{"x32310"}, "C7"},
        {{"x02020"}, "A7"},
        {{"020100"}, "E7"},
        {{"xx0212"}, "D7"},
        {{"320001"}, "G7"},
        {{"x02010"}, "Am7"},
        {{"022030"}, "Em7"},
        {{"xx0211"}, "Dm7"},
        {{"x32000"}, "Cmaj7"},
        {{"xx3210"}, "Fmaj7"},
        {{"x02120"}, "Amaj7"},
        {{"xx0233"}, "Dsus4"},
        {{"xx0230"}, "Dsus2"},
        {{"x02200"}, "Asus2"},
        {{"022200"}, "Esus4"},
        {{"x02030"}, "A7sus4"},
        {{"x32030"}, "Cadd9"},
        {{"xx0202"}, "D6"},
        {{"320000"}, "G6"},
        {{"020102"}, "E9"},
        // Barre chords, their roots written as the usual keys write them.
        {{"133211"}, "F"},
        {{"133111"}, "Fm"},
        {{"131211"}, "F7"},
        {{"x24432"}, "Bm"},
        {{"x13321"}, "Bbm"},
        {{"244222"}, "F#m"},
        {{"x46654"}, "C#m"},
        {{"466444"}, "G#m"},
        {{"466544"}, "Ab"},
        {{"x68886"}, "Eb"},
        {{"x35353"}, "C7"},
        {{"x35555"}, "C6"},
        // Jazz grips.
        {{"x3545x"}, "Cmaj7"},
        {{"x3534x"}, "Cm7"},
        {{"x3434x"}, "Cm7b5"},
        {{"x3424x"}, "Cdim7"},
        {{"x3544x"}, "Cm(maj7)"},
        {{"x3211x"}, "Caug"},
        {{"x32333"}, "C9"},
        {{"x3243x"}, "Cmaj9"},
        {{"x31333"}, "Cm9"},
        {{"x3234x"}, "C7#9"},
        {{"x3232x"}, "C7b9"},
        {{"x32335"}, "C13"},
        {{"x33333"}, "C11"},
        {{"x32233"}, "C6/9"},
        {{"x2323x"}, "Bm7b5"},
        // Inversions.
        {{"032010"}, "C/E"},
        {{"3x2010"}, "C/G"},
        {{"2x0232"}, "D/F#"},
        {{"x00232"}, "D/A"},
        {{"x20033"}, "G/B"},
        {{"0x2210"}, "Am/E"},
        {{"2x0212"}, "D7/F#"},
        {{"x3x211"}, "F/C"},
        // Power chords.
        {{"x022xx"}, "A5"},
        {{"022xxx"}, "E5"},
        {{"355xxx"}, "G5"},
        {{"x355xx"}, "C5"},
        {{"3x0033"}, "G5"},
        // Open tunings: DADGAD (D A D G A D) and open G (D G D G B D).
        {{"000000", "dadgad"}, "Dsus4"},
        {{"000200", "dadgad"}, "D5"},
        {{"002200", "dadgad"}, "Dsus2"},
        {{"004200", "dadgad"}, "D"},
        {{"x00000", "open-g"}, "G"},
        {{"000000", "open-g"}, "G/D"},
        {{"x55555", "open-g"}, "C"},
        {{"x77777", "open-g"}, "D"},
        {{"000232", "drop-d"}, "D"},
        // A capo: the sounding chord is named, not the shape.
        {{"x32010", "standard", 2}, "D"},
        {{"320003", "standard", 3}, "Bb"},
        {{"x02210", "standard", 2}, "Bm"},
        {{"022000", "standard", 4}, "G#m"},
        {{"xx0232", "standard", 1}, "Eb"},
    };
    for (const BookChord& chord : book) {
        EXPECT_EQ(firstNameOf(chord.shape), chord.name)
            << chord.shape.frets << " in " << chord.shape.tuning << ", capo " << chord.shape.capo;
    }
}

struct Ranking {
    const char* frets;
    std::vector<std::string> names;
};

// The whole list of readings where the ranking decides.
TEST(ChordNamer, RanksTheReadingsOfOneShape) {
    const Ranking cases[] = {
        // A root in the bass comes first among complete readings...
        {"x02010", {"Am7", "C6/A"}},
        {"x35555", {"C6", "Am7/C"}},
        {"022030", {"Em7", "G6/E"}},
        // ...but an inversion of a simpler chord the notes fill beats a richer chord on the
        // bass that lacks a tone: C E A over C is Am/C, then C6 without its fifth.
        {"x32210", {"Am/C", "C6"}},
        {"032010", {"C/E"}},
        // Symmetric chords: the root in the bass, then the other readings by inversion.
        {"x3424x", {"Cdim7", "Adim7/C", "F#dim7/C", "Ebdim7/C"}},
        // A triad without its fifth says so; a root and fifth are a power chord.
        {"x32x1x", {"C(no5)"}},
        {"x3x01x", {"C5"}},
        // A bass outside the chord comes after every reading that accounts for all notes.
        {"2x2010", {"C/F#"}},
        {"8,x,8,9,8,x", {"C7", "Edim/C"}},
        // Nothing to name: one pitch class, or notes no chord of the vocabulary holds.
        {"x3xx1x", {}},
        {"x34xxx", {}},
        {"xxxxxx", {}},
    };
    for (const Ranking& c : cases) {
        EXPECT_EQ(symbolsOf({c.frets}), c.names) << c.frets;
    }
}

std::vector<std::string> labelsOf(const ChordReading& reading) {
    std::vector<std::string> labels;
    for (int code : reading.codes) {
        labels.emplace_back(DegreeLabel(code));
    }
    return labels;
}

TEST(ChordNamer, GivesTheInversionAndTheDegreeOfEachString) {
    const std::vector<ChordReading> readings = namesOf({"032010"});
    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(readings[0].chord, (ChordSymbol{4, 0, 1}));
    EXPECT_EQ(readings[0].inversion, 1);
    EXPECT_EQ(labelsOf(readings[0]),
              (std::vector<std::string>{"  3", "  R", "  3", "  5", "  R", "  3"}));

    const std::vector<ChordReading> slash = namesOf({"2x2010"});
    ASSERT_EQ(slash.size(), 1U);
    EXPECT_EQ(slash[0].inversion, std::nullopt);
    EXPECT_EQ(labelsOf(slash[0]),
              (std::vector<std::string>{" b5", "   ", "  3", "  5", "  R", "  3"}));

    // The ninth of an add9 is a ninth; the seventh of C7 without its fifth is left out.
    const std::vector<ChordReading> c7 = namesOf({"x32310"});
    ASSERT_FALSE(c7.empty());
    EXPECT_EQ(labelsOf(c7[0]),
              (std::vector<std::string>{"   ", "  R", "  3", " b7", "  R", "  3"}));
    EXPECT_EQ(c7[0].omittedCodes.size(), 1U);
    EXPECT_EQ(OmissionText(c7[0]), "");
    const std::vector<ChordReading> add9 = namesOf({"x32030"});
    ASSERT_FALSE(add9.empty());
    EXPECT_EQ(DegreeLabel(add9[0].codes[4]), "  9");
    EXPECT_EQ(OmissionText(namesOf({"x32x1x"}).at(0)), "no 5th");
}

TEST(ChordNamer, SpellsTheBassFromTheWrittenRootAndSwapsTheRoot) {
    const ChordReading dOverFSharp = namesOf({"2x0232"}).at(0);
    EXPECT_EQ(BassNoteName(dOverFSharp), "F#");
    // Ab/C, not G#/B#; its enharmonic twin is written from the sharp root.
    const ChordReading abOverC = namesOf({"x3111x"}).at(0);
    EXPECT_EQ(WriteReadingSymbol(abOverC), "Ab/C");
    EXPECT_EQ(WriteReadingSymbol(SwapEnharmonic(abOverC)), "G#/B#");
    // A root with one name keeps it.
    EXPECT_EQ(WriteReadingSymbol(SwapEnharmonic(dOverFSharp)), "D/F#");
}

TEST(FretsText, ReadsBothWaysOfWritingAShape) {
    using fingerings::Frets;
    using fingerings::kMuted;
    EXPECT_EQ(fingerings::ReadFrets("x32010"), (Frets{kMuted, 3, 2, 0, 1, 0}));
    EXPECT_EQ(fingerings::ReadFrets("X,3,2,0,1,0"), (Frets{kMuted, 3, 2, 0, 1, 0}));
    EXPECT_EQ(fingerings::ReadFrets("8,10,10,9,8,8"), (Frets{8, 10, 10, 9, 8, 8}));
    EXPECT_EQ(fingerings::ReadFrets("24,x,x,x,x,0"),
              (Frets{24, kMuted, kMuted, kMuted, kMuted, 0}));
}

TEST(FretsText, RefusesWhatIsNoShapeAndSaysWhy) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "needs a fret for each of the six strings"},
        {"x3201", "needs a fret for each of the six strings"},
        {"x320100", "needs a fret for each of the six strings"},
        {"x,3,2,0,1", "needs a fret for each of the six strings"},
        {"x,3,2,0,1,0,", "needs a fret for each of the six strings"},
        {"x3201o", "\"o\" is no fret"},
        {"x,3,,0,1,0", "\"\" is no fret"},
        {"x,3,-2,0,1,0", "\"-2\" is no fret"},
        {"x,3,2,0,1,100", "\"100\" is no fret"},
        {"x,3,2, 0,1,0", "\" 0\" is no fret"},
        {"x,3,2,0,1,25", "fret 25 is past the 24th"},
    };
    for (const auto& [text, why] : cases) {
        std::string problem;
        EXPECT_FALSE(fingerings::ReadFrets(text, &problem)) << text;
        EXPECT_NE(problem.find(why), std::string::npos) << text << ": " << problem;
    }
}

TEST(FretsText, SoundsTheTunedStringsWithTheCapo) {
    const auto dadgad = *ReadTuning("dadgad");
    EXPECT_EQ(fingerings::NotesOfFrets({fingerings::kMuted, 3, 2, 0, 1, 0}, {}),
              (std::array<int, kStringCount>{0, 48, 52, 55, 60, 64}));
    EXPECT_EQ(fingerings::NotesOfFrets({0, 0, 0, 0, 0, 2}, {dadgad, 3}),
              (std::array<int, kStringCount>{41, 48, 53, 58, 60, 67}));
}

// The alternative the viewer shows for a named shape is the library's own fingering of it.
TEST(FretsText, FindsTheLibrarysAlternativeOfAShape) {
    using fingerings::kMuted;
    const std::filesystem::path library = FBS_DATA_DIR;
    ChordState chord;
    chord.ChordIndex = LoadChordIndex(library).index;
    chord.CurrentRoot = 4; // C major
    chord.CurrentFormula = 1;
    ASSERT_EQ(LoadAlternatives(chord, library).status, AlternativesStatus::Loaded);
    EXPECT_EQ(fingerings::AlternativeOfFrets(chord, {kMuted, 3, 2, 0, 1, 0}), 1);
    EXPECT_EQ(fingerings::AlternativeOfFrets(chord, {kMuted, 3, 5, 5, 5, 3}), 2);
    EXPECT_EQ(fingerings::AlternativeOfFrets(chord, {kMuted, 3, 2, 0, 1, 3}), 0);
}

} // namespace
} // namespace fbs
