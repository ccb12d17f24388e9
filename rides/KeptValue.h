#pragma once
// Writing a ride row so that a value the user did not change is stored back exactly as it was
// read. A stored value shown in a field in the user's unit loses digits in the conversion and the
// rounding, so such a field remembers the value and the text it showed: while the text is the same
// the column is not touched. Every other column is only written when its new value differs from
// what reading it gave, so a NULL or an unchanged number stays bit for bit as it was.

#include "db/Tables.h"

#include <QString>
#include <optional>

struct KeptValue {
    double stored = 0.0;
    QString shown;
    bool kept = false;

    void Keep(double storedValue, const QString& shownText) {
        stored = storedValue;
        shown = shownText;
        kept = true;
    }
    void Forget() { *this = KeptValue(); }
    bool Unchanged(const QString& text) const { return kept && text == shown; }

    // A list's selection as text, so that a stored key no entry matches is kept the same way.
    static QString SelectionText(std::optional<int> data) {
        return data ? QString::number(*data) : QString();
    }
};

namespace ride {

inline void WriteLong(CCranksheetSet& ride, const QString& column, qint64 value) {
    if (ride.GetLong(column) != value)
        ride.SetLong(column, static_cast<qint32>(value));
}

inline void WriteDouble(CCranksheetSet& ride, const QString& column, double value) {
    if (!(ride.GetDouble(column) == value))
        ride.SetDouble(column, value);
}

inline void WriteText(CCranksheetSet& ride, const QString& column, const QString& value) {
    if (ride.GetText(column) != value)
        ride.SetText(column, value);
}

// A converted field: untouched while its text is the one shown, else the typed value converted.
template <typename Typed>
void WriteKept(CCranksheetSet& ride, const QString& column, const KeptValue& kept,
               const QString& text, Typed typed) {
    if (!kept.Unchanged(text))
        WriteDouble(ride, column, typed());
}

} // namespace ride
