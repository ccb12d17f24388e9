/*
 * Describes each conversion dialog as static tables and converts between their units by looking up
 * a method of the conversion service by name. The method table is generated from the service's
 * conversion list. FindMethod joins two unit names into a method name and searches that table.
 * ConvertFrom calls the found methods for every field but the one typed into, while RefusalOf and
 * FormatValue check and show single values for the dialog.
 */
#include "conversions/ConversionDefs.h"

#include "measurix/IUnitUtilsObj.h"
#include "resources/Commands.h"

#include <cmath>
#include <string>

namespace conversions {
namespace {

using Method = HRESULT (IUnitUtilsObj::*)(double, double*, SHORT);

// One service method and its name as written in the conversion list, the key FindMethod searches
// by.
struct SMethodRow {
    std::string_view name;
    Method method;
};

// Each entry of the conversion list becomes its stringized name paired with a pointer to the
// member function of that name.
#define CV_METHOD_ROW(id, name, ...) {#name, &IUnitUtilsObj::name},
const SMethodRow kMethods[] = {MEASURIX_CONVERSIONS(CV_METHOD_ROW)};
#undef CV_METHOD_ROW

// The service spells one name with the source unit in the singular; the case of "to" in
// MilliliterstoGallons is absorbed by the comparison without regard to case.
struct SAlias {
    std::string_view regular;
    std::string_view service;
};
const SAlias kAliases[] = {{"MillimetersToMiles", "MillimeterToMiles"}};

// The last argument of every service call, giving the two-decimal results the header describes.
constexpr int kPrecision = 2;

const SUnitField kDistances[] = {
    {1168, u"Miles", "Miles"},
    {1169, u"Nautical Miles", "NauticalMi"},
    {1170, u"Feet", "Feet"},
    {1171, u"Inches", "Inches"},
    {1172, u"Kilometers", "Kilometers"},
    {1173, u"Meters", "Meters"},
    {1174, u"Centimeters", "Centimeters"},
    {1175, u"Millimeters", "Millimeters"},
};
// Absolute zero in each scale: no temperature lies below it.
const SUnitField kTemperatures[] = {
    {1185, u"Centigrade", "Centigrade", -273.15},
    {1186, u"Fahrenheit", "Fahrenheit", -459.67},
    {1187, u"Kelvin", "Kelvin", 0.0},
};
const SUnitField kFluids[] = {
    {1177, u"Gallons", "Gallons"},
    {1178, u"Liters", "Liters"},
    {1179, u"Fluid Oz", "FluidOzs"},
    {1180, u"Milliliters", "Milliliters"},
};
const SUnitField kCalories[] = {
    {1193, u"K Calories", "Calories"},
    {1194, u"Carbo/Protein Grams", "CarboGrams"},
    {1195, u"Fat Grams", "FatGrams"},
};
const SUnitField kWeights[] = {
    {1181, u"Kilograms", "Kilograms"},
    {1182, u"Pounds", "Pounds"},
    {1183, u"Ounces", "Ounces"},
    {1184, u"Grams", "Grams"},
};
const SUnitField kPressures[] = {
    {1188, u"Atmosphere", "Atmosphere"}, {1189, u"Bar", "Bar"}, {1190, u"kg/cm2", "KgCmSq"},
    {1191, u"KiloPascal", "KiloPascal"}, {1192, u"PSI", "PSI"},
};

// In menu order, as ConversionDialogs returns them; each fields span covers its whole unit table.
const SConversionDialogDef kDialogs[] = {
    {174, kCmdConvertDistances, u"Convert Distances", kDistances},
    {210, kCmdConvertTemperature, u"Convert Temperature", kTemperatures},
    {208, kCmdConvertFluids, u"Convert Fluids", kFluids},
    {212, kCmdConvertCalories, u"Convert Calories", kCalories},
    {209, kCmdConvertWeight, u"Convert Weight", kWeights},
    {211, kCmdConvertPressure, u"Convert Pressure", kPressures},
};

// Builds the name as source + "To" + target, swaps in the service's spelling where an alias lists
// one, and returns the first method whose name matches; null when none does. Example: Millimeters
// and Miles give "MillimetersToMiles", which the alias turns into "MillimeterToMiles".
Method FindMethod(std::string_view source, std::string_view target) {
    std::string name = std::string(source) + "To" + std::string(target);
    for (const SAlias& alias : kAliases)
        if (alias.regular == name)
            name = alias.service;
    for (const SMethodRow& row : kMethods)
        if (measurix::detail::SameName(row.name, name))
            return row.method;
    return nullptr;
}

} // namespace

std::span<const SConversionDialogDef> ConversionDialogs() {
    return kDialogs;
}

// Linear search of the six dialogs; null when no dialog has that number.
const SConversionDialogDef* FindConversionDialog(int dialogId) {
    for (const SConversionDialogDef& def : kDialogs)
        if (def.dialogId == dialogId)
            return &def;
    return nullptr;
}

bool HasConversion(std::string_view source, std::string_view target) {
    return FindMethod(source, target) != nullptr;
}

std::optional<std::vector<double>> ConvertFrom(const SConversionDialogDef& def,
                                               std::vector<double> values, int source,
                                               IUnitUtilsObj& service) {
    // values arrives as a copy, so the caller's vector changes only if it takes the returned one;
    // the source entry itself is never rewritten.
    const std::string_view from = def.fields[source].unit;
    for (std::size_t i = 0; i < def.fields.size(); ++i) {
        if (int(i) == source)
            continue;
        const Method method = FindMethod(from, def.fields[i].unit);
        if (!method) {
            values[i] = 0;
            continue;
        }
        double out = 0;
        // One failed or non-finite answer discards the whole result, so a half-converted set is
        // never returned.
        if (FAILED((service.*method)(values[source], &out, kPrecision)) || !std::isfinite(out))
            return std::nullopt;
        values[i] = out;
    }
    return values;
}

std::optional<QString> RefusalOf(const SUnitField& field, double value) {
    // Only fields with a lowest value can refuse, and the lowest itself is accepted. Example:
    // -273.15 Centigrade passes, while -300 Centigrade is refused with -273.15 named in the
    // message.
    if (!field.lowest || value >= *field.lowest)
        return std::nullopt;
    const QString label = QString::fromUtf16(field.label);
    return QStringLiteral("%1 %2 is below absolute zero, %3 %2. No temperature is lower: enter one "
                          "of at least %3 %2.")
        .arg(FormatValue(value), label, FormatValue(*field.lowest));
}

QString FormatValue(double value) {
    // A negative zero (absolute zero converted to Kelvin) shows as 0.
    return QString::number(value == 0.0 ? 0.0 : value, 'g', 15);
}

} // namespace conversions
