/*
 * Replaces a file so that it holds either its old content or the whole new one. CSafeFile::Open
 * creates a hidden temporary file named ".<name>.<six random letters or digits>" beside the
 * target, and Write gathers small writes in a buffer. Commit flushes, syncs and closes that file,
 * renames it over the target and then syncs the folder. The first error is kept and makes every
 * later step fail; Abort, which the destructor also runs before a commit, deletes the temporary
 * file. RemoveLeftoverTemporaryFiles finds such files by the same name pattern, and
 * SetWriteFailureAfter arms a process-wide hook that makes WriteAll or SyncDescriptor fail after a
 * set number of bytes.
 */
#include "platform/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Larger writes go out at once; smaller ones gather in the buffer first.
constexpr qsizetype kBufferSize = 64 * 1024;

// bytesLeft counts down with each byte WriteAll writes. With atSync, all writes go through and the
// next sync fails once more bytes than were set have been written: armed with 10, a 16-byte write
// leaves -6 and the sync fails. Without atSync, that same write stops after 10 bytes.
struct SWriteFailureHook {
    qint64 bytesLeft = -1; // negative: no failure
    int error = 0;
    bool atSync = false;
    bool active = false;
} g_hook;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

bool SyncDescriptor(int fd) {
    if (g_hook.active && g_hook.atSync && g_hook.bytesLeft < 0) {
        errno = g_hook.error;
        return false;
    }
    while (::fsync(fd) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Syncs a folder, so that a file created or renamed in it is there after a power cut. A file
// system that cannot sync a folder says EINVAL; there is nothing more to do on it.
bool SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL counts as synced. errno is saved across close because callers read it after a false
    // result.
    const bool synced = SyncDescriptor(fd) || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

constexpr int kSuffixLength = 6;
constexpr qint64 kLeftoverAgeSeconds = 600;

// Six of 36 characters. Open tries up to 100 names when the name it picked already exists.
QString RandomSuffix() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(36)]);
    return suffix;
}

} // namespace

QString FileErrorReason(int error) {
    switch (error) {
    case 0:
        return QString();
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("disk full");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    // Other errors take the system's text with its first letter in lower case, so it reads well in
    // the middle of a sentence.
    default: {
        QString text = QString::fromLocal8Bit(std::strerror(error));
        if (!text.isEmpty())
            text[0] = text[0].toLower();
        return text;
    }
    }
}

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        qsizetype chunk = left;
        if (g_hook.active && !g_hook.atSync) {
            if (g_hook.bytesLeft <= 0) {
                errno = g_hook.error;
                return false;
            }
            chunk = std::min<qint64>(chunk, g_hook.bytesLeft);
        }
        const ssize_t written = ::write(fd, data, static_cast<size_t>(chunk));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) { // a regular file takes no more bytes: the disk is full
            errno = ENOSPC;
            return false;
        }
        if (g_hook.active)
            g_hook.bytesLeft -= written;
        data += written;
        left -= written;
    }
    return true;
}

void RemoveLeftoverTemporaryFiles(const QString& path, Leftovers which) {
    const QFileInfo target(path);
    // For the target "data.db" the prefix is ".data.db.", and only names exactly six characters
    // longer match, such as ".data.db.a1b2c3". Unless all leftovers are asked for, files modified
    // in the last 600 seconds stay.
    const QString prefix = u'.' + target.fileName() + u'.';
    const QDir folder = target.absoluteDir();
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-kLeftoverAgeSeconds);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = entry.fileName();
        if (name.size() == prefix.size() + kSuffixLength && name.startsWith(prefix) &&
            (which == Leftovers::All || entry.lastModified().toUTC() < before))
            QFile::remove(entry.absoluteFilePath());
    }
}

void SetWriteFailureAfter(qint64 bytes, int error, bool atSync) {
    g_hook.active = bytes >= 0;
    g_hook.bytesLeft = bytes;
    g_hook.error = error;
    g_hook.atSync = atSync;
}

