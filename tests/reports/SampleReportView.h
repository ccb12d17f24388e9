#pragma once
// A small report for tests and screenshots: a title on the header and footer lines, a table with
// a heading row and numbered rows, wide enough to need two page columns on paper, a rule under
// the table and a line down its left side.

#include "reports/page/RkScrollView.h"

class CSampleReportView : public CRkScrollView {
public:
    static inline const QString kTitle = QStringLiteral("Sample Distance Report");

    CSampleReportView(CDocument& document, const CAppState& state, int rows,
                      QWidget* parent = nullptr);

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;

    int drawPasses = 0;

    static QString RowLabel(int row) { return QStringLiteral("Row %1").arg(row); }
    static QString Cell(int row, int column);

protected:
    void OnDraw(IReportSurface& surface) override;

private:
    int m_rows;
};
