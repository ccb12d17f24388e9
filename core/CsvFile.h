#pragma once
// A table written as a comma-separated file through the one safe file writer: the rows go to a
// temporary file beside the target, and only a complete file takes the target's place. A full
// disk, a cancelled export or any other failure leaves the target exactly as it was.

#include "platform/SafeFile.h"

#include <QDate>
#include <QStringList>
#include <functional>

// What an export takes: the cyclist (0: every cyclist) and the days (an invalid date: no bound).
struct CsvExportChoice {
    qint64 cyclistId = 0;
    QDate from;
    QDate to;
};

// Told with the rows written and the rows in all; false cancels the export.
using CsvExportProgress = std::function<bool(qint64 done, qint64 total)>;

class CCsvFile {
public:
    explicit CCsvFile(const QString& path) : m_file(path) {}

    // False with "Cannot write <file>: <reason>".
    bool Open(QString* error);
    // Appends a row; false once writing failed.
    bool Add(const QStringList& values);
    // Puts the complete file in place; false with the reason, the target as it was.
    bool Commit(QString* error);
    void Abort() { m_file.Abort(); }
    // "Cannot write <file>: <reason>" once writing failed.
    QString ErrorText() const { return m_file.ErrorString(); }

private:
    platform::CSafeFile m_file;
    QByteArray m_row;
};
