/*
 * Starts a program with its stdout piped back to the caller and its stderr appended to a log file,
 * then reads stdout as lines. When the child prints the line "ready", a timer starts, and once
 * killAfterMs has passed the child gets SIGKILL. A child that runs past kHangMs is killed and
 * marked hung. After the child is reaped, its wait status and any non-empty "error" value decide
 * the trouble text.
 */
#include "CrashChildRun.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace crash {

// Limit in ms on the whole run, counted from spawn whether or not "ready" was seen.
constexpr int kHangMs = 120000;

ChildRun RunChild(const QString& program, const QString& log, const QStringList& args,
                  qint64 killAfterMs) {
    ChildRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.trouble = QStringLiteral("no pipe");
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const QByteArray logName = QFile::encodeName(log);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logName.constData(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& a : args)
        words.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        run.trouble = QStringLiteral("cannot start %1").arg(program);
        return run;
    }

    QElapsedTimer clock;
    clock.start();
    qint64 readyAt = -1;
    bool sent = false;
    QByteArray pending;
    for (;;) {
        int wait = 100;
        // This shortens the poll so the kill lands on time; ready at 1000, killAfterMs 250,
        // elapsed 1180 gives a wait of 70.
        if (!sent && readyAt >= 0 && killAfterMs >= 0)
            wait = static_cast<int>(
                std::clamp<qint64>(readyAt + killAfterMs - clock.elapsed(), 0, 100));
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, wait) > 0) {
            char chunk[4096];
            const ssize_t n = ::read(out[0], chunk, sizeof chunk);
            // End of file or a read error ends the loop.
            if (n <= 0)
                break;
            pending.append(chunk, n);
            // Only newline-terminated lines are taken; a trailing partial line stays pending and
            // is never added.
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1)) {
                run.lines << QString::fromUtf8(pending.left(end));
                if (readyAt < 0 && run.lines.last() == QLatin1String("ready"))
                    readyAt = clock.elapsed();
            }
        }
        const bool due =
            readyAt >= 0 && killAfterMs >= 0 && clock.elapsed() >= readyAt + killAfterMs;
        // A negative killAfterMs turns off the planned kill, leaving only the hang limit.
        if (!sent && (due || clock.elapsed() > kHangMs)) {
            if (!due)
                run.trouble = QStringLiteral("hung");
            ::kill(pid, SIGKILL);
            sent = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Time from "ready" until the child was reaped; 0 if "ready" never came.
    run.workMs = readyAt >= 0 ? clock.elapsed() - readyAt : 0;
    // A SIGKILL counts as killed only while trouble is empty, so a hang kill stays trouble.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        run.killed = run.trouble.isEmpty();
    else if (WIFSIGNALED(status))
        run.trouble = QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    else if (WEXITSTATUS(status) != 0)
        run.trouble = QStringLiteral("exited with %1").arg(WEXITSTATUS(status));
    if (run.trouble.isEmpty() && !run.Value(QStringLiteral("error")).isEmpty())
        run.trouble = run.Value(QStringLiteral("error"));
    return run;
}

} // namespace crash
