#pragma once
// One running program per user: a lock file in the data folder that the running program holds
// with the system's file lock. The system lets go of that lock when the process ends, however it
// ends, so only a live process can hold it: a file left by a killed process, an empty file or one
// with any other content is simply taken over. The file names the holder's process id, program
// and machine, for a person who looks at it; nothing reads those to decide.

#include <QString>

namespace platform {

enum class InstanceLockResult {
    Acquired,          // this process holds the lock until Unlock() or its end
    HeldByLiveProcess, // another running instance holds it
    CannotWrite,       // the lock file cannot be made or written; Reason() says why
};

class CInstanceLock {
public:
    explicit CInstanceLock(const QString& path);
    // Lets go of the lock, leaving the file for the next start to take over.
    ~CInstanceLock();
    CInstanceLock(const CInstanceLock&) = delete;
    CInstanceLock& operator=(const CInstanceLock&) = delete;

    InstanceLockResult TryLock();
    void Unlock();
    bool IsLocked() const { return m_fd >= 0; }

    // Why the lock could not be written ("the folder is read-only", "disk full"), after
    // CannotWrite; empty otherwise.
    QString Reason() const { return m_reason; }
    // The message for a start that did not get the lock: "Cranksheet is already running." for a
    // live holder, otherwise why the lock file cannot be written.
    QString RefusalText() const;

private:
    InstanceLockResult Refuse(InstanceLockResult result, int error);

    QString m_path;
    QString m_reason;
    InstanceLockResult m_result = InstanceLockResult::CannotWrite;
    int m_fd = -1;
};

} // namespace platform
