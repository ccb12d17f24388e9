/*
 * Each row is encoded into one reused buffer and handed to the safe file. On failure, Open and
 * Commit write the file's message through error, which must not be null.
 */
#include "core/CsvFile.h"

#include "core/CsvText.h"

bool CCsvFile::Open(QString* error) {
    if (m_file.Open())
        return true;
    *error = m_file.ErrorString();
    return false;
}

bool CCsvFile::Add(const QStringList& values) {
    m_row.clear();
    CCsvText::AppendRow(&m_row, values);
    return m_file.Write(m_row);
}

bool CCsvFile::Commit(QString* error) {
    if (m_file.Commit())
        return true;
    *error = m_file.ErrorString();
    return false;
}
