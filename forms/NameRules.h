#pragma once
// The rules every course and cyclist name follows: it holds no quote character (' or "), since a
// name once ended up inside quoted SQL text, and a name typed into a setup dialog is unique in
// its list, blanks around it and case aside.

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

    // A name as it is checked and stored: without blanks before or after it, which nobody sees
    // in a list ("Road Bike " would show as a second "Road Bike").
    static QString Normalized(const QString& name) { return name.trimmed(); }
    // Names are compared as stored and without regard to case. When editing, a name equal to the
    // remembered one is never a duplicate (the entry keeps its name, or takes another case of
    // it); otherwise the name is a duplicate when the list holds it.
    static bool IsDuplicate(const QString& name, const QStringList& listed, bool editing,
                            const QString& remembered);
};
