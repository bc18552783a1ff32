/*
 * Checks the committed chord library files and the generator that writes them. Committed decodes
 * CHORDS.DAT and Index.dat from the data folder once and runs the engine's loader for every root
 * of the seven formulas; the tests then hold those shapes against the live search, the record
 * layout, chord tones written out independently, the rules of the hand and grips taken from chord
 * books. Further tests run the generator program into a temporary folder and compare its files
 * byte for byte, and feed damaged copies of the built library to EncodeLibrary, expecting no files
 * and a named refusal.
 */
#include "core/fingering/LibraryBuilder.h"

#include "core/fingering/ChordLibrary.h"
#include "core/fingering/ComputedFingerings.h"
#include "core/fingering/ShapeText.h"
#include "tests/core/FretsNotation.h"
#include "tests/support/TemporaryFolder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace fbs::fingerings {
namespace {

// FBS_DATA_DIR comes from the build and names the folder that holds the committed files.
const std::filesystem::path kDataFolder = FBS_DATA_DIR;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    const std::string text = test::ReadWholeFile(file);
    return {text.begin(), text.end()};
}

// The committed files as the program reads them: Index.dat, then every chord's
// alternatives through the engine's loader.
struct CommittedLibrary {
    std::vector<std::uint8_t> chordsDat;
    ChordIndexTable index;
    std::map<std::pair<int, int>, std::vector<Fingering>> shapes; // [root, formula]
};

// Built on the first call and kept for the rest of the run, so the files are decoded only once; a
// failed index decode records a test failure and leaves an empty table, and each load is still
// required to report Loaded.
const CommittedLibrary& Committed() {
    static const CommittedLibrary library = [] {
        CommittedLibrary loaded;
        loaded.chordsDat = ReadBytes(kDataFolder / "CHORDS.DAT");
        const auto index = DecodeChordIndex(ReadBytes(kDataFolder / "Index.dat"));
        EXPECT_TRUE(index);
        loaded.index = index.value_or(ChordIndexTable{});
        for (int formula = 1; formula <= kFormulaCount; ++formula) {
            for (int root = 1; root <= kRootCount; ++root) {
                // A fresh state per chord selects that root and formula for LoadAlternatives,
                // which fills its Alternatives.
                ChordState state;
                state.ChordIndex = loaded.index;
                state.CurrentRoot = root;
                state.CurrentFormula = formula;
                EXPECT_EQ(LoadAlternatives(state, loaded.chordsDat).status,
                          AlternativesStatus::Loaded);
                loaded.shapes[{root, formula}] = state.Alternatives;
            }
        }
        return loaded;
    }();
    return library;
}

// Flat-spelled names, used only to label failures.
std::string ChordName(int root, int formula) {
    return ViewerName(root, 0, formula);
}

// What each formula's chord tones are, written out here rather than taken from the engine so
// that the library is checked against the music, not against itself: semitones above the
// root and the interval code of each.
struct ToneCode {
    int semitones;
    int code;
};
const std::map<int, std::vector<ToneCode>> kChordTones = {
    {1, {{0, 11}, {4, 15}, {7, 18}}},           {2, {{0, 11}, {4, 15}, {7, 18}, {11, 23}}},
    {3, {{0, 11}, {3, 14}, {7, 18}}},           {4, {{0, 11}, {3, 14}, {7, 18}, {10, 22}}},
    {5, {{0, 11}, {4, 15}, {7, 18}, {10, 22}}}, {6, {{0, 11}, {5, 16}, {7, 18}, {10, 22}}},
    {7, {{0, 11}, {5, 16}, {7, 18}}},
};
// Seven semitones above the root; a four-tone chord may leave this tone out.
constexpr int kFifth = 7;

// Maps root 1 to pitch class 9, the class of the note numbers soundingNotes gives for A (45 % 12
// is 9); root 4 gives 0, matching open C's 48 and 60.
int RootPitchClass(int root) {
    return (root + 8) % 12;
} // root 1 is A

