/*
 * Builds the statistics period of one cyclist's year or month. SetYear and SetMonth store the
 * period, and PeriodFor then turns it into the ride selection, title and heading passed to
 * SetPeriod. A month of 0 stands for the whole year.
 */
#include "reports/tables/StatsYearDoc.h"

#include "core/AppState.h"
#include "resources/StringTable.h"

namespace {

constexpr int kYearTitle = 14502, kYearHeading = 14503, kMonthTitle = 14504, kMonthHeading = 14505;

} // namespace

// Month 0 selects the year's ID range and any other value the month's range; the month is not
// checked here.
RideSelection CStatsYearDoc::Rides(qint32 cyclistId, int year, int month) {
    return RideSelection::Period(cyclistId, month == 0 ? RideIdRange::ForYear(year)
                                                       : RideIdRange::ForMonth(year, month));
}

void CStatsYearDoc::SetYear(int year, qint32 cyclistId, const QString& cyclistName) {
    SetMonth(year, 0, cyclistId, cyclistName);
}

void CStatsYearDoc::SetMonth(int year, int month, qint32 cyclistId, const QString& cyclistName) {
    // The fields are set before SetPeriod because the virtual PeriodFor reads them to build the
    // selection and texts.
    m_year = year;
    m_month = month;
    SetPeriod(PeriodFor(cyclistId, cyclistName));
}

RiderStatsPeriod CStatsYearDoc::PeriodFor(qint32 cyclistId, const QString& cyclistName) const {
    const QString y = QString::number(m_year);
    if (m_month == 0)
        return {Rides(cyclistId, m_year), cyclistName, LoadString(kYearTitle).arg(y),
                LoadString(kYearHeading).arg(y, cyclistName)};
    // For m_month 3, the month title gets MonthName(3) and the year as its two arguments, and the
    // heading also gets the cyclist's name as a third.
    const QString name = CAppState::MonthName(m_month);
    return {Rides(cyclistId, m_year, m_month), cyclistName, LoadString(kMonthTitle).arg(name, y),
            LoadString(kMonthHeading).arg(name, y, cyclistName)};
}
