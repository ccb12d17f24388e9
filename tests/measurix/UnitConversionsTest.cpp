// The conversion table and the service rounding, through the plain library.
#include "measurix/UnitConversions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

using measurix::CUnitConversions;

// Looks the conversion up by name and applies it. A missing name fails the running test through
// EXPECT_NE, and the function returns NaN instead of dereferencing null, so the caller's equality
// check fails as well.
double Convert(std::string_view name, double x, int iprec) {
    const measurix::SConversion* c = CUnitConversions::Find(name);
    EXPECT_NE(c, nullptr) << name;
    return c ? CUnitConversions::Convert(*c, x, iprec) : NAN;
}

// One row of the table-driven test: a label shown on failure, the conversion name, the input, the
// requested number of decimals, and the exact value expected after the service rounding.
struct SCase {
    const char* what;
    const char* name;
    double x;
    int iprec;
    double expected;
};

// Expected values are compared with EXPECT_EQ, so each must be exactly what the rounding yields.
// For example, 1 mile gives 1.609344 km, which at precision 2 is cut to 1.60 and not rounded to
// 1.61. The rows with precision 20 and -3 show the precision is held within 0..12.
const SCase kCases[] = {
    {"cut, not rounded", "MilesToKilometers", 1, 2, 1.60},
    {"boiling point", "FahrenheitToCentigrade", 212, 1, 100.0},
    {"freezing point in kelvin", "CentigradeToKelvin", 0, 2, 273.15},
    {"absolute zero", "KelvinToCentigrade", 0, 2, -273.15},
    {"precision above 12 counts as 12", "MilesToKilometers", 1, 20, 1.609344},
    {"negative precision counts as 0", "MilesToKilometers", 1, -3, 1},
    {"representation error carried up", "GallonsToLiters", 1, 3, 3.784},
    {"psi to kilopascal", "PSIToKiloPascal", 1, 2, 6.89},
    {"kilopascal to psi", "KiloPascalToPSI", 689.4757293168361, 2, 100.00},
    {"bar to kilopascal passes through psi", "BarToKiloPascal", 1, 2, 99.99},
    {"kg/cm2 to kilopascal", "KgCmSqToKiloPascal", 1, 2, 98.06},
    {"atmosphere to kilopascal", "AtmosphereToKiloPascal", 1, 2, 101.32},
    {"kilopascal to bar", "KiloPascalToBar", 100, 4, 1.0},
    {"kilopascal to atmosphere", "KiloPascalToAtmosphere", 101.325, 3, 1.0},
    {"negative distance", "MilesToKilometers", -1, 2, -1.60},
    {"frost in centigrade", "FahrenheitToCentigrade", 26.6, 1, -3.0},
    {"deep frost in fahrenheit", "CentigradeToFahrenheit", -38.5, 1, -37.3},
    {"negative length just short of a step", "FeetToInches", -0.3, 2, -3.6},
    {"cut to zero is not negative zero", "FahrenheitToCentigrade", 31.99, 1, 0.0},
    {"beyond 32 bits", "MilesToMillimeters", 1e6, 2, 1609344000000.0},
    {"beyond 32 bits, negative", "MilesToInches", -5e5, 0, -31680000000.0},
    {"beyond 32 bits with decimals", "KilometersToMiles", 3000000000.5, 3, 1864113577.022},
};

// Each case checks the exact value and that a zero result is positive zero. For example, 31.99 °F
// is (31.99 - 32) * 5 / 9 ≈ -0.0056 °C, which cuts to zero at one decimal and must come out as +0.
TEST(UnitConversions, ConvertsAndRoundsAsTheServiceDoes) {
    for (const SCase& c : kCases) {
        // Every case runs inside the same test, so SCOPED_TRACE puts the case label on any failure
        // reported in this loop body.
        SCOPED_TRACE(c.what);
        const double y = Convert(c.name, c.x, c.iprec);
        EXPECT_EQ(y, c.expected);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so signbit is needed to catch a negative zero.
        EXPECT_FALSE(std::signbit(y) && y == 0);
    }
}

