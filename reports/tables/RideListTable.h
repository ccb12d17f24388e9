#pragma once
// The ride lists: one line per ride with its date, distance, elevation, elapsed and riding times
// and both average speeds, then totals, averages and ride counts. The period list covers one
// cyclist's rides between two ride IDs (a year, a month or a week) and merges the rides of a day
// from one with CombineDay set; the component list covers every ride that used one component
// since a day, each on its own line.

#include "reports/tables/TableReport.h"

class CRideListTable : public CTableReport {
public:
    TableGeometry Measure(const IReportSurface& surface) const override;

protected:
    explicit CRideListTable(bool mergeDays) : m_mergeDays(mergeDays) {}
    bool Build(const ReportSource& source, TableText& text, QString* error) override;
    QStringList Heading() const override;

private:
    bool m_mergeDays;
};

class CRidesByTimeTable final : public CRideListTable {
public:
    CRidesByTimeTable() : CRideListTable(true) {}
};

class CRidesByComponentTable final : public CRideListTable {
public:
    CRidesByComponentTable() : CRideListTable(false) {}
};
