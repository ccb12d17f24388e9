#pragma once
// The reader of a DB info file: lines read one character at a time, the connect string after the
// first "connect" line, and the commands after it.
//
// A line's text is what precedes its first carriage return or line feed; the line feed ends the
// line. End of file ends the script, so a last line without a line feed is not used, and so does a
// line that reaches kMaxLineLength characters without its line feed. Once the script has ended
// every further read fails, as if the file ended there.

#include "tabwright/SchemaCommand.h"

#include <QString>

class QIODevice;

namespace tabwright {

class CStatusLog;

// A command read from the script with its argument lines.
struct SScriptCommand {
    const SSchemaCommand* command = nullptr;
    std::array<QString, 2> args;

    std::span<const QString> Arguments() const {
        return {args.data(), std::size_t(command ? command->argumentCount : 0)};
    }
};

class CDbInfoScript {
public:
    // A line, counting its carriage return and line feed, holds at most this many characters.
    static constexpr int kMaxLineLength = 259;

    // device: open for reading; log: where the reader reports its steps.
    CDbInfoScript(QIODevice& device, CStatusLog& log) : m_device(device), m_log(log) {}

    // The next line's text; false at the end of the script.
    bool ReadScriptLine(QString& text);
    // From the start of the file, the line after the first "connect" line; false when there is
    // none.
    bool FindConnectString(QString& connect);
    // The next keyword with its argument lines; lines that are not keywords are skipped. False when
    // the script ends first, also in the middle of a command's argument lines.
    bool NextCommand(SScriptCommand& out);

private:
    QIODevice& m_device;
    CStatusLog& m_log;
    bool m_ended = false;
};

} // namespace tabwright
