#pragma once
// Comma-separated text as spreadsheets read and write it: UTF-8, a comma between values, a value
// holding a comma, a double quote, a line break or a space at either end in double quotes with its
// quotes doubled, every row ended by CR LF. The reader takes what spreadsheets write besides: LF
// or CR LF line ends, a byte order mark, quoted values over several lines.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class CCsvText {
public:
    // One row, its CR LF included.
    static QByteArray Row(const QStringList& values);
    static void AppendRow(QByteArray* out, const QStringList& values);

    // The rows of a document, each with the line of the file it starts on (from 1). Blank lines
    // are skipped. False with the reason for text that is not UTF-8 or a quote left open.
    struct Rows {
        QList<QStringList> values;
        QList<int> lines;
    };
    static bool Parse(QByteArrayView bytes, Rows* rows, QString* error);
};
