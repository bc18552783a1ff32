/*
 * Tests the built program's command line and a scratch installation of it, run as separate
 * processes with the display variables removed so that any attempt to open a window fails. Each
 * test suite built on InstalledCopy installs once, with cmake --install into a temporary DESTDIR.
 * Its tests then check the file layout, the icons, the validators, the desktop's file-type
 * registration, a PDF export from the installed binary and where the program keeps its settings.
 * Every fixture stops when the install failed, and tests whose tools are missing are skipped
 * instead of failed.
 */
#include "core/chart/ChartFile.h"
#include "core/fingering/ChordState.h"
#include "tests/support/ProcessOutcome.h"
#include "tests/support/ShapeFixtures.h"
#include "tests/support/TemporaryFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace fbs::test {
namespace {

// The id that names the desktop entry, metainfo and icon files checked below.
const QString AppId = QStringLiteral("io.github.fretboardsmith.Fretboardsmith");
// The MIME type the rebuilt type database must give a chart file.
const QString ChartType = QStringLiteral("application/x-fretboardsmith-chart");

// A desktop session's environment without its display: a program that tried to open a window
// here would fail instead of answering.
QProcessEnvironment withoutDisplay() {
    // Starts from the test's own environment, so everything but the display carries over.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, so a platform plugin chosen by the caller's environment cannot
    // stand in for a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

QProcessEnvironment offscreen() {
    QProcessEnvironment environment = withoutDisplay();
    // The offscreen platform lets the program build widgets without a display, so a command line
    // that was not refused would go on toward a window.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

Outcome run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& environment = withoutDisplay()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // Each process gets 120000 ms; the outcome carries the exit code, standard output and standard
    // error used below.
    return RunToEnd(process, program, arguments, 120000);
}

bool installed(const QString& tool) {
    // A tool counts as installed when it is found on PATH.
    return !QStandardPaths::findExecutable(tool).isEmpty();
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// A saved document holding one chord, an open C major.
std::string chartWithOneChord() {
    // Root 4 and formula 1, with kOpenC as the only alternative and alternative 1 selected.
    ChordState chord;
    chord.CurrentRoot = 4;
    chord.CurrentFormula = 1;
    chord.Alternatives = {Typed(kOpenC)};
    chord.CurrentAlternative = 1;
    return *WriteChartDocument({BuildChordEntry(chord)});
}

// ---- The command line of the built program ----

TEST(CommandLine, VersionAnswersWithoutADisplay) {
    // The third line puts --version among other options and a file, which must not change the
    // answer.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--version")}, QStringList{QStringLiteral("-v")},
          QStringList{QStringLiteral("--soundfont"), QStringLiteral("a.sf2"),
                      QStringLiteral("--version"), QStringLiteral("song.gcc")}}) {
        const Outcome answer = run(QStringLiteral(FBS_PROGRAM), arguments);
        EXPECT_EQ(answer.exitCode, 0)
            << arguments.join(' ').toStdString() << answer.err.toStdString();
        // The exact text, newline included, and nothing on standard error.
        EXPECT_EQ(answer.out, QStringLiteral("Fretboardsmith 3.2\n"));
        EXPECT_EQ(answer.err, QString());
    }
}

TEST(CommandLine, HelpListsEveryOptionWithoutADisplay) {
    // Each option is checked by substring, so its order and description in the help are free.
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Outcome answer = run(QStringLiteral(FBS_PROGRAM), {option});
        EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
        for (const char* expected : {"Usage: fretboardsmith [options] [FILE.gcc]",
                                     "--version",
                                     "--soundfont <FILE>",
                                     "--midi-port <CLIENT:PORT>",
                                     "--export-pdf <OUT>",
                                     "--blank-chart",
                                     "--title <TEXT>",
                                     "--fingerings <CHORD>",
                                     "--tuning <TUNING>",
                                     "--capo <N>",
                                     "--name-chord <F6,F5,F4,F3,F2,F1>",
                                     "--diagram <OUT>",
                                     "--alternative <N>",
                                     "--size <PIXELS>",
                                     "--left-handed",
                                     "--chart-style <STYLE>",
                                     "--export-chordpro <OUT>",
                                     "--chart-from-chordpro <SONG>",
                                     "--hear <FILE.wav>",
                                     "--check <FILE.wav>",
                                     "--frets <F6,F5,F4,F3,F2,F1>",
                                     "FILE.gcc"}) {
            EXPECT_TRUE(answer.out.contains(QLatin1String(expected))) << expected;
        }
    }
}

