#pragma once
// What the lifetime and the period rider statistics views share: the table of their document's
// statistics, its heading centred on the header and footer lines, a logical page 38 lines wide and
// 32 high (on screen 34 high with the footer at line 32), and "&Refresh View", which computes the
// statistics again.

#include "reports/page/RkScrollView.h"

class CRiderStatsDoc;

class CRiderStatsView : public CRkScrollView {
    Q_OBJECT
public:
    CRiderStatsView(CRiderStatsDoc& document, const CAppState& state, int refreshCommand,
                    QWidget* parent = nullptr);

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    // The program-wide refresh reads the database again.
    void Recompute() override;

    CRiderStatsDoc& StatsDocument() const { return m_document; }

protected:
    void OnDraw(IReportSurface& surface) override;

private:
    CRiderStatsDoc& m_document;
};
