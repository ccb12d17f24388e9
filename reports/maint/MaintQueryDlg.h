#pragma once
// "Select Components For Report" (dialog 184), the query of the maintenance history report. Items
// To Include: the item types (list 1333 "Available Items", list 1334 "Selected Items", moved by
// ">>" 1335 and "<<" 1336; each entry carries its type code). Fields To Sort By: the log's fields
// under readable names, each carrying the string id of its column name (list 1347 "Available
// Fields", list 1348 "Selected Fields", moved by ">>" 1349 and "<<" 1350), of which at most one is
// chosen. "Advanced" (1337) chooses names of the selected types (dialog 190).
// "View Report" builds the report's query: the selected types in their list order, each
// restricted to its chosen names, ordered by the chosen field.

#include "reports/maint/MaintReportQuery.h"

#include <QDialog>

class CListPair;
class QPushButton;

class CMaintQueryDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 184;
    static constexpr int kAvailableItems = 1333, kSelectedItems = 1334;
    static constexpr int kAddItem = 1335, kRemoveItem = 1336;
    static constexpr int kAvailableFields = 1347, kSelectedFields = 1348;
    static constexpr int kAddField = 1349, kRemoveField = 1350;
    static constexpr int kAdvanced = 1337;

    explicit CMaintQueryDlg(QWidget* parent = nullptr);

    // The bits of the selected types (1 Bike, 2 Cassette, 4 Fork, 8 Tire, 16 Wheel).
    int ItemMask() const { return m_mask; }
    // The selected types in list order, and the sort field ("" for none).
    std::vector<int> SelectedTypes() const;
    QString SortField() const;
    const maint::NameSelection& Names() const { return m_names; }
    // The report's query, built by "View Report".
    const maint::SqlQuery& Query() const { return m_query; }

    // "Advanced": the names of the selected types, chosen afresh; false when cancelled.
    bool ChooseNames();

    void accept() override;

private:
    void MoveItems(bool add);
    void MoveField(bool add);

    CListPair* m_items;
    CListPair* m_fields;
    int m_mask = 0;
    maint::NameSelection m_names;
    maint::SqlQuery m_query;
};
