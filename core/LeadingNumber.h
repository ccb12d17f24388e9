#pragma once
// Typed numbers are read the way the C library reads them (strtod, atoi): leading blanks, an
// optional sign, digits with an optional decimal point, an optional exponent; whatever follows the
// number is ignored, and a text without a number at its start reads as 0 ("12,5" reads 12, "abc"
// reads 0). The decimal point is always '.', whatever the system's language. The checked forms
// accept a text only when it is a number and nothing else (blanks around it allowed).

#include <QStringView>
#include <optional>

namespace core {

enum class NumberForm { Decimal, Whole };

// The length of the number starting exactly at `from` (sign, digits, point, exponent; only sign
// and digits for a whole number); 0 when there is none.
qsizetype NumberLength(QStringView text, qsizetype from, NumberForm form);

// The number at the start of the text; 0 when there is none or it is not finite.
double LeadingNumber(QStringView text);
// The whole number at the start of the text ("1.5" reads 1), kept within 64 bits.
qint64 LeadingInteger(QStringView text);

// What may stand around a checked number: the C library's blanks (space, tab, line breaks), or
// every space Unicode knows, as a dialog's field may hold a no-break space pasted in with a figure.
enum class Blanks { CLibrary, AnySpace };

// The text is a number and nothing else; nothing otherwise (also for a number too large to hold).
std::optional<double> WholeTextNumber(QStringView text, Blanks blanks = Blanks::CLibrary);
std::optional<qint64> WholeTextInteger(QStringView text);

} // namespace core
