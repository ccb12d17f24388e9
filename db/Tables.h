#pragma once
// The record class of each table: one shared implementation (CRecordset) driven by the table's
// definition. Each answers the default connect string "ODBC;DSN=Cranksheet" unless built with
// another one, the bracketed table name as its default source, and its table's default open type.

#include "db/Recordset.h"

// Declares CName mapping the table `id`.
#define CRANKSHEET_RECORD_CLASS(CName, id)                                                         \
    class CName : public CRecordset {                                                              \
    public:                                                                                        \
        explicit CName(const QString& connect = QString())                                         \
            : CRecordset(db::Table(db::TableId::id), connect) {}                                   \
    };

CRANKSHEET_RECORD_CLASS(CCranksheetSet, Rides)
CRANKSHEET_RECORD_CLASS(CBikeSet, Bikes)
CRANKSHEET_RECORD_CLASS(CForkSet, Fork)
CRANKSHEET_RECORD_CLASS(CWheelSet, Wheels)
CRANKSHEET_RECORD_CLASS(CTireSet, Tires)
CRANKSHEET_RECORD_CLASS(CCassetteSet, Cassette)
CRANKSHEET_RECORD_CLASS(CMaintLogSet, MaintenanceLog)
CRANKSHEET_RECORD_CLASS(CCyclistSet, Cyclist)
CRANKSHEET_RECORD_CLASS(CCourseSet, Course)
CRANKSHEET_RECORD_CLASS(CRideTypeSet, RideTypes)
CRANKSHEET_RECORD_CLASS(CDifficultySet, RideDifficulty)
CRANKSHEET_RECORD_CLASS(CWeatherSet, WeatherTypes)

#undef CRANKSHEET_RECORD_CLASS
