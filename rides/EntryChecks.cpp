/*
 * Checks a field's text when the field is left: a check returns a CheckResult with a corrected
 * text and a message number, and Report writes the correction back, focuses the field and shows
 * the warning. The duration and picker checks return the codes of CDateTimeUtil and CPickerText.
 * The save checks only report and correct nothing: SaveRuleMessage reads one field against its
 * SaveRule, and CheckForSave stops at the first field that fails.
 */
#include "rides/EntryChecks.h"

#include "core/DateTimeUtil.h"
#include "core/ValueTexts.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/FormAccess.h"
#include "rides/PickerText.h"
#include "rides/RideMetrics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The whole part of a typed value toward zero, kept within 64 bits.
qint64 WholePart(double value) {
    // The limit lies inside the qint64 range (about ±9.22e18), so the cast cannot overflow even
    // for a huge typed value.
    constexpr double kLimit = 9.0e18;
    return static_cast<qint64>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

// An empty text passes this test, so callers check for empty text separately.
bool OnlyDigitsAndMinus(const QString& text, bool allowPoint) {
    return std::all_of(text.begin(), text.end(), [&](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || (allowPoint && c == u'.');
    });
}

} // namespace

CheckResult CEntryChecks::Number(const QString& text) {
    // The value is read before the character test, so a text with other characters can be replaced
    // by Fixed2 of its value.
    const double value = CRideMetrics::LeadingNumber(text);
    if (!OnlyDigitsAndMinus(text, true))
        return {false, text.isEmpty() ? QStringLiteral("0") : CRideMetrics::Fixed2(value),
                kMsgNumber};
    // An empty text passed the character test and is caught here.
    if (text.isEmpty())
        return {false, QStringLiteral("0"), kMsgNumber};
    // A negative number keeps its text as typed and only gets the message.
    if (value < 0.0)
        return {false, text, kMsgNotNegative};
    return CheckResult::Passed(text);
}

// The first steps of both whole-number checks: the typed value's whole part n; a fraction is cut
// off, and a value above max is replaced by the text given for it.
struct WholeScan {
    qint64 n = 0;
    CheckResult result;
    bool tooLarge = false;
};

static WholeScan ScanWhole(const QString& text, qint64 max, const QString& tooLargeText) {
    const double value = CRideMetrics::LeadingNumber(text);
    // For 3.7, n is 3 and 3.7 − 3 > 0, so the text becomes Whole(3). For −3.7, n is −3 and −3.7 −
    // (−3) < 0, so the fraction is not corrected here and the negative check catches it.
    WholeScan scan{WholePart(value), CheckResult::Passed(text), false};
    if (value - static_cast<double>(scan.n) > 0.0) {
        scan.result.ok = false;
        scan.result.text = CRideMetrics::Whole(scan.n);
    }
    // Too large overrides the fraction correction, and the flag gives its message priority.
    if (scan.n > max) {
        scan.result.ok = false;
        scan.result.text = tooLargeText;
        scan.tooLarge = true;
    }
    return scan;
}

CheckResult CEntryChecks::WholeNumber(const QString& text, qint64 max) {
    WholeScan scan = ScanWhole(text, max, QStringLiteral("0"));
    CheckResult& r = scan.result;
    bool negative = false;
    // The character test reads the possibly corrected text, so a text already replaced by Whole(n)
    // or "0" passes it.
    if (!OnlyDigitsAndMinus(r.text, false)) {
        r.ok = false;
        r.text = r.text.isEmpty() ? QStringLiteral("0") : CRideMetrics::Whole(scan.n);
    }
    if (r.text.isEmpty()) {
        r.ok = false;
        r.text = QStringLiteral("0");
    } else if (scan.n < 0) {
        r.ok = false;
        r.text = QStringLiteral("0");
        negative = true;
    }
    // The message priority is too large, then negative, then the plain whole-number message.
    if (!r.ok)
        r.messageId = scan.tooLarge ? kMsgTooLarge : negative ? kMsgNotNegative : kMsgWholeNumber;
    return r;
}

