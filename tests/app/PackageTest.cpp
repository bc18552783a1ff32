#include "tests/support/ProcessOutcome.h"
#include "tests/support/TemporaryFolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace fbs::test {
namespace {

const QString AppId = QStringLiteral("io.github.fretboardsmith.Fretboardsmith");

Outcome run(const QString& program, const QStringList& arguments,
            const QString& workingDirectory = QString()) {
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    return RunToEnd(process, program, arguments, 240000);
}

QString pathOf(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The checkers are test packages (tools/install-deps.sh test): without one the package has not
// been judged, which is a failure, not a pass.
#define REQUIRE_TOOL(tool)                                                                         \
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty())                   \
        << tool << " is not installed; tools/install-deps.sh test installs it"

// The Debian package as `cpack -G DEB` makes it from this build folder, written to a scratch
// folder, judged as Debian judges a package and as software centres read its AppStream data.
// Making it takes most of the time, so it is made once and every check reads the same package.
//
// With the Makefile generator cpack first builds the whole tree (its "preinstall" target), which
// a test must never do while others run; the Ninja generator has no such step, so naming it
// makes cpack install the files already built, stripped, exactly as the package has them.
TEST(DebianPackage, PassesLintianAndTheAppStreamValidator) {
    REQUIRE_TOOL("lintian");
    REQUIRE_TOOL("appstreamcli");
    const TemporaryFolder folder;
    const Outcome made = run(QStringLiteral(FBS_CPACK),
                             {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-D"),
                              QStringLiteral("CPACK_CMAKE_GENERATOR=Ninja"), QStringLiteral("-B"),
                              pathOf(folder.path())},
                             QStringLiteral(FBS_BUILD_DIR));
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    const QStringList debs =
        QDir(pathOf(folder.path())).entryList({QStringLiteral("*.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << debs.join(QStringLiteral(", ")).toStdString();
    const QString deb = pathOf(folder / debs.front().toStdString());

    const Outcome lint = run(QStringLiteral("lintian"),
                             {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                              QStringLiteral("--tag-display-limit"), QStringLiteral("0"), deb});
    // Every error and warning is listed, in case the exit status alone ever misses one.
    const QRegularExpression serious(QStringLiteral("^[EW]: .*$"),
                                     QRegularExpression::MultilineOption);
    QStringList tags;
    for (auto found = serious.globalMatch(lint.out); found.hasNext();)
        tags << found.next().captured();
    EXPECT_EQ(tags.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(lint.exitCode, 0) << lint.out.toStdString() << lint.err.toStdString();

    // The AppStream data as the package carries it.
    const std::filesystem::path root = folder / "root";
    ASSERT_EQ(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, pathOf(root)}).exitCode,
              0);
    const std::filesystem::path metainfo =
        root / "usr/share/metainfo" / (AppId + QStringLiteral(".metainfo.xml")).toStdString();
    ASSERT_TRUE(std::filesystem::is_regular_file(metainfo));
    const Outcome validated =
        run(QStringLiteral("appstreamcli"),
            {QStringLiteral("validate"), QStringLiteral("--no-net"), pathOf(metainfo)});
    EXPECT_EQ(validated.exitCode, 0) << validated.out.toStdString() << validated.err.toStdString();

    // The validator accepts metainfo without a project licence, and lintian reads only the
    // copyright file: that both name the same licence is for this test to see.
    EXPECT_NE(ReadWholeFile(metainfo).find("<project_license>GPL-3.0-or-later</project_license>"),
              std::string::npos);
    const QString copyright =
        QString::fromStdString(ReadWholeFile(root / "usr/share/doc/fretboardsmith/copyright"));
    EXPECT_TRUE(copyright.contains(
        QRegularExpression(QStringLiteral("^Files: \\*\nCopyright: .+\nLicense: GPL-3\\+$"),
                           QRegularExpression::MultilineOption)))
        << copyright.toStdString();
}

} // namespace
} // namespace fbs::test
