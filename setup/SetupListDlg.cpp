/*
 * A modal dialog over one setup list: a combo of the list's names beside Select, Edit, Delete, Add
 * New and Exit buttons, with m_list holding the records. Each action calls into m_list and then
 * refills the combo through ShowList. Add and Edit hand m_list the RunEditDialog callback, which
 * leaves in m_saved the name the state reports selected, so the refilled combo can show the new or
 * edited item.
 */
#include "setup/SetupListDlg.h"

#include "core/AppState.h"
#include "resources/Icons.h"
#include "setup/NameCombo.h"
#include "setup/SetupEditDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CSetupListDlg::CSetupListDlg(const setup::ListDef& def, CAppState& state, const CUnitPrefs& units,
                             Refresh refresh, QWidget* parent, const QString& source)
    : QDialog(parent), m_list(def, state, source), m_units(units), m_refresh(std::move(refresh)) {
    setObjectName(QString::number(def.dialogId));
    setWindowTitle(QString::fromUtf8(def.caption));

    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(def.iconId));
    icon->setPixmap(AppIconPixmap(32));

    m_combo = new CNameCombo(def.listId, this);
    connect(m_combo, &CNameCombo::typedWhileClosed, this, &CSetupListDlg::OnTyped);

    auto* buttons = new QVBoxLayout;
    auto addButton = [&](int id, const char* text, void (CSetupListDlg::*slot)()) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::number(id));
        // No button becomes the default by taking focus, so only Select, when the list has one, is
        // the default button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    if (def.hasSelect)
        addButton(setup::kSelectButton, "Select", &CSetupListDlg::Select)->setDefault(true);
    addButton(setup::kEditButton, "Edit", &CSetupListDlg::Edit);
    addButton(def.deleteButtonId, "Delete", &CSetupListDlg::Delete);
    addButton(setup::kAddNewButton, "Add New", &CSetupListDlg::AddNew);
    addButton(setup::kCancelButton, "Exit", &CSetupListDlg::reject);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_combo, 1, Qt::AlignTop);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The records are opened before the first fill, which reads them through SortedByName.
    m_list.Open();
    ShowList();
}

void CSetupListDlg::ShowList(const QString& select) {
    m_combo->Fill(m_list.SortedByName(), select);
}

// Uses m_editor when one is set, else the definition's edit dialog; it returns false, leaving
// m_saved as the caller cleared it, when the edit is cancelled or the list has no editor at all.
bool CSetupListDlg::RunEditDialog() {
    if (m_editor) {
        if (!m_editor(m_list.Names(), this))
            return false;
    } else if (m_list.Def().edit) {
        CSetupEditDlg dlg(*m_list.Def().edit, m_list.State(), m_units, m_list.Names(), m_refresh,
                          this, m_list.Connect());
        if (!dlg.Run())
            return false;
    } else {
        return false;
    }
    m_saved = m_list.State().SelectedName(m_list.Def().kind);
    return true;
}

void CSetupListDlg::AddNew() {
    m_saved.clear();
    m_list.AddNew([this] { return RunEditDialog(); });
    ShowList(m_saved);
}

void CSetupListDlg::Edit() {
    m_saved.clear();
    const QString name = m_combo->SelectedName();
    // When the edit saved no name, the edited name is selected again; a rename the state reports
    // as selected, say from Loop to Hill, selects Hill instead.
    if (m_list.Edit(name, [this] { return RunEditDialog(); }))
        ShowList(m_saved.isEmpty() ? name : m_saved);
}

void CSetupListDlg::Delete() {
    m_list.Delete(m_combo->SelectedName());
    ShowList();
}

void CSetupListDlg::Select() {
    // Without a selected key the dialog stays open and nothing changes.
    const std::optional<qint32> key = m_combo->SelectedKey();
    if (!key)
        return;
    m_list.SelectCurrent(m_combo->SelectedName(), *key);
    if (m_refresh)
        m_refresh();
    QDialog::accept();
}

void CSetupListDlg::reject() {
    // Exit, Escape and the close button all end here; only lists that ask for it refresh the
    // windows, and only after a delete.
    if (m_list.Def().refreshAfterDelete && m_list.DeletedAny() && m_refresh)
        m_refresh();
    QDialog::reject();
}

// Nothing can be typed into the list: offer to add a new item instead, or open the list.
void CSetupListDlg::OnTyped() {
    const platform::MsgResult answer = m_list.Def().typedIntoList.Show(
        QString(), platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    if (answer == platform::MsgResult::Yes)
        AddNew();
    else
        m_combo->showPopup();
}