// Round cuts toward zero, but a value only a hair below the next step counts as that step. So
// 2.999999 at precision 2 gives 3.00 while 2.994 stays 2.99, and at precision 0, 2.9995 gives 3
// while 2.998 gives 2. The negative rows mirror the positive ones.
TEST(UnitConversions, ServiceRoundingCutsWithinATolerance) {
    const struct {
        double y;
        int p;
        double expected;
    } cases[] = {
        {1.609344, 2, 1.60},
        {2.999999, 2, 3.00},
        {2.994, 2, 2.99},
        {2.9995, 0, 3},
        {2.998, 0, 2},
        {0.1, 12, 0.1},
        {5e9 + 0.129, 2, 5000000000.12},
        {-3e10 - 0.5, 0, -3e10},
        {-2.999999, 2, -3.00},
        {-2.994, 2, -2.99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CUnitConversions::Round(c.y, c.p), c.expected) << c.y << " to " << c.p;
    // Non-finite input passes through: infinities come back unchanged and NaN stays NaN rather
    // than becoming a number.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CUnitConversions::Round(inf, 2), inf);
    EXPECT_EQ(CUnitConversions::Round(-inf, 2), -inf);
    EXPECT_TRUE(std::isnan(CUnitConversions::Round(NAN, 2)));
}

// A conversion made only of Multiply steps must give exactly the negated result for a negated
// input at every precision. This holds only if the cut goes toward zero: cutting downward would
// turn -2.34 into -2.4 where 2.34 gives 2.3.
TEST(UnitConversions, ANegativeValueConvertsToMinusItsMirror) {
    for (const measurix::SConversion& c : CUnitConversions::All()) {
        // Only the first stepCount entries of steps belong to the conversion, so the scan stops
        // there.
        const auto* end = c.steps.begin() + c.stepCount;
        if (std::any_of(c.steps.begin(), end,
                        [](const measurix::SStep& s) { return s.op != measurix::EStep::Multiply; }))
            continue; // the temperature scales do not share their zero
        // The inputs carry fractions, so the cut actually drops digits at the lower precisions.
        for (double x : {0.3, 2.3, 17.85, 1234.5678})
            for (int p : {0, 1, 2, 5})
                EXPECT_EQ(CUnitConversions::Convert(c, -x, p), -CUnitConversions::Convert(c, x, p))
                    << c.name << " of " << x << " to " << p;
    }
}

// Units that differ by a factor of 1000 must give identical exact results in both directions. At
// precision 12, 1.2345 becomes 1234.5 and 1234.5 becomes 1.2345, with no residue from the
// multiplication.
TEST(UnitConversions, ShareFactorsWhereTheUnitsAgree) {
    for (const char* name :
         {"KilometersToMeters", "MetersToMillimeters", "KilogramsToGrams", "LitersToMilliliters"})
        EXPECT_EQ(Convert(name, 1.2345, 12), 1234.5) << name;
    for (const char* name :
         {"MetersToKilometers", "MillimetersToMeters", "GramsToKilograms", "MillilitersToLiters"})
        EXPECT_EQ(Convert(name, 1234.5, 12), 1.2345) << name;
}

// Every table entry must be reachable by its id, by its name and by its name in lower case, each
// returning the same table pointer. No two names may be equal ignoring case, since the case-blind
// lookup could then return only one of them.
TEST(UnitConversions, LookUpByIdAndByNameInAnyCase) {
    std::set<std::string> lowerNames;
    for (const measurix::SConversion& c : CUnitConversions::All()) {
        EXPECT_EQ(CUnitConversions::Find(c.id), &c);
        EXPECT_EQ(CUnitConversions::Find(c.name), &c);
        std::string lower(c.name);
        // The char goes through unsigned char because std::tolower is undefined for negative
        // values other than EOF.
        for (char& ch : lower)
            ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(CUnitConversions::Find(lower), &c);
        EXPECT_TRUE(lowerNames.insert(lower).second) << "two methods named " << c.name;
    }
    // These pin the ends of the id range: 1 and 110 are found, while 0 and 111 return null.
    EXPECT_EQ(CUnitConversions::Find(1)->name, "MilesToKilometers");
    EXPECT_EQ(CUnitConversions::Find(105)->name, "MilliliterstoGallons");
    EXPECT_EQ(CUnitConversions::Find(110)->name, "CarboGramsToCalories");
    EXPECT_EQ(CUnitConversions::Find(0), nullptr);
    EXPECT_EQ(CUnitConversions::Find(111), nullptr);
    // A name missing its last letter is not matched as a prefix, and an empty name finds nothing.
    EXPECT_EQ(CUnitConversions::Find("MilesToKilometer"), nullptr);
    EXPECT_EQ(CUnitConversions::Find(""), nullptr);
}

} // namespace
