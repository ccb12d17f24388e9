/*
 * Builds the window of one setup list around a CSetupList and turns its buttons into calls on it.
 * The definition picks the widget: with a name heading it is a two-column tree in list-query
 * order, and otherwise a CNameCombo filled sorted by name. Exactly one of m_combo and m_ranked is
 * set, and the methods test m_combo to tell which. Add New and Edit pass RunEditDialog to the list
 * as the edit runner, and it records the saved name and key from CAppState. After each action,
 * ShowList rebuilds the widget from the list's fresh entries and selects by key, then by name.
 */
#include "forms/SetupListDlg.h"

#include "core/AppState.h"
#include "forms/NameCombo.h"
#include "forms/SetupEditDlg.h"
#include "resources/Icons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

CSetupListDlg::CSetupListDlg(const setup::ListDef& def, CAppState& state, const CUnitPrefs& units,
                             Refresh refresh, QWidget* parent, const QString& source)
    : QDialog(parent), m_list(def, state, source), m_units(units), m_refresh(std::move(refresh)) {
    setObjectName(QString::number(def.dialogId));
    setWindowTitle(QString::fromUtf8(def.caption));

    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(def.iconId));
    icon->setPixmap(AppIconPixmap(32));

    QWidget* list = nullptr;
    if (def.nameHeading) {
        m_ranked = new QTreeWidget(this);
        m_ranked->setObjectName(QString::number(def.listId));
        m_ranked->setRootIsDecorated(false);
        m_ranked->setAllColumnsShowFocus(true);
        const QStringList headings{QString::fromUtf8(def.nameHeading),
                                   QStringLiteral("Sort Order")};
        m_ranked->setHeaderLabels(headings);
        // Each column as wide as its heading and a little more.
        for (int c = 0; c < 2; ++c)
            m_ranked->setColumnWidth(c, fontMetrics().horizontalAdvance(headings[c]) + 25 + 12);
        m_ranked->header()->setStretchLastSection(true);
        // Both columns fit beside a vertical scroll bar without scrolling sideways.
        m_ranked->setMinimumWidth(m_ranked->columnWidth(0) + m_ranked->columnWidth(1) +
                                  2 * m_ranked->frameWidth() +
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        // The tree is tall enough for twelve lines of text.
        m_ranked->setMinimumHeight(fontMetrics().height() * 12);
        // Edit takes no arguments, so the double-clicked item is not passed on; Edit reads the
        // current selection through Selected().
        connect(m_ranked, &QTreeWidget::itemDoubleClicked, this, &CSetupListDlg::Edit);
        list = m_ranked;
    } else {
        m_combo = new CNameCombo(def.listId, this);
        connect(m_combo, &CNameCombo::typedWhileClosed, this, &CSetupListDlg::OnTyped);
        list = m_combo;
    }

    auto* buttons = new QVBoxLayout;
    // Buttons are not auto-default, so Enter presses only the button marked default, which is
    // Select where the list has one.
    auto addButton = [&](int id, const char* text, void (CSetupListDlg::*slot)()) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::number(id));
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
    // Exit goes through the overridden reject, which may refresh the other windows after deletes.
    addButton(setup::kCancelButton, "Exit", &CSetupListDlg::reject);
    buttons->addStretch(1);

    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(list, 1, Qt::AlignTop);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    if (def.helpText) {
        auto* help = new QLabel(QString::fromUtf8(def.helpText), this);
        help->setWordWrap(true);
        layout->addWidget(help);
    }
    layout->addLayout(row);
    m_emptyHint = new QLabel(
        def.emptyText ? QString::fromUtf8(def.emptyText)
                      : QStringLiteral("The list is empty: click Add New to add an entry."),
        this);
    m_emptyHint->setObjectName(QStringLiteral("emptyHint"));
    m_emptyHint->setWordWrap(true);
    layout->addWidget(m_emptyHint);
    // The dialog takes its layout's size, so showing or hiding the empty hint resizes it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A failed open has already shown its message; the dialog is still built, with an empty list
    // and the hint visible.
    m_list.Open();
    ShowList(std::nullopt);
}

