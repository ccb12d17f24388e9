/*
 * Builds a synthetic ride log in a database: lookup lists, cyclists, courses, rides spread over a
 * span of years, maintenance records, and the equipment tables with their totals. CreateDatabase
 * makes a blank file and calls Fill, which opens one write transaction around Impl::Run. Run
 * checks the parameters, writes the lookups, cyclists and courses, prepares the ride and
 * maintenance writers and plans the equipment. It then walks the days in order, servicing
 * equipment before writing each day's rides, and writes the equipment tables last. Impl holds the
 * shared state: the random source, the item vectors (addressed by index, with ID = index + 1),
 * their usage counters and the summary.
 */
#include "bench/RideLogGenerator.h"

#include "bench/RideLogModel.h"
#include "db/BlankDatabase.h"
#include "db/WriteTransaction.h"
#include "platform/DataSource.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <numbers>
#include <vector>

using namespace ridelog;

namespace {

constexpr double kNoValue = -9999.0; // temperature or wind not recorded
// Run rejects ride counts above days × 99 and clamps each day's draw to 99, so the sequence in ID
// = DateKey × 100 + sequence never spills into the day digits.
constexpr int kMaxRidesPerDay = 99;  // the day sequence of a ride ID has two digits
// Item type codes for the maintenance log: chain services are logged against the bike, bearing
// repacks against the wheel.
constexpr int kItemBike = 2050, kItemWheel = 2054;

// Month-first date number: 2021-03-07 gives 3 × 1000000 + 7 × 10000 + 2021 = 3072021. It does not
// sort by date across years, which is why ride IDs use DateKey instead.
qint32 DateNumber(const QDate& d) {
    return d.month() * 1000000 + d.day() * 10000 + d.year();
}
// Year-first key that sorts by date: 2021-03-07 gives 20210307.
qint32 DateKey(const QDate& d) {
    return d.year() * 10000 + d.month() * 100 + d.day();
}
// Seconds since midnight as hhmmss: 45296 s is 12 h 34 min 56 s, giving 123456.
qint32 TimeNumber(int seconds) {
    return seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
}
// Rounds to two decimals: 12.3456 becomes round(1234.56) = 1235, which is 12.35.
double Cents(double v) {
    return std::round(v * 100.0) / 100.0;
}

// The enum values index kRideTypeNames, kKindShare, kKindSpeed and lookups.rideTypes, so the order
// must stay the same in all four.
enum RideKind { Road, Commute, Mountain, Trainer, Race, Recovery, kKinds };
const char* const kRideTypeNames[kKinds] = {"Road",    "Commute", "Mountain",
                                            "Trainer", "Race",    "Recovery"};
// The shares add up to 1.0. WriteRide draws against them cumulatively, and the last kind takes any
// remainder.
const double kKindShare[kKinds] = {0.45, 0.20, 0.12, 0.08, 0.05, 0.10};
const double kKindSpeed[kKinds] = {15.5, 13.0, 9.0, 17.0, 21.0, 12.0}; // mph
// Four entries, matching the literal count 4 in WriteLookups and the 0..3 clamp on difficulty in
// WriteRide.
const char* const kDifficultyNames[] = {"Easy", "Moderate", "Hard", "Epic"};
// WriteRide picks ordinary weather with Range(Sunny, Overcast) and wet weather by name, so the
// first three entries must stay contiguous and in step with kWeatherNames.
enum WeatherKind { Sunny, PartlyCloudy, Overcast, Rain, Snow, Windy, Fog, kWeathers };
const char* const kWeatherNames[kWeathers] = {"Sunny", "Partly Cloudy", "Overcast", "Rain",
                                              "Snow",  "Windy",         "Fog"};
// Cyclists past the eighth are named "Cyclist N".
const char* const kCyclistNames[] = {"Dana Whitfield", "Sam Okafor",   "Lee Marchetti",
                                     "Robin Tanaka",   "Kit Valdez",   "Noor Haddad",
                                     "Jules Brennan",  "Ines Kowalski"};
// A course's ID is its 1-based position here. WriteCourses writes the rows in this order, and
// WriteRide reads the miles at course - 1.
const struct {
    const char* name;
    const char* description;
    double miles;
} kCourses[] = {
    {"Lake Loop", "Flat loop around the lake", 24.3},
    {"Ridge Climb", "Out and back over the ridge road", 41.8},
    {"River Path", "Bike path along the river", 15.2},
    {"Century Route", "The club's hundred-mile route", 100.4},
    {"Hill Repeats", "Five times up Quarry Hill", 18.6},
    {"Coffee Run", "Easy spin to the bakery and back", 11.0},
};
const char* const kNotes[] = {
    "Felt strong on the climbs.",        "Headwind all the way home.",
    "Group ride, fast pace at the end.", "Easy spin, legs tired from yesterday.",
    "New personal best on the hill.",    "Wet roads, took it easy in the corners.",
    "Stopped for coffee halfway.",       "Tried the new saddle: better.",
};
const char* const kBrands[] = {"Cannondale", "Trek", "Specialized", "Giant", "Bianchi"};
const char* const kTireBrands[] = {"Continental", "Michelin", "Vittoria", "Panaracer"};
const char* const kHubBrands[] = {"Shimano", "DT Swiss", "Chris King", "Campagnolo"};

} // namespace

