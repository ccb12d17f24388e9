#pragma once
// The display rounding of every value the program shows cut: cut toward zero to n decimals, and
// carried one step further from zero only when the cut remainder is within a thousandth of a step
// of the next one, which absorbs floating-point representation error (2.0199999 shows as 2.02,
// 2.019 as 2.01, a sum of 636.99999999998 whole metres as 637, -4.9999999 whole degrees as -5).
// Every place that cuts a value for display goes through DisplayRound, so a ride shows the same
// figure in the editor, the reports, the calendar and the import preview.

#include <QString>

// A value that is not finite shows as 0; so does a negative value cut to zero.
double DisplayRound(double value, int decimals = 2);

// The cut value with exactly n decimals ("%.2f" for two, a whole number without a point for 0).
QString DisplayText(double value, int decimals = 2);
