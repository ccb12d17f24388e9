/*
 * Hosts a CEquipmentEditor in a dialog. The constructor sets up the service-check chooser, Load
 * builds a tab per page or a single page from PagesOf, and OK, page changes and focus requests go
 * back to the editor. After each editor step, RefreshPages updates every page from the editor's
 * state. Load must succeed before exec, an order that Run and EditItemOnPage both keep.
 */
#include "equipment/EquipEditorDlg.h"

#include "core/RideEditState.h"
#include "db/Recordset.h"
#include "equipment/CalcTimeDistDlg.h"
#include "equipment/EquipControls.h"
#include "equipment/EquipPages.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace equip {

namespace {

constexpr int kCannotEditWhileEditingRide = 10504;

// The button that opens the item's service intervals.
constexpr int kIntervalsButton = 2414;

// A function-local static, so one interval editor serves every editor dialog. While it is empty,
// no Service Intervals button is added.
CEquipEditorDlg::IntervalEditor& Intervals() {
    static CEquipEditorDlg::IntervalEditor editor;
    return editor;
}

CEquipPage* MakePage(const EditorPage& page, CEquipmentEditor& editor, QWidget* parent) {
    switch (page.kind) {
    case PageKind::Main:
        return new CEquipMainPage(editor, page.dialogId, parent);
    case PageKind::Components:
        return new CEquipSlotPage(editor, page.dialogId, parent);
    case PageKind::Configuration:
        return new CEquipConfigPage(editor, page.dialogId, parent);
    }
    return nullptr;
}

} // namespace

CEquipEditorDlg::CEquipEditorDlg(ItemType type, CAppState& state, const CUnitPrefs& units,
                                 QStringList listed, QWidget* parent, const QString& connect)
    : QDialog(parent), m_editor(type, state, units, std::move(listed), connect) {
    setObjectName(QString::fromLatin1(m_editor.Def().className));
    setWindowTitle(QString::fromLatin1(m_editor.Def().caption));
    // The chooser keeps this dialog as its parent and the unit preferences by reference, so units
    // must outlive the dialog.
    m_editor.SetChooser([this, &units](const ServiceCheckData& data) {
        return AskServiceChoice(data, units, this);
    });
}

bool CEquipEditorDlg::Load() {
    // Nothing is built when loading fails, so the dialog then has no layout and must not be shown.
    if (m_editor.Load() != CEquipmentEditor::LoadResult::Ready)
        return false;
    auto* layout = new QVBoxLayout(this);
    const auto pages = PagesOf(m_editor.Type());
    if (m_editor.Def().sheet) {
        m_tabs = new QTabWidget(this);
        for (const EditorPage& page : pages) {
            CEquipPage* p = MakePage(page, m_editor, m_tabs);
            m_tabs->addTab(p, QString::fromLatin1(page.caption));
            m_pages.push_back(p);
        }
        layout->addWidget(m_tabs);
        connect(m_tabs, &QTabWidget::currentChanged, this, &CEquipEditorDlg::PageLeft);
    } else {
        // A single-dialog type shows only the first page that PagesOf gives.
        CEquipPage* p = MakePage(pages.front(), m_editor, this);
        layout->addWidget(p);
        m_pages.push_back(p);
    }
    for (CEquipPage* p : m_pages) {
        connect(p, &CEquipPage::changed, this, &CEquipEditorDlg::RefreshPages);
        connect(p, &CEquipPage::focusWanted, this, &CEquipEditorDlg::ShowField);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // An item that is stored already may have intervals; a new one gets them once saved.
    if (IntervalEditor& edit = Intervals(); edit && !m_editor.Adding()) {
        QPushButton* intervals = buttons->addButton(QStringLiteral("Service &Intervals..."),
                                                    QDialogButtonBox::ActionRole);
        intervals->setObjectName(QString::number(kIntervalsButton));
        // The button passes the id of the page shown now, so the interval editor learns which page
        // the user is on.
        connect(intervals, &QPushButton::clicked, this, [this, &edit] {
            const int page =
                m_tabs ? m_pages[m_tabs->currentIndex()]->DialogId() : m_pages.front()->DialogId();
            edit(m_editor.Type(), m_editor.Key(), page, this);
        });
    }
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOkButton));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &CEquipEditorDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CEquipEditorDlg::reject);
    layout->addWidget(buttons);
    RefreshPages();
    return true;
}

bool CEquipEditorDlg::Run() {
    return Load() && exec() == QDialog::Accepted;
}

