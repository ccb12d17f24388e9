#pragma once
// The rides of the log as a comma-separated table: one ride a row, in the order of their IDs,
// under a header of readable column names; dates as YYYY-MM-DD, clock times as HH:MM:SS, riding
// times as H:MM:SS, measured values in the user's units with the unit in the header. A value the
// ride does not record is left empty. The import reads the table back (rides/import).

#include "core/CsvFile.h"

class CUnitPrefs;

class CRideCsvExport {
public:
    // The rides of the choice's cyclist (or of all, with a Cyclist column) from and to its days;
    // false with the engine's message or the writer's reason, or when `progress` cancelled
    // (error empty then).
    static bool Write(const QString& connect, const CsvExportChoice& choice,
                      const CUnitPrefs& units, CCsvFile& out, const CsvExportProgress& progress,
                      QString* error);
};
