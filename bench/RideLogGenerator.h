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
