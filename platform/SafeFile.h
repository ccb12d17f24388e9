#pragma once
// The one way the program writes a file of its own (settings, logs, reports on paper as PDF): the
// new content goes to a temporary file beside the target, every write is checked, the file is
// flushed and synced to the disk, and only a complete file is renamed over the target, after which
// the folder is synced too. A failure at any step leaves the previous file exactly as it was, so a
// full disk gives an error and never a truncated file in place of a good one.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// The reason for a failed file operation as messages show it: "disk full" for a full disk or an
// exhausted quota, "the disk is read-only", "permission denied", otherwise the system's text.
QString FileErrorReason(int error);

class CSafeFile {
public:
    // A symbolic link as `path` is followed: its target is the file replaced.
    explicit CSafeFile(const QString& path);
    // Abandons the temporary file unless Commit() succeeded.
    ~CSafeFile();
    CSafeFile(const CSafeFile&) = delete;
    CSafeFile& operator=(const CSafeFile&) = delete;

    // Creates the temporary file in the target's folder. A target that exists lends the new
    // file its permissions.
    bool Open();
    // Appends bytes (buffered). After the first failure every later call fails too.
    bool Write(QByteArrayView bytes);
    // Writes what is buffered, syncs the file, closes it, renames it over the target and syncs
    // the folder. False leaves the target as it was before Open() (except when only the final
    // sync of the folder failed: the new file is in place then, but not known to be durable).
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Abort();

    // The temporary file while open, for a writer that fills the file by name (the PDF printer);
    // it must write the file in place (opened for writing, not removed and made anew).
    QString TemporaryPath() const { return m_tempPath; }
    QString TargetPath() const { return m_target; }

    bool HasFailed() const { return m_error != 0; }
    int Error() const { return m_error; }
    QString ErrorReason() const { return FileErrorReason(m_error); }
    // "Cannot write <file>: <reason>", for a message naming the file.
    QString ErrorString() const;

private:
    bool Fail(int error);
    bool FlushBuffer();

    QString m_target;
    QString m_tempPath;
    QByteArray m_buffer;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
};

// Replaces the file at `path` with `content` through a CSafeFile. On failure *reason (when
// given) holds FileErrorReason of the failure.
bool WriteFileSafely(const QString& path, QByteArrayView content, QString* reason = nullptr);

// Makes a file that was put in place by other means durable: syncs the file, then its folder (so
// that its creation or a rename into that folder survives a power cut). For copies that another
// program writes, such as a database copy made by the database engine and then renamed.
bool SyncFileAndFolder(const QString& path, QString* reason = nullptr);

// Removes the temporary files that writers of `path` killed in mid-write left beside it. Only
// files older than a few minutes go, so a write under way in another process is never disturbed;
// a file that only one running program ever writes (the upgrade's log, written at its start while
// it holds the instance lock) has all of them removed.
enum class Leftovers { Old, All };
void RemoveLeftoverTemporaryFiles(const QString& path, Leftovers which = Leftovers::Old);

// Writes all of `bytes` to an open descriptor, going on after short writes and interruptions;
// false with errno set on failure. Every write of the program's own files passes here, so the
// test hook below reaches them all.
bool WriteAll(int fd, QByteArrayView bytes);

// Test hook: from now on file writes succeed for `bytes` more bytes in all and then fail with
// `error` (ENOSPC: a disk that fills up). With `atSync` every write succeeds and the failure
// comes at the next sync once the bytes are used up, as on file systems that find a full disk
// only when the data goes to the disk. A negative count turns the hook off.
void SetWriteFailureAfter(qint64 bytes, int error, bool atSync = false);

} // namespace platform