// A link is written through: the rename replaces the file it points to and the link itself stays.
// A link whose target does not exist yet has no canonical path, so its stored target is used.
CSafeFile::CSafeFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink())
        m_target = info.absoluteFilePath();
    else if (m_target = info.canonicalFilePath(); m_target.isEmpty())
        m_target = info.symLinkTarget(); // a link to a file not made yet
}

CSafeFile::~CSafeFile() {
    if (!m_committed)
        Abort();
}

QString CSafeFile::ErrorString() const {
    return QStringLiteral("Cannot write %1: %2").arg(m_target, ErrorReason());
}

// Only the first error is kept. Zero becomes EIO so that a failure never reads as no error.
bool CSafeFile::Fail(int error) {
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

bool CSafeFile::Open() {
    if (m_fd >= 0)
        return true;
    const QFileInfo target(m_target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                  u'.' + RandomSuffix();
        m_fd = ::open(Native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_tempPath = candidate;
            break;
        }
        if (errno != EEXIST)
            return Fail(errno);
    }
    if (m_fd < 0)
        return Fail(EEXIST);
    // The new file takes the permission bits of the file it replaces, so the rename does not
    // change them.
    struct stat old {};
    if (::stat(Native(m_target).constData(), &old) == 0)
        ::fchmod(m_fd, old.st_mode & 07777); // a file system without modes keeps its own
    return true;
}

bool CSafeFile::FlushBuffer() {
    if (m_buffer.isEmpty())
        return true;
    const bool written = WriteAll(m_fd, m_buffer);
    // The buffer is dropped on failure too; the error stays in m_error.
    m_buffer.clear();
    return written || Fail(errno);
}

bool CSafeFile::Write(QByteArrayView bytes) {
    if (m_error != 0)
        return false;
    if (m_fd < 0)
        return Fail(EBADF);
    // For example, 60 KiB already buffered plus a 4 KiB write reaches 64 KiB, which is not below
    // the limit, so the buffer is flushed and the 4 KiB go straight to the file.
    if (m_buffer.size() + bytes.size() < kBufferSize) {
        m_buffer.append(bytes);
        return true;
    }
    if (!FlushBuffer())
        return false;
    return WriteAll(m_fd, bytes) || Fail(errno);
}

bool CSafeFile::Commit() {
    if (m_fd < 0 && m_error == 0)
        Fail(EBADF);
    if (m_error == 0 && FlushBuffer() && !SyncDescriptor(m_fd))
        Fail(errno);
    // The descriptor is closed whatever happened before, so a failed commit leaves no descriptor
    // open.
    if (m_fd >= 0) {
        if (::close(m_fd) != 0)
            Fail(errno);
        m_fd = -1;
    }
    if (m_error != 0) {
        Abort();
        return false;
    }
    if (::rename(Native(m_tempPath).constData(), Native(m_target).constData()) != 0) {
        Fail(errno);
        Abort();
        return false;
    }
    // From here the new content is in place: the destructor no longer aborts, and a failed folder
    // sync only makes the result false.
    m_committed = true;
    m_tempPath.clear();
    return SyncFolder(QFileInfo(m_target).absolutePath()) || Fail(errno);
}

void CSafeFile::Abort() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(Native(m_tempPath).constData());
        m_tempPath.clear();
    }
    m_buffer.clear();
}

bool WriteFileSafely(const QString& path, QByteArrayView content, QString* reason) {
    CSafeFile file(path);
    if (file.Open() && file.Write(content) && file.Commit())
        return true;
    if (reason)
        *reason = file.ErrorReason();
    return false;
}

bool SyncFileAndFolder(const QString& path, QString* reason) {
    // Syncs an existing file through a read-only descriptor, then its folder. The reason comes
    // from the first step that failed.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
    bool synced = fd >= 0 && SyncDescriptor(fd);
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (synced) {
        synced = SyncFolder(QFileInfo(path).absolutePath());
        error = errno;
    }
    if (!synced && reason)
        *reason = FileErrorReason(error);
    return synced;
}

} // namespace platform
