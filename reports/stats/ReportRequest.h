#pragma once
// What opens a table report or a chart: its window title, the heading drawn on it, the rides it
// reads and what it says when there are none. A report of one cyclist's rides also knows how to
// make itself for another cyclist, so that its window follows a change of the current cyclist.

#include "reports/stats/RideSelection.h"

#include <QString>
#include <functional>

struct TableReportRequest {
    QString windowTitle;
    QString reportTitle;
    RideSelection selection;
    int kind = 0; // the distance report's 4 (miles) or 5 (kilometres)
    // Shown in place of the table's lines when the selection holds no ride.
    QString noRides;
    // The cyclist whose rides it shows, and the same report for another cyclist. A report of
    // every cyclist's rides (a component's) has none and stays as it is whoever is current.
    QString cyclistName;
    std::function<TableReportRequest(qint32 cyclistId, const QString& cyclistName)> forCyclist;

    // Becomes the same report for the cyclist; true when that changed what it shows.
    bool FollowCyclist(qint32 cyclistId, const QString& name);
};

// "No rides" + where + " for " + the cyclist: "No rides in 2026 for Ann"; without a cyclist's
// name, "No rides in 2026".
QString NoRidesText(const QString& where, const QString& cyclistName);
