/*
 * Sets a lifetime report's period: the cyclist with no year, and title and heading strings filled
 * with the cyclist's name.
 */
#include "reports/StatsLifetimeDoc.h"

#include "resources/StringTable.h"

namespace {
constexpr int kTitle = 14500, kHeading = 14501;
} // namespace

void CStatsLifetimeDoc::SetCyclist(qint32 cyclistId, const QString& cyclistName) {
    SetPeriod({cyclistId, std::nullopt, LoadString(kTitle).arg(cyclistName),
               LoadString(kHeading).arg(cyclistName)});
}