CheckResult CEntryChecks::WholeNumberOrBlank(const QString& text, qint64 max, bool allowNegative) {
    WholeScan scan = ScanWhole(text, max, QString());
    CheckResult& r = scan.result;
    bool negative = false;
    if (!OnlyDigitsAndMinus(r.text, false)) {
        r.ok = false;
        // In the blank variant, a bad text whose value is below 1 is emptied rather than set to 0
        // or a negative.
        r.text = (r.text.isEmpty() || scan.n < 1) ? QString() : CRideMetrics::Whole(scan.n);
    }
    // A negative is refused only when allowNegative is false; a blank text skips this check.
    if (!allowNegative && !r.text.isEmpty() && scan.n < 0) {
        r.ok = false;
        r.text.clear();
        negative = true;
    }
    if (!r.ok)
        r.messageId = scan.tooLarge ? kMsgTooLarge : negative ? kMsgNotNegative : kMsgWholeOrBlank;
    return r;
}

short CEntryChecks::DurationCode(qint64 hours, qint64 minutes, qint64 seconds, QString* text) {
    *text = core::ClockText(hours, minutes, seconds);
    // Hours above 999 are replaced by "999" before the first colon, so the check sees a
    // three-digit hour, while *text keeps the real hours.
    const QString checked =
        hours > 999 ? QStringLiteral("999") + text->mid(text->indexOf(u':')) : *text;
    return CDateTimeUtil::ValidateTimeText(checked);
}

short CEntryChecks::PickerDateCode(const QDateTime& value, const QString& typed, QString* text) {
    // A typed text is checked as typed; otherwise the value is formatted and checked, and an empty
    // result counts as OK.
    if (!typed.trimmed().isEmpty()) {
        *text = typed;
        return CPickerText::ReadDate(typed);
    }
    QString time;
    CDateTimeUtil::FormatDateTime(CalendarDateTime::FromQDateTime(value), *text, time);
    const short code = CDateTimeUtil::ValidateDateText(*text);
    return code == CDateTimeUtil::DateEmpty ? short(CDateTimeUtil::DateOk) : code;
}

short CEntryChecks::PickerTimeCode(const QDateTime& value, const QString& typed, QString* text) {
    if (!typed.trimmed().isEmpty()) {
        *text = typed;
        return CPickerText::ReadTime(typed);
    }
    QString date;
    CDateTimeUtil::FormatDateTime(CalendarDateTime::FromQDateTime(value), date, *text);
    const short code = CDateTimeUtil::ValidateTimeText(*text, true);
    return code == CDateTimeUtil::TimeEmpty ? short(CDateTimeUtil::TimeOk) : code;
}

bool CEntryChecks::Report(IFormAccess& form, int id, const CheckResult& result) {
    if (result.ok)
        return true;
    // The corrected text goes in before the warning, so the field shows it while the message is
    // up.
    form.SetText(id, result.text);
    form.Focus(id);
    platform::ShowWarning(LoadString(result.messageId));
    form.Focus(id);
    return false;
}

std::optional<QString> CEntryChecks::SaveRuleMessage(const QString& text, const SaveRule& rule) {
    switch (rule.kind) {
    case SaveRule::Number: {
        double v = 0;
        if (!CRideMetrics::ParseNumber(text, &v))
            return QStringLiteral("Please enter a number.");
        if (v < 0)
            return QStringLiteral("Please enter a number of zero or more.");
        return std::nullopt;
    }
    // A blank or all-space optional field passes. Otherwise it is read like Integer. With min 0
    // and max 100 the message reads "…between 0 and 100, or leave it blank."
    case SaveRule::OptionalInteger:
        if (text.trimmed().isEmpty())
            return std::nullopt;
        [[fallthrough]];
    case SaveRule::Integer: {
        qint64 v = 0;
        if (CRideMetrics::ParseInteger(text, &v) && v >= rule.min && v <= rule.max)
            return std::nullopt;
        QString m = QStringLiteral("Please enter a whole number between %1 and %2")
                        .arg(rule.min)
                        .arg(rule.max);
        return m + (rule.kind == SaveRule::OptionalInteger ? QStringLiteral(", or leave it blank.")
                                                           : QStringLiteral("."));
    }
    }
    // Reached only for a kind outside the three listed.
    return std::nullopt;
}

bool CEntryChecks::CheckForSave(IFormAccess& form, std::span<const SaveRule> rules) {
    // Rules are read in span order, so only the first failing field gets a message and the focus.
    for (const SaveRule& rule : rules) {
        if (const auto message = SaveRuleMessage(form.Text(rule.id), rule)) {
            form.Focus(rule.id);
            platform::ShowWarning(*message);
            form.Focus(rule.id);
            return false;
        }
    }
    return true;
}