CRideLogGenerator::CRideLogGenerator(const RideLogParams& params)
    : d(std::make_unique<Impl>(params)) {}

// Defined here, where Impl is a complete type, as std::unique_ptr requires for the destructor.
CRideLogGenerator::~CRideLogGenerator() = default;

// Filled in while Run writes rows, so it is complete only after a successful Fill.
const RideLogSummary& CRideLogGenerator::Summary() const {
    return d->summary;
}

// error may be null; messages then go to a local string. When Run fails, Fill returns before
// Commit, so nothing is committed.
bool CRideLogGenerator::Fill(const QString& connectString, QString* error) {
    QString localError;
    QString* err = error ? error : &localError;
    CWriteTransaction transaction(connectString);
    if (!transaction.Begun()) {
        *err = transaction.Error();
        return false;
    }
    if (!d->Run(transaction.Database(), err))
        return false;
    if (!transaction.Commit()) {
        *err = transaction.Error();
        return false;
    }
    return true;
}

// On failure the new file is deleted; summary is copied only on success.
bool CRideLogGenerator::CreateDatabase(const QString& path, const RideLogParams& params,
                                       QString* error, RideLogSummary* summary) {
    if (!db::CreateBlankDatabase(path, error))
        return false;
    const QString connect = QStringLiteral("DBQ={%1}").arg(path);
    CRideLogGenerator generator(params);
    const bool ok = generator.Fill(connect, error);
    // The connection is closed before any QFile::remove of the database file.
    platform::CloseConnection(connect);
    if (!ok)
        QFile::remove(path);
    else if (summary)
        *summary = generator.Summary();
    return ok;
}

// For example, lastYear 2020 with years 30 spans 1991-01-01 to 2020-12-31. The year checks keep
// the first year at 1900 or later.
bool CRideLogGenerator::Impl::Run(const QSqlDatabase& db, QString* error) {
    if (params.rides < 0 || params.cyclists < 1 || params.years < 1 || params.lastYear < 1901 ||
        params.lastYear - params.years + 1 < 1900) {
        *error = QStringLiteral("Unusable ride log parameters");
        return false;
    }
    first = QDate(params.lastYear - params.years + 1, 1, 1);
    last = QDate(params.lastYear, 12, 31);
    // Inclusive count of days, hence the + 1.
    const qint64 days = first.daysTo(last) + 1;
    // Capacity check: one year of 365 days holds at most 365 × 99 = 36135 rides.
    if (params.rides > days * kMaxRidesPerDay) {
        *error = QStringLiteral("%1 rides do not fit in %2 years: a day holds at most %3")
                     .arg(params.rides)
                     .arg(params.years)
                     .arg(kMaxRidesPerDay);
        return false;
    }
    // Ride IDs come only from the date and the day's sequence, so a second run over the same span
    // would produce the same IDs again.
    QSqlQuery count(db);
    if (!count.exec(QStringLiteral("SELECT count(*) FROM Rides")) || !count.next() ||
        count.value(0).toInt() != 0) {
        *error = QStringLiteral("The database must hold no rides yet");
        return false;
    }
    // Order matters: ride rows store lookup row IDs, and PickCyclist needs the weights that
    // WriteCyclists builds. The first failure stops the run.
    if (!WriteLookups(db, error) || !WriteCyclists(db, error) || !WriteCourses(db, error) ||
        !rides.Prepare(db, db::TableId::Rides, error) ||
        !maintenance.Prepare(db, db::TableId::MaintenanceLog, error))
        return false;
    // PickBike needs the bikes, so they must be planned before the first day.
    PlanEquipment();

    // Spread the rides over the days: each day draws around the rate still needed.
    int remaining = params.rides;
    qint64 daysLeft = days;
    for (QDate day = first; day <= last; day = day.addDays(1), --daysLeft) {
        if (!ServiceEquipment(day, error))
            return false;
        // The Poisson mean is the average rate still needed. With 500 rides left and 10 days left,
        // the mean is 50. The last day takes whatever remains.
        int n = daysLeft == 1 ? remaining : random.Poisson(double(remaining) / double(daysLeft));
        // The rides that later days could not hold even at 99 each. With 250 left and 3 days left,
        // 250 - 2 × 99 = 52 must be written today.
        const qint64 mustFit = remaining - (daysLeft - 1) * kMaxRidesPerDay;
        // Clamped here, n falls between 52 and min(250, 99) = 99 in that example. This lower bound
        // keeps the last day's remainder at 99 or less.
        n = std::clamp<qint64>(n, std::max<qint64>(0, mustFit),
                               std::min(remaining, kMaxRidesPerDay));
        if (n > 0 && !WriteDay(day, n, error))
            return false;
        remaining -= n;
    }
    // Written last, after every ride has added its miles and time to the usage counters.
    return WriteEquipment(db, error);
}