// A fretted mark is written as its enum value, which the expected finger texts read as the finger
// number, so open C gives x32010.
char MarkSymbol(const Fingering& shape, int column) {
    const StringMark mark = shape.mark(column);
    return mark == StringMark::Muted  ? 'x'
           : mark == StringMark::Open ? '0'
                                      : static_cast<char>('0' + static_cast<int>(mark));
}

std::string FingersOf(const Fingering& shape) {
    std::string fingers;
    for (int column = 0; column < kStringCount; ++column) {
        fingers += MarkSymbol(shape, column);
    }
    return fingers;
}

// Every chord needs at least 3 alternatives and at most kMaxAlternatives.
TEST(CommittedLibraryTest, EveryChordHasSeveralAlternativesAndAtMostFifteen) {
    for (const auto& [chord, shapes] : Committed().shapes) {
        EXPECT_GE(shapes.size(), 3u) << ChordName(chord.first, chord.second);
        EXPECT_LE(shapes.size(), static_cast<std::size_t>(kMaxAlternatives));
    }
}

// What the program computes when a chord is chosen is the library itself for the seven formulas
// in standard tuning without a capo.
TEST(CommittedLibraryTest, IsWhatTheLiveSearchFinds) {
    // The committed alternatives must equal ComputeFingerings for the same root and formula, order
    // included.
    for (const auto& [chord, shapes] : Committed().shapes) {
        EXPECT_EQ(ComputeFingerings(chord.first, chord.second), shapes)
            << ChordName(chord.first, chord.second);
    }
}

// CHORDS.DAT holds whole records of kChordRecordSize bytes, stored formula by formula and root by
// root within each. FirstRecord is 1-based and each chord starts right after the previous chord's
// alternatives: if root 1 of formula 1 had 5, root 2 would start at 6. The final start therefore
// covers every record in the file.
TEST(CommittedLibraryTest, RecordsLieTogetherInIndexOrder) {
    const CommittedLibrary& library = Committed();
    ASSERT_EQ(library.chordsDat.size() % kChordRecordSize, 0u);
    int next = 1;
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            EXPECT_EQ(library.index.FirstRecord(root, formula), next) << ChordName(root, formula);
            next += static_cast<int>(library.shapes.at({root, formula}).size());
        }
    }
    EXPECT_EQ(static_cast<std::size_t>(next - 1), library.chordsDat.size() / kChordRecordSize);
}

// Every sounding string must play a chord tone and carry that tone's code, and every silent string
// (note 0) must carry kFirstIntervalCode; every tone must sound except the fifth of a four-tone
// chord.
void ExpectSoundsTheChord(const Fingering& shape, int root, int formula) {
    const std::vector<ToneCode>& tones = kChordTones.at(formula);
    const Fingering::Notes notes = shape.soundingNotes();
    std::vector<int> heard;
    for (int column = 0; column < kStringCount; ++column) {
        const int string = StringOfColumn(column);
        if (notes[column] == 0) {
            EXPECT_EQ(shape.intervalCode(column), kFirstIntervalCode);
            continue;
        }
        // Adding 120 keeps the difference from going negative before the modulo; for C (class 0)
        // and note 52, (52 + 120) % 12 is 4, the major third with code 15.
        const int semitones = (notes[column] - RootPitchClass(root) + 120) % 12;
        const auto tone = std::find_if(tones.begin(), tones.end(),
                                       [&](const ToneCode& t) { return t.semitones == semitones; });
        ASSERT_NE(tone, tones.end()) << "string " << string << " sounds no chord tone";
        EXPECT_EQ(shape.intervalCode(column), tone->code) << "string " << string;
        heard.push_back(semitones);
    }
    for (const ToneCode& tone : tones) {
        const bool mayBeLeftOut = tones.size() == 4 && tone.semitones == kFifth;
        EXPECT_TRUE(mayBeLeftOut ||
                    std::find(heard.begin(), heard.end(), tone.semitones) != heard.end())
            << "degree code " << tone.code << " does not sound";
    }
}

