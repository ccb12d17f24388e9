#pragma once
// The exports of comma-separated files, for File > Export and the command line alike: what can be
// exported, and the export of one table to a file through the safe file writer.

#include "core/CsvFile.h"

#include <optional>

class CUnitPrefs;

enum class ExportKind { Rides, Equipment, Maintenance };

// By the command line's names: "rides", "equipment", "maintenance".
std::optional<ExportKind> ExportKindNamed(const QString& name);
// "Rides", "Equipment", "Maintenance log".
QString ExportKindTitle(ExportKind kind);

// Writes the table to `path`; only a complete file takes its place. False with the reason, or
// with an empty reason when `progress` cancelled; the file at `path` is then as it was.
bool ExportCsv(ExportKind kind, const QString& path, const CsvExportChoice& choice,
               const CUnitPrefs& units, const CsvExportProgress& progress, QString* error);
