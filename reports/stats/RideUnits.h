#pragma once
// Reading a cyclist's rides for the period, distance, bike and course reports, and walking them as
// ride units. A ride unit is one ride, or a merged day: from a ride with CombineDay set to the end
// of its day, the rides count as one whose distance, elevation and times are their sums. When the
// ride that ends a merged day has CombineDay set too, a new merged day starts with it. Rides of a
// day before the flagged one stay rides of their own.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <optional>

class CCranksheetSet;

// The columns of one ride that the reports read. Elapsed and riding seconds are already 0 where
// the switches leave them out.
struct ReportRide {
    qint64 id = 0;
    qint32 startDate = 0; // the date number of the ride's day
    double distance = 0.0;
    double elevation = 0.0;
    qint64 elapsed = 0;
    qint64 riding = 0;
    qint32 bikeId = 0;
    bool combineDay = false;
};

// A ride or a merged day.
struct RideUnit {
    qint64 id = 0;        // of its first ride
    qint32 startDate = 0; // of its first ride
    int rides = 0;        // rides merged into it
    double distance = 0.0;
    double elevation = 0.0; // unrounded stored feet
    qint64 elapsed = 0;
    qint64 riding = 0;
    qint32 bikeId = 0; // of its first ride

    int Year() const { return static_cast<int>(id / 1000000); }
    int Month() const { return static_cast<int>(id % 1000000 / 10000); }
};

// The rides that used one component: any of its ride columns (fixed names, never typed text)
// holds its ID. They are the rides of every cyclist, except those kept out of maintenance.
struct ComponentRides {
    QStringList columns;
    qint32 id = 0;

    bool operator==(const ComponentRides&) const = default;
};

// Which rides a report reads: one cyclist's, optionally only IDs strictly between two bounds,
// from a start ID, of one course, or of one component. Every value reaches SQL as a bound
// parameter.
struct RideSelection {
    qint32 cyclistId = 0;
    std::optional<qint64> afterId;  // ID > afterId
    std::optional<qint64> beforeId; // ID < beforeId
    std::optional<qint32> course;
    std::optional<ComponentRides> component; // every cyclist's rides with the component
    bool byBike = false;                     // ordered by bike, then ride ID; otherwise by ride ID

    bool operator==(const RideSelection&) const = default;

    // Every ride of the cyclist.
    static RideSelection AllYears(qint32 cyclistId);
    // The rides of a year: IDs strictly between year x 1000000 and year x 1000000 + 130000.
    static RideSelection Year(qint32 cyclistId, int year);
    // The rides on a course with IDs above a bound.
    static RideSelection Course(qint32 cyclistId, qint32 course, qint64 afterId);
};

// Which times the user records ("Use Date/Time", "Use Riding Time").
struct TimeSwitches {
    bool elapsed = true;
    bool riding = true;
};

// Merges rides, given in ride ID order, into ride units.
class CRideUnits {
public:
    // Takes the next ride; hands every unit it completes to `done`.
    template <typename Done> void Add(const ReportRide& ride, Done&& done) {
        if (m_merging && ride.id < m_dayEnd) {
            Join(ride);
            return;
        }
        if (m_merging) {
            done(m_unit);
            m_merging = false;
        }
        Start(ride);
        if (ride.combineDay) {
            m_merging = true;
            m_dayEnd = (ride.id / 100 + 1) * 100;
        } else {
            done(m_unit);
        }
    }
    // The rides have ended: hands over a merged day still open.
    template <typename Done> void Finish(Done&& done) {
        if (m_merging)
            done(m_unit);
        m_merging = false;
    }

private:
    void Start(const ReportRide& ride);
    void Join(const ReportRide& ride);

    RideUnit m_unit;
    bool m_merging = false;
    qint64 m_dayEnd = 0;
};

// Opens the rides of the selection on the record object, hands each ride to `each` in order and
// closes the record object again. False with the database's message.
bool ReadReportRides(CCranksheetSet& rides, const RideSelection& selection,
                     const TimeSwitches& times, const std::function<void(const ReportRide&)>& each,
                     QString* error);

// Whether the selection holds any ride, in *any. False with the database's message.
bool AnyReportRide(CCranksheetSet& rides, const RideSelection& selection, bool* any,
                   QString* error);

// Reads the selection's rides (in ride ID order) as ride units and hands each unit to `each`, a
// merged day still open at a failure too. False with the database's message.
bool ReadReportUnits(CCranksheetSet& rides, const RideSelection& selection,
                     const TimeSwitches& times, const std::function<void(const RideUnit&)>& each,
                     QString* error);
