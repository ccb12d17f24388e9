/*
 * Reads numbers from typed text in the C library's form and converts them with Qt's C locale. Each
 * reader first finds a span: it skips blanks, then NumberLength measures sign, digits, point and
 * exponent. The leading readers convert that span and ignore what follows it. The whole-text
 * readers also require nothing but blanks after it.
 */
#include "core/LeadingNumber.h"

#include <QLocale>
#include <cmath>

namespace core {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Blanks as the C library sees them: space, tab, line feed, vertical tab, form feed, return.
bool IsBlank(QChar c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

qsizetype SkipBlanks(QStringView text, qsizetype i) {
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// Where the number of the text starts and how long it is.
struct Span {
    qsizetype from = 0;
    qsizetype length = 0;
};

Span Find(QStringView text, NumberForm form) {
    const qsizetype from = SkipBlanks(text, 0);
    return {from, NumberLength(text, from, form)};
}

std::optional<double> ToDouble(QStringView digits) {
    bool ok = false;
    const double v = QLocale::c().toDouble(digits, &ok);
    // A conversion that fails or is not finite counts as no value; LeadingNumber turns this into
    // 0.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<qint64> ToInteger(QStringView digits) {
    bool ok = false;
    const qint64 v = QLocale::c().toLongLong(digits, &ok);
    // When the digits do not fit, LeadingInteger maps the result to the nearest limit, while
    // WholeTextInteger returns nothing.
    if (!ok)
        return std::nullopt;
    return v;
}

bool OnlyBlanksAfter(QStringView text, const Span& span) {
    return SkipBlanks(text, span.from + span.length) == text.size();
}

} // namespace

qsizetype NumberLength(QStringView t, qsizetype i, NumberForm form) {
    const bool fraction = form == NumberForm::Decimal;
    const qsizetype start = i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < t.size() && IsDigit(t[i]))
        ++i, ++digits;
    // Digits on both sides of the point count together, so ".5" is a number and a lone "." is not.
    // The Whole form stops before the point, so "1.5" gives length 1.
    if (fraction && i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && IsDigit(t[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0;
    // The exponent is taken only when a digit follows the e and its optional sign. In "2e+x" the
    // scan stops before the e, giving length 1, so the text reads 2.
    if (fraction && i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        if (j < t.size() && IsDigit(t[j])) {
            while (j < t.size() && IsDigit(t[j]))
                ++j;
            i = j;
        }
    }
    return i - start;
}

double LeadingNumber(QStringView text) {
    const Span s = Find(text, NumberForm::Decimal);
    // For "  12,5", the span starts at 2 with length 2, so the result is 12.
    return s.length > 0 ? ToDouble(text.mid(s.from, s.length)).value_or(0.0) : 0.0;
}

qint64 LeadingInteger(QStringView text) {
    const Span s = Find(text, NumberForm::Whole);
    if (s.length == 0)
        return 0;
    // The first character of the span is the sign or the first digit, because the blanks were
    // skipped.
    if (const auto v = ToInteger(text.mid(s.from, s.length)))
        return *v;
    // More digits than 64 bits hold: the nearest value that fits, as the C library gives.
    return text[s.from] == u'-' ? std::numeric_limits<qint64>::min()
                                : std::numeric_limits<qint64>::max();
}

std::optional<double> WholeTextNumber(QStringView text, Blanks blanks) {
    if (blanks == Blanks::AnySpace)
        text = text.trimmed();
    const Span s = Find(text, NumberForm::Decimal);
    // "12 " passes, but "12 kg" fails because 'k' follows the number.
    if (s.length == 0 || !OnlyBlanksAfter(text, s))
        return std::nullopt;
    return ToDouble(text.mid(s.from, s.length));
}

std::optional<qint64> WholeTextInteger(QStringView text) {
    const Span s = Find(text, NumberForm::Whole);
    if (s.length == 0 || !OnlyBlanksAfter(text, s))
        return std::nullopt;
    return ToInteger(text.mid(s.from, s.length));
}

} // namespace core
