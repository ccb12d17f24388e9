#pragma once
// The temperature plot window, titled "Plot Data" on its header and footer lines; "&Refresh View"
// (32869) reads the rides again. Its logical drawing is the plot's width (see CPlotDrawing) and
// 28 lines high; on screen the footer sits at line 28 and the view scrolls over 33 lines.

#include "reports/page/RkScrollView.h"

class DataForPlotDoc;
struct PlotGeometry;

class DataForPlotView final : public CRkScrollView {
    Q_OBJECT
public:
    DataForPlotView(DataForPlotDoc& document, const CAppState& state, QWidget* parent = nullptr);

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    // The program-wide refresh reads the rides again.
    void Recompute() override;

    DataForPlotDoc& PlotDocument() const { return m_document; }

protected:
    void OnDraw(IReportSurface& surface) override;

private:
    PlotGeometry Geometry() const;

    DataForPlotDoc& m_document;
};