void CSetupListDlg::ShowList(std::optional<qint32> selectKey, const QString& selectName) {
    // Each row carries its entry's key, so that two entries of one name stay two entries.
    const SetupEntry* chosen = selectKey ? m_list.FindKey(*selectKey) : nullptr;
    // The name is used only when the key finds nothing, for example when a custom editor reported
    // no key; the first entry of that name is then chosen.
    if (!chosen && !selectName.isEmpty())
        chosen = m_list.Find(selectName);
    m_emptyHint->setVisible(m_list.Entries().empty());
    if (m_combo) {
        m_combo->Fill(m_list.SortedByName(),
                      chosen ? std::optional<qint32>(chosen->key) : std::nullopt);
        return;
    }
    // The tree is rebuilt in list-query order, and each item keeps its entry's key under
    // Qt::UserRole for Selected() to read back.
    m_ranked->clear();
    for (const SetupEntry& e : m_list.Entries()) {
        auto* item = new QTreeWidgetItem(m_ranked, {e.name, QString::number(e.rank)});
        item->setData(0, Qt::UserRole, e.key);
        if (chosen && e.key == chosen->key)
            m_ranked->setCurrentItem(item);
    }
}

const SetupEntry* CSetupListDlg::Selected() const {
    if (m_combo) {
        const std::optional<qint32> key = m_combo->SelectedKey();
        // A key no longer in the list gives null, just as having no selection does.
        return key ? m_list.FindKey(*key) : nullptr;
    }
    const QList<QTreeWidgetItem*> selected = m_ranked->selectedItems();
    return selected.isEmpty() ? nullptr
                              : m_list.FindKey(selected.first()->data(0, Qt::UserRole).toInt());
}

bool CSetupListDlg::RunEditDialog() {
    // A custom editor takes precedence over the definition's edit dialog. With neither, nothing is
    // edited and the list is not re-read.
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
    // Reached only after OK: the hand-over name and key that the editor left in the state become
    // what ShowList selects.
    m_saved = m_list.State().SelectedName(m_list.Def().kind);
    m_savedKey = m_list.State().SelectedKey(m_list.Def().kind);
    return true;
}

void CSetupListDlg::AddNew() {
    // Cleared first, so a cancelled add passes ShowList no key or name rather than those of the
    // previous save.
    m_saved.clear();
    m_savedKey.reset();
    m_list.AddNew([this] { return RunEditDialog(); });
    ShowList(m_savedKey, m_saved);
}

void CSetupListDlg::Edit() {
    m_saved.clear();
    m_savedKey.reset();
    const SetupEntry* selected = Selected();
    const std::optional<qint32> key =
        selected ? std::optional<qint32>(selected->key) : std::nullopt;
    // The list is shown again only when Edit went ahead. The saved key wins; otherwise the edited
    // entry's key keeps that row selected.
    if (m_list.Edit(selected, [this] { return RunEditDialog(); }))
        ShowList(m_savedKey ? m_savedKey : key, m_saved);
}

void CSetupListDlg::Delete() {
    // A refused delete keeps the row selected.
    const SetupEntry* selected = Selected();
    // The key is copied now because Delete refills the entries, after which the selected pointer
    // may not be used. A deleted key then finds nothing, and no row is selected.
    const std::optional<qint32> key =
        selected ? std::optional<qint32>(selected->key) : std::nullopt;
    m_list.Delete(selected);
    ShowList(key);
}

void CSetupListDlg::Select() {
    // Only the drop-down offers a choice here. A tree list, or having no selection, leaves the
    // dialog open with nothing done.
    const std::optional<qint32> key = m_combo ? m_combo->SelectedKey() : std::nullopt;
    if (!key)
        return;
    m_list.SelectCurrent(m_combo->SelectedName(), *key);
    // The other windows reload before the dialog closes with accept.
    if (m_refresh)
        m_refresh();
    QDialog::accept();
}

void CSetupListDlg::reject() {
    // The other windows are refreshed on Exit only for lists whose definition asks for it, and
    // only after at least one delete in this dialog.
    if (m_list.Def().refreshAfterDelete && m_list.DeletedAny() && m_refresh)
        m_refresh();
    QDialog::reject();
}

// Nothing can be typed into the list: offer to add a new item instead, or open the list.
void CSetupListDlg::OnTyped() {
    const platform::MsgResult answer = m_list.Def().typedIntoList.Show(
        QString(), platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    // Yes runs Add New; any other answer opens the drop-down.
    if (answer == platform::MsgResult::Yes)
        AddNew();
    else
        m_combo->showPopup();
}
