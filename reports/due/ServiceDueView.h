#pragma once
// The window of the Service Due list on a CStatsGenericReportDoc. It reads the list when it
// opens, on "&Refresh View" (32868), on a program-wide refresh (after a ride is saved, equipment
// or intervals change) and before printing; painting and printing draw only what was read.
// Double-clicking a line opens the item's equipment editor on the page of that slot, where its
// service is written; the list is read again afterwards. Print jobs start in landscape.

#include "reports/due/ServiceDueReport.h"
#include "reports/page/RkScrollView.h"

#include <functional>

class CStatsGenericReportDoc;
class CUnitPrefs;

class CServiceDueView final : public CRkScrollView {
    Q_OBJECT
public:
    // Opens the equipment editor of an item on an editor page; true when it saved.
    using ItemOpener = std::function<bool(int itemType, qint32 itemId, int page)>;

    CServiceDueView(CStatsGenericReportDoc& document, const CAppState& state,
                    const CUnitPrefs& units, ItemOpener openItem, QWidget* parent = nullptr);

    // Reads the list and redraws; a read failure is shown once with the database's message.
    bool Reload();
    void Recompute() override { Read(); }
    const CServiceDueReport& Report() const { return m_report; }
    // Opens the editor for a line of the list, as a double-click on it does.
    bool OpenRow(int row);

    void ComputePageLayout(IReportSurface& surface, PrintInfo* info) override;
    std::optional<QPageLayout::Orientation> PrintOrientation() const override {
        return QPageLayout::Landscape;
    }

protected:
    void OnDraw(IReportSurface& surface) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool Read();

    const CUnitPrefs& m_units;
    ItemOpener m_openItem;
    CServiceDueReport m_report;
};
