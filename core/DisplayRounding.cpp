#include "core/DisplayRounding.h"

#include <cmath>

double DisplayRound(double value, int decimals) {
    if (!std::isfinite(value))
        return 0.0;
    const double step = std::pow(10.0, decimals);
    const double whole = std::trunc(value);
    const double cut = std::trunc(step * (value - whole));
    const double down = whole + cut / step;
    if (value <= down + 9.99 / (10.0 * step))
        return down;
    return whole + (cut + 1.0) / step;
}
