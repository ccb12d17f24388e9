/*
 * Builds one row per conversion at compile time from the MEASURIX_CONVERSIONS list: its dispatch
 * id, its method name as a string, and up to four arithmetic steps. CUnitConversions looks a row
 * up either by id, through a direct index, or by case-insensitive name, through a linear search;
 * Convert runs Evaluate and then Round on that row. The static_asserts hold the table at 110 rows
 * numbered from 1, which is what lets Find(int) index by id - 1 and keeps the list's order fit for
 * the interface generated from it.
 */
#pragma once
// The 110 unit conversions of the Measurix server, as one table and an ordinary C++ library: look a
// conversion up by its name or its number, and convert a value with a number of decimals. The
// server's IUnitUtilsObj interface is generated from the same list, so its methods, their
// dispatch ids and their places in the table of functions follow this order.
//
// Every conversion applies its steps to the value from left to right, exactly as listed, holding
// the result in a double; then the result is cut to the asked number of decimals by the service
// rounding (CUnitConversions::Round). Composite conversions pass through miles, psi and fluid
// ounces.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string_view>

namespace measurix {

// There is no divide step: a division is written as a product with the reciprocal, so
// OuncesToPounds multiplies by 0.0625 to divide by 16.
enum class EStep { Multiply, Add, Subtract };

struct SStep {
    EStep op;
    // The operand is the factor, the addend or the subtrahend, depending on op.
    double operand;
};

// One psi is 6.894757293168361 kPa, and one kPa 0.14503773773020923 psi; the conversions to and
// from kilopascals (from psi, bar, kg/cm2 and atmospheres) all pass through these two factors.
inline constexpr double kKiloPascalPerPsi = 6.894757293168361;
inline constexpr double kPsiPerKiloPascal = 0.14503773773020923;

// The steps of the table below.
constexpr SStep Times(double k) {
    // Times, Plus and Minus build the steps the list's rows are written with; being constexpr,
    // they let the whole table be a constant expression.
    return {EStep::Multiply, k};
}
constexpr SStep Plus(double k) {
    return {EStep::Add, k};
}
constexpr SStep Minus(double k) {
    return {EStep::Subtract, k};
}

// X(dispatch id, method name, steps...), in dispatch-id order. The steps are expanded only
// inside namespace measurix.
#define MEASURIX_CONVERSIONS(X)                                                                    \
    X(1, MilesToKilometers, Times(1.609344))                                                       \
    X(2, KilometersToMiles, Times(0.621371192237334))                                              \
    X(3, MilesToMeters, Times(1609.344))                                                           \
    X(4, MetersToMiles, Times(0.0006213711922373339))                                              \
    X(5, MilesToFeet, Times(5280))                                                                 \
    X(6, MilesToInches, Times(63360))                                                              \
    X(7, MilesToCentimeters, Times(160934.4))                                                      \
    X(8, MilesToMillimeters, Times(1609344))                                                       \
    X(9, MilesToNauticalMi, Times(0.868977))                                                       \
    X(10, FeetToMiles, Times(0.0001893939393939394))                                               \
    X(11, InchesToMiles, Times(1.5782828282828283e-5))                                             \
    X(12, CentimetersToMiles, Times(6.21371192237334e-6))                                          \
    X(13, MillimeterToMiles, Times(6.21371192237334e-7))                                           \
    X(14, KilometersToMeters, Times(1000))                                                         \
    X(15, NauticalMiToMiles, Times(1.150779))                                                      \
    X(16, KilometersToFeet, Times(0.621371192237334), Times(5280))                                 \
    X(17, KilometersToInches, Times(0.621371192237334), Times(63360))                              \
    X(18, KilometersToCentimeters, Times(100000))                                                  \
    X(19, KilometersToMillimeters, Times(1000000))                                                 \
    X(20, KilometersToNauticalMi, Times(0.621371192237334), Times(0.868977))                       \
    X(21, MetersToKilometers, Times(0.001))                                                        \
    X(22, MetersToFeet, Times(3.280839895013123))                                                  \
    X(23, MetersToInches, Times(39.37007874015748))                                                \
    X(24, MetersToCentimeters, Times(100))                                                         \
    X(25, MetersToMillimeters, Times(1000))                                                        \
    X(26, MetersToNauticalMi, Times(0.0006213711922373339), Times(0.868977))                       \
    X(27, FeetToKilometers, Times(1.609344), Times(0.0001893939393939394))                         \
    X(28, FeetToMeters, Times(0.3048))                                                             \
    X(29, FeetToInches, Times(12))                                                                 \
    X(30, FeetToCentimeters, Times(30.48))                                                         \
    X(31, FeetToMillimeters, Times(304.8))                                                         \
    X(32, FeetToNauticalMi, Times(0.00016457897727284817))                                         \
    X(33, InchesToKilometers, Times(1.609344), Times(1.5782828282828283e-5))                       \
    X(34, InchesToMeters, Times(0.0254))                                                           \
    X(35, InchesToFeet, Times(0.08333333333333333))                                                \
    X(36, InchesToCentimeters, Times(2.54))                                                        \
    X(37, InchesToMillimeters, Times(25.4))                                                        \
    X(38, InchesToNauticalMi, Times(1.3714914772748634e-5))                                        \
    X(39, CentimetersToKilometers, Times(1e-5))                                                    \
    X(40, CentimetersToMeters, Times(0.01))                                                        \
    X(41, CentimetersToFeet, Times(0.03280839895013123))                                           \
    X(42, CentimetersToInches, Times(0.39370078740157477))                                         \
    X(43, CentimetersToMillimeters, Times(10))                                                     \
    X(44, CentimetersToNauticalMi, Times(6.21371192237334e-6), Times(0.868977))                    \
    X(45, MillimetersToKilometers, Times(1e-6))                                                    \
    X(46, MillimetersToMeters, Times(0.001))                                                       \
    X(47, MillimetersToFeet, Times(0.0032808398950131233))                                         \
    X(48, MillimetersToInches, Times(0.03937007874015748))                                         \
    X(49, MillimetersToCentimeters, Times(0.1))                                                    \
    X(50, MillimetersToNauticalMi, Times(6.21371192237334e-7), Times(0.868977))                    \
    X(51, NauticalMiToKilometers, Times(1.609344), Times(1.150778444078497))                       \
    X(52, NauticalMiToMeters, Times(1609.344), Times(1.150778444078497))                           \
    X(53, NauticalMiToFeet, Times(6076.11018473))                                                  \
    X(54, NauticalMiToInches, Times(72913.3222167))                                                \
    X(55, NauticalMiToCentimeters, Times(160934.4), Times(1.150778444078497))                      \
    X(56, NauticalMiToMillimeters, Times(1609344), Times(1.150778444078497))                       \
    X(57, PoundsToKilograms, Times(0.45359237))                                                    \
    X(58, PoundsToGrams, Times(453.59237))                                                         \
    X(59, PoundsToOunces, Times(16))                                                               \
    X(60, KilogramsToPounds, Times(2.2046226218487757))                                            \
    X(61, KilogramsToGrams, Times(1000))                                                           \
    X(62, KilogramsToOunces, Times(35.27396194958041))                                             \
    X(63, GramsToPounds, Times(0.002204622621848776))                                              \
    X(64, GramsToKilograms, Times(0.001))                                                          \
    X(65, GramsToOunces, Times(0.035273961949580414))                                              \
    X(66, OuncesToPounds, Times(0.0625))                                                           \
    X(67, OuncesToKilograms, Times(0.028349523125))                                                \
    X(68, OuncesToGrams, Times(28.349523125))                                                      \
    X(69, PSIToBar, Times(0.0689476))                                                              \
    X(70, PSIToKgCmSq, Times(0.0703069))                                                           \
    X(71, PSIToAtmosphere, Times(0.068046))                                                        \
    X(72, PSIToKiloPascal, Times(kKiloPascalPerPsi))                                               \
    X(73, BarToPSI, Times(14.50376807894691))                                                      \
    X(74, BarToKgCmSq, Times(14.50376807894691), Times(0.0703069))                                 \
    X(75, BarToAtmosphere, Times(14.50376807894691), Times(0.068046))                              \
    X(76, BarToKiloPascal, Times(14.50376807894691), Times(kKiloPascalPerPsi))                     \
    X(77, KgCmSqToPSI, Times(14.223355033431995))                                                  \
    X(78, KgCmSqToAtmosphere, Times(14.223355033431995), Times(0.068046))                          \
    X(79, KgCmSqToBar, Times(14.223355033431995), Times(0.0689476))                                \
    X(80, KgCmSqToKiloPascal, Times(14.223355033431995), Times(kKiloPascalPerPsi))                 \
    X(81, AtmosphereToPSI, Times(14.695940981101021))                                              \
    X(82, AtmosphereToBar, Times(14.695940981101021), Times(0.0689476))                            \
    X(83, AtmosphereToKgCmSq, Times(14.695940981101021), Times(0.0703069))                         \
    X(84, AtmosphereToKiloPascal, Times(14.695940981101021), Times(kKiloPascalPerPsi))             \
    X(85, KiloPascalToPSI, Times(kPsiPerKiloPascal))                                               \
    X(86, KiloPascalToBar, Times(kPsiPerKiloPascal), Times(0.0689476))                             \
    X(87, KiloPascalToKgCmSq, Times(kPsiPerKiloPascal), Times(0.0703069))                          \
    X(88, KiloPascalToAtmosphere, Times(kPsiPerKiloPascal), Times(0.068046))                       \
    X(89, FahrenheitToCentigrade, Minus(32), Times(0.5555555555555556))                            \
    X(90, FahrenheitToKelvin, Plus(459.67), Times(0.5555555555555556))                             \
    X(91, CentigradeToFahrenheit, Times(1.8), Plus(32))                                            \
    X(92, CentigradeToKelvin, Times(1.8), Plus(32), Plus(459.67), Times(0.5555555555555556))       \
    X(93, KelvinToFahrenheit, Times(1.8), Minus(459.67))                                           \
    X(94, KelvinToCentigrade, Times(1.8), Minus(459.67), Minus(32), Times(0.5555555555555556))     \
    X(95, FluidOzsToGallons, Times(0.0078125))                                                     \
    X(96, FluidOzsToLiters, Times(0.02957))                                                        \
    X(97, FluidOzsToMilliliters, Times(29.57))                                                     \
    X(98, GallonsToFluidOzs, Times(128))                                                           \
    X(99, GallonsToLiters, Times(128), Times(0.02957))                                             \
    X(100, GallonsToMilliliters, Times(128), Times(29.57))                                         \
    X(101, LitersToFluidOzs, Times(33.81805884342239))                                             \
    X(102, LitersToGallons, Times(33.81805884342239), Times(0.0078125))                            \
    X(103, LitersToMilliliters, Times(1000))                                                       \
    X(104, MillilitersToFluidOzs, Times(0.033818058843422386))                                     \
    X(105, MilliliterstoGallons, Times(0.033818058843422386), Times(0.0078125))                    \
    X(106, MillilitersToLiters, Times(0.001))                                                      \
    X(107, CaloriesToFatGrams, Times(0.1111111111111111))                                          \
    X(108, CaloriesToCarboGrams, Times(0.25))                                                      \
    X(109, FatGramsToCalories, Times(9))                                                           \
    X(110, CarboGramsToCalories, Times(4))

// steps has room for four, the length of the longest rows (CentigradeToKelvin and
// KelvinToCentigrade). Only the first stepCount steps are applied; the rest stay value-initialized
// and are never read.
struct SConversion {
    int id;
    std::string_view name;
    std::array<SStep, 4> steps;
    std::size_t stepCount;
};

namespace detail {
// Copies the braced steps into the fixed array and records how many there are.
constexpr SConversion Row(int id, std::string_view name, std::initializer_list<SStep> steps) {
    SConversion c{id, name, {}, steps.size()};
    std::copy(steps.begin(), steps.end(), c.steps.begin());
    return c;
}

// Folds only the ASCII letters A to Z; every other byte compares as it is.
constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Method names are compared without regard to case, as late-bound callers name them.
constexpr bool SameName(std::string_view a, std::string_view b) {
    // The lengths are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}
} // namespace detail

// Each X entry becomes one Row call. #name turns the method name into its string, and the trailing
// comma lets the expansions form one initializer list.
#define MX_ROW(id, name, ...) ::measurix::detail::Row(id, #name, {__VA_ARGS__}),
// As an inline constexpr variable, it is one table shared by every translation unit that includes
// this header.
inline constexpr SConversion kConversions[] = {MEASURIX_CONVERSIONS(MX_ROW)};
#undef MX_ROW

// The count is written out, so the static_assert catches a row added to or dropped from the list.
inline constexpr int kConversionCount = 110;
static_assert(std::size(kConversions) == kConversionCount);
// Checked during compilation: row i must carry id i + 1.
static_assert(
    [] {
        for (int i = 0; i < kConversionCount; ++i)
            if (kConversions[i].id != i + 1)
                return false;
        return true;
    }(),
    "the conversions must stand in dispatch-id order, numbered from 1");

class CUnitConversions {
public:
    // Twelve decimals is the most the rounding applies; kScale below holds one power of ten for
    // each precision from 0 to 12.
    static constexpr int kMaxPrecision = 12;

