#pragma once
// Builds a realistic ride log for benchmarks, tests and demonstrations: cyclists, their bikes with
// forks, wheels, tires and cassettes (worn out and replaced as the miles add up), courses, lookup
// lists and rides over the years, with several rides on some days, zero-distance trainer rides,
// heart rates, food, weather (with the -9999 no-value marker) and notes. The equipment totals are
// the sums of the rides that used each item since its in-use date. The same parameters always give
// the same log.

#include <QString>
#include <QtGlobal>
#include <memory>

struct RideLogParams {
    int rides = 3000;
    int cyclists = 2;
    int years = 5;       // whole calendar years, ending with lastYear
    quint32 variant = 1; // which log: the same number always gives the same log
    int lastYear = 2024;
    // A fixed fleet instead of the usual equipment: that many bikes shared out among the cyclists
    // (every second one of a cyclist a mountain bike with a suspension fork), each with a front and
    // a rear wheel and a cassette; the tires of each bike swap places a quarter of the way through
    // and are replaced halfway (four per bike), and every slot of every item is dated (but the
    // shares below), its totals those of the rides since its date. 0 keeps the usual equipment.
    int fleetBikes = 0;
    double undatedShare = 0.0;   // of the component slots of a fleet, left without a date
    double handTypedShare = 0.0; // of the dated slots of a fleet, with totals typed by hand
    double tandemShare = 0.0;    // of the rides, marked as tandem rides that count nowhere
};

struct RideLogSummary {
    int rides = 0;
    int cyclists = 0;
    int bikes = 0;
    int forks = 0;
    int wheels = 0;
    int tires = 0;
    int cassettes = 0;
    int courses = 0;
    int maintenance = 0;
    qint32 firstRideId = 0;
    qint32 lastRideId = 0;
};

class CRideLogGenerator {
public:
    explicit CRideLogGenerator(const RideLogParams& params);
    ~CRideLogGenerator();

    // Fills a database of the current layout that holds no rides yet, reached by the connect
    // string, in one transaction: all of it or nothing.
    bool Fill(const QString& connectString, QString* error);
    const RideLogSummary& Summary() const;

    // Creates the file as a blank database and fills it; leaves no file behind when it fails.
    static bool CreateDatabase(const QString& path, const RideLogParams& params, QString* error,
                               RideLogSummary* summary = nullptr);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
