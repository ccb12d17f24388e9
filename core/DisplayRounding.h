#pragma once
// The display rounding of every value the program shows: cut toward zero to n decimals, and carried
// one step up only when the cut remainder is within a thousandth of a step of the next one, which
// absorbs floating-point representation error (2.0199999 shows as 2.02, 2.019 as 2.01).

// A value that is not finite shows as 0.
double DisplayRound(double value, int decimals = 2);
