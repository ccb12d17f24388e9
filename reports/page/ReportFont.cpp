#include "reports/page/ReportFont.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kDefaultPoints = 10.0;
// A report font beyond these is a damaged setting.
constexpr int kMaxPixels = 2000;
constexpr double kMaxPoints = 500.0;

double PointsOf(const FontSettings& s) {
    return s.pointSize > 0 ? std::min(s.pointSize / 10.0, kMaxPoints) : kDefaultPoints;
}

// A positive height asks for the whole character cell; scale the em size so the cell fits.
int PixelSizeForCell(QFont font, int cellHeight) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return cellHeight;
    font.setPixelSize(cellHeight);
    const int measured = QFontMetrics(font).height();
    if (measured <= 0)
        return cellHeight;
    return std::max(1, static_cast<int>(std::lround(double(cellHeight) * cellHeight / measured)));
}

} // namespace

QFont ReportFont(const FontSettings& s, bool forPrinter) {
    QFont font(s.faceName.isEmpty() ? QStringLiteral("Arial") : s.faceName);
    font.setStyleHint(QFont::SansSerif);
    if (s.weight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp(s.weight, 1, 1000)));
    font.setItalic(s.italic != 0);
    font.setUnderline(s.underline != 0);
    font.setStrikeOut(s.strikeout != 0);

    if (forPrinter || s.height == 0) {
        // No stored height means the point size decides on screen too.
        font.setPointSizeF(PointsOf(s));
    } else if (s.height < 0) {
        font.setPixelSize(std::min(-s.height, kMaxPixels));
    } else {
        font.setPixelSize(PixelSizeForCell(font, std::min(s.height, kMaxPixels)));
    }
    return font;
}
