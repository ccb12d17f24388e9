/*
 * Draws report output through a QPainter, turning the report surface calls into painter calls. The
 * paged constructor takes the size and logical DPI from the device and keeps the device for new
 * sheets. The screen constructor takes both values from the caller and keeps no device, so
 * IsPrinter is false and BeginPage does nothing. Shapes set their pen and brush through UseOutline
 * just before they draw.
 */
#include "reports/PainterSurface.h"

#include <QPagedPaintDevice>
#include <algorithm>

CPainterSurface::CPainterSurface(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter), m_paged(&device), m_deviceSize(device.width(), device.height()),
      m_pixelsPerInch(device.logicalDpiX(), device.logicalDpiY()) {}

CPainterSurface::CPainterSurface(QPainter& painter, const QSize& deviceSize,
                                 const QSize& pixelsPerInch)
    : m_painter(painter), m_deviceSize(deviceSize), m_pixelsPerInch(pixelsPerInch) {}

void CPainterSurface::SelectFont(const QFont& font) {
    // Only one font is saved, so each SelectFont must be followed by DeselectFont before the next
    // one. A second SelectFont would save the selected font instead.
    m_savedFont = m_painter.font();
    m_painter.setFont(font);
}

void CPainterSurface::DeselectFont() {
    m_painter.setFont(m_savedFont);
}

FontMeasure CPainterSurface::Metrics() const {
    const QFontMetrics fm = m_painter.fontMetrics();
    // Qt may report a negative leading. It is clamped to zero so that line spacing built from it
    // never drops below the font height.
    return {fm.height(), std::max(fm.leading(), 0), fm.averageCharWidth()};
}

int CPainterSurface::TextWidth(const QString& text) const {
    return m_painter.fontMetrics().horizontalAdvance(text);
}

void CPainterSurface::BeginPage(int) {
    if (!m_paged)
        return;
    // The first page uses the sheet the device already has, and only later pages ask for a new
    // one. The page number is not used.
    if (m_pageStarted)
        m_paged->newPage();
    m_pageStarted = true;
}

void CPainterSurface::DrawText(const QPoint& topLeft, const QString& text) {
    m_painter.setPen(TextColor());
    // QPainter places text by its baseline, so the ascent is added to turn the caller's top-left
    // point into that baseline.
    m_painter.drawText(QPoint(topLeft.x(), topLeft.y() + m_painter.fontMetrics().ascent()), text);
}

void CPainterSurface::FillRect(const QRect& rect, const QColor& color) {
    m_painter.fillRect(rect.normalized(), color);
}

// Shapes cover their rectangle without its right and bottom edges, as the layouts count them.
void CPainterSurface::UseOutline() {
    m_painter.setPen(QPen(PenColor(), 0));
    if (Brush())
        m_painter.setBrush(*Brush());
    else
        m_painter.setBrush(Qt::NoBrush);
}

void CPainterSurface::DrawRect(const QRect& rect) {
    UseOutline();
    m_painter.drawRect(rect.normalized().adjusted(0, 0, -1, -1));
}

void CPainterSurface::DrawEllipse(const QRect& rect) {
    UseOutline();
    m_painter.drawEllipse(rect.normalized().adjusted(0, 0, -1, -1));
}

void CPainterSurface::DrawRoundedRect(const QRect& rect, int cornerWidth, int cornerHeight) {
    UseOutline();
    m_painter.drawRoundedRect(rect.normalized().adjusted(0, 0, -1, -1), cornerWidth / 2.0,
                              cornerHeight / 2.0, Qt::AbsoluteSize);
}

void CPainterSurface::DrawLine(const QLine& line) {
    m_painter.setPen(QPen(PenColor(), 0));
    m_painter.drawLine(line);
}