// Each lookup row gets Rank = its 1-based position. The returned IDs are pushed in the same order,
// so lookups.X[enum value] maps a kind to its row ID.
bool CRideLogGenerator::Impl::WriteLookups(const QSqlDatabase& db, QString* error) {
    struct List {
        db::TableId table;
        const char* nameColumn;
        const char* const* names;
        int count;
        std::vector<qint64>* ids;
    } lists[] = {
        {db::TableId::RideTypes, "RideType", kRideTypeNames, kKinds, &lookups.rideTypes},
        {db::TableId::RideDifficulty, "RatingName", kDifficultyNames, 4, &lookups.difficulty},
        {db::TableId::WeatherTypes, "Weather", kWeatherNames, kWeathers, &lookups.weather},
    };
    for (const List& list : lists) {
        CTableWriter writer;
        if (!writer.Prepare(db, list.table, error))
            return false;
        for (int i = 0; i < list.count; ++i) {
            qint64 id = 0;
            writer.Set(list.nameColumn, QString::fromLatin1(list.names[i]));
            writer.Set("Rank", i + 1);
            if (!writer.Insert(error, &id))
                return false;
            list.ids->push_back(id);
        }
    }
    return true;
}

// Cyclist IDs are set explicitly as 1..cyclists, which WriteDay uses as indexes into its clock
// vector.
bool CRideLogGenerator::Impl::WriteCyclists(const QSqlDatabase& db, QString* error) {
    CTableWriter writer;
    if (!writer.Prepare(db, db::TableId::Cyclist, error))
        return false;
    double total = 0.0;
    for (int c = 1; c <= params.cyclists; ++c) {
        const int i = c - 1;
        const QString name = i < int(std::size(kCyclistNames))
                                 ? QString::fromLatin1(kCyclistNames[i])
                                 : QStringLiteral("Cyclist %1").arg(c);
        // Drawn first because the anaerobic threshold below is derived from it: ATHR = maxHr -
        // 15..25.
        const int maxHr = random.Range(172, 196);
        writer.Set("ID", c);
        writer.Set("Cyclist", name);
        writer.Set("Weight", Cents(random.Between(120.0, 205.0)));
        writer.Set("RestHR", random.Range(42, 64));
        writer.Set("OrthoHR", random.Range(60, 80));
        writer.Set("OrthoHRAE", random.Range(62, 84));
        writer.Set("MaxHR", maxHr);
        writer.Set("ATHR", maxHr - random.Range(15, 25));
        writer.Set("Vo2Max", random.Range(38, 72));
        writer.Set("AT", random.Range(60, 90));
        if (!writer.Insert(error))
            return false;
        total += 1.0 / c; // the first cyclist rides most
        cyclistWeight.push_back(total);
    }
    // Normalized cumulative harmonic weights. With 3 cyclists, the running totals 1, 1.5 and 1.833
    // become 0.545, 0.818 and 1.0, so cyclist 1 gets about 55% of the rides.
    for (double& w : cyclistWeight)
        w /= total;
    summary.cyclists = params.cyclists;
    return true;
}

// CourseID runs 1..6 in array order, the same numbering WriteRide uses when it picks a course.
bool CRideLogGenerator::Impl::WriteCourses(const QSqlDatabase& db, QString* error) {
    CTableWriter writer;
    if (!writer.Prepare(db, db::TableId::Course, error))
        return false;
    int id = 0;
    for (const auto& course : kCourses) {
        writer.Set("CourseID", ++id);
        writer.Set("CourseName", QString::fromLatin1(course.name));
        writer.Set("CourseDescription", QString::fromLatin1(course.description));
        writer.Set("Course Distance", course.miles);
        if (!writer.Insert(error))
            return false;
    }
    summary.courses = id;
    return true;
}

int CRideLogGenerator::Impl::NewTire(const QDate& inUse) {
    Item t;
    t.id = int(tires.size()) + 1;
    t.brand = QString::fromLatin1(random.Pick(kTireBrands));
    t.name = QStringLiteral("%1 tire %2").arg(t.brand).arg(t.id);
    t.inUse = inUse;
    t.life = random.Between(1800.0, 4000.0);
    tires.push_back(t);
    return int(tires.size()) - 1;
}

// Same scheme as NewTire; the name carries one of two gear ranges picked at random.
int CRideLogGenerator::Impl::NewCassette(const QDate& inUse) {
    Item c;
    c.id = int(cassettes.size()) + 1;
    c.brand = QStringLiteral("Shimano");
    c.name = QStringLiteral("Cassette %1 (%2)")
                 .arg(c.id)
                 .arg(QLatin1String(random.Chance(0.5) ? "11-28" : "12-25"));
    c.inUse = inUse;
    c.life = random.Between(6000.0, 10000.0);
    cassettes.push_back(c);
    return int(cassettes.size()) - 1;
}

