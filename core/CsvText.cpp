/*
 * Writes rows as comma-separated UTF-8 text with CRLF line ends and parses such text back into
 * rows, keeping the line on which each row starts. When writing, values with commas, quotes, line
 * breaks or spaces at either end are quoted, with inner quotes doubled. The parser skips a leading
 * byte-order mark, accepts quoted values that span lines, and drops blank lines.
 */
#include "core/CsvText.h"

#include <QStringDecoder>

namespace {

bool NeedsQuotes(const QString& value) {
    if (value.isEmpty())
        return false;
    // An empty value is never quoted and is written as nothing between the commas.
    if (value.front().isSpace() || value.back().isSpace())
        return true;
    for (QChar c : value) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r')
            return true;
    }
    return false;
}

} // namespace

void CCsvText::AppendRow(QByteArray* out, const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            out->append(',');
        const QString& value = values.at(i);
        if (NeedsQuotes(value)) {
            QString quoted = value;
            // For example, a"b is written as "a""b".
            quoted.replace(u'"', QStringLiteral("\"\""));
            out->append('"').append(quoted.toUtf8()).append('"');
        } else {
            out->append(value.toUtf8());
        }
    }
    out->append("\r\n");
}

QByteArray CCsvText::Row(const QStringList& values) {
    QByteArray out;
    AppendRow(&out, values);
    return out;
}

bool CCsvText::Parse(QByteArrayView bytes, Rows* rows, QString* error) {
    rows->values.clear();
    rows->lines.clear();
    // The whole buffer is decoded in one call, so hasError reports any bytes that are not valid
    // UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        *error = QStringLiteral("the file is not UTF-8 text");
        return false;
    }
    // A leading U+FEFF byte-order mark is skipped so it does not become part of the first value.
    qsizetype i = text.startsWith(QChar(0xFEFF)) ? 1 : 0;
    const qsizetype n = text.size();
    int line = 1;
    while (i < n) {
        const int rowLine = line;
        QStringList row;
        QString value;
        bool endOfRow = false;
        while (!endOfRow) {
            if (i < n && text.at(i) == u'"') {
                // A quoted value: up to the quote that is not doubled.
                const int quoteLine = line;
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = QStringLiteral("a quoted value that begins on line %1 is never "
                                                "closed")
                                     .arg(quoteLine);
                        return false;
                    }
                    const QChar c = text.at(i++);
                    if (c == u'"') {
                        // A doubled quote inside quotes stands for one quote character and does
                        // not close the value.
                        if (i < n && text.at(i) == u'"') {
                            value += u'"';
                            ++i;
                            continue;
                        }
                        break;
                    }
                    // Line breaks inside quotes are counted so that later rows still report their
                    // true line numbers.
                    if (c == u'\n')
                        ++line;
                    value += c;
                }
            }
            // The rest of the value up to the comma or the line's end (after a closing quote,
            // anything here is kept as written).
            while (i < n && text.at(i) != u',' && text.at(i) != u'\n' && text.at(i) != u'\r')
                value += text.at(i++);
            row.append(value);
            value.clear();
            // Text that ends without a line break still closes its last row, and "a," at the very
            // end gives the values a and an empty one.
            if (i >= n) {
                endOfRow = true;
            } else if (text.at(i) == u',') {
                ++i;
            } else {
                // CRLF is consumed as one line end, and a lone CR or LF also ends the row.
                if (text.at(i) == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                    ++i;
                ++i;
                ++line;
                endOfRow = true;
            }
        }
        const bool blank = row.size() == 1 && row.front().isEmpty();
        if (!blank) {
            rows->values.append(row);
            rows->lines.append(rowLine);
        }
    }
    return true;
}
