/*
 * Checks how settings are read from and written to one section of an INI file. Each test writes a
 * file text into a fresh temporary folder, loads it through LoadSettings with a fixed section and
 * program path, and then compares the Settings fields, the clamped accessors or ChosenStrings with
 * expected values. The save tests call SaveSettings and compare the whole file text it leaves
 * behind. A save either returns no error or returns a RuntimeError, whose number is checked.
 * Loading again after a save confirms that each key reads back as it was written.
 */
#include "core/settings/Settings.h"

#include "tests/support/FirstRunSettings.h"
#include "tests/support/TemporaryFolder.h"

#include <climits>
#include <gtest/gtest.h>

namespace fbs {
namespace {

using test::ReadWholeFile;
using test::WriteWholeFile;

// The section every load and save in these tests uses. The file texts below spell it out
// literally, so changing it means changing them too.
constexpr std::string_view section = "Fretboardsmith 3.2";
// Load falls back to this folder for MostRecentPath when the file gives no usable path.
constexpr std::string_view programPath = "/opt/fretboardsmith/";

// The whole file that saving the first-run settings should produce, built once by the support
// helper from the program path.
const std::string firstRunFile = test::FirstRunSettingsFile(programPath);

// Each test gets a new temporary folder, so the INI file starts out absent.
class SettingsTest : public ::testing::Test {
protected:
    // Loads into a default-constructed Settings, so the expectations include whatever the loader
    // leaves alone or falls back to.
    Settings load() {
        Settings settings;
        LoadSettings(settings, iniFile, section, programPath);
        return settings;
    }
    // Overwrites the file before loading, so each case in a loop sees only its own text and
    // nothing left by an earlier case.
    Settings loadFrom(std::string_view fileText) {
        WriteWholeFile(iniFile, fileText);
        return load();
    }

