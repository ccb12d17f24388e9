#include "rides/import/RideImporter.h"

#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "db/ItemTypes.h"
#include "db/Tables.h"
#include "rides/RideIds.h"
#include "rides/RideNotes.h"
#include "rides/RideStore.h"
#include "rides/WeatherData.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// The unit codes of what devices record: kilometres, metres and degrees Celsius.
constexpr int kKilometres = 1001;
constexpr int kMetres = 1004;
constexpr int kCelsius = 1017;

// The riding time fields of the editor hold at most 999:59:59.
constexpr qint64 kMaxRidingSeconds = 999 * 3600 + 59 * 60 + 59;
// More than the longest riding time covers at 100 mph: a value no ride reaches, which would
// swamp every total it joined.
constexpr double kMaxMiles = 100000.0;
// Heart rates are stored in a byte.
constexpr int kMaxHeartRate = 255;

// The clocks of two time zones differ by whole quarter hours, by 14 hours at most (the widest
// offset from UTC there is).
constexpr qint64 kQuarterHour = 15 * 60;
constexpr qint64 kMostZoneShift = 14 * 3600;
// How closely a ride timed in another zone agrees with itself: the distance (a device measures
// the same track; an export may round or recompute it) and the riding time (a few seconds of
// pauses counted differently).
constexpr double kDistanceTolerance = 0.005;
constexpr double kRidingTimeTolerance = 0.01;

// A ride as the duplicate rule compares it.
struct RideStart {
    qint64 clock = 0;          // the wall-clock start, seconds from a day long ago
    std::optional<qint64> utc; // the start in seconds since 1970 UTC, where it is known
    double miles = 0;
    qint64 ridingSeconds = 0;
};

qint64 ClockSeconds(const QDate& day, int secondOfDay) {
    return day.toJulianDay() * 86400 + secondOfDay;
}

RideStart StartOf(const ImportedRide& ride) {
    RideStart start;
    start.clock = ClockSeconds(ride.start.date(), ride.start.time().msecsSinceStartOfDay() / 1000);
    if (ride.utcStart.isValid())
        start.utc = ride.utcStart.toSecsSinceEpoch();
    start.miles = CRideImporter::StoredMiles(ride);
    start.ridingSeconds = ride.ridingSeconds;
    return start;
}

bool Near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b));
}

// Whether two starts are one ride: the same instant where both know it; otherwise the same clock
// time, or clock times a zone shift apart with the same distance and riding time.
bool SameRide(const RideStart& a, const RideStart& b) {
    if (a.utc && b.utc)
        return *a.utc == *b.utc;
    const qint64 apart = std::llabs(a.clock - b.clock);
    if (apart == 0)
        return true; // a cyclist starts one ride at a time
    return apart % kQuarterHour == 0 && apart <= kMostZoneShift &&
           Near(a.miles, b.miles, kDistanceTolerance) &&
           Near(double(a.ridingSeconds), double(b.ridingSeconds), kRidingTimeTolerance);
}

// The column of a value the device may not have recorded.
void SetHeartRate(CCranksheetSet& rides, const char* column, const std::optional<int>& value) {
    const bool usable = value && *value > 0 && *value <= kMaxHeartRate;
    rides.SetByte(QLatin1String(column), usable ? static_cast<quint8>(*value) : 0);
}

void SetTemperature(CCranksheetSet& rides, const char* column, const std::optional<double>& c) {
    rides.SetDouble(QLatin1String(column),
                    c ? CRideImporter::DeviceUnits().ToStored(*c, kUnitTemperature)
                      : CWeatherData::kNoValue);
}

