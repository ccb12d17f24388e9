#pragma once
// The columns of a ride in comma-separated text: the names the export writes (with the user's unit
// of a measured value in brackets, "Distance (km)") and the other spellings the import knows them
// by, as ride logs and spreadsheets name them. One table for both, so that an exported log always
// imports.

#include <QString>
#include <span>

class CUnitPrefs;

class CRideCsvColumns {
public:
    enum class Field {
        Date,
        Start,
        FinishDate,
        Finish,
        RidingTime,
        ElapsedTime, // read only: the finish of a ride that names none
        Distance,
        Elevation,
        AvgHr,
        MaxHr,
        MinHr,
        Calories,
        StartTemp,
        MaxTemp,
        EndTemp,
        Notes,
    };
    struct Column {
        Field field;
        const char* name;             // as the export writes it, without the unit
        int unitKind;                 // the kind of unit of a measured value, -1 for none
        bool exported;                // written by the export
        const char* const* spellings; // other names, lower case, ended by nullptr
    };
    static std::span<const Column> Columns();
    // The column a header names (case, spacing and a unit aside); nullptr for none.
    static const Column* Find(const QString& header);
    // The header the export writes: the name with the unit of `units` in brackets.
    static QString Header(const Column& column, const CUnitPrefs& units);
};
