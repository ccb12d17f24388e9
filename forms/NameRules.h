#pragma once
// The rules every course and cyclist name follows: it holds no quote character (' or "), since a
// name once ended up inside quoted SQL text, and a name typed into a setup dialog is unique in
// its list.

#include <QChar>
#include <QString>
#include <QStringList>

class CNameRules {
public:
    static bool IsQuote(QChar c) { return c == u'\'' || c == u'"'; }
    // The first quote character of the text, or a null character when it has none.
    static QChar FirstQuote(const QString& text);
    // "(') Is an Invalid Character for this field." and the same for the double quote.
    static QString QuoteMessage(QChar quote);
    // The text with every quote character taken out; *removed is the first one (null if none).
    static QString WithoutQuotes(const QString& text, QChar* removed);

    // When editing, a name equal to the remembered one ignoring case is never a duplicate (a
    // rename to another case of itself). Otherwise the name is a duplicate when the list holds it
    // exactly, with case.
    static bool IsDuplicate(const QString& name, const QStringList& listed, bool editing,
                            const QString& remembered);
};
