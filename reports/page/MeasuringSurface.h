#pragma once
// A surface that measures like the one it wraps and draws nothing: a report drawn on it learns its
// own extent (how far its table runs) on that surface without a mark on the page.

#include "reports/page/ReportSurface.h"

class CMeasuringSurface final : public IReportSurface {
public:
    explicit CMeasuringSurface(IReportSurface& measured) : m_measured(measured) {}

    bool IsPrinter() const override { return m_measured.IsPrinter(); }
    QSize DeviceSize() const override { return m_measured.DeviceSize(); }
    QSize PixelsPerInch() const override { return m_measured.PixelsPerInch(); }
    void SelectFont(const QFont& font) override { m_measured.SelectFont(font); }
    void DeselectFont() override { m_measured.DeselectFont(); }
    FontMeasure Metrics() const override { return m_measured.Metrics(); }
    int TextWidth(const QString& text) const override { return m_measured.TextWidth(text); }
    void BeginPage(int) override {}
    void DrawText(const QPoint&, const QString&) override {}
    void FillRect(const QRect&, const QColor&) override {}
    void DrawRect(const QRect&) override {}
    void DrawEllipse(const QRect&) override {}
    void DrawRoundedRect(const QRect&, int, int) override {}
    void DrawLine(const QLine&) override {}
    void FillPie(const QRect&, double, double, const QColor&) override {}

private:
    IReportSurface& m_measured;
};