    // A view over the whole table in id order, with no copy.
    static std::span<const SConversion> All() { return kConversions; }

    // The conversion with dispatch id `id` (1 to 110), or null.
    static constexpr const SConversion* Find(int id) {
        // For example, id 72 reads kConversions[71], PSIToKiloPascal; 0, negative ids and 111 give
        // null.
        return id >= 1 && id <= kConversionCount ? &kConversions[id - 1] : nullptr;
    }
    // The conversion of that method name, in any case, or null.
    static constexpr const SConversion* Find(std::string_view name) {
        // A linear search over all rows: "psitobar" and "PSIToBar" both find id 69, and the first
        // matching row is returned.
        for (const SConversion& c : kConversions)
            if (detail::SameName(c.name, name))
                return &c;
        return nullptr;
    }

    // The converted value before rounding.
    static double Evaluate(const SConversion& c, double x) {
        // The steps act on the running value in order. FahrenheitToCentigrade turns 212 into 212 -
        // 32 = 180, then 180 × 0.5555555555555556, about 100. CentigradeToKelvin turns 100 into
        // 180, then 212, then 671.67, then about 373.15.
        double y = x;
        for (std::size_t i = 0; i < c.stepCount; ++i) {
            const SStep& s = c.steps[i];
            // Any op that is neither Multiply nor Add is treated as Subtract.
            y = s.op == EStep::Multiply ? y * s.operand
                : s.op == EStep::Add    ? y + s.operand
                                        : y - s.operand;
        }
        return y;
    }

