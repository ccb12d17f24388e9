/*
 * Turns stored measures into display text in the user's unit and reads typed numbers back within a
 * field's range. Failure is reported through the message pointer.
 */
#include "forms/FieldText.h"

#include "core/UnitPrefs.h"

#include "core/DisplayRounding.h"

#include <QLocale>
#include <cmath>

double CFieldText::RoundForDisplay(double value, int decimals) {
    return DisplayRound(value, decimals);
}

QString CFieldText::ShowMeasure(double stored, int unitKind, const CUnitPrefs& units) {
    const double shown = RoundForDisplay(units.ToDisplay(stored, unitKind), 2);
    QString text = QString::number(shown, 'f', 2);
    // Trailing zeros and then a bare point are cut, so 16.10 gives "16.1" and 16.00 gives "16".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A small negative value that rounds to zero would otherwise read "-0".
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

namespace {

QString Bound(double v) {
    // Fifteen significant digits print the bounds without trailing zeros, so 100 shows as "100".
    return QString::number(v, 'g', 15);
}

} // namespace

std::optional<double> CFieldText::ParseNumber(const QString& text, double minimum, double maximum,
                                              QString* message, core::Blanks blanks) {
    // An empty field is 0.
    const std::optional<double> read =
        text.trimmed().isEmpty() ? 0.0 : core::WholeTextNumber(text, blanks);
    const double value = read.value_or(0.0);
    // Unreadable text and an out-of-range value get the same message.
    if (!read || value < minimum || value > maximum) {
        *message = QStringLiteral("Please enter a number between %1 and %2.")
                       .arg(Bound(minimum), Bound(maximum));
        return std::nullopt;
    }
    return value;
}

std::optional<qint32> CFieldText::ParseWhole(const QString& text, qint32 minimum, qint32 maximum,
                                             QString* message) {
    // The number is read as 64 bits so an out-of-range value is still compared before it is
    // narrowed to 32 bits.
    const std::optional<qint64> read = text.trimmed().isEmpty() ? 0 : core::WholeTextInteger(text);
    const qint64 value = read.value_or(0);
    if (!read || value < minimum || value > maximum) {
        *message =
            QStringLiteral("Please enter an integer between %1 and %2.").arg(minimum).arg(maximum);
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}
