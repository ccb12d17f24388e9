#pragma once
// "Advanced Report Selections" (dialog 190): chooses, per item type, the names of the items a
// maintenance report includes. The type buttons Bike (1339), Cassette (1340), Fork (1341), Tire
// (1342) and Wheel (1343) show a type's names: available ones in list 1351 under label 1350,
// chosen ones in list 1353 under label 1352, moved by ">>" (1335) and "<<" (1336). Only the
// types of the item mask can be shown; the first of them is shown at once. A type with no name
// chosen includes all of its items ("To Select All Items, leave this list blank.").
//
// The history report compares the log's ItemName; the component reports compare the item
// table's own name column and show only their type's button. OK gives the names of every type;
// Cancel gives none.

#include "db/ItemTypes.h"
#include "reports/maint/MaintReportQuery.h"

#include <QDialog>
#include <array>

class CListPair;
class QPushButton;

class CItemNamesDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 190;
    static constexpr int kTypeButtons[] = {1339, 1340, 1341, 1342, 1343}; // in type code order
    static constexpr int kAvailableLabel = 1350, kAvailableList = 1351;
    static constexpr int kSelectedLabel = 1352, kSelectedList = 1353;
    static constexpr int kAddButton = 1335, kRemoveButton = 1336;

    CItemNamesDlg(int itemMask, maint::NameColumn column, QWidget* parent = nullptr);

    // The type whose names are shown; 0 before any.
    int ShownType() const { return m_shown; }
    // Shows a type of the mask; false for any other.
    bool ShowType(int typeCode);

    // The names chosen for each type (all empty after Cancel).
    const maint::NameSelection& Selection() const { return m_result; }
    // The filter of a type over the compared column; empty when no name of it was chosen.
    maint::SqlQuery Filter(equip::ItemType type) const;

    void accept() override;
    void reject() override;

private:
    struct TypeNames {
        QStringList available, selected;
    };
    void ReadNames();
    void MoveNames(bool add);
    TypeNames* Shown();

    int m_mask;
    maint::NameColumn m_column;
    std::array<TypeNames, 5> m_names;
    std::array<QPushButton*, 5> m_typeButtons{};
    CListPair* m_lists;
    int m_shown = 0;
    maint::NameSelection m_result;
};
