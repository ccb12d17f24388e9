/*
 * Wraps a tmpfs mount. The constructor tries to mount one of the given size on the folder and
 * records why when it cannot. Fill either uses up its space with a filler file or, with no mount,
 * arms the program's write-failure hook. MakeReadOnly remounts it, and the destructor disarms the
 * hook and unmounts.
 */
#include "tests/support/SmallDisk.h"

#include "platform/SafeFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(const QString& folder, int kilobytes) : m_folder(folder) {
    QDir().mkpath(folder);
    const QByteArray where = QFile::encodeName(folder);
    // With the default of 64 this gives "size=64k,mode=0755".
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) ==
        0)
        m_mounted = true;
    else
        m_skipReason = QStringLiteral("a small file system cannot be mounted here (%1)")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
}

SmallDisk::~SmallDisk() {
    if (m_injected)
        platform::SetWriteFailureAfter(-1, 0);
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

void SmallDisk::Fill(qint64 room) {
    if (!m_mounted) {
        platform::SetWriteFailureAfter(room, ENOSPC);
        m_injected = true;
        return;
    }
    const QByteArray path = QFile::encodeName(m_folder + QStringLiteral("/.filler"));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'x');
    // Whole blocks are written first, then single bytes, so even the last partial block of free
    // space is taken.
    while (::write(fd, block.constData(), block.size()) > 0) {
    }
    while (::write(fd, block.constData(), 1) > 0) {
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // Shrinking the filler by room frees that many bytes; for example, room 100 on a 65536-byte
    // filler leaves 65436 bytes. If shrinking fails the filler is removed, which frees all its
    // space, and room 0 leaves the disk full.
    if (room > 0 && ::ftruncate(fd, std::max<off_t>(0, size - room)) != 0)
        ::unlink(path.constData());
    ::close(fd);
}

bool SmallDisk::MakeReadOnly() {
    return m_mounted && ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs",
                                MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
}
