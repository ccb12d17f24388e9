#pragma once
// The fields of one slot on an editor page: a custom slot's name, the date, the distance and time
// with their unit labels, the user-modified flag (shown, never set by hand) and the info text.
// Each field reports what is typed to the editor and shows the editor's values and enabling.

#include <QObject>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace equip {

class CEquipmentEditor;
class CEquipPage;

class CSlotFields : public QObject {
    Q_OBJECT
public:
    // Adds the slot's rows to the grid from row `row` on; `row` is left after the last.
    CSlotFields(CEquipmentEditor& editor, int slot, CEquipPage& page, QGridLayout& grid, int& row);

    void Refresh();
    QLineEdit* DateField() const { return m_date; }

private:
    void LeaveDate();
    QLineEdit* Field(int field, int chars);
    QLabel* Label(const QString& text, QWidget* buddy);

    CEquipmentEditor& m_editor;
    int m_slot;
    CEquipPage& m_page;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_distance = nullptr;
    QLineEdit* m_time = nullptr;
    QLineEdit* m_info = nullptr;
    QLabel* m_distanceUnit = nullptr;
    QLabel* m_timeUnit = nullptr;
    QCheckBox* m_userMod = nullptr;
    QList<QLabel*> m_captions; // dimmed with their fields
};

} // namespace equip
