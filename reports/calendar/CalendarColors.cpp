#include "reports/calendar/CalendarColors.h"

#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"

#include <array>

namespace {

struct Band {
    int limit; // degrees Fahrenheit or miles per hour
    QRgb color;
};

// A temperature takes the colour of the first band it lies below.
constexpr Band kTemperatureBands[] = {
    {-10, qRgb(0, 0, 51)},   {0, qRgb(0, 0, 102)},     {10, qRgb(0, 0, 153)},
    {20, qRgb(0, 0, 204)},   {25, qRgb(0, 0, 255)},    {30, qRgb(0, 102, 255)},
    {35, qRgb(0, 153, 255)}, {40, qRgb(0, 204, 255)},  {45, qRgb(0, 255, 255)},
    {50, qRgb(0, 255, 204)}, {55, qRgb(0, 255, 153)},  {60, qRgb(0, 255, 102)},
    {65, qRgb(0, 255, 0)},   {70, qRgb(102, 255, 0)},  {75, qRgb(153, 255, 0)},
    {80, qRgb(204, 255, 0)}, {85, qRgb(255, 255, 0)},  {90, qRgb(255, 204, 0)},
    {95, qRgb(255, 153, 0)}, {100, qRgb(255, 102, 0)}, {105, qRgb(255, 0, 0)},
    {110, qRgb(204, 0, 0)},  {115, qRgb(153, 0, 0)},   {120, qRgb(102, 0, 0)},
};
constexpr QRgb kHottest = qRgb(51, 0, 0);
// Readings at or beyond these (display units) are not real temperatures: the no-value marker.
constexpr int kColdestReal = -150, kHottestReal = 150;

// A wind speed takes the colour of the first band it does not exceed.
constexpr Band kWindBands[] = {
    {5, qRgb(204, 255, 255)}, {10, qRgb(0, 255, 255)}, {15, qRgb(0, 204, 255)},
    {20, qRgb(0, 153, 255)},  {25, qRgb(0, 102, 255)}, {30, qRgb(0, 0, 255)},
    {35, qRgb(0, 0, 204)},    {40, qRgb(0, 0, 153)},   {45, qRgb(0, 0, 102)},
    {50, qRgb(153, 51, 153)},
};
constexpr QRgb kStormiest = qRgb(255, 102, 255);
constexpr int kCalm = 0, kWindiestReal = 400; // mph

constexpr std::array<int, 25> kTemperatureScale = {-10, 0,   10,  20,  25,  30,  35, 40, 45,
                                                   50,  55,  60,  65,  70,  75,  80, 85, 90,
                                                   95,  100, 105, 110, 115, 120, 125};
constexpr std::array<int, 12> kWindScale = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};

// A reading cut to the whole number the calendar would show of it.
double Whole(double reading) {
    return DisplayRound(reading, 0);
}

// A stored limit in the display unit of the kind, cut to a whole number as readings are.
double Converted(int limit, int kind, const CUnitPrefs& units) {
    return Whole(units.ToDisplay(limit, kind));
}

} // namespace

QColor CCalendarColors::Temperature(double reading, const CUnitPrefs& units) {
    const double t = Whole(reading);
    if (t <= kColdestReal || t >= kHottestReal)
        return Qt::white;
    for (const Band& band : kTemperatureBands) {
        if (t < Converted(band.limit, kUnitTemperature, units))
            return QColor(band.color);
    }
    return QColor(kHottest);
}

QColor CCalendarColors::Wind(double reading, const CUnitPrefs& units) {
    const double v = Whole(reading);
    if (v <= Converted(kCalm, kUnitWindspeed, units) ||
        v >= Converted(kWindiestReal, kUnitWindspeed, units))
        return Qt::white;
    for (const Band& band : kWindBands) {
        if (v <= Converted(band.limit, kUnitWindspeed, units))
            return QColor(band.color);
    }
    return QColor(kStormiest);
}

std::span<const int> CCalendarColors::TemperatureScale() {
    return kTemperatureScale;
}

std::span<const int> CCalendarColors::WindScale() {
    return kWindScale;
}
