#pragma once
// The ride list commands: the current cyclist's rides of a year, a month or a week (Sunday to
// Saturday), and every ride that used one bike, fork, cassette, tire or wheel since it came into
// use. Each opens a ride list window through the table report mechanism.

#include "reports/tables/TableReportCommands.h"

#include <QDate>

class IProgramFrame;

// The titles and rides of a period list for the cyclist.
TableReportRequest YearListRequest(qint32 cyclistId, const QString& cyclistName, int year);
TableReportRequest MonthListRequest(qint32 cyclistId, const QString& cyclistName, int year,
                                    int month);
// The week that holds the day, from the Sunday on or before it to the Saturday after.
TableReportRequest WeekListRequest(qint32 cyclistId, const QString& cyclistName, const QDate& day);
// The rides with the component from the day (a date number) it came into use.
TableReportRequest ComponentListRequest(const QString& name, const ComponentRides& rides,
                                        qint32 inUseDate);

void RegisterRideListCommands(IProgramFrame& frame);