// Marks must agree with the frets: x for muted, 0 for open, a finger 1 to 4 for fretted. The base
// fret is 1 when the highest fret fits within the grid's rows, else the lowest fretted fret, so Dm
// x57765 is drawn from 5; fretted frets may span at most 3. The inversion must be the index in the
// tone list of the code on the lowest sounding string.
void ExpectMarksBaseFretAndInversion(const Fingering& shape, int formula) {
    const Frets frets = FretsOfShape(shape);
    for (int column = 0; column < kStringCount; ++column) {
        const char mark = MarkSymbol(shape, column);
        EXPECT_EQ(mark == 'x', frets[column] == kMuted);
        EXPECT_EQ(mark == '0', frets[column] == kOpen);
        EXPECT_EQ(mark >= '1' && mark <= '4', frets[column] > 0);
    }
    const int highest = *std::max_element(frets.begin(), frets.end());
    EXPECT_EQ(shape.baseFret(), highest <= kGridRows ? 1 : LowestFret(frets));
    EXPECT_LE(highest - LowestFret(frets), 3) << "fretted span";
    // The inversion names the degree in the bass.
    const int bass = static_cast<int>(
        std::find_if(frets.begin(), frets.end(), [](int fret) { return fret != kMuted; }) -
        frets.begin());
    const std::vector<ToneCode>& tones = kChordTones.at(formula);
    const auto place = std::find_if(tones.begin(), tones.end(), [&](const ToneCode& t) {
        return t.code == shape.intervalCode(bass);
    });
    EXPECT_EQ(shape.inversion(formula), place - tones.begin());
}

TEST(CommittedLibraryTest, EveryFingeringSoundsItsChordWithTrueMarksAndCodes) {
    for (const auto& [chord, shapes] : Committed().shapes) {
        const auto [root, formula] = chord;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            SCOPED_TRACE(ChordName(root, formula) + "alternative " + std::to_string(i + 1) + " " +
                         shapes[i].text());
            ExpectSoundsTheChord(shapes[i], root, formula);
            ExpectMarksBaseFretAndInversion(shapes[i], formula);
        }
    }
}

// Where the hand lies, as a player reads the diagram: 0 for an open chord by the nut, else the
// lowest fretted fret.
int HandPosition(const Frets& frets) {
    // Open means at least one open string and no fret above 3.
    const bool open = std::find(frets.begin(), frets.end(), kOpen) != frets.end() &&
                      *std::max_element(frets.begin(), frets.end()) <= 3;
    return open ? 0 : LowestFret(frets);
}

// No two alternatives of a chord share frets, and from the third alternative on each sits no lower
// on the neck than the one before; only the second may lie below the main grip.
TEST(CommittedLibraryTest, AfterTheMainGripAlternativesRunUpTheNeckWithoutRepeats) {
    for (const auto& [chord, shapes] : Committed().shapes) {
        SCOPED_TRACE(ChordName(chord.first, chord.second));
        std::vector<Frets> seen;
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            const Frets frets = FretsOfShape(shapes[i]);
            EXPECT_EQ(std::find(seen.begin(), seen.end(), frets), seen.end()) << shapes[i].text();
            if (i >= 2) {
                EXPECT_LE(HandPosition(seen.back()), HandPosition(frets)) << shapes[i].text();
            }
            seen.push_back(frets);
        }
    }
}

struct MainGrip {
    int root;
    int formula;
    const char* frets;
};

// The grip every book teaches opens the list: the open chord where there is one, else the
// lower of the E-form and A-form barres.
TEST(CommittedLibraryTest, OpensEachListWithTheMainGrip) {
    const MainGrip mains[] = {
        {4, 1, "x32010"},  {11, 1, "320003"}, {9, 1, "133211"},  {5, 1, "x46664"},
        {11, 3, "355333"}, {3, 3, "x24432"},  {9, 2, "xx3210"},  {12, 2, "465544"},
        {11, 2, "320002"}, {8, 5, "020100"},  {11, 4, "353333"}, {6, 7, "xx0233"},
        {4, 6, "x33311"},  {2, 4, "x13121"},
    };
    for (const MainGrip& main : mains) {
        const std::vector<Fingering>& shapes = Committed().shapes.at({main.root, main.formula});
        ASSERT_FALSE(shapes.empty());
        EXPECT_EQ(FretsOfShape(shapes.front()), ParseFrets(main.frets))
            << ChordName(main.root, main.formula) << shapes.front().text();
    }
}

