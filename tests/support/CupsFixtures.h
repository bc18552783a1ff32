#pragma once

// The private CUPS server of tools/test-services.sh as the printing tests use it: a home folder
// of the test's own, the server's command-line tools, and the files its "PDF" queue prints.

#include "tests/services/Services.h"
#include "tests/support/TemporaryFolder.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace fbs::test {

// A home folder of the test's own while it talks to the private CUPS server: a personal default
// printer in ~/.cups/lpoptions would win over the server's.
class CupsTestHome {
public:
    CupsTestHome()
        : old_(qgetenv("HOME")) {
        qputenv("HOME", QByteArray::fromStdString(home_.path().string()));
    }
    ~CupsTestHome() {
        if (!old_.isNull())
            qputenv("HOME", old_);
    }
    CupsTestHome(const CupsTestHome&) = delete;
    CupsTestHome& operator=(const CupsTestHome&) = delete;

private:
    TemporaryFolder home_;
    QByteArray old_;
};

// Runs one of the CUPS command-line tools against the test server (lpadmin lives in sbin,
// which PATH may lack): its standard output, or nothing when it failed.
inline std::optional<QString> RunCupsTool(const QString& tool, const QStringList& arguments) {
    QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin")});
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The files that the test server's "PDF" queue printed for jobs whose title starts with `job`,
// in name order.
inline std::vector<std::filesystem::path> PrintedFiles(const QString& job) {
    std::vector<std::filesystem::path> files;
    std::error_code missingFolder;
    for (const auto& entry :
         std::filesystem::directory_iterator(PdfOutputFolder(), missingFolder)) {
        if (entry.path().filename().string().starts_with(job.toStdString()))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace fbs::test
