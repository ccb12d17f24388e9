/*
 * Cuts a value toward zero at the given number of decimals, moving it one step further from zero
 * only when it falls just short of that step, and formats the result with fixed decimals.
 */
#include "core/DisplayRounding.h"

#include <algorithm>
#include <cmath>

double DisplayRound(double value, int decimals) {
    if (!std::isfinite(value))
        return 0.0;
    // The rule works on the magnitude, so -4.9999999 carries to -5 as 4.9999999 carries to 5.
    if (value < 0)
        return 0.0 - DisplayRound(-value, decimals);
    const double step = std::pow(10.0, decimals);
    const double whole = std::trunc(value);
    const double cut = std::trunc(step * (value - whole));
    const double down = whole + cut / step;
    // With 0 decimals, 7.99999 cuts to 7; the limit is 7.999, so it shows as 8.
    if (value <= down + 9.99 / (10.0 * step))
        return down;
    return whole + (cut + 1.0) / step;
}

QString DisplayText(double value, int decimals) {
    return QString::number(DisplayRound(value, decimals), 'f', std::max(decimals, 0));
}
