#pragma once
// The measures of the ride calendar's drawing, all derived from the character height h of the
// report font, so the grid, its texts and the graphics keep their proportions at any font size and
// on any surface. Positions are logical: x = 0, y = 0 is the top left of the drawing, where the day
// names stand; the grid starts one character height below.

#include <QPoint>
#include <optional>

class CCalendarGeometry {
public:
    static constexpr int kColumns = 7; // Sunday first
    static constexpr int kRows = 6;    // weeks
    static constexpr int kCells = kColumns * kRows;

    explicit CCalendarGeometry(int charHeight);

    int CharHeight() const { return m_h; }
    int CellWidth() const { return m_cellWidth; }   // W = 5h
    int CellHeight() const { return m_cellHeight; } // H = 4.5h, truncated
    int Pad() const { return m_pad; }               // p = h / 3
    int Half() const { return m_half; }             // h / 2

    // The top left corner of a grid cell (0-41, row by row).
    QPoint CellOrigin(int cell) const;
    // The y of value line k (0-3) of a cell or week row whose top is rowTop.
    int LineY(int rowTop, int line) const { return rowTop + m_pad + line * m_h; }
    // Where the value texts of a cell whose left is x end (they are right-aligned there).
    int ValueRight(int cellX) const { return cellX + m_cellWidth - m_half / 2; }

    // The week column: short labels start at WeekX, week values and units end at WeekRight, the
    // month's at MonthRight. The scales start one character height further right.
    int WeekX() const { return m_weekX; }
    int WeekRight() const { return m_weekRight; }
    int MonthRight() const { return m_monthRight; }
    int ScaleX() const { return m_monthRight + m_h; }
    int ScaleTop() const { return m_pad + 2 * m_h; }

    // The weather boxes of a cell at (x, y): box i (0-5) of the temperature or the wind column.
    struct Box {
        int x, y, width, height;
    };
    Box WeatherBox(QPoint cell, bool wind, int i) const;
    // The top left corners of the thermometer and the wind icon of a cell.
    QPoint ThermometerAt(QPoint cell) const;
    QPoint WindIconAt(QPoint cell) const;

    // The grid cell under a point given as its offset from the grid's top left corner. Points
    // right of the grid fall in the last column and points below it in the last row; points above
    // or left of the grid address no day.
    std::optional<int> HitTest(QPoint fromGridOrigin) const;

private:
    int m_h, m_cellWidth, m_cellHeight, m_pad, m_half;
    int m_weekX, m_weekRight, m_monthRight;
};