// Each wheel gets its own new tire, and only a rear wheel gets a cassette. A front wheel keeps
// Wheel's initial cassette value, which the code tests with cassette >= 0.
int CRideLogGenerator::Impl::AddWheel(const QString& bikeName, bool rear, const QDate& inUse) {
    Wheel w;
    w.item.id = int(wheels.size()) + 1;
    w.item.brand = QString::fromLatin1(random.Pick(kHubBrands));
    w.item.name = bikeName + (rear ? QStringLiteral(" rear") : QStringLiteral(" front"));
    // The service date starts at the in-use date, so the first bearing interval counts from
    // purchase.
    w.item.inUse = w.item.serviced = inUse;
    w.tire = NewTire(inUse);
    if (rear)
        w.cassette = NewCassette(inUse);
    wheels.push_back(w);
    return int(wheels.size()) - 1;
}

// A bike's name, such as "Trek Road 3", also becomes the prefix of its two wheel names. Only
// mountain bikes get a fork.
void CRideLogGenerator::Impl::AddBike(int cyclist, bool mountain, const QDate& inUse) {
    Bike b;
    b.item.id = int(bikes.size()) + 1;
    b.item.brand = QString::fromLatin1(random.Pick(kBrands));
    b.item.name = QStringLiteral("%1 %2 %3")
                      .arg(b.item.brand, mountain ? QStringLiteral("MTB") : QStringLiteral("Road"))
                      .arg(b.item.id);
    b.item.inUse = b.chainReplaced = inUse;
    b.cyclist = cyclist;
    b.mountain = mountain;
    // The chain is replaced once its distance passes this life; a new life is drawn at each
    // replacement.
    b.chainLife = random.Between(2000.0, 3500.0);
    if (mountain) {
        Item f;
        f.id = int(forks.size()) + 1;
        f.brand = QStringLiteral("RockShox");
        f.name = QStringLiteral("Fork %1").arg(f.id);
        f.inUse = f.serviced = inUse;
        forks.push_back(f);
        b.fork = int(forks.size()) - 1;
    }
    b.frontWheel = AddWheel(b.item.name, false, inUse);
    b.rearWheel = AddWheel(b.item.name, true, inUse);
    bikes.push_back(b);
}

// Each cyclist has a road bike; every other cyclist also a mountain bike with a suspension fork;
// the first cyclist buys a second road bike halfway through.
void CRideLogGenerator::Impl::PlanEquipment() {
    // A positive fleetBikes switches to PlanFleet and skips the per-cyclist plan entirely.
    if (params.fleetBikes > 0) {
        PlanFleet();
        return;
    }
    // Midpoint of the span: 1991 to 2020 has first.daysTo(last) = 10957, so the second bike comes
    // 5478 days after the first day.
    const QDate halfway = first.addDays(first.daysTo(last) / 2);
    for (int c = 1; c <= params.cyclists; ++c) {
        AddBike(c, false, first);
        // Odd-numbered cyclists (1, 3, 5, …) also get a mountain bike.
        if (c % 2 == 1)
            AddBike(c, true, first);
    }
    // Not in use before halfway, so PickBike ignores it until then.
    AddBike(1, false, halfway);
}

// Writes one MaintenanceLog row. CompInfo shows whole miles, Distance keeps two decimals, and
// CompTime is capped at INT32_MAX seconds.
bool CRideLogGenerator::Impl::LogService(const QDate& day, int itemType, const Item& item,
                                         const char* component, const Usage& used, QString* error) {
    maintenance.Set("DateServiced", DateNumber(day));
    maintenance.Set("ItemType", itemType);
    maintenance.Set("ItemID", item.id);
    maintenance.Set("ItemName", item.name);
    maintenance.Set("ItemBrand", item.brand);
    maintenance.Set("Component", QString::fromLatin1(component));
    maintenance.Set("CompInfo",
                    QStringLiteral("Replaced after %1 miles").arg(used.distance, 0, 'f', 0));
    maintenance.Set("Distance", Cents(used.distance));
    maintenance.Set("CompTime", qint32(std::min<qint64>(used.seconds, INT32_MAX)));
    maintenance.Set("YearDateServiced", DateKey(day));
    ++summary.maintenance;
    return maintenance.Insert(error);
}

// Before the day's first ride: worn tires, cassettes and chains are replaced and wheel bearings
// repacked, so the new parts count from this day on.
bool CRideLogGenerator::Impl::ServiceEquipment(const QDate& day, QString* error) {
    // In fleet mode there are no wear-based replacements and no maintenance rows; only the
    // scheduled tire changes happen.
    if (params.fleetBikes > 0) {
        ChangeFleetTires(day);
        return true;
    }
    for (Wheel& w : wheels) {
        // A worn tire or cassette is replaced without a maintenance row. The old one stays in its
        // vector and is still written with its final totals.
        if (tires[w.tire].use.distance > tires[w.tire].life)
            w.tire = NewTire(day);
        if (w.cassette >= 0 && cassettes[w.cassette].use.distance > cassettes[w.cassette].life)
            w.cassette = NewCassette(day);
        // Bearings are repacked every 5000 miles counted since the last service; the counter then
        // restarts.
        if (w.item.sinceService.distance > 5000.0) {
            if (!LogService(day, kItemWheel, w.item, "Bearings", w.item.sinceService, error))
                return false;
            w.item.serviced = day;
            w.item.sinceService = Usage();
        }
    }
    for (Bike& b : bikes) {
        // Only chain replacements and bearing repacks produce maintenance rows.
        if (b.chain.distance > b.chainLife) {
            if (!LogService(day, kItemBike, b.item, "Chain", b.chain, error))
                return false;
            b.chainReplaced = day;
            b.chain = Usage();
            b.chainLife = random.Between(2000.0, 3500.0);
        }
    }
    return true;
}

