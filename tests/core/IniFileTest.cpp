/*
 * Exercises the settings-file reader and writer on real files in a temporary folder.
 * ReadProfileInt and ReadProfileText return the fallback whenever the file, the section or the key
 * is absent. Writing goes either through IniFile, which loads once, keeps writeText calls in
 * memory and touches the disk only on save, or through WriteProfileText for a single change. A
 * save must keep the file's permissions and leave no temporary file, and every failed save must be
 * reported as a RuntimeError number with the folder left exactly as it was.
 */
#include "core/settings/IniFile.h"

#include "tests/support/FileSizeLimit.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/WithoutRoot.h"

#include <climits>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fbs {
namespace {

using test::FolderContents;
using test::ReadWholeFile;
using test::WriteWholeFile;

// Each test gets a fresh temporary folder and the path of an FS.INI inside it that does not exist
// yet.
class IniFileTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    std::filesystem::path file = folder / "FS.INI";
};

// Ends every line, the last one included, with lineEnd; callers append text after the result to
// get a final line that has no ending.
std::string joinLines(std::initializer_list<std::string_view> lines, std::string_view lineEnd) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += lineEnd;
    }
    return text;
}

// ---- Reading -----------------------------------------------------------------------------

class IniFileReadTest : public IniFileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(IniFileReadTest, ReadsValuesByTheSettingsFileRules) {
    // The 300-character value reads back as 255 characters. The accented value is 258 bytes but
    // 257 characters, and cutting it at 255 characters keeps the two-byte e-acute whole, so the
    // expected text is 256 bytes long.
    const std::string longValue(300, 'x');
    const std::string accented = std::string(254, 'x') + "\xC3\xA9yz"; // 254 x, e-acute, "yz"
    const std::string lastLineWithoutEnd = "Last=9";
    WriteWholeFile(file, joinLines({"Orphan=1",
                                    "[Main]",
                                    "  Count =  12abc  ",
                                    "Word=abc",
                                    "Empty=",
                                    "Negative=-5",
                                    "Huge=99999999999",
                                    "Padded =\t two words  ",
                                    "no equals sign here",
                                    "[unclosed",
                                    "After=8",
                                    "; Hidden=1",
                                    "Twice=first",
                                    "Twice=second",
                                    "[ Spaced Section ]",
                                    "Inner=3",
                                    "[Other]",
                                    "Count=99",
                                    "Long=" + longValue,
                                    "Accent=" + accented},
                                   GetParam()) +
                             lastLineWithoutEnd);

