/*
 * Keeps each drawn item instead of painting it. Each text or shape is appended to the public lists
 * with the page last passed to BeginPage, and with the text colour, pen colour, brush, pen width
 * and dashes the base class holds at the moment of the call. The query methods return filtered
 * copies of those lists, by page, text or kind. Widths come from the setup's fixed average
 * character width alone.
 */
#include "reports/page/RecordingSurface.h"

CRecordingSurface::CRecordingSurface(const Setup& setup) : m_setup(setup) {}

QList<CRecordingSurface::Text> CRecordingSurface::TextsOnPage(int page) const {
    QList<Text> out;
    for (const Text& t : texts)
        if (t.page == page)
            out.append(t);
    return out;
}

QList<CRecordingSurface::Shape> CRecordingSurface::ShapesOnPage(int page) const {
    QList<Shape> out;
    for (const Shape& s : shapes)
        if (s.page == page)
            out.append(s);
    return out;
}

QList<CRecordingSurface::Text> CRecordingSurface::Find(const QString& text) const {
    QList<Text> out;
    for (const Text& t : texts)
        if (t.text == text)
            out.append(t);
    return out;
}

// The current page and the last font are kept, so drawing after a Clear is still recorded on the
// same page.
void CRecordingSurface::Clear() {
    texts.clear();
    shapes.clear();
    fontSelections = 0;
}

void CRecordingSurface::SelectFont(const QFont& font) {
    m_font = font;
    m_fontSelected = true;
    ++fontSelections;
}

int CRecordingSurface::TextWidth(const QString& text) const {
    // This counts UTF-16 units times the average width: "12345" at width 50 is 250.
    return static_cast<int>(text.size()) * m_setup.font.averageCharWidth;
}

void CRecordingSurface::DrawText(const QPoint& topLeft, const QString& text) {
    // The font recorded is the last one selected; DeselectFont leaves m_font as it was.
    texts.append({text, topLeft, m_page, TextColor(), m_font});
}

void CRecordingSurface::AddShape(ShapeKind kind, const QRect& rect, const QLine& line,
                                 const QColor& color) {
    // Brush, pen width and dashes are copied now, so later Set calls on the surface do not change
    // shapes already recorded.
    shapes.append({kind, rect, line, m_page, color, Brush(), PenWidth(), PenDashes()});
}

void CRecordingSurface::FillRect(const QRect& rect, const QColor& color) {
    AddShape(ShapeKind::FilledRect, rect, {}, color);
}

void CRecordingSurface::DrawRect(const QRect& rect) {
    AddShape(ShapeKind::Rect, rect, {}, PenColor());
}

void CRecordingSurface::DrawEllipse(const QRect& rect) {
    AddShape(ShapeKind::Ellipse, rect, {}, PenColor());
}

// The corner sizes are not recorded.
void CRecordingSurface::DrawRoundedRect(const QRect& rect, int, int) {
    AddShape(ShapeKind::RoundedRect, rect, {}, PenColor());
}

void CRecordingSurface::DrawLine(const QLine& line) {
    AddShape(ShapeKind::Line, {}, line, PenColor());
}

void CRecordingSurface::FillPie(const QRect& rect, double startDegrees, double spanDegrees,
                                const QColor& color) {
    // This bypasses AddShape: the brush is the fill colour itself, the pen width is 0 and there
    // are no dashes, whatever the surface's current pen and brush are.
    shapes.append(
        {ShapeKind::Pie, rect, {}, m_page, color, color, 0, {}, startDegrees, spanDegrees});
}

QList<CRecordingSurface::Shape> CRecordingSurface::ShapesOf(ShapeKind kind) const {
    QList<Shape> out;
    for (const Shape& s : shapes)
        if (s.kind == kind)
            out.append(s);
    return out;
}