// Inverse lookup on the cumulative weights: with 0.545, 0.818 and 1.0, u = 0.7 picks cyclist 2.
int CRideLogGenerator::Impl::PickCyclist() {
    const double u = random.Uniform();
    for (size_t i = 0; i < cyclistWeight.size(); ++i) {
        if (u < cyclistWeight[i])
            return int(i) + 1;
    }
    // Fallback for a u that is not below any weight.
    return int(cyclistWeight.size());
}

// The newest matching bike in use on that day, now and then an older one; -1 when none.
int CRideLogGenerator::Impl::PickBike(int cyclist, bool mountain, const QDate& day) {
    int chosen = -1;
    for (int i = 0; i < int(bikes.size()); ++i) {
        const Bike& b = bikes[i];
        // The first match is taken, and each later match replaces it with chance 0.7. With three
        // matching bikes the odds are 9%, 21% and 70%, the newest-added bike being most likely.
        if (b.cyclist == cyclist && b.mountain == mountain && b.item.inUse <= day &&
            (chosen < 0 || random.Chance(0.7)))
            chosen = i;
    }
    return chosen;
}

bool CRideLogGenerator::Impl::WriteDay(const QDate& day, int count, QString* error) {
    // Indexed by cyclist ID, so slot 0 is unused. -1 means the cyclist has not ridden yet today.
    // Otherwise the slot holds the finish time of their last ride.
    std::vector<int> clock(params.cyclists + 1, -1); // each cyclist's time of day, in seconds
    for (int sequence = 1; sequence <= count; ++sequence) {
        const int cyclist = PickCyclist();
        const bool combined = clock[cyclist] >= 0;
        // The sequence counts across all cyclists for the day and becomes the last two digits of
        // the ride ID.
        if (!WriteRide(day, sequence, cyclist, combined, &clock[cyclist], error))
            return false;
    }
    return true;
}

