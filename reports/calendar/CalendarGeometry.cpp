#include "reports/calendar/CalendarGeometry.h"

#include <algorithm>

namespace {

// The six boxes of a day's readings stand one above the other, half a line apart, from the second
// line of the cell down.
constexpr double kBoxSteps[] = {1.0, 1.5, 2.0, 2.5, 3.0, 3.5};

} // namespace

CCalendarGeometry::CCalendarGeometry(int charHeight)
    : m_h(std::max(charHeight, 1)), m_cellWidth(5 * m_h), m_cellHeight(static_cast<int>(m_h * 4.5)),
      m_pad(m_h / 3), m_half(m_h / 2), m_weekX(kColumns * m_cellWidth + m_h / 4),
      m_weekRight(m_weekX + 8 * m_h), m_monthRight(m_weekRight + static_cast<int>(5.5 * m_h)) {}

QPoint CCalendarGeometry::CellOrigin(int cell) const {
    return {cell % kColumns * m_cellWidth, m_h + cell / kColumns * m_cellHeight};
}

CCalendarGeometry::Box CCalendarGeometry::WeatherBox(QPoint cell, bool wind, int i) const {
    return {cell.x() + m_pad + (wind ? m_h : 0),
            cell.y() + m_pad + static_cast<int>(m_h * kBoxSteps[i]), m_half,
            static_cast<int>(0.5 * m_h)};
}

QPoint CCalendarGeometry::ThermometerAt(QPoint cell) const {
    return {cell.x() + static_cast<int>(1.5 * m_pad) + m_half, cell.y() + m_pad + 3 * m_h};
}

QPoint CCalendarGeometry::WindIconAt(QPoint cell) const {
    return {cell.x() + m_pad + static_cast<int>(1.5 * m_h), cell.y() + m_pad + 3 * m_h};
}

std::optional<int> CCalendarGeometry::HitTest(QPoint fromGridOrigin) const {
    // Division truncates toward zero, so a point just left of or above the grid would otherwise
    // land in its first column or row.
    if (fromGridOrigin.x() < 0 || fromGridOrigin.y() < 0)
        return std::nullopt;
    const int column = std::min(fromGridOrigin.x() / m_cellWidth, kColumns - 1);
    const int row = std::min(fromGridOrigin.y() / m_cellHeight, kRows - 1);
    return row * kColumns + column;
}
