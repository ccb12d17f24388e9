#pragma once
// The six unit conversion dialogs as data: each dialog's number, command, caption and fields (the
// control, its label and the unit as the conversion service names it), and the one routine that
// fills every other field from the field the user changed, through the service's methods.

#include <QString>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct IUnitUtilsObj;

namespace conversions {

struct SUnitField {
    int control;
    const char16_t* label;
    std::string_view unit;
    // The lowest value the unit can hold (absolute zero for a temperature); none for the others.
    std::optional<double> lowest = std::nullopt;
};

struct SConversionDialogDef {
    int dialogId;
    int command;
    const char16_t* caption;
    std::span<const SUnitField> fields;
};

// The six dialogs in menu order.
std::span<const SConversionDialogDef> ConversionDialogs();
const SConversionDialogDef* FindConversionDialog(int dialogId);

// Whether the service has a method from one unit to the other (generated from its conversion
// list, so every name is written once, there).
bool HasConversion(std::string_view source, std::string_view target);

// Every field of the dialog filled from values[source] with two decimals; a field with no method
// from the source unit (the two gram fields of the calorie dialog) becomes 0. Nothing when the
// service fails a call or answers a value that is not finite.
std::optional<std::vector<double>> ConvertFrom(const SConversionDialogDef& def,
                                               std::vector<double> values, int source,
                                               IUnitUtilsObj& service);

// Why a value typed into the field cannot be converted (a temperature below absolute zero);
// nothing when it can.
std::optional<QString> RefusalOf(const SUnitField& field, double value);

// The fields' number format: the shortest decimal form, up to 15 significant digits.
QString FormatValue(double value);

} // namespace conversions
