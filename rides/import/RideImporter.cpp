#include "rides/import/RideImporter.h"

#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "db/ItemTypes.h"
#include "db/Tables.h"
#include "db/WriteTransaction.h"
#include "rides/RideIds.h"
#include "rides/WeatherData.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace {

// The unit codes of what devices record: kilometres, metres and degrees Celsius.
constexpr int kKilometres = 1001;
constexpr int kMetres = 1004;
constexpr int kCelsius = 1017;

// The device's units as unit settings, so that its values reach the log's own units by the one
// conversion the editor uses.
const CUnitPrefs& DeviceUnits() {
    static const CUnitPrefs units = [] {
        CUnitPrefs u;
        u.SetUnitCode(kUnitDistance, kKilometres);
        u.SetUnitCode(kUnitElevation, kMetres);
        u.SetUnitCode(kUnitTemperature, kCelsius);
        return u;
    }();
    return units;
}

// The riding time fields of the editor hold at most 999:59:59.
constexpr qint64 kMaxRidingSeconds = 999 * 3600 + 59 * 60 + 59;
// Heart rates are stored in a byte.
constexpr int kMaxHeartRate = 255;

int DateNumberOf(const QDate& d) {
    return CDateTimeUtil::DateNumberFromParts(d.year(), d.month(), d.day());
}

int DateKeyOf(const QDate& d) {
    return CDateTimeUtil::DateKeyFromParts(d.year(), d.month(), d.day());
}

int TimeNumberOf(const QTime& t) {
    return CDateTimeUtil::TimeNumberFromParts(t.hour(), t.minute(), t.second());
}

QString DayText(const QDate& d) {
    return QString::asprintf("%d/%.2d/%.4d", d.month(), d.day(), d.year());
}

// The column of a value the device may not have recorded.
void SetHeartRate(CCranksheetSet& rides, const char* column, const std::optional<int>& value) {
    const bool usable = value && *value > 0 && *value <= kMaxHeartRate;
    rides.SetByte(QLatin1String(column), usable ? static_cast<quint8>(*value) : 0);
}

void SetTemperature(CCranksheetSet& rides, const char* column, const std::optional<double>& c) {
    rides.SetDouble(QLatin1String(column),
                    c ? DeviceUnits().ToStored(*c, kUnitTemperature) : CWeatherData::kNoValue);
}

} // namespace

CRideImporter::CRideImporter(const QString& connect, qint64 cyclistId)
    : m_connect(connect), m_cyclistId(cyclistId) {}

int CRideImporter::StartDateNumber(const ImportedRide& ride) {
    return DateNumberOf(ride.start.date());
}

int CRideImporter::StartTimeNumber(const ImportedRide& ride) {
    return TimeNumberOf(ride.start.time());
}

QString CRideImporter::DayFullText(const QDate& day) {
    return QStringLiteral("%1 already holds %2 rides, the most a day can hold")
        .arg(DayText(day))
        .arg(CRideIds::kMaxRidesPerDay);
}

QString CRideImporter::Refusal(const ImportedRide& ride) {
    if (!ride.start.isValid() || !ride.finish.isValid())
        return QStringLiteral("the ride has no start or finish time");
    if (ride.finish < ride.start)
        return QStringLiteral("the ride finishes before it starts");
    if (ride.ridingSeconds < 0 || ride.ridingSeconds > kMaxRidingSeconds)
        return QStringLiteral("a riding time of more than 999 hours");
    if (!std::isfinite(ride.distanceMeters) || ride.distanceMeters < 0)
        return QStringLiteral("the ride's distance is not a usable number");
    return {};
}

bool CRideImporter::InLog(const ImportedRide& ride, bool* found, QString* error) const {
    CCranksheetSet rides(m_connect);
    if (!rides.Open(QStringLiteral("SELECT * FROM Rides WHERE CyclistID = ? AND StartDate = ? AND "
                                   "StartTime = ?"),
                    {m_cyclistId, StartDateNumber(ride), StartTimeNumber(ride)})) {
        *error = rides.LastError();
        return false;
    }
    *found = !rides.IsEOF();
    return true;
}

bool CRideImporter::RidesOnDay(int dateNumber, int* count, QString* error) const {
    CCranksheetSet rides(m_connect);
    if (!rides.Open(QStringLiteral("SELECT ID FROM Rides WHERE StartDate = ?"), {dateNumber})) {
        *error = rides.LastError();
        return false;
    }
    *count = 0;
    for (; !rides.IsEOF(); rides.MoveNext())
        ++*count;
    if (!rides.LastError().isEmpty()) {
        *error = rides.LastError();
        return false;
    }
    return true;
}