// One refused command line and a piece of the message it must print on standard error.
struct Refusal {
    QStringList arguments;
    const char* message;
};

class RefusedCommandLine : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedCommandLine, EndsWithTheReasonBeforeAnyWindow) {
    const Outcome answer = run(QStringLiteral(FBS_PROGRAM), GetParam().arguments, offscreen());
    // Exit code 2 marks a refused command line, and nothing may reach standard output.
    EXPECT_EQ(answer.exitCode, 2);
    EXPECT_TRUE(answer.err.contains(QLatin1String(GetParam().message))) << answer.err.toStdString();
    EXPECT_EQ(answer.out, QString());
}

// Each case is the smallest line that triggers its message: an unknown option, an option without
// its value, two documents where at most one is allowed, and a PDF output with no document.
INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    testing::Values(Refusal{{QStringLiteral("--bogus")}, "Unknown option 'bogus'"},
                    Refusal{{QStringLiteral("--soundfont")}, "Missing value after '--soundfont'"},
                    Refusal{{QStringLiteral("a.gcc"), QStringLiteral("b.gcc")},
                            "give at most one chord-chart document"},
                    // Qt's own options are the toolkit's to take, and take nothing else with them.
                    Refusal{{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                             QStringLiteral("-x")},
                            "Unknown option 'x'"},
                    Refusal{{QStringLiteral("--export-pdf"), QStringLiteral("out.pdf")},
                            "give one chord-chart document"}));

// ---- An installation into a scratch folder, as a package would lay it out ----

class InstalledCopy : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // gtest calls this once per test suite, so each fixture derived from this one gets its own
        // fresh install before its first test.
        root_ = std::make_unique<TemporaryFolder>();
        // Runs as another user reach into it.
        std::filesystem::permissions(root_->path(), std::filesystem::perms(0755));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // DESTDIR makes the /usr prefix land under the scratch folder, which is why prefix() is
        // the folder plus /usr/.
        environment.insert(QStringLiteral("DESTDIR"), pathOf(root_->path()));
        install_ = run(QStringLiteral(FBS_CMAKE),
                       {QStringLiteral("--install"), QStringLiteral(FBS_BUILD_DIR),
                        QStringLiteral("--prefix"), QStringLiteral("/usr")},
                       environment);
    }
    static void TearDownTestSuite() { root_.reset(); }

    // Every test needs a successful install; the install's standard error explains a failure.
    void SetUp() override { ASSERT_EQ(install_.exitCode, 0) << install_.err.toStdString(); }

    static QString prefix() { return pathOf(root_->path()) + QStringLiteral("/usr/"); }

private:
    // Static so that one install serves every test of a suite.
    static inline std::unique_ptr<TemporaryFolder> root_;
    static inline Outcome install_;
};