bool CRideLogGenerator::Impl::WriteRide(const QDate& day, int sequence, int cyclist, bool combined,
                                        int* clock, QString* error) {
    // What kind of ride, how far and how long.
    double u = random.Uniform();
    int kind = 0;
    // Cumulative draw: u = 0.7 minus 0.45 leaves 0.25, minus 0.20 leaves 0.05, which is below
    // 0.12, so the kind is Mountain.
    while (kind < kKinds - 1 && u >= kKindShare[kind])
        u -= kKindShare[kind++];
    int bike = PickBike(cyclist, kind == Mountain, day);
    // A cyclist with no mountain bike in use that day rides a road ride instead.
    if (bike < 0) {
        kind = Road;
        bike = PickBike(cyclist, false, day);
    }
    int course = 0;
    double miles = 0.0;
    switch (kind) {
    case Commute:
        miles = random.Between(6.0, 11.0);
        break;
    case Mountain:
        // Log-normal around a median of 14 miles; the default branch does the same with medians of
        // 12 and 30.
        miles = 14.0 * std::exp(0.4 * random.Normal());
        break;
    case Trainer:
        miles = random.Chance(0.5) ? 0.0 : random.Between(10.0, 25.0); // not always measured
        break;
    case Race:
        miles = random.Between(25.0, 70.0);
        break;
    default:
        // 35% of road and recovery rides follow a named course, within ±2% of its length.
        if (random.Chance(0.35)) {
            course = random.Range(1, int(std::size(kCourses)));
            miles = kCourses[course - 1].miles * random.Between(0.98, 1.02);
        } else {
            miles = (kind == Recovery ? 12.0 : 30.0) * std::exp(0.45 * random.Normal());
        }
    }
    miles = Cents(std::clamp(miles, 0.0, 160.0));
    const double speed = kKindSpeed[kind] * random.Between(0.85, 1.15);
    // Riding time comes from distance and speed: 30 miles at 15 mph is 7200 s. An unmeasured
    // trainer ride gets 30 to 90 minutes.
    const int riding = miles > 0.0 ? int(miles / speed * 3600.0) : random.Range(1800, 5400);
    // Stops add 5 to 30%, capped so the ride fits within one day.
    const int elapsed = std::min(int(riding * random.Between(1.05, 1.3)), 86399);
    // A later ride on the same day starts 30 min to 4 h after the previous finish, if that finish
    // plus 1 h plus this ride fits before midnight. Otherwise commutes start between 7 and 8,
    // other rides between 6:30 and 17:30.
    int start = combined && *clock + 3600 + elapsed < 86399
                    ? *clock + random.Range(1800, 4 * 3600)
                    : (kind == Commute ? random.Range(7 * 3600, 8 * 3600)
                                       : random.Range(6 * 3600 + 1800, 17 * 3600 + 1800));
    // Pulls the start back so the finish is at most 23:59:59, which also covers the up-to-4-hour
    // gap above.
    start = std::min(start, 86399 - elapsed);
    *clock = start + elapsed;

    // For example, the third ride on 2020-06-15 gets ID 2020061503.
    rides.Set("ID", DateKey(day) * 100 + sequence);
    rides.Set("StartDate", DateNumber(day));
    rides.Set("StartTime", TimeNumber(start));
    rides.Set("Distance", miles);
    rides.Set("FinishDate", DateNumber(day));
    rides.Set("FinishTime", TimeNumber(start + elapsed));
    rides.Set("RidingTime", riding);
    const double climbing = kind == Mountain ? 120.0 : kind == Trainer ? 0.0 : 50.0;
    // Feet per mile times a 0.3 to 1.7 factor: 20 mountain miles give 2400 ft nominal.
    rides.Set("ElevationGain", std::round(miles * climbing * random.Between(0.3, 1.7)));
    rides.Set("CombineDay", combined ? 1 : 0);
    rides.Set("RideType", qint32(lookups.rideTypes[kind]));
    rides.Set("Course", course);
    // A 45-mile race gives int(1.5) + 1 = 2, which is Hard; the clamp keeps the index in 0..3.
    const int difficulty = std::clamp(int(miles / 30.0 + (kind == Race ? 1 : 0)), 0, 3);
    rides.Set("DifficultyRating", qint32(lookups.difficulty[difficulty]));
    // 70% of rides have heart-rate data. Above and below together take at most 60% of riding time,
    // so HRTimeIn stays positive.
    if (random.Chance(0.7)) {
        const int maxHr = random.Range(150, 195), avgHr = maxHr - random.Range(20, 40);
        rides.Set("HeartRateMax", maxHr);
        rides.Set("HeartRateAvg", avgHr);
        rides.Set("HeartRateMin", std::max(45, avgHr - random.Range(30, 60)));
        const int above = int(riding * random.Between(0.0, 0.2));
        const int below = int(riding * random.Between(0.1, 0.4));
        rides.Set("HRTimeAbove", above);
        rides.Set("HRTimeIn", riding - above - below);
        rides.Set("HRTimeBelow", below);
    }
    if (miles > 10.0 && random.Chance(0.7))
        rides.Set("Water", Cents(miles * random.Between(0.6, 1.2)));
    // Calories is the sum of the three nutrient values.
    if (miles > 25.0 && random.Chance(0.4)) {
        const double carbs = std::round(miles * random.Between(8.0, 15.0));
        const double fat = std::round(carbs * random.Between(0.1, 0.3));
        const double protein = std::round(carbs * random.Between(0.05, 0.15));
        rides.Set("Carbos", carbs);
        rides.Set("Fat", fat);
        rides.Set("Protein", protein);
        rides.Set("Calories", qint32(carbs + fat + protein));
    }
    rides.Set("CaloriesBurned", int(riding / 3600.0 * random.Between(450.0, 750.0)));

    // Weather by season; not every rider records it.
    const double season = std::cos(2.0 * std::numbers::pi * (day.dayOfYear() - 200) / 365.0);
    const double startTemp = std::round(55.0 + 25.0 * season + 8.0 * random.Normal());
    // 15% of rides record no temperature, and all three columns then get kNoValue; wind works the
    // same way at 25%.
    if (random.Chance(0.85)) {
        const double maxTemp = startTemp + std::round(random.Between(0.0, 15.0));
        rides.Set("StartTemp", startTemp);
        rides.Set("MaxTemp", maxTemp);
        rides.Set("EndTemp", std::round(random.Between(startTemp, maxTemp)));
    } else {
        rides.Set("StartTemp", kNoValue);
        rides.Set("MaxTemp", kNoValue);
        rides.Set("EndTemp", kNoValue);
    }
    if (random.Chance(0.75)) {
        const double wind = std::round(random.Between(0.0, 18.0));
        rides.Set("StartWind", wind);
        rides.Set("MaxWind", wind + std::round(random.Between(0.0, 12.0)));
        rides.Set("EndWind", std::round(random.Between(0.0, 18.0)));
    } else {
        rides.Set("StartWind", kNoValue);
        rides.Set("MaxWind", kNoValue);
        rides.Set("EndWind", kNoValue);
    }
    // Each of the three weather slots is wet with chance 0.1, and wet means snow below 34 degrees.
    const int wet = startTemp < 34.0 ? Snow : Rain;
    for (const char* column : {"StartWx", "MaxWx", "EndWx"}) {
        const int w = random.Chance(0.1) ? wet : random.Range(Sunny, Overcast);
        rides.Set(column, qint32(lookups.weather[w]));
    }
    rides.Set("WxEffort", random.Range(1, 10));
    rides.Set("StartFeeling", random.Range(1, 10));
    rides.Set("MidFeeling", random.Range(1, 10));
    rides.Set("EndFeeling", random.Range(1, 10));

    // The equipment of the bike, and what the ride puts on it.
    Bike& b = bikes[bike];
    // References into wheels are safe here because nothing in WriteRide adds a wheel.
    Wheel& front = wheels[b.frontWheel];
    Wheel& rear = wheels[b.rearWheel];
    rides.Set("BikeID", b.item.id);
    rides.Set("ForkID", b.fork >= 0 ? forks[b.fork].id : 0);
    rides.Set("FrontWheelID", front.item.id);
    rides.Set("RearWheelID", rear.item.id);
    // Rear wheels always carry a cassette, so this index is valid.
    rides.Set("CassetteID", cassettes[rear.cassette].id);
    rides.Set("FrontTireID", tires[front.tire].id);
    rides.Set("RearTireID", tires[rear.tire].id);
    // A tandem ride is marked DisableMaintenance. It adds nothing to any usage counter and is not
    // passed to the ledger.
    const bool tandem = params.tandemShare > 0.0 && random.Chance(params.tandemShare);
    rides.Set("DisableMaintenance", tandem ? 1 : 0);
    const std::pair<equip::ItemType, int> named[] = {
        {equip::kBike, b.item.id},
        {equip::kFork, b.fork >= 0 ? forks[b.fork].id : 0},
        {equip::kWheel, front.item.id},
        {equip::kWheel, rear.item.id},
        {equip::kTire, tires[front.tire].id},
        {equip::kTire, tires[rear.tire].id},
        {equip::kCassette, cassettes[rear.cassette].id},
    };
    // The ledger is fed only in fleet mode, once per item slot the ride touches.
    if (params.fleetBikes > 0 && !tandem)
        for (const auto& [type, id] : named)
            ledger.AddRide(type, id, day, miles, riding);
    // The same miles and time go to the lifetime totals and to the counters reset by service
    // (chain, bearings).
    for (Usage* use : {&b.item.use, &b.chain, &front.item.use, &front.item.sinceService,
                       &rear.item.use, &rear.item.sinceService, &tires[front.tire].use,
                       &tires[rear.tire].use, &cassettes[rear.cassette].use})
        use->Add(tandem ? 0.0 : miles, tandem ? 0 : riding);
    if (b.fork >= 0)
        forks[b.fork].use.Add(tandem ? 0.0 : miles, tandem ? 0 : riding);
    // The event counts feed the FlatTires and BrokenSpokes columns in WriteEquipment.
    const bool frontFlat = random.Chance(0.015), rearFlat = random.Chance(0.025);
    const bool spoke = random.Chance(0.003);
    tires[front.tire].events += frontFlat;
    tires[rear.tire].events += rearFlat;
    rear.item.events += spoke;
    rides.Set("EventFrontFlats", frontFlat ? 1 : 0);
    rides.Set("EventRearFlats", rearFlat ? 1 : 0);
    rides.Set("EventRearSpokes", spoke ? 1 : 0);
    rides.Set("EventChainBreaks", random.Chance(0.001) ? 1 : 0);
    rides.Set("EventCrash", random.Chance(0.002) ? 1 : 0);

    if (random.Chance(0.01)) {
        // A long story, carried on in the extension columns.
        QString story;
        // Notes are at most 40 characters with the space, so the story ends below 640 characters.
        // That fits within the 3 × 255 = 765 the three columns hold.
        while (story.size() < 600)
            story += QString::fromLatin1(random.Pick(kNotes)) + u' ';
        const char* parts[] = {"Notes", "NotesExt", "NotesExt2"};
        for (int i = 0; i < 3; ++i)
            rides.Set(parts[i], story.mid(i * 255, 255));
    } else if (random.Chance(0.25)) {
        rides.Set("Notes", QString::fromLatin1(random.Pick(kNotes)));
    }
    rides.Set("CyclistID", cyclist);

    const qint32 id = DateKey(day) * 100 + sequence;
    // Days and sequences only increase, so the first and last IDs written are also the smallest
    // and largest.
    if (summary.firstRideId == 0)
        summary.firstRideId = id;
    summary.lastRideId = id;
    ++summary.rides;
    return rides.Insert(error);
}