    struct Case {
        const char* section;
        const char* key;
        int number;
        std::string text;
    };
    // An empty value gives the numeric fallback but an empty text, while a missing key or section
    // gives both fallbacks; a word such as abc reads as the number 0, not as the fallback.
    const int fallbackNumber = -1;
    const std::string fallbackText = "fallback";
    // Sections and keys match regardless of case and with blanks trimmed; a number takes its
    // leading digits, so 12abc is 12, while a leading minus gives 0 and overflow stops at INT_MAX.
    // A key before any section, behind a semicolon or in another section is not found, and of two
    // equal keys the first wins.
    const Case cases[] = {
        {"Main", "Count", 12, "12abc"},
        {"mAIN", "COUNT", 12, "12abc"},
        {"Main", "Word", 0, "abc"},
        {"Main", "Empty", fallbackNumber, ""},
        {"Main", "Negative", 0, "-5"},
        {"Main", "Huge", INT_MAX, "99999999999"},
        {"Main", "Padded", 0, "two words"},
        {"Main", "After", 8, "8"}, // the garbage lines before it do not end the section
        {"Main", "Hidden", fallbackNumber, fallbackText},
        {"Main", "Twice", 0, "first"},
        {"Main", "Orphan", fallbackNumber, fallbackText},
        {"Main", "Inner", fallbackNumber, fallbackText},
        {"Spaced Section", "Inner", 3, "3"},
        {"Other", "Count", 99, "99"},
        {"Other", "Long", 0, std::string(255, 'x')},
        {"Other", "Accent", 0, std::string(254, 'x') + "\xC3\xA9"},
        {"Other", "Last", 9, "9"},
        {"Missing", "Count", fallbackNumber, fallbackText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_EQ(ReadProfileInt(c.section, c.key, fallbackNumber, file), c.number);
        EXPECT_EQ(ReadProfileText(c.section, c.key, fallbackText, file), c.text);
    }
}

// Runs every reading case with LF and with CRLF line ends and names the two instances LF and CRLF.
INSTANTIATE_TEST_SUITE_P(LineEnds, IniFileReadTest, ::testing::Values("\n", "\r\n"),
                         [](const auto& test) {
                             return std::string(test.param) == "\n" ? "LF" : "CRLF";
                         });

// A missing file and a missing folder both give the fallbacks rather than an error.
TEST_F(IniFileTest, MissingFileOrFolderGivesTheFallbacks) {
    for (const std::filesystem::path& missing : {file, folder / "no folder" / "FS.INI"}) {
        SCOPED_TRACE(missing.string());
        EXPECT_EQ(ReadProfileInt("Main", "Count", 7, missing), 7);
        EXPECT_EQ(ReadProfileText("Main", "Count", "seven", missing), "seven");
    }
}

// ---- Writing -----------------------------------------------------------------------------

TEST_F(IniFileTest, WritesOnlyWhatChangesAndKeepsEveryOtherLineInPlace) {
    const std::string original =
        joinLines({"; settings of the chord program", "[Fretboardsmith 3.1]", "Wood=1", "",
                   "[Fretboardsmith 3.2]", "  wood = 0  ", "garbage without equals",
                   "Unknown Key=kept", "", "[Trailing]"},
                  "\r\n") +
        "X=1";
    WriteWholeFile(file, original);

    // The load happens once; the writes below change only the in-memory copy until save.
    IniFile ini = IniFile::load(file);
    EXPECT_TRUE(ini.writeText("FRETBOARDSMITH 3.2", "Wood", "1"));
    EXPECT_TRUE(ini.writeText("Fretboardsmith 3.2", "Strings", "1"));
    EXPECT_TRUE(ini.writeText("Trailing", "Y", "2"));
    EXPECT_TRUE(ini.writeText("New Section", "Key", "v"));
    // readText sees a pending write before it is saved, matching section and key regardless of
    // case.
    EXPECT_EQ(ini.readText("fretboardsmith 3.2", "strings", ""), "1");
    EXPECT_EQ(ReadWholeFile(file), original) << "writes wait for save";

    EXPECT_EQ(ini.save(), std::nullopt);
    // Only the changed key's line is rewritten, with its padding dropped but the file's spelling
    // of the key kept; a new key goes after the last key line of its section and before the blank
    // line, a new section is added after a blank line, and every line, including the last, now
    // ends in LF.
    EXPECT_EQ(
        ReadWholeFile(file),
        joinLines({"; settings of the chord program", "[Fretboardsmith 3.1]", "Wood=1", "",
                   "[Fretboardsmith 3.2]", "wood=1", "garbage without equals", "Unknown Key=kept",
                   "Strings=1", "", "[Trailing]", "X=1", "Y=2", "", "[New Section]", "Key=v"},
                  "\n"));
}

// The first write creates the file with the names as given; a second write in other case replaces
// the value but keeps the stored spelling, and the folder then holds only the settings file.
TEST_F(IniFileTest, SingleWritesCreateTheFileThenReplaceTheValue) {
    EXPECT_EQ(WriteProfileText("Main", "Key", "first", file), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), "[Main]\nKey=first\n");
    EXPECT_EQ(WriteProfileText("main", "key", "second", file), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), "[Main]\nKey=second\n");
    EXPECT_EQ(FolderContents(folder.path()).size(), 1u) << "no temporary file left";
}

