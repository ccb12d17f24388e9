#include "forms/NameRules.h"

QChar CNameRules::FirstQuote(const QString& text) {
    for (QChar c : text) {
        if (IsQuote(c))
            return c;
    }
    return {};
}

QString CNameRules::QuoteMessage(QChar quote) {
    return QStringLiteral("(%1) Is an Invalid Character for this field.").arg(quote);
}

QString CNameRules::WithoutQuotes(const QString& text, QChar* removed) {
    *removed = FirstQuote(text);
    if (removed->isNull())
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (!IsQuote(c))
            out += c;
    }
    return out;
}

bool CNameRules::IsDuplicate(const QString& name, const QStringList& listed, bool editing,
                             const QString& remembered) {
    if (editing && name.compare(remembered, Qt::CaseInsensitive) == 0)
        return false;
    return listed.contains(name, Qt::CaseSensitive);
}