TEST_F(InstalledCopy, PutsEveryFileWhereTheDesktopLooksForIt) {
    // Every file a package must contain, relative to the prefix.
    const QStringList expected = {
        QStringLiteral("bin/fretboardsmith"),
        QStringLiteral("share/fretboardsmith/CHORDS.DAT"),
        QStringLiteral("share/fretboardsmith/Index.dat"),
        QStringLiteral("share/fretboardsmith/help/topic100.html"),
        QStringLiteral("share/fretboardsmith/help/images/viewer.png"),
        QStringLiteral("share/fretboardsmith/media/Utopia Open.WAV"),
        QStringLiteral("share/fretboardsmith/media/Utopia Close.WAV"),
        QStringLiteral("share/fretboardsmith/media/Utopia Restore Up.WAV"),
        QStringLiteral("share/fretboardsmith/media/The Microsoft Sound.WAV"),
        QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop"),
        QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"),
        QStringLiteral("share/mime/packages/fretboardsmith.xml"),
        QStringLiteral("share/icons/hicolor/scalable/apps/") + AppId + QStringLiteral(".svg"),
        QStringLiteral("share/man/man1/fretboardsmith.1.gz"),
        QStringLiteral("share/doc/fretboardsmith/copyright"),
        QStringLiteral("share/doc/fretboardsmith/changelog.gz"),
    };
    for (const QString& file : expected)
        EXPECT_TRUE(QFileInfo(prefix() + file).isFile()) << file.toStdString();
    // The program must also carry the execute bit.
    EXPECT_TRUE(QFileInfo(prefix() + QStringLiteral("bin/fretboardsmith")).isExecutable());

    // Anything elsewhere would be a build product that slipped into the package.
    const QStringList homes = {
        QStringLiteral("bin/fretboardsmith"),   QStringLiteral("share/fretboardsmith/"),
        QStringLiteral("share/applications/"),  QStringLiteral("share/metainfo/"),
        QStringLiteral("share/mime/packages/"), QStringLiteral("share/icons/hicolor/"),
        QStringLiteral("share/man/man1/"),      QStringLiteral("share/doc/fretboardsmith/"),
    };
    // Every installed file, searched recursively. mid strips the prefix, so each path is compared
    // in the same relative form as homes. A file passes when it starts with any home, so folder
    // homes end in '/' and the binary is matched by its own path.
    QDirIterator files(prefix(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next().mid(prefix().size());
        EXPECT_TRUE(std::any_of(homes.begin(), homes.end(), [&](const QString& home) {
            return file.startsWith(home);
        })) << file.toStdString();
    }
}

TEST_F(InstalledCopy, HasEveryIconSizeDrawnAtThatSize) {
    // Each fixed-size PNG must report exactly its named size; a missing or unreadable file gives
    // an invalid size and fails the comparison.
    for (const int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString icon = prefix() +
                             QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size) + AppId +
                             QStringLiteral(".png");
        EXPECT_EQ(QImageReader(icon).size(), QSize(size, size)) << icon.toStdString();
    }
}

struct Validation {
    QString tool;
    QStringList arguments; // the file, relative to the prefix, comes last
    // Empty for the tree check, which is then given the prefix itself.
    QString file;
};

class InstalledFile : public InstalledCopy, public testing::WithParamInterface<Validation> {};

TEST_P(InstalledFile, PassesItsValidator) {
    const Validation& validation = GetParam();
    // A missing validator skips its case instead of failing it.
    if (!installed(validation.tool))
        GTEST_SKIP() << validation.tool.toStdString() << " is not installed";
    const Outcome check =
        run(validation.tool, validation.arguments + QStringList{prefix() + validation.file});
    // Both output streams go into the failure message.
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
}

