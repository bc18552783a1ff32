#pragma once

// Running a program as a user would, for the tests of the installed program and its package.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace fbs::test {

struct Outcome {
    int exitCode = -1; // -1 when it crashed or never finished
    QString out;
    QString err;
};

// Runs `program` in `process` (its environment and folder already set) and waits at most
// `timeoutMs`; a program that does not finish is killed and reported in err.
inline Outcome RunToEnd(QProcess& process, const QString& program, const QStringList& arguments,
                        int timeoutMs) {
    process.start(program, arguments);
    Outcome result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.err = QStringLiteral("did not finish: ") + process.errorString();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Runs `program` as a script runs a headless command: with neither a display nor a sound server.
inline Outcome RunWithoutDisplayOrSound(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "PULSE_SERVER"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    return RunToEnd(process, program, arguments, 60000);
}

} // namespace fbs::test
