/*
 * Carries out the report surface over a QPainter that may be null. With a null painter every
 * drawing call returns without effect, while measuring still works through QFontMetrics on
 * m_device. The paged constructor records the device as paged and reads its size and resolution.
 * The widget constructor uses the size it is given.
 */
#include "reports/page/PainterSurface.h"

#include <QPagedPaintDevice>
#include <algorithm>

CPainterSurface::CPainterSurface(QPagedPaintDevice& device, QPainter* painter)
    : m_painter(painter), m_device(device), m_paged(&device),
      m_deviceSize(device.width(), device.height()),
      m_pixelsPerInch(device.logicalDpiX(), device.logicalDpiY()) {}

CPainterSurface::CPainterSurface(QPaintDevice& widget, QPainter* painter, const QSize& deviceSize)
    : m_painter(painter), m_device(widget), m_deviceSize(deviceSize),
      m_pixelsPerInch(widget.logicalDpiX(), widget.logicalDpiY()) {}

void CPainterSurface::SelectFont(const QFont& font) {
    // Only one earlier font is kept: a second SelectFont before DeselectFont replaces it.
    m_savedFont = m_font;
    m_font = font;
    if (m_painter)
        m_painter->setFont(font);
}

void CPainterSurface::DeselectFont() {
    m_font = m_savedFont;
    if (m_painter)
        m_painter->setFont(m_font);
}

FontMeasure CPainterSurface::Metrics() const {
    const QFontMetrics fm = FontMetrics();
    // A negative leading counts as 0, so the line height L is never less than the font height.
    return {fm.height(), std::max(fm.leading(), 0), fm.averageCharWidth()};
}

int CPainterSurface::TextWidth(const QString& text) const {
    return FontMetrics().horizontalAdvance(text);
}

void CPainterSurface::BeginPage(int) {
    if (!m_paged || !m_painter)
        return;
    // The first page uses the sheet the device starts with, and each later page asks for a new
    // one.
    if (m_pageStarted)
        m_paged->newPage();
    m_pageStarted = true;
}

void CPainterSurface::DrawText(const QPoint& topLeft, const QString& text) {
    if (!m_painter)
        return;
    m_painter->setPen(TextColor());
    // QPainter draws text from its baseline, so adding the ascent turns the top-left position into
    // a baseline position.
    m_painter->drawText(QPoint(topLeft.x(), topLeft.y() + FontMetrics().ascent()), text);
}

void CPainterSurface::FillRect(const QRect& rect, const QColor& color) {
    if (m_painter)
        m_painter->fillRect(rect.normalized(), color);
}

// Shapes cover their rectangle without its right and bottom edges, as the layouts count them.
void CPainterSurface::UseOutline() {
    m_painter->setPen(CurrentPen());
    if (Brush())
        m_painter->setBrush(*Brush());
    else
        m_painter->setBrush(Qt::NoBrush);
}

void CPainterSurface::DrawRect(const QRect& rect) {
    if (!m_painter)
        return;
    UseOutline();
    // Example: a 10 by 10 rectangle at the origin is passed on as 9 by 9.
    m_painter->drawRect(rect.normalized().adjusted(0, 0, -1, -1));
}

void CPainterSurface::DrawEllipse(const QRect& rect) {
    if (!m_painter)
        return;
    UseOutline();
    m_painter->drawEllipse(rect.normalized().adjusted(0, 0, -1, -1));
}

void CPainterSurface::DrawRoundedRect(const QRect& rect, int cornerWidth, int cornerHeight) {
    if (!m_painter)
        return;
    UseOutline();
    // The corner arguments are the full width and height of the corner ellipse, while Qt takes
    // radii, so 20 becomes 10.
    m_painter->drawRoundedRect(rect.normalized().adjusted(0, 0, -1, -1), cornerWidth / 2.0,
                               cornerHeight / 2.0, Qt::AbsoluteSize);
}

void CPainterSurface::DrawLine(const QLine& line) {
    if (!m_painter)
        return;
    m_painter->setPen(CurrentPen());
    m_painter->drawLine(line);
}

QPen CPainterSurface::CurrentPen() const {
    QPen pen(PenColor(), PenWidth());
    // An empty dash list keeps the pen's default solid line.
    if (!PenDashes().isEmpty())
        pen.setDashPattern(PenDashes());
    return pen;
}

void CPainterSurface::FillPie(const QRect& rect, double startDegrees, double spanDegrees,
                              const QColor& color) {
    if (!m_painter)
        return;
    // With no pen the slice is only filled. For example, a start of 90 degrees becomes 1440.
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(color);
    // Qt counts angles in sixteenths of a degree.
    m_painter->drawPie(rect.normalized().adjusted(0, 0, -1, -1), qRound(startDegrees * 16),
                       qRound(spanDegrees * 16));
}
