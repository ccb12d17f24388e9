#pragma once
// A page of an equipment editor. The pages share one editor; after anything that can change what
// another page shows (a service resets a slot, a tire's flats restart from 0) every page shows
// the editor's values again.

#include <QWidget>
#include <functional>

namespace equip {

// Runs `left` when the user leaves the field for another one of the editor. Leaving it for the
// Cancel button, another window or a popup is not leaving it: Cancel drops what was typed, and
// OK checks every field itself.
void OnLeave(QWidget* field, std::function<void()> left);

class CEquipmentEditor;

class CEquipPage : public QWidget {
    Q_OBJECT
public:
    CEquipPage(CEquipmentEditor& editor, int dialogId, QWidget* parent);
    int DialogId() const { return m_dialogId; }
    // Shows the editor's values and which fields are enabled.
    virtual void Refresh() = 0;

signals:
    // Something changed that other pages may show.
    void changed();
    // A field must get the focus back (a refused or cancelled date).
    void focusWanted(QWidget* field);

protected:
    CEquipmentEditor& m_editor;

private:
    int m_dialogId;
};

} // namespace equip