// The ride's values in its new row, in the log's units; the equipment as chosen for the import.
void FillRow(const ImportedRide& ride, const RideEquipment& equipment, qint64 cyclistId,
             CCranksheetSet& rides) {
    const CUnitPrefs& device = CRideImporter::DeviceUnits();
    rides.SetLong(QStringLiteral("CyclistID"), static_cast<qint32>(cyclistId));
    rides.SetLong(QStringLiteral("StartDate"),
                  CDateTimeUtil::DateNumberFromDate(ride.start.date()));
    rides.SetLong(QStringLiteral("StartTime"),
                  CDateTimeUtil::TimeNumberFromTime(ride.start.time()));
    rides.SetLong(QStringLiteral("FinishDate"),
                  CDateTimeUtil::DateNumberFromDate(ride.finish.date()));
    rides.SetLong(QStringLiteral("FinishTime"),
                  CDateTimeUtil::TimeNumberFromTime(ride.finish.time()));
    rides.SetLong(QStringLiteral("RidingTime"), static_cast<qint32>(ride.ridingSeconds));
    rides.SetDouble(QStringLiteral("Distance"), CRideImporter::StoredMiles(ride));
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
    CRideNotes::WriteStored(
        rides, CRideNotes::ToStored(ride.notes.value_or(
                   QStringLiteral("Imported from %1").arg(QFileInfo(ride.sourceFile).fileName()))));
}

} // namespace

// The device's units as unit settings, so that its values reach the log's own units by the one
// conversion the editor uses.
const CUnitPrefs& CRideImporter::DeviceUnits() {
    static const CUnitPrefs units = [] {
        CUnitPrefs u;
        u.SetUnitCode(kUnitDistance, kKilometres);
        u.SetUnitCode(kUnitElevation, kMetres);
        u.SetUnitCode(kUnitTemperature, kCelsius);
        return u;
    }();
    return units;
}

CRideImporter::CRideImporter(const QString& connect, qint64 cyclistId)
    : m_connect(connect), m_cyclistId(cyclistId) {}

int CRideImporter::StartDateNumber(const ImportedRide& ride) {
    return CDateTimeUtil::DateNumberFromDate(ride.start.date());
}

int CRideImporter::StartTimeNumber(const ImportedRide& ride) {
    return CDateTimeUtil::TimeNumberFromTime(ride.start.time());
}

double CRideImporter::StoredMiles(const ImportedRide& ride) {
    return DeviceUnits().ToStored(ride.distanceMeters / 1000.0, kUnitDistance);
}

void CRideImporter::MarkNotImported(QList<ImportRow>* rows) {
    for (ImportRow& row : *rows) {
        if (row.fate == ImportFate::NewRide) {
            row.fate = ImportFate::NotImported;
            row.reason = QStringLiteral("the import was cancelled before this ride");
        }
    }
}

QString CRideImporter::DayFullText(const QDate& day) {
    return QStringLiteral("%1 already holds %2 rides, the most a day can hold")
        .arg(core::DayText(day))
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
    if (StoredMiles(ride) > kMaxMiles)
        return QStringLiteral("a distance of more than 100000 miles");
    if (ride.notes && CRideNotes::ToStored(*ride.notes).size() > CRideNotes::kMaxLength)
        return QStringLiteral("notes longer than %1 characters").arg(CRideNotes::kMaxLength);
    return {};
}

