#pragma once
// Runs a program of the build as a script would: its exit status (-1 when it did not end
// normally in time) and what it wrote to standard output and standard error.

#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode = -1;
    QString out, err;
};

// `program` is a file name in the build's bin folder; it runs in `folder` (the current one when
// empty) with the environment of the test.
inline ToolRun RunTool(const QString& program, const QStringList& arguments,
                       const QString& folder = QString(), int timeoutMs = 120000) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(QStringLiteral(CRANKSHEET_BIN_DIR "/") + program, arguments);
    ToolRun run;
    if (!process.waitForFinished(timeoutMs))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