bool CRideImporter::Plan(const QList<RideFile>& files, QList<ImportRow>* rows,
                         QString* error) const {
    rows->clear();
    QHash<int, int> dayCounts;            // rides of a day, with those this import adds
    QHash<qint64, QString> plannedStarts; // start (date and time numbers) -> the file of the ride
    for (const RideFile& file : files) {
        if (!file.error.isEmpty()) {
            rows->append({file.path, std::nullopt, ImportFate::Unreadable, file.error});
            continue;
        }
        for (const ImportedRide& ride : file.rides) {
            ImportRow row{file.path, ride, ImportFate::NewRide, QStringLiteral("new ride")};
            const QString refusal = Refusal(ride);
            if (!refusal.isEmpty()) {
                row.fate = ImportFate::Refused;
                row.reason = refusal;
                rows->append(row);
                continue;
            }
            const int date = StartDateNumber(ride);
            const qint64 start = qint64(date) * 1000000 + StartTimeNumber(ride);
            bool found = false;
            if (!InLog(ride, &found, error))
                return false;
            if (!dayCounts.contains(date) && !RidesOnDay(date, &dayCounts[date], error))
                return false;
            if (found) {
                row.fate = ImportFate::InLog;
                row.reason =
                    QStringLiteral("already in the log: a ride of the cyclist starts then");
            } else if (plannedStarts.contains(start)) {
                row.fate = ImportFate::InLog;
                row.reason = QStringLiteral("the same ride as in %1")
                                 .arg(QFileInfo(plannedStarts[start]).fileName());
            } else if (dayCounts[date] >= CRideIds::kMaxRidesPerDay) {
                row.fate = ImportFate::DayFull;
                row.reason = DayFullText(ride.start.date());
            } else {
                ++dayCounts[date];
                plannedStarts.insert(start, file.path);
            }
            rows->append(row);
        }
    }
    return true;
}

void CRideImporter::Import(ImportRow* row, const RideEquipment& equipment) const {
    if (!row->ride || row->fate == ImportFate::Unreadable)
        return;
    const QString refusal = Refusal(*row->ride);
    if (!refusal.isEmpty()) {
        row->fate = ImportFate::Refused;
        row->reason = refusal;
        return;
    }
    if (!Store(*row->ride, equipment, row) && row->fate != ImportFate::InLog &&
        row->fate != ImportFate::DayFull) {
        row->fate = ImportFate::Failed;
        row->reason = QStringLiteral("not stored: %1").arg(row->reason);
    }
}

