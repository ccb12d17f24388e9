#pragma once
// What a report draws on: the screen, a printer or preview page (both through QPainter), or a
// recording surface that keeps every item for tests. All positions are device pixels; text is
// placed by the top left corner of its cell, as report layouts measure lines from the top.

#include "reports/page/PageLayout.h"

#include <QColor>
#include <QFont>
#include <QLine>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

class IReportSurface {
public:
    virtual ~IReportSurface() = default;

    // A printer or print preview page rather than the screen.
    virtual bool IsPrinter() const = 0;
    // The printable area in pixels and the pixels per inch across and down.
    virtual QSize DeviceSize() const = 0;
    virtual QSize PixelsPerInch() const = 0;

    // The report font for the items that follow, and the metrics of the selected font.
    virtual void SelectFont(const QFont& font) = 0;
    virtual void DeselectFont() = 0;
    virtual FontMeasure Metrics() const = 0;
    virtual int TextWidth(const QString& text) const = 0;

    // Starts the given printed page (from 1); a no-op on screen.
    virtual void BeginPage(int page) = 0;

    // The colours of the items that follow, as a device context keeps them.
    void SetTextColor(const QColor& color) { m_textColor = color; }
    void SetPenColor(const QColor& color) { m_penColor = color; }
    // The fill of outlined shapes; nothing leaves them hollow.
    void SetBrush(const std::optional<QColor>& color) { m_brush = color; }
    // The width of outlines and lines in device pixels (0: the thinnest line the device draws),
    // and their dash pattern: dash and gap lengths in pen widths, none for a solid line.
    void SetPenWidth(int width) { m_penWidth = width; }
    void SetPenDashes(const QList<qreal>& dashes) { m_penDashes = dashes; }
    QColor TextColor() const { return m_textColor; }
    QColor PenColor() const { return m_penColor; }
    std::optional<QColor> Brush() const { return m_brush; }
    int PenWidth() const { return m_penWidth; }
    const QList<qreal>& PenDashes() const { return m_penDashes; }

    virtual void DrawText(const QPoint& topLeft, const QString& text) = 0;
    virtual void FillRect(const QRect& rect, const QColor& color) = 0;
    virtual void DrawRect(const QRect& rect) = 0;
    virtual void DrawEllipse(const QRect& rect) = 0;
    virtual void DrawRoundedRect(const QRect& rect, int cornerWidth, int cornerHeight) = 0;
    virtual void DrawLine(const QLine& line) = 0;
    // Fills the segment of the ellipse in rect that starts at startDegrees (counter-clockwise
    // from three o'clock) and spans spanDegrees, in the given colour and without an outline.
    virtual void FillPie(const QRect& rect, double startDegrees, double spanDegrees,
                         const QColor& color) = 0;

private:
    QColor m_textColor{Qt::black};
    QColor m_penColor{Qt::black};
    std::optional<QColor> m_brush;
    int m_penWidth = 0;
    QList<qreal> m_penDashes;
};
