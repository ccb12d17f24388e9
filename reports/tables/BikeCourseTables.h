#pragma once
// The two reports that look at rides from the equipment and the route side: the bike statistics
// (CStatsBikeView) sum each bike's ride units of one cyclist, one line per bike in BikeID order
// and a totals line; the course report (CStatsCourse) lists one cyclist's ride units on one course
// from a day on, one line each. Bike names are looked up by BikeID, so a deleted bike leaves only
// its own line unnamed.

#include "reports/tables/TableReport.h"

#include <map>

// The names of the bikes by BikeID. False with the database's message.
bool ReadBikeNames(const QString& connect, std::map<qint32, QString>& names, QString* error);

// Reads the bike names, then the selection's rides by bike and ride ID as ride units, handing
// each unit to `each` and, when given, each ride it reads to `eachRide`. Days are merged only
// among the rides of one bike, so a merged day never takes a ride of another bike or day; rides
// without a bike (BikeID 0 or less) are left out. False with the database's message; the units
// read before a failure are handed over.
bool ReadBikeUnits(const ReportSource& source, const RideSelection& selection,
                   const TimeSwitches& times, std::map<qint32, QString>& names,
                   const std::function<void(const RideUnit&)>& each, QString* error,
                   const std::function<void(const ReportRide&)>& eachRide = {});

class CBikeStatsTable final : public CTableReport {
public:
    TableGeometry Measure(const IReportSurface& surface) const override;
    LogicalSizeRule Size() const override { return ReportSizes::kBikeStatistics; }

protected:
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;
};

class CCourseStatsTable final : public CTableReport {
public:
    TableGeometry Measure(const IReportSurface& surface) const override;

protected:
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;
};
