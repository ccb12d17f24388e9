#include "tabwright/StatusLog.h"

#include "tabwright/UserMessage.h"

#include "platform/SafeFile.h"

namespace tabwright {

CStatusLog::~CStatusLog() {
    if (m_open)
        m_file.close();
}

void CStatusLog::LogToFile(const QString& path, bool open) {
    if (open && !m_open) {
        m_file.setFileName(path);
        // Unbuffered: each line reaches the file at once, and a failed write is seen at once.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            m_open = true;
        } else {
            ShowUserMessage(QStringLiteral("Error Opening Log File"));
            ShowUserMessage(m_file.errorString());
        }
    } else if (!open && m_open) {
        Close();
    }
}

void CStatusLog::Close() {
    if (!m_open)
        return;
    m_open = false;
    const bool flushed = m_file.flush();
    m_file.close();
    if (!flushed || m_file.error() != QFileDevice::NoError) {
        ShowUserMessage(QStringLiteral("Error Closing Log File"));
        ShowUserMessage(m_file.errorString());
        return;
    }
    // The log is complete on the disk before its reader is told the run is over.
    QString reason;
    if (!platform::SyncFileAndFolder(m_file.fileName(), &reason)) {
        ShowUserMessage(QStringLiteral("Error Closing Log File"));
        ShowUserMessage(reason);
    }
}

void CStatusLog::WriteLogLine(const QString& text) {
    if (!m_open)
        return;
    const QByteArray line = text.toUtf8() + "\r\n";
    if (m_file.write(line) != line.size()) {
        ShowUserMessage(QStringLiteral("Error Writing to the error log file"));
        ShowUserMessage(m_file.errorString());
        // The next line is still attempted.
        m_file.unsetError();
    }
}

} // namespace tabwright
