/*
 * Reads what a crash round left behind, as text and numbers the test can compare. Contents and
 * RideIds open database files read-only through CDbFile, and the folder helpers clear, copy and
 * measure round folders. Bytes reads raw files.
 */
#include "CrashFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace crash {

// Gives user_version first. Then, for each table in name order, a line "name: col1,col2" and its
// rows in rowid order, so two databases holding the same data give equal strings. Comparing these
// strings is how a caller tells whether a database changed.
QString Contents(const QString& path) {
    const CDbFile file(path, true);
    QStringList out = file.Rows(QStringLiteral("PRAGMA user_version"));
    for (const QString& table : file.Rows(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        out << table + QStringLiteral(": ") +
                   file.Rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))
                       .join(u',');
        out << file.Rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
    }
    return out.join(u'\n');
}

QSet<qint64> RideIds(const QString& path) {
    QSet<qint64> ids;
    // A file that cannot be read returns an "error: ..." row, and toLongLong turns it into the
    // single id 0.
    for (const QString& id : CDbFile(path, true).Rows(QStringLiteral("SELECT ID FROM Rides")))
        ids.insert(id.toLongLong());
    return ids;
}

// ---- Files -------------------------------------------------------------------------------------

void ClearFolder(const QString& path) {
    QDir folder(path);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::System)) {
        // Directories are removed with their contents. A symbolic link is removed as a link, so
        // its target is not touched.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

bool CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // The target is the entry's path after `from`, added to `to`. For example, with from
        // "/w/prepared/installed" and entry "/w/prepared/installed/config/a.conf", the target is
        // to + "/config/a.conf".
        const QString target = to + entry.filePath().mid(from.size());
        // Stops at the first failure. QFile::copy refuses to overwrite, so `to` is expected to be
        // empty.
        if (entry.isDir() ? !QDir().mkpath(target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

qint64 FolderSize(const QString& path) {
    qint64 total = 0;
    // Only files are counted; directories add no size.
    QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    // A missing or unreadable file reads as "<missing>", so a before/after comparison still sees a
    // file that appeared or vanished.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace crash
