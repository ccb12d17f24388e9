/*
 * Static name checks: detecting and stripping quote characters, reporting the first one so callers
 * can name it in QuoteMessage, and a duplicate test over trimmed names compared without regard to
 * case.
 */
#include "forms/NameRules.h"

#include <algorithm>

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

// removed must not be null, since it is written before anything else.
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
    const QString checked = Normalized(name);
    const auto same = [&checked](const QString& other) {
        return Normalized(other).compare(checked, Qt::CaseInsensitive) == 0;
    };
    // Example: while editing "Road Bike", typing " road bike " is not a duplicate, even though the
    // list holds "Road Bike". When adding, remembered is ignored.
    if (editing && same(remembered))
        return false;
    return std::any_of(listed.begin(), listed.end(), same);
}