// Rebuilds a library of texts from the committed shapes in formula-then-root order, the order the
// library uses, and EncodeLibrary must refuse none of them.
TEST(CommittedLibraryTest, KeepsEveryRuleOfTheHand) {
    const CommittedLibrary& committed = Committed();
    Library library;
    for (int formula = 1; formula <= kFormulaCount; ++formula) {
        for (int root = 1; root <= kRootCount; ++root) {
            std::vector<std::string> texts;
            for (const Fingering& shape : committed.shapes.at({root, formula})) {
                texts.push_back(shape.text());
            }
            library.push_back({root, formula, texts});
        }
    }
    EXPECT_EQ(EncodeLibrary(library).refusals, std::vector<std::string>{});
}

// The bass string is the first column that is not muted; each chord needs an alternative whose
// bass is string 6 and one whose bass is string 5.
TEST(CommittedLibraryTest, OffersBarreFormsOnTheSixthAndFifthStrings) {
    for (const auto& [chord, shapes] : Committed().shapes) {
        std::set<int> bassStrings;
        for (const Fingering& shape : shapes) {
            const Frets frets = FretsOfShape(shape);
            const auto bass =
                std::find_if(frets.begin(), frets.end(), [](int fret) { return fret != kMuted; });
            bassStrings.insert(StringOfColumn(static_cast<int>(bass - frets.begin())));
        }
        EXPECT_TRUE(bassStrings.count(6) && bassStrings.count(5))
            << ChordName(chord.first, chord.second);
    }
}

std::vector<Frets> FretsOf(const std::vector<Fingering>& shapes) {
    std::vector<Frets> frets;
    for (const Fingering& shape : shapes) {
        frets.push_back(FretsOfShape(shape));
    }
    return frets;
}

struct Example {
    int root;
    int formula;
    const char* frets;
    const char* fingers; // empty where the book leaves the fingers to the teacher
    bool barre = false;
};

// Reports a barre when finger 1 occupies more than one column of the same grid row.
bool HasBarre(const Fingering& shape) {
    for (int row = 0; row < kGridRows; ++row) {
        int fingerOne = 0;
        for (int column = 0; column < kStringCount; ++column) {
            fingerOne += shape.fingerAt(row, column) == 1 ? 1 : 0;
        }
        if (fingerOne > 1) {
            return true;
        }
    }
    return false;
}

// Each example's frets must be among the chord's alternatives; the fingers are compared only where
// the example gives them, while the barre flag is compared for every example.
TEST(CommittedLibraryTest, TeachesTheBooksGripsWithTheBooksFingers) {
    const Example examples[] = {
        {4, 1, "x32010", "x32010"},
        {11, 1, "320003", ""},
        {6, 1, "xx0232", "xx0132"},
        {8, 1, "022100", "023100"},
        {1, 1, "x02220", ""},
        {1, 3, "x02210", "x02310"},
        {8, 3, "022000", ""},
        {6, 3, "xx0231", ""},
        {8, 5, "020100", ""},
        {1, 5, "x02020", ""},
        {6, 5, "xx0212", ""},
        {11, 5, "320001", ""},
        {4, 5, "x32310", "x32410"},
        {4, 2, "x32000", ""},
        {9, 2, "xx3210", ""},
        {1, 4, "x02010", ""},
        {6, 4, "xx0211", "xx0211", true},
        {1, 7, "x02230", ""},
        {6, 7, "xx0233", "xx0134"},
        {8, 7, "022200", "023400"},
        {9, 1, "133211", "134211", true},
        {3, 3, "x24432", "x13421", true},
        // Open shapes the search alone would drop, and the small first-position grips.
        {11, 1, "320033", "210034"},
        {8, 5, "022130", "023140"},
        {8, 5, "020130", "020130"},
        {1, 5, "x02223", "x01234"},
        {8, 4, "022030", "012030"},
        {1, 4, "x02213", "x02314"},
        {4, 6, "x33311", "x23411", true},
        {9, 1, "xx3211", "xx3211", true},
        {2, 1, "xx3331", "xx2341"},
        {3, 3, "xx4432", "xx3421"},
        // Fingers that keep a change easy.
        {8, 6, "020200", "020300"},
        {1, 6, "x02030", "x01030"},
        {11, 2, "320002", "320001"},
        // Movable forms at every root: the m7 shell on string 6 (ring finger across three
        // strings), the C-form 7, the E-form sus4 on four strings, the A form on four strings
        // and, high on the neck, the A form with the ring finger across.
        {1, 4, "5x555x", "1x333x"},
        {11, 4, "3x333x", "1x333x"},
        {6, 5, "x5453x", "x3241x"},
        {1, 7, "xx7755", "xx3411", true},
        {2, 7, "xx8866", "xx3411", true},
        {3, 7, "xx9977", "xx3411", true},
        {12, 7, "xx6644", "xx3411", true},
        {2, 1, "x1333x", "x1333x"},
        {1, 1, "x 12 14 14 14 12", "x13331", true},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(ChordName(example.root, example.formula) + example.frets);
        const std::vector<Fingering>& shapes =
            Committed().shapes.at({example.root, example.formula});
        const auto shape = std::find_if(shapes.begin(), shapes.end(), [&](const Fingering& s) {
            return FretsOfShape(s) == ParseFrets(example.frets);
        });
        ASSERT_NE(shape, shapes.end());
        if (std::string(example.fingers).size() > 0) {
            EXPECT_EQ(FingersOf(*shape), example.fingers);
        }
        EXPECT_EQ(HasBarre(*shape), example.barre);
    }
}