    // The service rounding to iprec decimals (brought into 0 to 12): the value is cut, not rounded
    // half up, except that a remainder within a thousandth of a step of the next step is carried
    // up, which absorbs floating-point representation error (2.999999 gives 3.00 with two
    // decimals, 2.994 gives 2.99). A negative value is rounded as its magnitude, so that a
    // conversion of -x always gives minus that of x. The integer part is held in a double, so
    // values beyond the 32-bit range round alike; infinities and NaN pass through.
    static double Round(double y, int iprec) {
        // An iprec of 20 uses 12 decimals, and an iprec of -3 uses none.
        const int p = std::clamp(iprec, 0, kMaxPrecision);
        // NaN and infinities are returned before any trunc is taken.
        if (!std::isfinite(y))
            return y;
        // Adding +0.0 turns a cut-away negative remainder's -0.0 into 0.
        return y < 0 ? -CutMagnitude(-y, p) + 0.0 : CutMagnitude(y, p);
    }

    // For example, MilesToKilometers with 10 and two decimals gives 16.09344, cut to 16.09.
    // FahrenheitToCentigrade with 0 and one decimal gives -17.777..., whose magnitude cuts to
    // 17.7, so the result is -17.7 rather than -17.8.
    static double Convert(const SConversion& c, double x, int iprec) {
        return Round(Evaluate(c, x), iprec);
    }

private:
    // Expects y of zero or more; Round passes it only magnitudes.
    static double CutMagnitude(double y, int p) {
        // The exact powers of ten are looked up here rather than computed.
        constexpr double kScale[kMaxPrecision + 1] = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5, 1e6,
                                                      1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
        // One step at p decimals is 1 / s; with p = 2, a step is 0.01.
        const double s = kScale[p];
        const double i = std::trunc(y);
        // i is the whole part, and f is the first p decimals as a whole number. For example,
        // 1.23456 with p = 3 gives i = 1 and f = 234, so r is 1.234, y cut toward zero.
        const double f = std::trunc((y - i) * s);
        const double r = i + f / s;
        // The carry threshold is r plus 0.999 of one step, since 9.99 / (10 s) = 0.999 / s. With p
        // = 0, 4.9995 lies above 4 + 0.999 and gives 5, while 4.9985 stays 4. With p = 3, 1.23456
        // stays 1.234, because it is below 1.234999.
        return y <= r + 9.99 / (10 * s) ? r : i + (f + 1) / s;
    }
};

} // namespace measurix
