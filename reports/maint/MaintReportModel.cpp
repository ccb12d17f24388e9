#include "reports/maint/MaintReportModel.h"

#include "core/DateTimeUtil.h"
#include "core/UnitPrefs.h"

#include <QStringList>

namespace maint {

QString DateText(int dateNumber) {
    return dateNumber > 0 ? CDateTimeUtil::FormatDateNumber(dateNumber) : QString();
}

QString DistanceText(double miles, const CUnitPrefs& units) {
    return QString::asprintf("%.2f ", units.ToDisplay(miles, kUnitDistance)) +
           units.UnitLabel(kUnitDistance);
}

QString TimeText(double seconds, const CUnitPrefs& units) {
    return QString::asprintf("%.2f ", seconds / 3600.0) + units.UnitLabel(kUnitTime) + u's';
}

QStringList LineTexts(const std::vector<MaintLine>& lines) {
    QStringList texts;
    for (const MaintLine& line : lines) {
        QStringList cells;
        for (const MaintCell& cell : line)
            cells << cell.text;
        texts << cells.join(QStringLiteral(" | "));
    }
    return texts;
}

} // namespace maint
