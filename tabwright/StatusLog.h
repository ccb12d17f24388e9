#pragma once
// The status log of one DbUtilsObj: a text file, replaced when opened, that receives one line per
// step, each followed by a carriage return and a line feed. Without an open log every line is
// dropped silently.

#include <QFile>
#include <QString>

namespace tabwright {

class CStatusLog {
public:
    CStatusLog() = default;
    // Closes the file without a word: the object is going away.
    ~CStatusLog();
    CStatusLog(const CStatusLog&) = delete;
    CStatusLog& operator=(const CStatusLog&) = delete;

    // open and no log open: creates (replaces) the file; open false and a log open: closes it.
    // Other combinations do nothing.
    void LogToFile(const QString& path, bool open);
    void Close();
    bool IsOpen() const { return m_open; }

    void WriteLogLine(const QString& text);

private:
    QFile m_file;
    bool m_open = false;
};

} // namespace tabwright
