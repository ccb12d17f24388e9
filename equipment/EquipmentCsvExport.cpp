/*
 * Writes the equipment and maintenance log CSV tables, one row at a time, through CCsvFile.
 * WriteEquipment walks every item type, reads that type's items by name and writes a row for each
 * of its component slots. WriteMaintenanceLog reads the log entries between two date keys and
 * folds an entry's extra fields into one Events column. Both stop at the first failed write,
 * failed read or cancel and give the reason in `error`.
 */
#include "equipment/EquipmentCsvExport.h"

#include "core/CsvValues.h"
#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "db/ComponentSlots.h"
#include "db/ItemTypes.h"
#include "db/MaintLog.h"
#include "db/Tables.h"

#include <limits>

namespace {

QString SpanText(qint64 seconds) {
    // Negative spans are written as 0.
    return CDateTimeUtil::FormatSpan(TimeSpan::FromSeconds(std::max<qint64>(0, seconds)));
}

QString DistanceText(double miles, const CUnitPrefs& units) {
    return DisplayText(units.ToDisplay(miles, kUnitDistance));
}

QString DistanceHeader(const char* name, const CUnitPrefs& units) {
    return QStringLiteral("%1 (%2)").arg(QLatin1String(name), units.UnitLabel(kUnitDistance));
}

bool Tell(const CsvExportProgress& progress, qint64 done, qint64 total) {
    // Without a callback the export never cancels; with one, false cancels. The total is passed as
    // 0.
    return !progress || progress(done, total);
}

// The items of one type, by name.
bool OpenItems(CRecordset& items, const equip::ItemTypeDef& type) {
    // Read forward only, once; table and column names are quoted.
    return items.Open(CRecordset::forwardOnly,
                      QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                          .arg(db::TableDef::Quoted(db::Table(type.table).name),
                               db::TableDef::Quoted(QLatin1String(type.nameColumn))));
}

} // namespace

bool CEquipmentCsvExport::WriteEquipment(const QString& connect, const CUnitPrefs& units,
                                         CCsvFile& out, const CsvExportProgress& progress,
                                         QString* error) {
    // Cleared first, so that a cancel returns false with an empty error.
    error->clear();
    if (!out.Add({QStringLiteral("Type"), QStringLiteral("Item"), QStringLiteral("Component"),
                  QStringLiteral("Service Date"), DistanceHeader("Distance Since", units),
                  QStringLiteral("Time Since"), QStringLiteral("Info")})) {
        *error = out.ErrorText();
        return false;
    }
    const auto types = equip::AllItemTypes();
    qint64 done = 0;
    for (const equip::ItemTypeDef& type : types) {
        CRecordset items(db::Table(type.table), connect);
        if (!OpenItems(items, type)) {
            *error = items.LastError();
            return false;
        }
        const QString typeName = equip::ItemTypeName(type.code);
        for (; !items.IsEOF(); items.MoveNext()) {
            const QString item = items.GetText(QLatin1String(type.nameColumn));
            // One row per slot, in the slot table's order.
            for (const equip::ComponentSlot& slot : equip::SlotsOf(type.code)) {
                QString custom;
                if (slot.IsCustom()) {
                    // A name of only blanks counts as unnamed.
                    custom = items.GetText(QLatin1String(slot.nameColumn)).trimmed();
                    if (custom.isEmpty())
                        continue; // a custom slot the user never named holds nothing
                }
                // Slots without an info column leave Info blank.
                const QString info =
                    slot.infoColumn ? items.GetText(QLatin1String(slot.infoColumn)) : QString();
                if (!out.Add(
                        {typeName, item, slot.ReportLabel(custom),
                         CCsvValues::DateText(items.GetLong(QLatin1String(slot.dateColumn))),
                         DistanceText(items.GetDouble(QLatin1String(slot.distanceColumn)), units),
                         SpanText(items.GetLong(QLatin1String(slot.timeColumn))), info})) {
                    *error = out.ErrorText();
                    return false;
                }
            }
            // Progress counts items, not rows: an item with many slots reports once.
            if (!Tell(progress, ++done, 0))
                return false;
        }
        // The read loop also ends on a read error, which only LastError tells apart from the end
        // of the table.
        if (!items.LastError().isEmpty()) {
            *error = items.LastError();
            return false;
        }
    }
    return true;
}

bool CEquipmentCsvExport::WriteMaintenanceLog(const QString& connect, const CsvExportChoice& choice,
                                              const CUnitPrefs& units, CCsvFile& out,
                                              const CsvExportProgress& progress, QString* error) {
    error->clear();
    if (!out.Add({QStringLiteral("Date"), QStringLiteral("Type"), QStringLiteral("Item"),
                  QStringLiteral("Brand"), QStringLiteral("Component"), QStringLiteral("Info"),
                  DistanceHeader("Distance", units), QStringLiteral("Time"),
                  QStringLiteral("Events")})) {
        *error = out.ErrorText();
        return false;
    }
    auto keyOf = [](const QDate& d) { return CDateTimeUtil::DateKeyFromDate(d); };
    // A blank start takes key 0 and a blank end the largest 32-bit value, so an open end takes
    // every entry on that side.
    const int from = choice.from.isValid() ? keyOf(choice.from) : 0;
    const int to = choice.to.isValid() ? keyOf(choice.to) : std::numeric_limits<qint32>::max();
    CMaintLog log(connect);
    if (!log.OpenQuery(QStringLiteral("SELECT * FROM MaintenanceLog WHERE YearDateServiced >= ? "
                                      "AND YearDateServiced <= ? ORDER BY YearDateServiced, ID"),
                       {from, to})) {
        *error = log.LastError();
        return false;
    }
    MaintLogEntry entry;
    qint64 done = 0;
    while (log.ReadNext(&entry)) {
        QStringList events;
        // An extra field is written as "description: data" when it has a description; the third is
        // written as its data alone. A full entry gives "A: 1; B: 2; text".
        if (!entry.exFld1Desc.isEmpty())
            events << QStringLiteral("%1: %2").arg(entry.exFld1Desc).arg(entry.exFld1Data);
        if (!entry.exFld2Desc.isEmpty())
            events << QStringLiteral("%1: %2").arg(entry.exFld2Desc).arg(entry.exFld2Data);
        if (!entry.exFld3Data.isEmpty())
            events << entry.exFld3Data;
        if (!out.Add({CCsvValues::DateText(entry.dateServiced), equip::ItemTypeName(entry.itemType),
                      entry.itemName, entry.itemBrand, entry.component, entry.compInfo,
                      DistanceText(entry.distance, units), SpanText(entry.compTime),
                      events.join(QStringLiteral("; "))})) {
            *error = out.ErrorText();
            // The log is closed on every early return.
            log.Close();
            return false;
        }
        if (!Tell(progress, ++done, 0)) {
            log.Close();
            return false;
        }
    }
    *error = log.LastError();
    log.Close();
    return error->isEmpty();
}
