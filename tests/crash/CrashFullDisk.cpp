// The crash test's writes on a full disk.
#include "CrashTest.h"

#include "CrashFiles.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <sys/mount.h>
#include <unistd.h>

namespace crash {

// Runs the file size limit case first, then the small file system case.
void CCrashTest::RunFullDiskCases() {
    RunFullDisk(false);
    RunFullDisk(true);
}

// A full disk: every write is refused with a message and leaves what was there; afterwards,
// with room again, the program starts.
void CCrashTest::RunFullDisk(bool smallFileSystem) {
    const char* name = smallFileSystem ? "full file system" : "file size limit";
    ClearFolder(Round());
    const QByteArray round = QFile::encodeName(Round());
    if (smallFileSystem) {
        // Room is the installed folder plus 256 KiB. For example, 3,145,728 bytes installed gives
        // "size=3407872". Without root, the case prints "skipped" and returns before it is
        // counted.
        const qint64 room = FolderSize(Prepared(QStringLiteral("installed"))) + 256 * 1024;
        const QByteArray size = "size=" + QByteArray::number(room);
        if (::geteuid() != 0 ||
            ::mount("tmpfs", round.constData(), "tmpfs", 0, size.constData()) != 0) {
            std::printf("%-19s skipped: a small file system can be made only by root (%s)\n", name,
                        std::strerror(errno));
            return;
        }
    }
    // Copying after the mount puts the round's files on the small file system.
    ResetRound(QStringLiteral("installed"));
    const QString userSettings = Round() + QStringLiteral("/config/Tallwyn/Cranksheet.conf");
    const QString machineSettings =
        Round() + QStringLiteral("/config/Tallwyn/Cranksheet-machine.conf");
    // Snapshots are taken before the child runs, so the refused writes can be checked against
    // them.
    const QByteArray userBefore = Bytes(userSettings), machineBefore = Bytes(machineSettings);
    const QString contentsBefore = Contents(Database());
    const QString filler = Round() + QStringLiteral("/filler");
    if (smallFileSystem) {
        QFile fill(filler);
        const QByteArray block(4096, 'x');
        // Unbuffered 4 KiB writes go on until one comes up short, leaving almost no free space for
        // the child.
        if (fill.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            while (fill.write(block) == block.size()) {
            }
    }
    const QString target = Backups() + QStringLiteral("/CranksheetBAK.mdb");
    QStringList args{QStringLiteral("full"), target, Sources() + QStringLiteral("/Current.mdb")};
    if (!smallFileSystem)
        args << QStringLiteral("--file-limit") << QStringLiteral("1024");
    const ChildRun work = Child(args);
    // The filler is removed before the checks, so the later start has room again.
    QFile::remove(filler);

    // The steps: "step NAME", the messages it showed, "result done|refused".
    QStringList failures;
    if (!work.trouble.isEmpty())
        failures << QStringLiteral("the child ") + work.trouble;
    QString step;
    std::map<QString, QStringList> shown;
    std::map<QString, QString> result;
    // A "step" line sets the current key, and the non-information messages and the "result" after
    // it go to that step. Lines before any step fall under the empty key.
    for (const QString& line : work.lines) {
        if (line.startsWith(QLatin1String("step ")))
            step = line.mid(5);
        else if (line.startsWith(QLatin1String("message ")) &&
                 !line.startsWith(QLatin1String("message information ")))
            shown[step] << line.mid(8);
        else if (line.startsWith(QLatin1String("result ")))
            result[step] = line.mid(7);
    }
    // Each step must end "done" or have shown a message. Because operator[] reads a step the child
    // never reached as empty, such a step fails unless it showed a message.
    for (const char* s : {"ride", "settings", "backup", "restore"})
        if (result[QLatin1String(s)] != QLatin1String("done") && shown[QLatin1String(s)].isEmpty())
            failures
                << QStringLiteral("the failed %1 write was not reported").arg(QLatin1String(s));
    // The database may differ from its snapshot only if a ride save or a restore reported done.
    const bool databaseWritten =
        result["ride"] == QLatin1String("done") || result["restore"] == QLatin1String("done");
    if (!databaseWritten && Contents(Database()) != contentsBefore)
        failures << QStringLiteral("the database changed although every write was refused");
    // Each setting is written on its own: a failed save may leave some values new, but never
    // a file cut short.
    const QByteArray userAfter = Bytes(userSettings);
    if (userAfter != userBefore && result["settings"] != QLatin1String("done"))
        failures << QStringLiteral("the settings file changed although its write failed");
    // Fewer newlines than before means the file was cut short; this is checked even when the
    // settings write reported done.
    if (userAfter.count('\n') < userBefore.count('\n'))
        failures << QStringLiteral("the settings file was cut short: %1 of its %2 lines are left")
                        .arg(userAfter.count('\n'))
                        .arg(userBefore.count('\n'));
    if (Bytes(machineSettings) != machineBefore)
        failures << QStringLiteral("the machine settings changed");
    // A refused backup must leave no file at the target.
    if (result["backup"] != QLatin1String("done") && QFile::exists(target))
        failures << QStringLiteral("a refused backup left a file");
    for (const QString& problem : IntegrityProblems())
        failures << QStringLiteral("integrity: ") + problem;

    // The start runs with room again and must succeed and leave nothing behind.
    const ChildRun start = Child({"start"});
    if (const QString problem = StartProblem(start); !problem.isEmpty())
        failures << problem;
    if (const QStringList left = Leftovers(); !left.isEmpty())
        failures << QStringLiteral("left after the start: ") + left.join(u' ');

    // Each case counts once, and as at most one failure however many checks failed.
    ++m_figures.fullDiskCases;
    m_figures.fullDiskFailures += failures.isEmpty() ? 0 : 1;
    std::printf("%-19s %s\n", name, failures.isEmpty() ? "ok" : "FAILED");
    for (const char* s : {"ride", "settings", "backup", "restore"})
        std::printf("       %-8s %-8s %s\n", s, qPrintable(result[QLatin1String(s)]),
                    qPrintable(shown[QLatin1String(s)].join(QStringLiteral(" / "))));
    for (const QString& failure : failures)
        std::printf("       %s\n", qPrintable(failure));
    // The round is copied to failed/<name> for inspection, before the small file system is cleared
    // and unmounted.
    if (!failures.isEmpty())
        CopyFolder(Round(), m_work + QStringLiteral("/failed/") + QLatin1String(name));
    if (smallFileSystem) {
        ClearFolder(Round());
        ::umount(round.constData());
    }
}

} // namespace crash