bool CRideImporter::InLog(const ImportedRide& ride, QString* match, QString* error) const {
    match->clear();
    // A zone shift of up to 14 hours moves a start into the day before or after at most. The
    // rides of those days are few (the cyclist's are picked here): selecting by the cyclist too
    // would let the engine walk all the cyclist's rides instead.
    const QDate day = ride.start.date();
    CCranksheetSet rides(m_connect);
    if (!rides.Open(QStringLiteral("SELECT * FROM Rides WHERE StartDate IN (?, ?, ?) ORDER BY ID"),
                    {CDateTimeUtil::DateNumberFromDate(day.addDays(-1)),
                     CDateTimeUtil::DateNumberFromDate(day),
                     CDateTimeUtil::DateNumberFromDate(day.addDays(1))})) {
        *error = rides.LastError();
        return false;
    }
    const RideStart imported = StartOf(ride);
    for (; !rides.IsEOF(); rides.MoveNext()) {
        if (rides.GetLong(QStringLiteral("CyclistID")) != m_cyclistId)
            continue;
        const int dateNumber = rides.GetLong(QStringLiteral("StartDate"));
        const int timeNumber = rides.GetLong(QStringLiteral("StartTime"));
        const QDate date = CDateTimeUtil::DateFromDateNumber(dateNumber);
        if (!date.isValid())
            continue;
        RideStart logged;
        logged.clock = ClockSeconds(date, CDateTimeUtil::TimeNumberToSeconds(timeNumber));
        logged.miles = rides.GetDouble(QStringLiteral("Distance"));
        logged.ridingSeconds = rides.GetLong(QStringLiteral("RidingTime"));
        if (!SameRide(imported, logged))
            continue;
        *match = QStringLiteral("the ride that starts %1 at %2")
                     .arg(CDateTimeUtil::FormatDateNumber(dateNumber),
                          CDateTimeUtil::FormatTimeNumber(timeNumber));
        if (logged.clock != imported.clock)
            *match += QStringLiteral(", timed in another time zone");
        return true;
    }
    if (!rides.LastError().isEmpty()) {
        *error = rides.LastError();
        return false;
    }
    return true;
}

bool CRideImporter::Plan(const QList<RideFile>& files, QList<ImportRow>* rows,
                         QString* error) const {
    rows->clear();
    QHash<int, int> dayCounts;                    // rides of a day, with those this import adds
    QList<std::pair<RideStart, QString>> planned; // the rides this import adds, with their files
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
            const RideStart start = StartOf(ride);
            QString match;
            if (!InLog(ride, &match, error))
                return false;
            if (!dayCounts.contains(date) &&
                !CRideIds::RidesOnDay(m_connect, date, &dayCounts[date], error))
                return false;
            const auto twin = std::find_if(planned.cbegin(), planned.cend(),
                                           [&](const auto& p) { return SameRide(start, p.first); });
            if (!match.isEmpty()) {
                row.fate = ImportFate::InLog;
                row.reason = match;
            } else if (twin != planned.cend()) {
                row.fate = ImportFate::SameRide;
                row.reason =
                    QStringLiteral("the same ride as %1").arg(QFileInfo(twin->second).fileName());
            } else if (dayCounts[date] >= CRideIds::kMaxRidesPerDay) {
                row.fate = ImportFate::DayFull;
                row.reason = DayFullText(ride.start.date());
            } else {
                ++dayCounts[date];
                planned.append({start, file.path});
            }
            rows->append(row);
        }
        // The rows of a CSV file that hold no ride the log can take, after its rides.
        for (const QString& refused : file.refusedRows)
            rows->append({file.path, std::nullopt, ImportFate::Refused, refused});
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
    Store(*row->ride, equipment, row);
}

void CRideImporter::Store(const ImportedRide& ride, const RideEquipment& equipment,
                          ImportRow* row) const {
    RideToStore store;
    store.dateNumber = StartDateNumber(ride);
    store.findInLog = [&](QString* match, QString* error) { return InLog(ride, match, error); };
    store.fill = [&](CCranksheetSet& rides, QString*) {
        FillRow(ride, equipment, m_cyclistId, rides);
        return true;
    };
    CCranksheetSet rides(m_connect);
    const RideStoreResult result = StoreRide(rides, store);
    switch (result.outcome) {
    case RideStoreOutcome::Written:
    case RideStoreOutcome::NothingToWrite:
        row->fate = ImportFate::Imported;
        row->reason = QStringLiteral("imported as ride %1").arg(result.rideId);
        return;
    case RideStoreOutcome::InLog:
        row->fate = ImportFate::InLog;
        row->reason = result.reason;
        return;
    case RideStoreOutcome::DayFull:
        row->fate = ImportFate::DayFull;
        row->reason = DayFullText(ride.start.date());
        return;
    case RideStoreOutcome::Failed:
        row->fate = ImportFate::Failed;
        row->reason = result.reason;
        return;
    }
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