// Voicings with a minor third low in the bass, a semitone against an open string or a doubled
// third in a seventh chord are left out.
TEST(CommittedLibraryTest, LeavesOutTheSoundsBooksAvoid) {
    // None of these frets may appear among the chord's alternatives.
    const MainGrip avoided[] = {
        {11, 3, "310033"}, {11, 4, "310031"}, {3, 2, "x21302"}, {2, 2, "x10231"}, {7, 5, "xx1023"},
    };
    for (const MainGrip& voicing : avoided) {
        const std::vector<Frets> found =
            FretsOf(Committed().shapes.at({voicing.root, voicing.formula}));
        EXPECT_EQ(std::find(found.begin(), found.end(), ParseFrets(voicing.frets)), found.end())
            << ChordName(voicing.root, voicing.formula) << voicing.frets;
    }
}

// Learners play minor and minor seventh chords most: they get at least as many alternatives
// as the major sevenths.
TEST(CommittedLibraryTest, MinorChordsHaveAsManyAlternativesAsMajorSevenths) {
    // Sums alternatives over all roots for each formula, then compares formulas 3 and 4 with
    // formula 2.
    std::map<int, std::size_t> perFormula;
    for (const auto& [chord, shapes] : Committed().shapes) {
        perFormula[chord.second] += shapes.size();
    }
    EXPECT_GE(perFormula[3], perFormula[2]);
    EXPECT_GE(perFormula[4], perFormula[2]);
}

// The heading "\nC major: C E G\n" is 16 characters long, so the 87 characters after it are the
// line for the first alternative.
TEST(CommittedLibraryTest, ListingReadsLikeAChordBook) {
    const std::string listing = test::ReadWholeFile(kDataFolder / "fingerings.txt");
    const auto chord = listing.find("\nC major: C E G\n");
    ASSERT_NE(chord, std::string::npos);
    EXPECT_EQ(listing.substr(chord + 16, 87),
              "   1.   x  3  2  0  1  0   fingers  x  3  2  0  1  0   base fret  1       "
              "Root Position");
}

// Runs the generator with --out pointing at a temporary folder and discards its standard output; a
// non-zero exit stops the test before any comparison.
TEST(GeneratorTest, ReproducesTheCommittedFilesByteForByte) {
    test::TemporaryFolder folder;
    const std::string command =
        std::string(FBS_FINGERINGS_EXE) + " --out '" + folder.path().string() + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const char* file : {"CHORDS.DAT", "Index.dat", "fingerings.txt"}) {
        EXPECT_TRUE(test::ReadWholeFile(folder / file) == test::ReadWholeFile(kDataFolder / file))
            << file << " differs from the committed one";
    }
}