bool CRideImporter::Store(const ImportedRide& ride, const RideEquipment& equipment,
                          ImportRow* row) const {
    QString error;
    auto fail = [&](ImportFate fate, const QString& reason) {
        row->fate = fate;
        row->reason = reason;
        return false;
    };
    CWriteTransaction transaction(m_connect);
    if (!transaction.Begun())
        return fail(ImportFate::Failed, transaction.Error());
    bool found = false;
    if (!InLog(ride, &found, &error))
        return fail(ImportFate::Failed, error);
    if (found)
        return fail(ImportFate::InLog,
                    QStringLiteral("already in the log: a ride of the cyclist starts then"));

    const QDate day = ride.start.date();
    const int dateKey = DateKeyOf(day);
    int onDay = 0;
    if (!RidesOnDay(DateNumberOf(day), &onDay, &error))
        return fail(ImportFate::Failed, error);
    const std::optional<qint64> id = CRideIds::NextFreeRideId(m_connect, dateKey, onDay, &error);
    if (!id) {
        return error.isEmpty() ? fail(ImportFate::DayFull, DayFullText(day))
                               : fail(ImportFate::Failed, error);
    }

    const CUnitPrefs& device = DeviceUnits();
    const double miles = device.ToStored(ride.distanceMeters / 1000.0, kUnitDistance);
    CCranksheetSet rides(m_connect);
    if (!rides.Open(QStringLiteral("SELECT * FROM Rides WHERE ID = ?"), {*id}) || !rides.AddNew())
        return fail(ImportFate::Failed, rides.LastError());
    rides.SetLong(QStringLiteral("ID"), static_cast<qint32>(*id));
    rides.SetLong(QStringLiteral("CyclistID"), static_cast<qint32>(m_cyclistId));
    rides.SetLong(QStringLiteral("StartDate"), DateNumberOf(day));
    rides.SetLong(QStringLiteral("StartTime"), TimeNumberOf(ride.start.time()));
    rides.SetLong(QStringLiteral("FinishDate"), DateNumberOf(ride.finish.date()));
    rides.SetLong(QStringLiteral("FinishTime"), TimeNumberOf(ride.finish.time()));
    rides.SetLong(QStringLiteral("RidingTime"), static_cast<qint32>(ride.ridingSeconds));
    rides.SetDouble(QStringLiteral("Distance"), miles);
    rides.SetDouble(QStringLiteral("ElevationGain"),
                    device.ToStored(ride.ascentMeters.value_or(0), kUnitElevation));
    SetHeartRate(rides, "HeartRateMax", ride.heartRateMax);
    SetHeartRate(rides, "HeartRateAvg", ride.heartRateAvg);
    SetHeartRate(rides, "HeartRateMin", ride.heartRateMin);
    rides.SetLong(QStringLiteral("CaloriesBurned"), std::max(0, ride.calories.value_or(0)));
    SetTemperature(rides, "StartTemp", ride.startTempC);
    SetTemperature(rides, "MaxTemp", ride.maxTempC);
    SetTemperature(rides, "EndTemp", ride.endTempC);
    for (const char* wind : {"StartWind", "MaxWind", "EndWind"})
        rides.SetDouble(QLatin1String(wind), CWeatherData::kNoValue);
    for (const char* weather : {"StartWx", "MaxWx", "EndWx"})
        rides.SetLong(QLatin1String(weather), -1);
    for (int kind = 1; kind <= equip::kRideKindCount; ++kind) {
        rides.SetLong(QLatin1String(equip::RideColumnOfKind(kind)),
                      static_cast<qint32>(equipment[kind - 1]));
    }
    rides.SetText(QStringLiteral("Notes"),
                  QStringLiteral("Imported from %1").arg(QFileInfo(ride.sourceFile).fileName()));

    // The ride's usage moves on its equipment in the ride's own transaction.
    equip::RideUsage usage;
    usage.items = equipment;
    usage.distance = miles;
    usage.seconds = ride.ridingSeconds;
    usage.tandem = false;
    if (!equip::MoveRideUsage(nullptr, usage, dateKey, m_connect, &error))
        return fail(ImportFate::Failed, error);
    const bool written = rides.Update() == CRecordset::UpdateResult::Written;
    const QString updateError = rides.LastError();
    rides.Close(); // no statement may stay open across the commit
    if (!written)
        return fail(ImportFate::Failed, updateError);
    if (!transaction.Commit())
        return fail(ImportFate::Failed, transaction.Error());
    row->fate = ImportFate::Imported;
    row->reason = QStringLiteral("imported as ride %1").arg(*id);
    return true;
}

bool CRideImporter::LastRideEquipment(RideEquipment* equipment, QString* error) const {
    equipment->fill(0);
    CCranksheetSet rides(m_connect);
    if (!rides.Open(QStringLiteral("SELECT * FROM Rides WHERE CyclistID = ? ORDER BY ID DESC"),
                    {m_cyclistId})) {
        *error = rides.LastError();
        return false;
    }
    if (!rides.IsEOF()) {
        for (int kind = 1; kind <= equip::kRideKindCount; ++kind)
            (*equipment)[kind - 1] = rides.GetLong(QLatin1String(equip::RideColumnOfKind(kind)));
    }
    return true;
}

bool CRideImporter::EquipmentNames(const QString& connect, int kind,
                                   QList<std::pair<qint64, QString>>* items, QString* error) {
    items->clear();
    const equip::ItemTypeDef& type = equip::ItemTypeOf(equip::ItemTypeOfKind(kind));
    const QString key = QLatin1String(type.keyColumn);
    const QString name = QLatin1String(type.nameColumn);
    CRecordset set(db::Table(type.table), connect);
    if (!set.Open(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                      .arg(db::TableDef::Quoted(db::Table(type.table).name),
                           db::TableDef::Quoted(name)))) {
        *error = set.LastError();
        return false;
    }
    for (; !set.IsEOF(); set.MoveNext())
        items->append({set.GetLong(key), set.GetText(name)});
    if (!set.LastError().isEmpty()) {
        *error = set.LastError();
        return false;
    }
    return true;
}
