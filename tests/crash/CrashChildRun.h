// The crash test's side of the child: runs cranksheet-crash-child and collects what it told.
#pragma once

#include <QStringList>

namespace crash {

struct ChildRun {
    QStringList lines;   // what the child told
    bool killed = false; // ended by SIGKILL, the driver's or its own
    QString trouble;     // ended another wrong way: another signal, an error exit, a hang
    qint64 workMs = 0;   // from "ready" to the end

    // The rest of every line that starts with `key` and a space.
    QStringList Values(const QString& key) const {
        QStringList out;
        for (const QString& line : lines)
            if (line.startsWith(key + u' '))
                out << line.mid(key.size() + 1);
        return out;
    }
    QString Value(const QString& key) const { return Values(key).value(0); }
};

// Runs the child with `args`; kills it `killAfterMs` after it said "ready" (never when negative).
ChildRun RunChild(const QString& program, const QString& log, const QStringList& args,
                  qint64 killAfterMs = -1);

} // namespace crash
