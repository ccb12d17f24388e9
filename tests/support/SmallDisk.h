#pragma once
// A tiny file system of its own (tmpfs) mounted on a folder, for tests of a full disk or a
// read-only folder as the program meets them. Mounting needs root; elsewhere Mounted() is false
// and SkipReason() says why, and Fill() makes the program's file writer fail as on a full disk
// instead.

#include <QString>

class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, int kilobytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString SkipReason() const { return m_skipReason; }

    // From now on writes meet a full disk once `room` more bytes are written: the free space is
    // taken by a filler file, or, when nothing could be mounted, the program's file writes fail
    // with ENOSPC after `room` bytes until this object goes.
    void Fill(qint64 room = 0);
    // Mounts the file system read-only from now on (its files stay).
    bool MakeReadOnly();

private:
    QString m_folder;
    QString m_skipReason;
    bool m_mounted = false;
    bool m_injected = false;
};
