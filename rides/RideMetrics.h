#pragma once
// The arithmetic of a ride's derived values (elapsed time, speeds, elevation rate), the display
// rounding and the number texts the ride editor reads and writes.

#include "core/DateTimeUtil.h"

#include <QString>
#include <QtGlobal>

// A duration split for the hours, minutes and seconds fields.
struct HoursMinutesSeconds {
    qint64 hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool operator==(const HoursMinutesSeconds&) const = default;
};

class CRideMetrics {
public:
    // Cuts the value to n decimals toward zero and raises it one step only when the cut-off
    // remainder lies within a thousandth of a step of it, which absorbs representation error:
    // 2.019 gives 2.01 and 2.0199999 gives 2.02.
    static double DisplayRound(double value, int decimals = 2);

    // The number at the start of the text as the C library reads one: blanks, a sign, digits, a
    // decimal point and an exponent; "12,5" reads 12 and "abc" reads 0. The decimal point is
    // always ".", whatever the system's language.
    static double LeadingNumber(const QString& text);
    // The whole number at the start of the text ("1.5" reads 1), kept within 32 bits.
    static int LeadingInteger(const QString& text);
    // The text is a number and nothing else (blanks around it allowed).
    static bool ParseNumber(const QString& text, double* value);
    static bool ParseInteger(const QString& text, qint64* value);

    // "%.2f" and "%d".
    static QString Fixed2(double value);
    static QString Whole(qint64 value);

    static HoursMinutesSeconds Split(qint64 seconds);
    static qint64 Join(qint64 hours, qint64 minutes, qint64 seconds);
    // Whole seconds from start to finish; 0 unless both are valid.
    static qint64 SecondsBetween(const QDateTime& start, const QDateTime& finish);

    // Average speed over a duration, in distance units per hour, rounded; 0 when the distance or
    // the duration is not positive.
    static double Speed(double distance, qint64 seconds);
    // The whole seconds a distance takes at a speed; 0 for a speed of 0.
    static qint64 SecondsAtSpeed(double distance, double speed);
    // "%0.2f" of the rounded rate, a blank and the rate's unit label; empty without a distance
    // (above 0), as a rate of no distance is none.
    static QString ElevationRateText(double elevation, double distance, const QString& label);
};
