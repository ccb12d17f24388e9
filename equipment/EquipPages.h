#pragma once
// The three kinds of equipment editor page: the item's main page (name, brand, the whole-item
// slot, its count), a page of component slots (one group per slot, as the slot table places
// them) and a configuration page (the items normally fitted).

#include "equipment/EquipPage.h"

#include <vector>

class CNameCombo;
class QGroupBox;
class QLineEdit;

namespace equip {

class CSlotFields;

class CEquipMainPage final : public CEquipPage {
    Q_OBJECT
public:
    CEquipMainPage(CEquipmentEditor& editor, int dialogId, QWidget* parent);
    void Refresh() override;

private:
    QLineEdit* m_name = nullptr;
    QLineEdit* m_brand = nullptr;
    QLineEdit* m_count = nullptr;
    CSlotFields* m_whole = nullptr;
};

class CEquipSlotPage final : public CEquipPage {
    Q_OBJECT
public:
    CEquipSlotPage(CEquipmentEditor& editor, int dialogId, QWidget* parent);
    void Refresh() override;

private:
    struct Group {
        QGroupBox* box;
        int slot;
        CSlotFields* fields;
    };
    std::vector<Group> m_groups;
};

class CEquipConfigPage final : public CEquipPage {
    Q_OBJECT
public:
    CEquipConfigPage(CEquipmentEditor& editor, int dialogId, QWidget* parent);
    void Refresh() override;

private:
    void Fill(int list);
    std::vector<CNameCombo*> m_lists;
};

} // namespace equip
