#pragma once
// The report surface over a QPainter: a view's viewport on screen, or a printer, print preview or
// PDF page. A paged device (QPrinter, QPdfWriter) gets a new sheet for every page after the first.
// Without a painter the surface only measures, so a layout can be computed before a print job or
// a paint event begins.

#include "reports/page/ReportSurface.h"

#include <QFontMetrics>
#include <QPainter>

class QPagedPaintDevice;

class CPainterSurface final : public IReportSurface {
public:
    // A printer or preview page: its size and resolution come from the device.
    CPainterSurface(QPagedPaintDevice& device, QPainter* painter);
    // The screen: the widget fonts are measured on, and the device size the report lays itself
    // out for (the screen's, as a report sizes its pages from the whole display).
    CPainterSurface(QPaintDevice& widget, QPainter* painter, const QSize& deviceSize);

    bool IsPrinter() const override { return m_paged != nullptr; }
    QSize DeviceSize() const override { return m_deviceSize; }
    QSize PixelsPerInch() const override { return m_pixelsPerInch; }
    void SelectFont(const QFont& font) override;
    void DeselectFont() override;
    FontMeasure Metrics() const override;
    int TextWidth(const QString& text) const override;
    void BeginPage(int page) override;
    void DrawText(const QPoint& topLeft, const QString& text) override;
    void FillRect(const QRect& rect, const QColor& color) override;
    void DrawRect(const QRect& rect) override;
    void DrawEllipse(const QRect& rect) override;
    void DrawRoundedRect(const QRect& rect, int cornerWidth, int cornerHeight) override;
    void DrawLine(const QLine& line) override;
    void FillPie(const QRect& rect, double startDegrees, double spanDegrees,
                 const QColor& color) override;

private:
    void UseOutline();
    QPen CurrentPen() const;
    QFontMetrics FontMetrics() const { return QFontMetrics(m_font, &m_device); }

    QPainter* m_painter;
    QPaintDevice& m_device;
    QPagedPaintDevice* m_paged = nullptr;
    QSize m_deviceSize;
    QSize m_pixelsPerInch;
    bool m_pageStarted = false;
    QFont m_font;
    QFont m_savedFont;
};
