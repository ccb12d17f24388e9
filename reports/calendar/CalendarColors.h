#pragma once
// The colours of the calendar's weather graphics: a temperature runs from dark blue through green
// and yellow to dark red, a wind speed from pale cyan through blue to magenta. The bands are fixed
// in degrees Fahrenheit and miles per hour and are converted to the user's display unit, so a
// reading in Celsius or km/h gets the colour its stored value would get.

#include <QColor>
#include <span>

class CUnitPrefs;

class CCalendarColors {
public:
    // The colour of a reading in display units; white where there is none (the no-value marker).
    static QColor Temperature(double reading, const CUnitPrefs& units);
    static QColor Wind(double reading, const CUnitPrefs& units);

    // The readings shown by the two scales, in degrees Fahrenheit and miles per hour.
    static std::span<const int> TemperatureScale();
    static std::span<const int> WindScale();
};
