#pragma once
// The "Service Intervals" dialog: the items and their component slots in a tree, each slot with
// its interval every so much distance (in the user's unit), riding time (hours) and days, typed
// into the tree's cells, and the typical interval of its kind, which "Use Typical" takes for the
// chosen slot (or every slot of the chosen item). OK saves the changed slots in one transaction;
// Cancel leaves them as they were.

#include "service/ServiceIntervalsModel.h"

#include <QDialog>

class CUnitPrefs;
class QTreeWidget;
class QTreeWidgetItem;

namespace service {

class CServiceIntervalsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 241;
    static constexpr int kTreeId = 2411;
    static constexpr int kTypicalButton = 2412;
    static constexpr int kClearButton = 2413;
    enum Column { kComponentColumn, kDistanceColumn, kTimeColumn, kDaysColumn, kTypicalColumn };

    // Every item, or the one item given; `page` (an editor page) chooses that page's first slot.
    CServiceIntervalsDlg(const CUnitPrefs& units, QWidget* parent = nullptr, int itemType = 0,
                         qint32 itemId = 0, int page = 0, const QString& connectString = QString());

    // Reads the items; false, with the message shown, when they cannot be read.
    bool Load();
    // Load, then show modally; true when it ended with OK and saved.
    bool Run();

    QTreeWidget* Tree() const { return m_tree; }
    CServiceIntervalsModel& Model() { return m_model; }
    void accept() override;

private:
    void Fill();
    void ShowSlot(QTreeWidgetItem* item, const IntervalSlot& s);
    void CellTyped(QTreeWidgetItem* item, int column);
    void UseTypical();
    void Clear();
    // The slots of the chosen row: one slot, or every slot of a chosen item.
    std::vector<QTreeWidgetItem*> ChosenSlots() const;
    IntervalSlot* SlotOf(QTreeWidgetItem* item);

    const CUnitPrefs& m_units;
    CServiceIntervalsModel m_model;
    int m_itemType, m_page;
    qint32 m_itemId;
    QTreeWidget* m_tree = nullptr;
    bool m_filling = false;
};

} // namespace service
