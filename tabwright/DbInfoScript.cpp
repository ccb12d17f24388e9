/*
 * Reads a DB info script from a device one character at a time. FindConnectString rewinds to the
 * start and clears the end flag, then scans the lines for "connect". NextCommand carries on from
 * wherever reading stopped, skipping lines until one names a schema keyword and then reading that
 * keyword's argument lines. m_ended latches the end of the script, so every read fails until the
 * next rewind.
 */
#include "tabwright/DbInfoScript.h"

#include "tabwright/StatusLog.h"
#include "tabwright/UserMessage.h"

#include <QFileDevice>

namespace tabwright {

namespace {

// A failed read is a read error, rather than the end of the file, when the device says so.
bool ReadFailed(const QIODevice& device) {
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        return file->error() != QFileDevice::NoError;
    // For other devices, a failed read short of the end counts as an error.
    return !device.atEnd();
}

} // namespace

bool CDbInfoScript::ReadScriptLine(QString& text) {
    text.clear();
    if (m_ended)
        return false;
    QByteArray bytes;
    bool textEnded = false;
    // Counts every character read, carriage return and line feed included: "ab\r\n" takes four,
    // and 259 characters without a line feed end the script.
    for (int count = 0; count < kMaxLineLength; ++count) {
        char c = 0;
        if (!m_device.getChar(&c)) {
            if (ReadFailed(m_device)) {
                ShowUserMessage(m_device.errorString());
                m_log.WriteLogLine(QStringLiteral("Exception reading Database info file."));
            }
            break;
        }
        if (c == '\n') {
            text = QString::fromUtf8(bytes);
            return true;
        }
        // Whatever follows the carriage return up to the line feed is dropped.
        if (c == '\r')
            textEnded = true;
        else if (!textEnded)
            bytes += c;
    }
    m_ended = true;
    return false;
}

bool CDbInfoScript::FindConnectString(QString& connect) {
    connect.clear();
    m_ended = false;
    if (!m_device.seek(0)) {
        m_log.WriteLogLine(QStringLiteral("Exception finding beginning of Database info file."));
        return false;
    }
    QString line;
    while (ReadScriptLine(line)) {
        if (line != QLatin1String("connect"))
            continue;
        m_log.WriteLogLine(QStringLiteral("Located connect command."));
        // When the connect line is the last one, this read fails and latches the end, so the loop
        // stops and false is returned.
        if (ReadScriptLine(connect)) {
            m_log.WriteLogLine(QStringLiteral("Found connect string."));
            return true;
        }
        m_log.WriteLogLine(QStringLiteral("Error reading connect string."));
    }
    return false;
}

bool CDbInfoScript::NextCommand(SScriptCommand& out) {
    out = {};
    QString line;
    while (ReadScriptLine(line)) {
        const SSchemaCommand* command = FindSchemaKeyword(line);
        if (!command)
            continue;
        for (int i = 0; i < command->argumentCount; ++i)
            if (!ReadScriptLine(out.args[std::size_t(i)]))
                return false;
        out.command = command;
        return true;
    }
    return false;
}

} // namespace tabwright
