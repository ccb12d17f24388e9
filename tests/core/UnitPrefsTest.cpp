// Unit preferences: labels and conversions between stored base units and display units.
#include "core/UnitPrefs.h"
#include "platform/RegistryKey.h"
#include "tests/support/TempEnvironment.h"

#include <gtest/gtest.h>

// One conversion row: a label for failure output, the unit kind, the code to set, the expected
// label, and a value in the stored base unit with its expected display value.
struct ConversionCase {
    const char* what;
    int kind;
    int code;
    const char* label;
    double stored;
    double shown;
};

// Each row uses a new CUnitPrefs so that no earlier code carries over. The display value must
// match within 1e-9; for example, 10 stored miles shown in kilometres gives 16.09344.
TEST(UnitPrefs, ConvertsBetweenStoredAndDisplayUnits) {
    const ConversionCase cases[] = {
        {"default distance is miles", kUnitDistance, 1000, "mi", 10, 10},
        {"kilometres", kUnitDistance, 1001, "km", 10, 16.09344},
        {"nautical miles", kUnitDistance, 1002, "nm", 10, 8.68977},
        {"metres of climbing", kUnitElevation, 1004, "m", 1000, 304.800008827},
        {"millilitres", kUnitFluid, 1005, "ml", 2, 59.140001474952},
        {"gallons", kUnitFluid, 1008, "gal", 128, 1},
        {"carbohydrate grams", kUnitFood, 1010, "gm", 400, 100},
        {"hours of riding", kUnitTime, 1011, "hr", 5400, 1.500000012},
        {"minutes", kUnitTime, 1012, "min", 5400, 90.000000018},
        {"seconds have factor 1", kUnitTime, 1013, "sec", 5400, 5400},
        {"Celsius", kUnitTemperature, 1017, "C", 50, 10.000008},
        {"Fahrenheit", kUnitTemperature, 1018, "F", 50, 50},
        {"wind in knots", kUnitWindspeed, 1016, "kts", 10, 8.68977},
        {"kilograms", kUnitWeight, 1020, "kgs", 100, 45.359237},
        {"bar relabels without converting", kUnitPressure, 1027, "bar", 100, 100},
        {"metres per km relabels", kUnitElevationRate, 1025, "m/km", 50, 50},
        {"millimetre margins", kUnitPageMargins, 1035, "mm", 0.5, 12.7},
    };
    for (const auto& c : cases) {
        CUnitPrefs units;
        ASSERT_TRUE(units.SetUnitCode(c.kind, c.code)) << c.what;
        EXPECT_EQ(units.UnitLabel(c.kind), QString::fromUtf8(c.label)) << c.what;
        EXPECT_NEAR(units.ToDisplay(c.stored, c.kind), c.shown, 1e-9) << c.what;
    }
}

// ToStored applies the reverse of the display factor: 10 °C is stored as 50. Setting the fat code
// to 1010 also changes plain food, where 10 shown becomes 40 stored, matching the 400 → 100 row
// above.
TEST(UnitPrefs, TypedValuesAreStoredWithTheReverseFactor) {
    CUnitPrefs units;
    units.SetUnitCode(kUnitTemperature, 1017);
    EXPECT_DOUBLE_EQ(units.ToStored(10, kUnitTemperature), 50);
    units.SetUnitCode(kUnitDistance, 1001);
    EXPECT_NEAR(units.ToStored(16.09344, kUnitDistance), 10, 1e-6);
    units.SetUnitCode(kUnitFoodFat, 1010);
    EXPECT_DOUBLE_EQ(units.ToStored(10, kUnitFoodFat), 90);
    EXPECT_DOUBLE_EQ(units.ToStored(10, kUnitFood), 40); // the food kinds move together
}

// A refused code leaves the kind's setting untouched, so distance keeps its default of 1000. An
// out-of-range kind gives an empty label, and display leaves the value unchanged.
TEST(UnitPrefs, RefusesCodesAKindCannotTake) {
    CUnitPrefs units;
    EXPECT_FALSE(units.SetUnitCode(kUnitDistance, 1017));
    EXPECT_FALSE(units.SetUnitCode(kUnitKindCount, 1000));
    EXPECT_FALSE(units.SetUnitCode(-1, 1000));
    EXPECT_EQ(units.UnitCode(kUnitDistance), 1000);
    EXPECT_EQ(units.UnitLabel(kUnitKindCount), QString());
    EXPECT_DOUBLE_EQ(units.ToDisplay(7, 99), 7);
}

// Load takes only valid numeric codes. Temperature 1019 is rejected and the kind stays at 1018,
// Weight written as text is ignored so the default 1019 stays, and the Food code also sets
// FoodFat.
TEST(UnitPrefs, LoadsAndSavesTheUnitsGroup) {
    TempEnvironment env;
    const QString units = QStringLiteral("System Configuration/Units");
    {
        CRegistryKey user(CRegistryKey::Part::User);
        user.WriteNumber(units, QStringLiteral("Distance"), 1001);
        user.WriteNumber(units, QStringLiteral("Temperature"), 1019); // not a temperature unit
        user.WriteText(units, QStringLiteral("Weight"), QStringLiteral("1020")); // wrong type
        user.WriteNumber(units, QStringLiteral("Food"), 1010);
    }
    CUnitPrefs prefs;
    prefs.Load(CRegistryKey(CRegistryKey::Part::User));
    EXPECT_EQ(prefs.UnitCode(kUnitDistance), 1001);
    EXPECT_EQ(prefs.UnitCode(kUnitTemperature), 1018);
    EXPECT_EQ(prefs.UnitCode(kUnitWeight), 1019);
    EXPECT_EQ(prefs.UnitCode(kUnitFood), 1010);
    EXPECT_EQ(prefs.UnitCode(kUnitFoodFat), 1010);

    prefs.SetUnitCode(kUnitPageMargins, 1035);
    {
        CRegistryKey user(CRegistryKey::Part::User);
        prefs.Save(user);
    }
    // A Save followed by a fresh Load must give back every kind's code, including the page margins
    // code set just before.
    CUnitPrefs again;
    again.Load(CRegistryKey(CRegistryKey::Part::User));
    for (int k = 0; k < kUnitKindCount; ++k)
        EXPECT_EQ(again.UnitCode(k), prefs.UnitCode(k)) << "kind " << k;
}
