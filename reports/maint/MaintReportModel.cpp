/*
 * Formats report times and flattens report lines into strings.
 */
#include "reports/maint/MaintReportModel.h"

#include "core/UnitPrefs.h"

#include <QStringList>

namespace maint {

QString TimeText(double seconds, const CUnitPrefs& units) {
    // Hours to two decimals: 45000 seconds gives "12.50 ", followed by the time unit label and an
    // "s".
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