struct Damage {
    const char* name;
    std::function<void(Library&)> apply;
    const char* refusal; // a phrase of the expected reason
};

// Chords lie formula by formula with kRootCount roots in each, so root 4 of formula 1 is index 3;
// alternative counts from 1.
std::string& Shape(Library& library, int root, int formula, int alternative = 1) {
    return library[(formula - 1) * kRootCount + root - 1].shapes.at(alternative - 1);
}

// Moves a shape's grid one row down and its base fret one lower: the same frets, drawn from
// the wrong fret.
void LowerBaseFret(std::string& shape) {
    // Decrements the base-fret digit, then puts an empty row 555555 after the marks, keeps the
    // first four grid rows (24 characters from index 7) and resumes at index 37 with the codes,
    // dropping the fifth row.
    shape[0] = HexDigit(HexDigitValue(shape[0]) - 1);
    shape = shape.substr(0, 7) + "555555" + shape.substr(7, 24) + shape.substr(37);
}

class GeneratorRefusalTest : public testing::TestWithParam<Damage> {};

// BuildLibrary runs once for every case and each case damages its own copy; EncodeLibrary must
// then produce neither file and give a refusal containing the expected phrase.
TEST_P(GeneratorRefusalTest, WritesNothingForABrokenLibrary) {
    static const Library built = BuildLibrary();
    Library library = built;
    GetParam().apply(library);
    const LibraryFiles files = EncodeLibrary(library);
    EXPECT_TRUE(files.chordsDat.empty());
    EXPECT_TRUE(files.indexDat.empty());
    const bool named =
        std::any_of(files.refusals.begin(), files.refusals.end(), [&](const std::string& reason) {
            return reason.find(GetParam().refusal) != std::string::npos;
        });
    EXPECT_TRUE(named) << testing::PrintToString(files.refusals);
}

const Damage kDamages[] = {
    {"SixteenFingerings",
     [](Library& l) {
         // Repeats the last shape until the chord holds 16 fingerings, one more than the most
         // allowed.
         auto& shapes = l[0].shapes;
         while (shapes.size() < 16) {
             shapes.push_back(shapes.back());
         }
     },
     "has 16 fingerings"},
    {"NoFingering", [](Library& l) { l[5].shapes.clear(); }, "has 0 fingerings"},
    {"MissingChord", [](Library& l) { l.pop_back(); }, "holds 83 chords"},
    {"BaseFretBeyondHex", [](Library& l) { Shape(l, 4, 1)[0] = 'G'; }, "base fret"},
    {"LetterInANumber", [](Library& l) { Shape(l, 4, 1)[20] = 'A'; }, "decimal digits"},
    {"WrongIntervalCode",
     [](Library& l) { Shape(l, 4, 1).replace(47, 2, "18"); }, // C x32010: top E is "3"
     "not the degree it sounds"},
    {"CrossedFingers",
     [](Library& l) {
         // Swaps the digits 1 and 3 across the marks and the grid by way of 9, a digit the marks
         // and the grid never hold.
         std::string& shape = Shape(l, 4, 1); // C x32010: fingers 3 and 1 change places
         std::replace(shape.begin() + 1, shape.begin() + 37, '1', '9');
         std::replace(shape.begin() + 1, shape.begin() + 37, '3', '1');
         std::replace(shape.begin() + 1, shape.begin() + 37, '9', '3');
     },
     "cross"},
    {"BarreOverAMutedString",
     [](Library& l) { Shape(l, 3, 3)[7] = '1'; }, // Bm x24432: barre reaches string 6
     "barre lies across"},
    {"WrongBaseFret", // Dm x57765 drawn from fret 4
     [](Library& l) { LowerBaseFret(Shape(l, 6, 3, 3)); }, "base fret is 4, not 5"},
    {"TwoAlike", [](Library& l) { l[0].shapes[1] = l[0].shapes[0]; }, "repeats"},
    {"OutOfOrder", [](Library& l) { std::swap(l[0].shapes[1], l[0].shapes[3]); }, "nearer the nut"},
};

// Names each instance after its Damage entry.
INSTANTIATE_TEST_SUITE_P(Damages, GeneratorRefusalTest, testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace fbs::fingerings
