#include "reports/tables/StatsYearDoc.h"

#include "core/AppState.h"
#include "resources/StringTable.h"

namespace {

constexpr int kYearTitle = 14502, kYearHeading = 14503, kMonthTitle = 14504, kMonthHeading = 14505;
// IDs are 64-bit, so a year of any size keeps its bounds in order.
constexpr qint64 kYearSpan = 1000000, kMonthSpan = 10000;

} // namespace

RideIdBounds CStatsYearDoc::YearBounds(int year) {
    const qint64 after = year * kYearSpan;
    return {after, after + kYearSpan};
}

RideIdBounds CStatsYearDoc::MonthBounds(int year, int month) {
    const qint64 after = year * kYearSpan + month * kMonthSpan;
    return {after, after + kMonthSpan};
}

void CStatsYearDoc::SetYear(int year, qint32 cyclistId, const QString& cyclistName) {
    SetMonth(year, 0, cyclistId, cyclistName);
}

void CStatsYearDoc::SetMonth(int year, int month, qint32 cyclistId, const QString& cyclistName) {
    m_year = year;
    m_month = month;
    SetPeriod(PeriodFor(cyclistId, cyclistName));
}

RiderStatsPeriod CStatsYearDoc::PeriodFor(qint32 cyclistId, const QString& cyclistName) const {
    const QString y = QString::number(m_year);
    if (m_month == 0)
        return {cyclistId, cyclistName, YearBounds(m_year), LoadString(kYearTitle).arg(y),
                LoadString(kYearHeading).arg(y, cyclistName)};
    const QString name = CAppState::MonthName(m_month);
    return {cyclistId, cyclistName, MonthBounds(m_year, m_month),
            LoadString(kMonthTitle).arg(name, y),
            LoadString(kMonthHeading).arg(name, y, cyclistName)};
}