namespace {

// Caps a long total at INT32_MAX so it fits the 32-bit time columns.
qint32 Seconds(qint64 s) {
    return qint32(std::min<qint64>(s, INT32_MAX));
}

// A service date with the distance and time counted since then.
void SetSlot(CTableWriter& w, const QString& dateColumn, const QString& prefix, const QDate& date,
             const Usage& use) {
    // Column names are built as prefix + "Distance" and prefix + "Time"; distance is rounded to
    // cents.
    w.Set(dateColumn.toStdString(), DateNumber(date));
    w.Set((prefix + QLatin1String("Distance")).toStdString(), Cents(use.distance));
    w.Set((prefix + QLatin1String("Time")).toStdString(), Seconds(use.seconds));
}

// The item's own columns: key, name, brand, in-use date and its totals.
void SetItem(CTableWriter& w, const char* item, const char* brandColumn, const Item& it) {
    // With "Tire" the columns are TireID, TireName, TireInUseDate, TireDistance and TireTime.
    const QString p = QString::fromLatin1(item);
    w.Set((p + QLatin1String("ID")).toStdString(), it.id);
    w.Set((p + QLatin1String("Name")).toStdString(), it.name);
    w.Set(brandColumn, it.brand);
    SetSlot(w, p + QLatin1String("InUseDate"), p, it.inUse, it.use);
}

} // namespace

