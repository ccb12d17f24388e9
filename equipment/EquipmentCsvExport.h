#pragma once
// The equipment and the maintenance log as comma-separated tables. Equipment: one row for every
// component slot of every item (the item itself first): its service date and the distance and
// riding time since, as the maintenance reports show them. Maintenance log: one row per service,
// oldest first. Dates as YYYY-MM-DD, times as H:MM:SS, distances in the user's unit with the unit
// in the header.

#include "core/CsvFile.h"

class CUnitPrefs;

class CEquipmentCsvExport {
public:
    // False with the engine's message or the writer's reason, or when `progress` cancelled
    // (error empty then).
    static bool WriteEquipment(const QString& connect, const CUnitPrefs& units, CCsvFile& out,
                               const CsvExportProgress& progress, QString* error);
    // The services from and to the choice's days (the log is not kept per cyclist).
    static bool WriteMaintenanceLog(const QString& connect, const CsvExportChoice& choice,
                                    const CUnitPrefs& units, CCsvFile& out,
                                    const CsvExportProgress& progress, QString* error);
};
