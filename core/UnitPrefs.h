#pragma once
// The unit the user has chosen for each kind of quantity, and the conversions between the stored
// base units (miles, feet, fluid ounces, kilocalories, degrees Fahrenheit, miles per hour, pounds,
// seconds, inches) and those display units. A unit code is the string number of its label.

#include <QString>
#include <array>

class CRegistryKey;

enum UnitKind {
    kUnitDistance = 0,
    kUnitElevation = 1,
    kUnitFluid = 2,
    kUnitFood = 3,    // carbohydrate and protein
    kUnitFoodFat = 4, // always the same code as kUnitFood
    kUnitTime = 5,
    kUnitBikeSpeed = 6,
    kUnitTemperature = 7,
    kUnitWindspeed = 8,
    kUnitWeight = 9,
    kUnitHeartRate = 10,
    kUnitElevationRate = 11,
    kUnitCalories = 12,
    kUnitPressure = 13,
    kUnitOxygenIntake = 14,
    kUnitClockStyle = 15, // 12 or 24 hour clock, not a unit
    kUnitPageMargins = 16,
    kUnitKindCount = 17
};

class CUnitPrefs {
public:
    CUnitPrefs();

    int UnitCode(int kind) const;
    // False (nothing changed) for a kind out of range or a code that kind cannot take.
    // The two food kinds always change together.
    bool SetUnitCode(int kind, int code);
    static bool IsCodeAllowed(int kind, int code);
    static int DefaultCode(int kind);

    // The label of the kind's current unit, or an empty text.
    QString UnitLabel(int kind) const;

    // No rounding here: callers round for display.
    double ToDisplay(double value, int kind) const;
    double ToStored(double value, int kind) const;

    // The "Units" group of the user settings.
    void Load(const CRegistryKey& user);
    void Save(CRegistryKey& user) const;

private:
    std::array<int, kUnitKindCount> m_codes;
};
