/*
 * Builds one cyclist's lifetime statistics period from the rides of all years, with the title and
 * heading naming the cyclist, and hands it to the base document.
 */
#include "reports/tables/StatsLifetimeDoc.h"

#include "resources/StringTable.h"

namespace {
constexpr int kTitle = 14500, kHeading = 14501;
} // namespace

void CStatsLifetimeDoc::SetCyclist(qint32 cyclistId, const QString& cyclistName) {
    SetPeriod(PeriodFor(cyclistId, cyclistName));
}

// The loaded title and heading texts each take the cyclist's name as their first argument.
RiderStatsPeriod CStatsLifetimeDoc::PeriodFor(qint32 cyclistId, const QString& cyclistName) const {
    return {RideSelection::AllYears(cyclistId), cyclistName, LoadString(kTitle).arg(cyclistName),
            LoadString(kHeading).arg(cyclistName)};
}