// One case per installed metadata file, plus the whole-tree check. man gets -l so that it formats
// the installed file rather than a page found by name.
INSTANTIATE_TEST_SUITE_P(
    Desktop, InstalledFile,
    testing::Values(
        Validation{QStringLiteral("desktop-file-validate"),
                   {},
                   QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop")},
        Validation{QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate"), QStringLiteral("--no-net")},
                   QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml")},
        // The tree as a whole: metainfo, desktop entry and icons that belong together.
        Validation{QStringLiteral("appstreamcli"),
                   {QStringLiteral("validate-tree"), QStringLiteral("--no-net")},
                   QString()},
        Validation{QStringLiteral("xmllint"),
                   {QStringLiteral("--noout")},
                   QStringLiteral("share/mime/packages/fretboardsmith.xml")},
        Validation{QStringLiteral("man"),
                   {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                    QStringLiteral("-l")},
                   QStringLiteral("share/man/man1/fretboardsmith.1.gz")}));

// A desktop whose data folders are the installation's and the system's: the file type and the
// program that opens it, as a file manager finds them.
class DesktopSession : public InstalledCopy {
protected:
    void SetUp() override {
        InstalledCopy::SetUp();
        // All three tools are needed; the first missing one skips the test.
        for (const char* tool : {"update-mime-database", "update-desktop-database", "xdg-mime"}) {
            if (!installed(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
        }
        // The databases are built in a copy: the installation itself stays as packaged.
        const std::filesystem::path share = data / "share";
        std::filesystem::create_directories(share / "mime");
        // Only the MIME packages and desktop entries are copied, the inputs the two database
        // builders read.
        std::filesystem::copy(prefix().toStdString() + "share/mime/packages",
                              share / "mime/packages");
        std::filesystem::copy(prefix().toStdString() + "share/applications",
                              share / "applications");
        // Both databases must build, or the test ends here.
        ASSERT_EQ(run(QStringLiteral("update-mime-database"), {pathOf(share / "mime")}).exitCode,
                  0);
        ASSERT_EQ(run(QStringLiteral("update-desktop-database"), {pathOf(share / "applications")})
                      .exitCode,
                  0);
        // The copy comes first, so its type and program are found ahead of the system's, while
        // /usr/share still supplies base types such as text/plain.
        environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                           pathOf(share) + QStringLiteral(":/usr/share"));
        // Fresh home and config folders keep the user's own file associations out of the answers.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), pathOf(data / "home"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathOf(data / "config"));
    }

    QString xdgMime(const QStringList& arguments) {
        // Trimmed of surrounding whitespace, such as the newline xdg-mime ends its answer with.
        return run(QStringLiteral("xdg-mime"), arguments, environment).out.trimmed();
    }

    // Each test gets its own data folder and environment, filled in by SetUp.
    TemporaryFolder data;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(DesktopSession, KnowsAChartByItsNameAndByItsSignature) {
    // The same chart with and without the .gcc extension: "song" can only be known by its
    // contents, and the text file checks that other files are not claimed.
    WriteWholeFile(data / "song.gcc", chartWithOneChord());
    WriteWholeFile(data / "song", chartWithOneChord());
    WriteWholeFile(data / "notes.txt", "chords to learn\n");
    const std::pair<const char*, QString> files[] = {
        {"song.gcc", ChartType}, {"song", ChartType}, {"notes.txt", QStringLiteral("text/plain")}};
    for (const auto& [file, type] : files) {
        EXPECT_EQ(
            xdgMime({QStringLiteral("query"), QStringLiteral("filetype"), pathOf(data / file)}),
            type)
            << file;
    }
}

TEST_F(DesktopSession, OpensAChartWithTheProgram) {
    // The default handler for the chart type must be the installed desktop entry, found through
    // the rebuilt desktop database.
    EXPECT_EQ(xdgMime({QStringLiteral("query"), QStringLiteral("default"), ChartType}),
              AppId + QStringLiteral(".desktop"));
}

TEST_F(InstalledCopy, RunsFromThereWithoutADisplay) {
    // Run from the install prefix, not the build tree, so this checks what the installed copy
    // finds on its own.
    const QString program = prefix() + QStringLiteral("bin/fretboardsmith");
    EXPECT_EQ(run(program, {QStringLiteral("--version")}).out,
              QStringLiteral("Fretboardsmith 3.2\n"));

    const TemporaryFolder work;
    WriteWholeFile(work / "song.gcc", chartWithOneChord());
    const Outcome exported = run(program, {QStringLiteral("--export-pdf"),
                                           pathOf(work / "song.pdf"), pathOf(work / "song.gcc")});
    EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // An export without a display must succeed and write a file that starts with the PDF header.
    EXPECT_EQ(ReadWholeFile(work / "song.pdf").substr(0, 5), "%PDF-");
}

// The installed program started by someone who can or cannot write to its bin/ folder: where
// it reads its library and keeps FS.INI, as the program's folder rules answer beside the
// installed executable, and the program itself starting up from there and ending at once.
class InstalledProgramFolder : public InstalledCopy {
protected:
    void SetUp() override {
        InstalledCopy::SetUp();
        // A probe left by an earlier test is removed first, since QFile::copy does not overwrite
        // an existing file.
        QFile::remove(probe);
        // Copied into bin/, so the probe's own folder is the installed program's.
        ASSERT_TRUE(QFile::copy(QStringLiteral(FBS_PROBE), probe));
        std::filesystem::create_directory(config / "run");
        // As root, the config folders are handed to Nobody, the user runAsReader switches to, so
        // that user can create its settings there.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(config.path().c_str(), Nobody, Nobody), 0);
            ASSERT_EQ(::chown((config / "run").c_str(), Nobody, Nobody), 0);
        }
        // Settings and runtime files go to the fixture's scratch folders.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), pathOf(config.path()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), pathOf(config / "run"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // Start-up declines every question and the program ends after its first activation.
        environment.insert(QStringLiteral("FBS_QUIT_AFTER_STARTUP"), QStringLiteral("1"));
        // No sound: no sound server, and an external synthesiser that is not there.
        environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent"));
    }
    void TearDown() override {
        QFile::remove(probe);
        // bin/ is made writable again after runAsReader may have made it read-only.
        std::filesystem::permissions(bin.toStdString(), std::filesystem::perms(0755));
    }

    // Permission bits do not stop root: an ordinary user is who meets a read-only bin/.
    Outcome runAsReader(const QString& executable, const QStringList& arguments = {}) {
        // Not root: the read-only bits alone stop this user from writing to bin/.
        if (::geteuid() != 0) {
            std::filesystem::permissions(bin.toStdString(), std::filesystem::perms(0555));
            return run(executable, arguments, environment);
        }
        // As root, setpriv drops to uid and gid 65534 with no supplementary groups, so the program
        // runs as a user who cannot write to the root-owned bin/.
        return run(QStringLiteral("setpriv"),
                   QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                               QStringLiteral("--clear-groups"), executable} +
                       arguments,
                   environment);
    }

    static QStringList lines(const Outcome& answer) {
        // A failed run is recorded, but its lines are still returned for the comparison.
        EXPECT_EQ(answer.exitCode, 0) << answer.err.toStdString();
        // Empty lines are dropped, so the trailing newline adds no entry.
        return answer.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static constexpr uid_t Nobody = 65534;
    // prefix() is usable here because the suite's install runs before any fixture object is made.
    const QString bin = prefix() + QStringLiteral("bin/");
    const QString probe = bin + QStringLiteral("fbs_program_folder_probe");
    const QString program = bin + QStringLiteral("fretboardsmith");
    // Passed to every start of the program; together with PULSE_SERVER it keeps the runs silent.
    const QStringList silent = {QStringLiteral("--midi-port"), QStringLiteral("250:7")};
    const QString library = prefix() + QStringLiteral("share/fretboardsmith/");
    TemporaryFolder config;
    // Starts without the display variables; SetUp adds the rest.
    QProcessEnvironment environment = withoutDisplay();
};

TEST_F(InstalledProgramFolder, KeepsSettingsInTheConfigFolderWhenItsOwnIsReadOnly) {
    // The probe prints two lines: the library folder, then the settings file's path.
    EXPECT_EQ(lines(runAsReader(probe)),
              QStringList({library, pathOf(config / "fretboardsmith/FS.INI")}));

    // The program started the same way must create its settings folder under the config home and
    // leave no FS.INI in bin/.
    const Outcome started = runAsReader(program, silent);
    EXPECT_EQ(started.exitCode, 0) << started.err.toStdString();
    EXPECT_TRUE(std::filesystem::is_directory(config / "fretboardsmith"));
    EXPECT_FALSE(QFileInfo::exists(bin + QStringLiteral("FS.INI")));
}

TEST_F(InstalledProgramFolder, KeepsSettingsBesideItselfWhenItsOwnFolderIsWritable) {
    // Run as the current user with bin/ writable, the settings file lies beside the program.
    EXPECT_EQ(lines(run(probe, {}, environment)),
              QStringList({library, bin + QStringLiteral("FS.INI")}));
}

TEST_F(InstalledProgramFolder, StartsOnlyWithItsLibrary) {
    const Outcome started = run(program, silent, environment);
    EXPECT_EQ(started.exitCode, 0) << started.err.toStdString();

    // The same start without the library ends after its report, so the start above read it.
    const QString hidden = prefix() + QStringLiteral("CHORDS.DAT");
    // CHORDS.DAT is moved out of the library and put back before anything is checked.
    ASSERT_TRUE(QFile::rename(library + QStringLiteral("CHORDS.DAT"), hidden));
    const Outcome withoutLibrary = run(program, silent, environment);
    ASSERT_TRUE(QFile::rename(hidden, library + QStringLiteral("CHORDS.DAT")));
    // Exit code 1 without the library, against 0 with it.
    EXPECT_EQ(withoutLibrary.exitCode, 1);
}

} // namespace
} // namespace fbs::test
