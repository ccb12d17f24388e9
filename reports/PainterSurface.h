#pragma once
// The report surface over a QPainter: a view's viewport on screen, or a printer, print preview or
// PDF page. A paged device (QPrinter, QPdfWriter) gets a new sheet for every page after the first.

#include "reports/ReportSurface.h"

#include <QFontMetrics>
#include <QPainter>

class QPagedPaintDevice;

class CPainterSurface final : public IReportSurface {
public:
    // A printer or preview page: its size and resolution come from the device.
    CPainterSurface(QPainter& painter, QPagedPaintDevice& device);
    // The screen: the device size and resolution the report lays itself out for.
    CPainterSurface(QPainter& painter, const QSize& deviceSize, const QSize& pixelsPerInch);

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

private:
    void UseOutline();

    QPainter& m_painter;
    QPagedPaintDevice* m_paged = nullptr;
    QSize m_deviceSize;
    QSize m_pixelsPerInch;
    bool m_pageStarted = false;
    QFont m_savedFont;
};