void CEquipEditorDlg::RefreshPages() {
    for (CEquipPage* p : m_pages)
        p->Refresh();
}

// Brings the field's page to the front and gives it the focus.
void CEquipEditorDlg::ShowField(QWidget* field) {
    if (!field)
        return;
    for (size_t i = 0; m_tabs && i < m_pages.size(); ++i) {
        // Switching the tab here fires currentChanged. m_turningBack makes PageLeft skip its rule
        // run, and m_currentPage is set here instead.
        if (m_pages[i]->isAncestorOf(field) && m_tabs->currentIndex() != static_cast<int>(i)) {
            m_turningBack = true;
            m_tabs->setCurrentIndex(static_cast<int>(i));
            m_turningBack = false;
            m_currentPage = static_cast<int>(i);
        }
    }
    // After the event that moved the focus away has been handled.
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

// Leaving a page runs the rule of a date typed on it and not yet left; when that change is
// refused or cancelled, the page stays.
void CEquipEditorDlg::PageLeft(int index) {
    if (m_turningBack)
        return;
    // m_currentPage still names the page being left when currentChanged arrives, because it is
    // updated only here and in ShowField.
    const int left = m_currentPage;
    m_currentPage = index;
    const int refused = m_editor.RunPendingRules(m_pages[left]->DialogId());
    RefreshPages();
    // A negative result means no pending date was refused; otherwise it is the refused slot's
    // index, e.g. slot 1 gives field 2400 + 1 * 10 + 1 = 2411.
    if (refused >= 0) {
        auto* field = m_pages[left]->findChild<QWidget*>(
            QString::number(SlotControl(refused, SlotField::Date)));
        // When that date field is not found on the page, the page itself is shown and focused.
        ShowField(field ? field : m_pages[left]);
    }
}

void CEquipEditorDlg::accept() {
    // The editor decides the outcome. The pages are refreshed first, so they show any value Ok
    // changed even when the dialog stays open.
    const CEquipmentEditor::OkOutcome out = m_editor.Ok();
    RefreshPages();
    switch (out.action) {
    case CEquipmentEditor::OkOutcome::Accept:
        QDialog::accept();
        return;
    case CEquipmentEditor::OkOutcome::Reject:
        QDialog::reject();
        return;
    case CEquipmentEditor::OkOutcome::Stay:
        break;
    }
    // A focus of 0 names no field; otherwise the control number is searched among all of the
    // dialog's widgets.
    if (out.focus)
        ShowField(findChild<QWidget*>(QString::number(out.focus)));
}

bool RunEquipmentEditor(ItemType type, CAppState& state, const CUnitPrefs& units,
                        const QStringList& listed, QWidget* parent, const QString& connect) {
    CEquipEditorDlg dlg(type, state, units, listed, parent, connect);
    return dlg.Run();
}

void CEquipEditorDlg::SetIntervalEditor(IntervalEditor editor) {
    Intervals() = std::move(editor);
}

void CEquipEditorDlg::ShowPage(int dialogId) {
    for (size_t i = 0; m_tabs && i < m_pages.size(); ++i)
        if (m_pages[i]->DialogId() == dialogId)
            m_tabs->setCurrentIndex(static_cast<int>(i));
}

bool EditItemOnPage(ItemType type, qint32 key, int page, CAppState& state, const CUnitPrefs& units,
                    QWidget* parent, const QString& connect) {
    // Nothing opens while a ride is being edited; the check is given the message number.
    if (RideEditState().RefuseWhileEditing(kCannotEditWhileEditingRide))
        return false;
    // The names of the type, for the duplicate test of a renamed item.
    const ItemTypeDef& def = ItemTypeOf(type);
    QStringList listed;
    CRecordset set(db::Table(def.table), connect);
    // When the table cannot be opened, the list stays empty and the editor still opens.
    if (set.Open(CRecordset::useDefaultType)) {
        for (; !set.IsEOF(); set.MoveNext())
            listed << set.GetText(QString::fromLatin1(def.nameColumn));
    }
    set.Close();
    // The name first: handing it over forgets the key.
    state.SetSelectedName(def.handOver, QString());
    state.SetSelectedKey(def.handOver, key);
    state.SetEditExisting(def.handOver, true);
    CEquipEditorDlg dlg(type, state, units, listed, parent, connect);
    if (!dlg.Load())
        return false;
    // The page is chosen after Load has built the tabs; for a single-dialog type ShowPage changes
    // nothing.
    dlg.ShowPage(page);
    return dlg.exec() == QDialog::Accepted;
}

} // namespace equip