    test::TemporaryFolder folder;
    // Declared after folder because members are initialised in declaration order, and this path is
    // built from the folder.
    std::filesystem::path iniFile = folder / "FS.INI";
};

// With no file at all, the load gives the defaults plus the program folder as the recent path, and
// saving them writes the full section.
TEST_F(SettingsTest, FirstRunLoadsTheDefaultsAndWritesTheFullSection) {
    const Settings settings = load();
    Settings expected;
    expected.MostRecentPath = programPath;
    EXPECT_EQ(settings, expected);

    // A nullopt result means the save reported no error.
    EXPECT_EQ(SaveSettings(settings, iniFile, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(iniFile), firstRunFile);
}

// Equal colours, 5 and 5, are both replaced, with 31 and 34. Unequal ones are kept, and a missing
// Text Color next to Background Color=7 reads as 0. An intensity of 0 becomes 1. Out-of-range
// values such as 200 and 99 load unchanged, because clamping happens in the accessors. Leading
// digits are read ("12abc" gives 12) and no digits read as 0. Garbage lines are skipped, section
// and key names match in any case, CRLF and spaces around '=' are accepted, and other sections are
// ignored.
TEST_F(SettingsTest, LoadAppliesTheCorrectionsAndTakesOtherValuesAsTheyStand) {
    struct Case {
        const char* fileText;
        // A pointer to member lets one table check a different field in each case.
        int Settings::*member;
        int expected;
    };
    const Case cases[] = {
        {"[Fretboardsmith 3.2]\nBackground Color=5\nText Color=5\n", &Settings::BackgroundColor,
         31},
        {"[Fretboardsmith 3.2]\nBackground Color=5\nText Color=5\n", &Settings::TextColor, 34},
        {"[Fretboardsmith 3.2]\nBackground Color=5\nText Color=6\n", &Settings::BackgroundColor, 5},
        {"[Fretboardsmith 3.2]\nBackground Color=5\nText Color=6\n", &Settings::TextColor, 6},
        {"[Fretboardsmith 3.2]\nBackground Color=7\n", &Settings::TextColor, 0},
        {"[Fretboardsmith 3.2]\nChord Print Intensity=0\n", &Settings::ChordPrintIntensity, 1},
        {"[Fretboardsmith 3.2]\nChord Print Intensity=3\n", &Settings::ChordPrintIntensity, 3},
        {"[Fretboardsmith 3.2]\nManuscript Print Intensity=0\n",
         &Settings::ManuscriptPrintIntensity, 1},
        {"[Fretboardsmith 3.2]\nManuscript Print Intensity=3\n",
         &Settings::ManuscriptPrintIntensity, 3},
        {"[Fretboardsmith 3.2]\nPublic Patch=200\n", &Settings::PublicPatch, 200},
        {"[Fretboardsmith 3.2]\nBackground Color=99\n", &Settings::BackgroundColor, 99},
        {"[Fretboardsmith 3.2]\nPublic Delay=12abc\n", &Settings::PublicDelay, 12},
        {"[Fretboardsmith 3.2]\nTuner Patch=abc\n", &Settings::TunerPatch, 0},
        {"[Fretboardsmith 3.2]\ngarbage line\n[broken\nStrings=1\n", &Settings::Strings, 1},
        {"[fretboardsmith 3.2]\r\nSHOW TOOL TIPS = 1\r\n", &Settings::ShowToolTips, 1},
        {"[Other Program]\nWood=1\n", &Settings::Wood, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileText);
        // SCOPED_TRACE tags any failure with the file text that caused it.
        EXPECT_EQ(loadFrom(c.fileText).*c.member, c.expected);
    }
}

// A missing Tuning key gives Standard with capo 0. A key such as "dadgad" finds the named tuning.
// Six note names keep their own text as the name. Text that names no tuning falls back to
// Standard, and capo 40 is brought down to 12.
TEST_F(SettingsTest, TheStringsChordsAreChosenForComeFromTheTuningAndCapoAsWritten) {
    struct Case {
        const char* fileText;
        const char* tuning; // the chosen tuning's name
        int capo;
    };
    const Case cases[] = {
        {"[Fretboardsmith 3.2]\n", "Standard", 0},
        {"[Fretboardsmith 3.2]\nTuning=dadgad\nCapo=3\n", "DADGAD", 3},
        {"[Fretboardsmith 3.2]\nTuning=C G D G B D\n", "C G D G B D", 0},
        // Hand-edited: a text that names no tuning, a capo past the twelfth fret.
        {"[Fretboardsmith 3.2]\nTuning=lute\nCapo=40\n", "Standard", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileText);
        const TuningAndCapo strings = ChosenStrings(loadFrom(c.fileText));
        EXPECT_EQ(strings.tuning.name(), c.tuning);
        EXPECT_EQ(strings.capo, c.capo);
    }
}

// clampedSize always returns one of the choices. For example, 140 lies between 125 and 150 and
// gives 125. Zero, negatives, non-numbers and a missing key give 100, and anything above the top
// choice gives 200.
TEST_F(SettingsTest, TheSizeIsOneOfTheChoicesWhateverTheFileHolds) {
    const std::pair<const char*, int> fileTextAndSize[] = {
        {"[Fretboardsmith 3.2]\n", 100},
        {"[Fretboardsmith 3.2]\nSize=150\n", 150},
        // Hand-edited: between two choices, below and above them all, no number.
        {"[Fretboardsmith 3.2]\nSize=140\n", 125},
        {"[Fretboardsmith 3.2]\nSize=0\n", 100},
        {"[Fretboardsmith 3.2]\nSize=-200\n", 100},
        {"[Fretboardsmith 3.2]\nSize=900\n", 200},
        {"[Fretboardsmith 3.2]\nSize=big\n", 100},
    };
    for (const auto& [fileText, size] : fileTextAndSize) {
        SCOPED_TRACE(fileText);
        EXPECT_EQ(loadFrom(fileText).clampedSize(), size);
    }
}

// Blanks around the path are trimmed, inner spaces are kept, and an empty or all-blank value, even
// one ending in \r, falls back to the program folder.
TEST_F(SettingsTest, MostRecentPathIsTrimmedAndFallsBackToTheProgramFolder) {
    struct Case {
        const char* fileText;
        std::string expected;
    };
    const Case cases[] = {
        {"[Fretboardsmith 3.2]\nWood=1\n", std::string(programPath)},
        {"[Fretboardsmith 3.2]\nMost Recent Path=\n", std::string(programPath)},
        {"[Fretboardsmith 3.2]\nMost Recent Path=   \r\n", std::string(programPath)},
        {"[Fretboardsmith 3.2]\nMost Recent Path=  /home/ann/my charts/  \n",
         "/home/ann/my charts/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileText);
        EXPECT_EQ(loadFrom(c.fileText).MostRecentPath, c.expected);
    }
}

// The section of another version is not read, so the colours come out as 31 and 34. Saving leaves
// that section untouched and appends the new one after a blank line.
TEST_F(SettingsTest, SectionOfAnotherVersionIsIgnoredAndKeptBesideTheNewOne) {
    const std::string olderVersion = "[Fretboardsmith 3.1]\nBackground Color=7\nText Color=2\n";
    const Settings settings = loadFrom(olderVersion);
    EXPECT_EQ(settings.BackgroundColor, 31);
    EXPECT_EQ(settings.TextColor, 34);

    EXPECT_EQ(SaveSettings(settings, iniFile, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(iniFile), olderVersion + "\n" + firstRunFile);
}

// The expected text has one line per key in alphabetical order of key name, not in the order the
// fields are set.
TEST_F(SettingsTest, SaveRewritesEveryKeyInPlaceAndLoadGivesThemBack) {
    // Distinct values, so that two keys swapped in either direction show.
    Settings settings;
    settings.BackgroundColor = 1;
    settings.ChordCascade = 2;
    settings.ChordPrintIntensity = 3;
    settings.Fingering = 4;
    settings.ManuscriptPrintIntensity = 5;
    settings.MostRecentPath = "/home/ann/my charts/";
    settings.Strings = 6;
    settings.PublicDelay = 7;
    settings.PublicPatch = 8;
    settings.SkipOpeningHelpReminder = 9;
    settings.ShowToolbar = 10;
    settings.ShowToolTips = 11;
    settings.TextColor = 12;
    settings.TunerPatch = 13;
    settings.Wood = 14;

    // The first save creates the section, so the second save has to overwrite every existing key
    // rather than add new lines.
    EXPECT_EQ(SaveSettings(Settings{}, iniFile, section), std::nullopt);
    EXPECT_EQ(SaveSettings(settings, iniFile, section), std::nullopt);
    EXPECT_EQ(ReadWholeFile(iniFile), "[Fretboardsmith 3.2]\n"
                                      "Background Color=1\n"
                                      "Chord Cascade=2\n"
                                      "Chord Print Intensity=3\n"
                                      "Fingering=4\n"
                                      "Manuscript Print Intensity=5\n"
                                      "Most Recent Path=/home/ann/my charts/\n"
                                      "Public Delay=7\n"
                                      "Public Patch=8\n"
                                      "Show Toolbar=10\n"
                                      "Show Tool Tips=11\n"
                                      "Skip Opening Help Reminder=9\n"
                                      "Strings=6\n"
                                      "Text Color=12\n"
                                      "Tuner Patch=13\n"
                                      "Wood=14\n");
    // Loading back what was saved must give a Settings equal to the one saved.
    EXPECT_EQ(load(), settings);
}

// A path containing a newline cannot be stored as one INI line. The save keeps the path already in
// the file, still writes the other keys, and reports no error.
TEST_F(SettingsTest, PathThatCannotBeStoredKeepsThePreviousOne) {
    WriteWholeFile(iniFile, "[Fretboardsmith 3.2]\nMost Recent Path=/home/ann/\n");
    Settings settings;
    settings.MostRecentPath = "/home/ann/two\nlines/";
    settings.Wood = 1;
    EXPECT_EQ(SaveSettings(settings, iniFile, section), std::nullopt);
    const Settings loaded = load();
    EXPECT_EQ(loaded.MostRecentPath, "/home/ann/");
    EXPECT_EQ(loaded.Wood, 1);
}

// A missing parent folder gives pathNotFound, and a directory standing where the file should be
// gives pathFileAccess.
TEST_F(SettingsTest, FailedSaveIsReported) {
    std::filesystem::create_directory(folder / "FS.INI.d");
    struct Case {
        std::filesystem::path file;
        int number;
    };
    const Case cases[] = {
        {folder / "missing" / "FS.INI", errors::pathNotFound().number},
        {folder / "FS.INI.d", errors::pathFileAccess().number},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::optional<RuntimeError> error = SaveSettings(Settings{}, c.file, section);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, c.number);
    }
}

// Each accessor maps the int extremes and the values one past each bound onto that bound, and
// keeps the bounds themselves. INT_MIN and INT_MAX make sure the clamping does not overflow.
TEST(SettingsRangeTest, ClampedValuesStayInsideTheRangeTheirUsersExpect) {
    struct Case {
        const char* name;
        int Settings::*member;
        int (Settings::*clamped)() const;
        int low;
        int high;
    };
    const Case cases[] = {
        {"BackgroundColor", &Settings::BackgroundColor, &Settings::clampedBackgroundColor, 0, 45},
        {"TextColor", &Settings::TextColor, &Settings::clampedTextColor, 0, 45},
        {"PublicPatch", &Settings::PublicPatch, &Settings::clampedPublicPatch, 0, 127},
        {"TunerPatch", &Settings::TunerPatch, &Settings::clampedTunerPatch, 0, 127},
        {"PublicDelay", &Settings::PublicDelay, &Settings::clampedPublicDelay, 0, 10},
        {"ChordCascade", &Settings::ChordCascade, &Settings::clampedChordCascade, 0, 100},
        {"ChordPrintIntensity", &Settings::ChordPrintIntensity,
         &Settings::clampedChordPrintIntensity, 1, 5},
        {"ManuscriptPrintIntensity", &Settings::ManuscriptPrintIntensity,
         &Settings::clampedManuscriptPrintIntensity, 1, 5},
        {"Fingering", &Settings::Fingering, &Settings::clampedFingering, 0, 1},
        {"Strings", &Settings::Strings, &Settings::clampedStrings, 0, 1},
        {"SkipOpeningHelpReminder", &Settings::SkipOpeningHelpReminder,
         &Settings::clampedSkipOpeningHelpReminder, 0, 1},
        {"ShowToolbar", &Settings::ShowToolbar, &Settings::clampedShowToolbar, 0, 1},
        {"ShowToolTips", &Settings::ShowToolTips, &Settings::clampedShowToolTips, 0, 1},
        {"Wood", &Settings::Wood, &Settings::clampedWood, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::pair<int, int> valueAndClamped[] = {
            {INT_MIN, c.low}, {c.low - 1, c.low},   {c.low, c.low},
            {c.high, c.high}, {c.high + 1, c.high}, {INT_MAX, c.high},
        };
        for (const auto& [value, expected] : valueAndClamped) {
            Settings settings;
            // Only the member under test is set, and every other field keeps its default.
            settings.*c.member = value;
            EXPECT_EQ((settings.*c.clamped)(), expected) << "from " << value;
        }
    }
}

} // namespace
} // namespace fbs
