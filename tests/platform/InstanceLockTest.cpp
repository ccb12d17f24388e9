// The instance lock: only a live holder keeps another start out; any file nobody holds is taken
// over; a lock that cannot be written says why.
#include "platform/InstanceLock.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using platform::CInstanceLock;
using platform::InstanceLockResult;

namespace {

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as "(missing)", so comparisons fail instead of matching
    // empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The decimal process id and a newline, the first line the lock file is checked against.
QByteArray PidLine(pid_t pid) {
    return QByteArray::number(qint64(pid)) + '\n';
}

// Another process that takes the lock and keeps it until it is killed.
class LockHolder {
public:
    // If pipe or fork fails, m_pid stays non-positive and m_result stays empty, which the tests'
    // ASSERTs then catch.
    explicit LockHolder(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            CInstanceLock lock(path);
            // The child sends its TryLock result as one byte, then sleeps until it is killed, so
            // it never returns into the test code and keeps holding the lock.
            const char result = static_cast<char>(lock.TryLock());
            [[maybe_unused]] const ssize_t sent = ::write(ready[1], &result, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char result = -1;
        if (m_pid > 0 && ::read(ready[0], &result, 1) == 1)
            m_result = static_cast<InstanceLockResult>(result);
        ::close(ready[0]);
    }
    ~LockHolder() { Kill(); }

    pid_t Pid() const { return m_pid; }
    std::optional<InstanceLockResult> Result() const { return m_result; }
    // SIGKILL gives the holder no chance to unlock, so the lock file stays behind. waitpid reaps
    // the child before TryLock is called again, and m_pid = -1 makes the call from the destructor
    // do nothing.
    void Kill() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

private:
    pid_t m_pid = -1;
    std::optional<InstanceLockResult> m_result;
};

} // namespace

TEST(InstanceLock, OnlyALiveHolderKeepsAnotherStartOut) {
    TempEnvironment env;
    const QString path = env.FilePath(QStringLiteral("Cranksheet.lock"));
    LockHolder holder(path);
    ASSERT_GT(holder.Pid(), 0);
    ASSERT_EQ(holder.Result(), InstanceLockResult::Acquired);
    // The file begins with the holder's id line, then the program name line.
    EXPECT_TRUE(ReadFile(path).startsWith(PidLine(holder.Pid()) + "Cranksheet\n"));

    CInstanceLock second(path);
    EXPECT_EQ(second.TryLock(), InstanceLockResult::HeldByLiveProcess);
    EXPECT_EQ(second.RefusalText(), QStringLiteral("Cranksheet is already running."));

    // Killed, the holder leaves its file behind, naming a process that is gone: taken over.
    const pid_t gone = holder.Pid();
    holder.Kill();
    // After the kill the file still names the dead process; TryLock must see that and take it
    // over.
    ASSERT_TRUE(ReadFile(path).startsWith(PidLine(gone)));
    EXPECT_EQ(second.TryLock(), InstanceLockResult::Acquired);
    EXPECT_TRUE(ReadFile(path).startsWith(PidLine(::getpid())));

    // A second lock of this same process is kept out as well, until the first lets go.
    CInstanceLock third(path);
    // A second lock object in the same process is refused even though the file names this process,
    // so the check rests on the lock being held and not on the id alone.
    EXPECT_EQ(third.TryLock(), InstanceLockResult::HeldByLiveProcess);
    second.Unlock();
    EXPECT_EQ(third.TryLock(), InstanceLockResult::Acquired);
}

TEST(InstanceLock, AnyFileThatNoProcessHoldsIsTakenOver) {
    // The garbled case gives its length, 18, because the text holds a NUL byte. getppid() is alive
    // but holds no lock, and the hostname line matches this machine.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"garbled", QByteArray("\x00\xff\xfe not a lock\n\n\n", 18)},
        {"a process id that was never handed out", "2147483646\nCranksheet\nhost\n"},
        {"a live process that holds no lock (its id was reused)",
         PidLine(::getppid()) + "Cranksheet\n" + QSysInfo::machineHostName().toUtf8() + '\n'},
        {"this very process, without the lock", PidLine(::getpid()) + "Cranksheet\n"},
    };
    for (const auto& [what, content] : cases) {
        TempEnvironment env;
        const QString path = env.FilePath(QStringLiteral("Cranksheet.lock"));
        WriteFile(path, content);
        CInstanceLock lock(path);
        EXPECT_EQ(lock.TryLock(), InstanceLockResult::Acquired) << what;
        // After a takeover the file holds exactly three lines: this process's id, the program name
        // and the hostname.
        EXPECT_EQ(ReadFile(path), PidLine(::getpid()) + "Cranksheet\n" +
                                      QSysInfo::machineHostName().toUtf8() + '\n')
            << what;
    }
}

TEST(InstanceLock, ALockThatCannotBeWrittenSaysWhy) {
    {
        TempEnvironment env;
        const QString folder = env.FilePath(QStringLiteral("data"));
        SmallDisk disk(folder);
        // The filled disk leaves no room for the lock file, and the refusal text must name both
        // the full path and the reason.
        disk.Fill();
        CInstanceLock lock(folder + QStringLiteral("/Cranksheet.lock"));
        EXPECT_EQ(lock.TryLock(), InstanceLockResult::CannotWrite);
        EXPECT_EQ(lock.Reason(), QStringLiteral("disk full"));
        EXPECT_EQ(lock.RefusalText(),
                  QStringLiteral("Cranksheet cannot start: its lock file %1 cannot be written "
                                 "(disk full).")
                      .arg(folder + QStringLiteral("/Cranksheet.lock")));
    }
    TempEnvironment env;
    const QString folder = env.FilePath(QStringLiteral("data"));
    SmallDisk disk(folder);
    // A read-only mount is used where SmallDisk could mount one; otherwise the folder's
    // permissions are cut to read and search for the owner.
    if (disk.Mounted())
        ASSERT_TRUE(disk.MakeReadOnly());
    else
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A user who can still write, such as one who ignores permissions, cannot meet the condition,
    // so the test is skipped.
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        GTEST_SKIP() << "the folder cannot be made read-only for this user";
    CInstanceLock lock(folder + QStringLiteral("/Cranksheet.lock"));
    EXPECT_EQ(lock.TryLock(), InstanceLockResult::CannotWrite);
    EXPECT_TRUE(lock.Reason() == QStringLiteral("the folder is read-only") ||
                lock.Reason() == QStringLiteral("the disk is read-only"))
        << lock.Reason().toStdString();
    // Write permission is given back so the folder can be removed afterwards.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
