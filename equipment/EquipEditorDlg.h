#pragma once
// The equipment editor on screen: the bike, fork and wheel property sheets (one tab per page, in
// the tab order of the slot table's pages) and the tire and cassette dialogs (their one page).
// What it decides is CEquipmentEditor's; this class shows the pages, keeps the user on a page
// whose date change was refused or cancelled, and closes on a successful OK.

#include "equipment/EquipmentEditor.h"

#include <QDialog>
#include <functional>
#include <vector>

class QTabWidget;

namespace equip {

class CEquipPage;

class CEquipEditorDlg : public QDialog {
    Q_OBJECT
public:
    // `listed` is the setup list's names for the duplicate test.
    CEquipEditorDlg(ItemType type, CAppState& state, const CUnitPrefs& units, QStringList listed,
                    QWidget* parent = nullptr, const QString& connect = QString());

    CEquipmentEditor& Editor() { return m_editor; }
    // Reads the item and builds the pages; false, with the message shown, when the item cannot
    // be read.
    bool Load();
    // Load, then show modally; true when it ended with OK.
    bool Run();
    // The tabs of a property sheet; null for the tire and cassette dialogs.
    QTabWidget* Sheet() const { return m_tabs; }
    const std::vector<CEquipPage*>& Pages() const { return m_pages; }

    // Brings the page with that dialog number to the front (a sheet's; nothing otherwise).
    void ShowPage(int dialogId);

    // How the editor's "Service Intervals" button edits the intervals of the item it shows (the
    // program's dialog; none leaves the button out): item type, ID, the page shown, the parent.
    using IntervalEditor = std::function<void(ItemType, qint32, int, QWidget*)>;
    static void SetIntervalEditor(IntervalEditor editor);

    void accept() override;

private:
    void RefreshPages();
    void ShowField(QWidget* field);
    void PageLeft(int index);

    CEquipmentEditor m_editor;
    QTabWidget* m_tabs = nullptr;
    std::vector<CEquipPage*> m_pages;
    int m_currentPage = 0;
    bool m_turningBack = false;
};

// The editor of the type for the setup list's hand-over values, run modally over `parent`; true
// when it ended with OK.
bool RunEquipmentEditor(ItemType type, CAppState& state, const CUnitPrefs& units,
                        const QStringList& listed, QWidget* parent,
                        const QString& connect = QString());

// The editor of an existing item by its key, opened on the page with that dialog number (the
// Service Due list's way in), run modally over `parent`; true when it ended with OK. Refused with
// message 10504 while a ride is being added or edited, as the setup lists are.
bool EditItemOnPage(ItemType type, qint32 key, int page, CAppState& state, const CUnitPrefs& units,
                    QWidget* parent, const QString& connect = QString());

} // namespace equip
