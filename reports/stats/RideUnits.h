#pragma once
// Reading a cyclist's rides for the period, distance, bike and course reports, and walking them as
// ride units. A ride unit is one ride, or a merged day: from a ride with CombineDay set to the end
// of its day, the rides count as one whose distance, elevation and times are their sums. When the
// ride that ends a merged day has CombineDay set too, a new merged day starts with it. Rides of a
// day before the flagged one stay rides of their own.

#include "reports/stats/RideSelection.h"

#include <QString>
#include <QtGlobal>
#include <functional>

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
            m_dayEnd = DayEnd(ride.id);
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
    // The ID past the last of the ride's day.
    static qint64 DayEnd(qint64 rideId);
    void Start(const ReportRide& ride);
    void Join(const ReportRide& ride);

    RideUnit m_unit;
    bool m_merging = false;
    qint64 m_dayEnd = 0;
};

// Reads the rides of selections for a report. Each reading opens a record object of its own on the
// data source, walks the selection's rides and closes it again, so that nothing stays open between
// readings; the rides handed over are counted, so that a report knows whether its selection held
// any without asking the database again.
class CReportRides {
public:
    // An empty connect string means the default data source.
    explicit CReportRides(const QString& connect = QString());

    QString Connect() const { return m_connect; }
    // The rides handed over by every reading so far.
    qint64 Count() const { return m_count; }

    // Hands each ride of the selection to `each`, in the selection's order. False with the
    // database's message.
    bool Read(const RideSelection& selection, const TimeSwitches& times,
              const std::function<void(const ReportRide&)>& each, QString* error);
    // Reads the selection's rides (in ride ID order) as ride units and hands each unit to `each`,
    // a merged day still open at a failure too. False with the database's message.
    bool ReadUnits(const RideSelection& selection, const TimeSwitches& times,
                   const std::function<void(const RideUnit&)>& each, QString* error);

private:
    QString m_connect;
    qint64 m_count = 0;
};
