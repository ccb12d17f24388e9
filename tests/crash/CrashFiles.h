// The crash test's look at what a run left: database files read with SQLite itself, and folders.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

namespace crash {

// ---- Database files, read with SQLite itself ---------------------------------------------------

class CDbFile {
public:
    CDbFile(const QString& path, bool readOnly) {
        const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) !=
            SQLITE_OK)
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }
    ~CDbFile() { sqlite3_close(m_db); }
    CDbFile(const CDbFile&) = delete;
    CDbFile& operator=(const CDbFile&) = delete;

    // Every row of a query, its values joined by '|'; the engine's message as the only row after
    // an error.
    QStringList Rows(const QString& sql) const {
        if (!m_error.isEmpty())
            return {QStringLiteral("error: ") + m_error};
        sqlite3_stmt* statement = nullptr;
        QStringList rows;
        int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr);
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            if ((rc = sqlite3_step(statement)) != SQLITE_ROW)
                break;
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto* text = sqlite3_column_text(statement, i);
                values << (text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                : QStringLiteral("NULL"));
            }
            rows << values.join(u'|');
        }
        if (rc != SQLITE_DONE)
            rows = QStringList{QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db))};
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

// Everything a database holds: its tables with their columns and rows, and its upgrade mark.
QString Contents(const QString& path);
QSet<qint64> RideIds(const QString& path);

void ClearFolder(const QString& path);
bool CopyFolder(const QString& from, const QString& to);
qint64 FolderSize(const QString& path);
QByteArray Bytes(const QString& path);

} // namespace crash
