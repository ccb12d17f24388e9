#include "platform/InstanceLock.h"

#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

// Whether a running process holds the system lock on the file, looked at through a descriptor
// that may only read (a lock file that cannot be written may still be held).
bool HeldByOther(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace

CInstanceLock::CInstanceLock(const QString& path) : m_path(path) {}

CInstanceLock::~CInstanceLock() {
    Unlock();
}

InstanceLockResult CInstanceLock::Refuse(InstanceLockResult result, int error) {
    m_result = result;
    m_reason.clear();
    if (result != InstanceLockResult::CannotWrite)
        return result;
    const QString folder = QFileInfo(m_path).absolutePath();
    if ((error == EACCES || error == EPERM) &&
        ::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        m_reason = QStringLiteral("the folder is read-only");
    else
        m_reason = FileErrorReason(error);
    return result;
}

InstanceLockResult CInstanceLock::TryLock() {
    if (m_fd >= 0)
        return InstanceLockResult::Acquired;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        return Refuse(HeldByOther(path) ? InstanceLockResult::HeldByLiveProcess
                                        : InstanceLockResult::CannotWrite,
                      error);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        // A file system without file locks cannot tell; the program then runs unguarded
        // rather than not at all.
        if (error != ENOLCK && error != EOPNOTSUPP && error != EINVAL) {
            ::close(fd);
            return Refuse(error == EWOULDBLOCK ? InstanceLockResult::HeldByLiveProcess
                                               : InstanceLockResult::CannotWrite,
                          error);
        }
    }
    // Ours now: whatever the file named (a process that has ended, nothing, garbage) goes.
    const QByteArray holder = QByteArray::number(qint64(::getpid())) + "\nCranksheet\n" +
                              QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(fd, 0) != 0 || !WriteAll(fd, holder)) {
        const int error = errno;
        ::close(fd); // lets go of the system lock too
        return Refuse(InstanceLockResult::CannotWrite, error);
    }
    m_fd = fd;
    m_result = InstanceLockResult::Acquired;
    m_reason.clear();
    return m_result;
}

void CInstanceLock::Unlock() {
    if (m_fd < 0)
        return;
    // The file stays (removing it could let two later starts lock two different files); emptied,
    // it names nobody.
    [[maybe_unused]] const int emptied = ::ftruncate(m_fd, 0);
    ::close(m_fd);
    m_fd = -1;
}

QString CInstanceLock::RefusalText() const {
    if (m_result == InstanceLockResult::HeldByLiveProcess)
        return QStringLiteral("Cranksheet is already running.");
    return QStringLiteral("Cranksheet cannot start: its lock file %1 cannot be written (%2).")
        .arg(QDir::toNativeSeparators(m_path), m_reason);
}

} // namespace platform