// Each refused write leaves the pending state alone, so the save afterwards writes back the
// original bytes unchanged; the single-write function reports the same kind of refusal as an error
// rather than writing.
TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheLineStructure) {
    const std::string original = "[Main]\nKey=old\n";
    WriteWholeFile(file, original);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Main", "Key", "two\nlines"},
        {"Main", "Key", "two\rlines"},
        {"Main", "Key=1", "v"},
        {"Main]", "Key", "v"},
        {" ", "Key", "v"},
        {"Main", "", "v"},
        {"Main", "[Key", "v"},
        {"Main", ";Key", "v"},
        {"Ma\nin", "Key", "v"},
    };
    IniFile ini = IniFile::load(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        EXPECT_FALSE(ini.writeText(c.section, c.key, c.value));
    }
    EXPECT_EQ(ini.save(), std::nullopt);
    EXPECT_EQ(ReadWholeFile(file), original);
    EXPECT_NE(WriteProfileText("Main", "Key", "two\nlines", file), std::nullopt);
}

// Only the permission bits are compared, and they must still be 0640 after the file has been
// rewritten.
TEST_F(IniFileTest, SaveKeepsTheFilePermissions) {
    WriteWholeFile(file, "[Main]\nKey=old\n");
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_EQ(WriteProfileText("Main", "Key", "new", file), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// ---- Failed saves --------------------------------------------------------------------------

// Each failure must be reported and must leave the folder exactly as it was: the old file
// byte-identical and no temporary file behind.
class IniFileFailedSaveTest : public IniFileTest {
protected:
    // Writes a 5000-character value, enough to overrun the 4096-byte file size limit below, then
    // requires the expected error number and a folder listing identical to the one taken before.
    void expectSaveFails(const std::filesystem::path& target, int number) {
        const auto before = FolderContents(folder.path());
        const std::optional<RuntimeError> error =
            WriteProfileText("Main", "Key", std::string(5000, 'n'), target);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->number, number) << error->description;
        EXPECT_EQ(FolderContents(folder.path()), before);
    }
};

TEST_F(IniFileFailedSaveTest, FolderThatDoesNotExist) {
    expectSaveFails(folder / "missing" / "FS.INI", errors::pathNotFound().number);
}

// A directory at the file's path, even a non-empty one, gives a file access error and stays in
// place with its contents.
TEST_F(IniFileFailedSaveTest, FolderWhereTheFileShouldBe) {
    std::filesystem::create_directory(file);
    WriteWholeFile(file / "inside", "kept");
    expectSaveFails(file, errors::pathFileAccess().number);
}

// A file of 2 << 20 bytes, 2 MiB, reads as if the key were absent, and a save over it fails
// instead of replacing it.
TEST_F(IniFileFailedSaveTest, FileTooLargeToBeASettingsFileIsNeverReplaced) {
    WriteWholeFile(file, "[Main]\nKey=old\n");
    std::filesystem::resize_file(file, 2 << 20);
    EXPECT_EQ(ReadProfileText("Main", "Key", "fallback", file), "fallback");
    expectSaveFails(file, errors::pathFileAccess().number);
}

using test::FileSizeLimit;

// With a 4096-byte file size limit in force, the 5000-character write cannot finish, and the
// failure must be reported as a full disk.
TEST_F(IniFileFailedSaveTest, DiskFullHalfWay) {
    WriteWholeFile(file, "[Main]\nKey=old\n");
    const FileSizeLimit limit(4096);
    expectSaveFails(file, errors::diskFull().number);
}

// Mode 0500 takes write permission away from the folder, so nothing can be created or replaced in
// it; mode 0700 is set again afterwards so the temporary folder can be removed.
TEST_F(IniFileFailedSaveTest, ReadOnlyFolder) {
    WriteWholeFile(file, "[Main]\nKey=old\n");
    test::RunWithoutRoot(folder.path(), [&] {
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        expectSaveFails(file, errors::permissionDenied().number);
        ::chmod(folder.path().c_str(), 0700);
    });
}

} // namespace
} // namespace fbs