// One writer is prepared again for each table in turn: bikes, forks, wheels, tires, cassettes.
// Each row gets its item's ledger columns before the insert.
bool CRideLogGenerator::Impl::WriteEquipment(const QSqlDatabase& db, QString* error) {
    CTableWriter w;
    if (!w.Prepare(db, db::TableId::Bikes, error))
        return false;
    // Every serviceable slot of a bike: a date column followed by <prefix>Distance, <prefix>Time.
    const auto& columns = db::Table(db::TableId::Bikes).columns;
    for (const Bike& b : bikes) {
        SetItem(w, "Bike", "BikeBrand", b.item);
        // Finds the triplets: a Long column followed by XDistance and XTime. chopped(8) strips
        // "Distance", so ChainDistance gives the prefix Chain.
        for (size_t i = 0; i + 2 < columns.size(); ++i) {
            const QString& dist = columns[i + 1].name;
            if (columns[i].type != db::ColumnType::Long ||
                !dist.endsWith(QLatin1String("Distance")) ||
                columns[i + 2].name != dist.chopped(8) + QLatin1String("Time"))
                continue;
            const QString prefix = dist.chopped(8);
            // The Bike triplet was already written by SetItem, and C-digit groups such as C1 are
            // written separately below.
            if (prefix == QLatin1String("Bike") || (prefix.startsWith(u'C') && prefix[1].isDigit()))
                continue; // the bike's own totals; user-defined groups below
            // The chain uses its own counter, reset at each replacement; every other slot gets the
            // bike's in-use date and lifetime totals.
            if (prefix == QLatin1String("Chain"))
                SetSlot(w, columns[i].name, prefix, b.chainReplaced, b.chain);
            else
                SetSlot(w, columns[i].name, prefix, b.item.inUse, b.item.use);
        }
        w.Set("UseForkID", b.fork >= 0 ? forks[b.fork].id : 0);
        w.Set("UseFWheelID", wheels[b.frontWheel].item.id);
        w.Set("UseRWheelID", wheels[b.rearWheel].item.id);
        w.Set("ChainInfo", QStringLiteral("KMC X11"));
        w.Set("HeadsetInfo", QStringLiteral("Cane Creek"));
        w.Set("Comp1", QStringLiteral("Bar Tape"));
        w.Set("C1Info", QStringLiteral("Cork"));
        SetSlot(w, QStringLiteral("C1Replace"), QStringLiteral("C1"), b.item.inUse, b.item.use);
        ledger.SetColumns(w, equip::kBike, b.item.id);
        if (!w.Insert(error))
            return false;
    }
    if (!w.Prepare(db, db::TableId::Fork, error))
        return false;
    for (const Item& f : forks) {
        SetItem(w, "Fork", "ForkBrand", f);
        // Uses the fork's serviced date with its lifetime use.
        SetSlot(w, QStringLiteral("ForkGreasedDate"), QStringLiteral("ForkGrease"), f.serviced,
                f.use);
        w.Set("ForkGreaseInfo", QStringLiteral("15wt oil"));
        ledger.SetColumns(w, equip::kFork, f.id);
        if (!w.Insert(error))
            return false;
    }
    if (!w.Prepare(db, db::TableId::Wheels, error))
        return false;
    for (const Wheel& wh : wheels) {
        SetItem(w, "Wheel", "WheelHubBrand", wh.item);
        // Uses the counter and date that ServiceEquipment resets at each repack.
        SetSlot(w, QStringLiteral("BearingsRepackedDate"), QStringLiteral("Bearings"),
                wh.item.serviced, wh.item.sinceService);
        w.Set("BrokenSpokes", wh.item.events);
        // The tire and cassette currently fitted; replaced ones have their own rows below.
        w.Set("UseTireID", tires[wh.tire].id);
        w.Set("UseCassetteID", wh.cassette >= 0 ? cassettes[wh.cassette].id : 0);
        ledger.SetColumns(w, equip::kWheel, wh.item.id);
        if (!w.Insert(error))
            return false;
    }
    if (!w.Prepare(db, db::TableId::Tires, error))
        return false;
    for (const Item& t : tires) {
        SetItem(w, "Tire", "TireBrand", t);
        w.Set("FlatTires", t.events);
        ledger.SetColumns(w, equip::kTire, t.id);
        if (!w.Insert(error))
            return false;
    }
    if (!w.Prepare(db, db::TableId::Cassette, error))
        return false;
    for (const Item& c : cassettes) {
        SetItem(w, "Cassette", "CassetteBrand", c);
        ledger.SetColumns(w, equip::kCassette, c.id);
        if (!w.Insert(error))
            return false;
    }
    summary.bikes = int(bikes.size());
    summary.forks = int(forks.size());
    summary.wheels = int(wheels.size());
    summary.tires = int(tires.size());
    summary.cassettes = int(cassettes.size());
    return true;
}
