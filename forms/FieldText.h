#pragma once
// How the numbers of a setup edit dialog are shown and read back: measured values converted to
// the user's unit and rounded for display, typed values checked against their field's range.

#include "core/LeadingNumber.h"

#include <QString>
#include <optional>

class CUnitPrefs;

class CFieldText {
public:
    // The display rounding: the value cut to `decimals` places toward zero, raised one step only
    // when the cut-off remainder lies within a thousandth of a step of it, which absorbs the
    // representation error of a converted value (2.019 gives 2.01, 2.0199999 gives 2.02).
    static double RoundForDisplay(double value, int decimals = 2);
    // A stored measure in the user's unit, rounded to 2 decimals, in its shortest form ("16.09").
    static QString ShowMeasure(double stored, int unitKind, const CUnitPrefs& units);

    // A typed number within minimum..maximum; an empty field reads as 0. Nothing, with the
    // message to show in *message, when the text is not such a number. `blanks` says what may
    // stand around the number (the equipment editors take any space).
    static std::optional<double> ParseNumber(const QString& text, double minimum, double maximum,
                                             QString* message,
                                             core::Blanks blanks = core::Blanks::CLibrary);
    static std::optional<qint32> ParseWhole(const QString& text, qint32 minimum, qint32 maximum,
                                            QString* message);
};
