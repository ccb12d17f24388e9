/*
 * Maps each export kind to its command-line name and its title through one table, and writes one
 * export. ExportCsv opens the CSV file writer on the path, hands it to the writer for the chosen
 * kind, and then either aborts the file, when that writer failed or was cancelled, or commits it.
 */
#include "app/CsvJobs.h"

#include "db/Recordset.h"
#include "equipment/EquipmentCsvExport.h"
#include "rides/RideCsvExport.h"

namespace {

struct KindDef {
    ExportKind kind;
    const char* name;
    const char* title;
};
// Both lookups read this one table, so a kind added here gets its name and its title together.
constexpr KindDef kKinds[] = {
    {ExportKind::Rides, "rides", "Rides"},
    {ExportKind::Equipment, "equipment", "Equipment"},
    {ExportKind::Maintenance, "maintenance", "Maintenance log"},
};

} // namespace

std::optional<ExportKind> ExportKindNamed(const QString& name) {
    for (const KindDef& k : kKinds) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    // An unknown name, or one in other letter case such as "Rides", gives no kind.
    return std::nullopt;
}

QString ExportKindTitle(ExportKind kind) {
    for (const KindDef& k : kKinds) {
        if (k.kind == kind)
            return QLatin1String(k.title);
    }
    return {};
}

bool ExportCsv(ExportKind kind, const QString& path, const CsvExportChoice& choice,
               const CUnitPrefs& units, const CsvExportProgress& progress, QString* error) {
    const QString connect = QString::fromLatin1(CRecordset::kDefaultConnect);
    CCsvFile out(path);
    // The open error is passed back as it is, and nothing has been written yet.
    if (!out.Open(error))
        return false;
    bool written = false;
    switch (kind) {
    case ExportKind::Rides:
        written = CRideCsvExport::Write(connect, choice, units, out, progress, error);
        break;
    case ExportKind::Equipment:
        written = CEquipmentCsvExport::WriteEquipment(connect, units, out, progress, error);
        break;
    case ExportKind::Maintenance:
        written =
            CEquipmentCsvExport::WriteMaintenanceLog(connect, choice, units, out, progress, error);
        break;
    }
    // The file is committed only after a complete write, and a commit that fails still reports its
    // reason through `error`.
    if (!written) {
        out.Abort();
        return false;
    }
    return out.Commit(error);
}
