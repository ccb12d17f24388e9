/*
 * Shows the model's slots as a two-level tree, with one top row per item and one child row per
 * slot; each child row keeps its slot's index into the model's vector. Run loads the model and
 * fills the tree before showing the dialog modally. Typed cells go through CellTyped, which parses
 * the text into the slot's current interval and redisplays it, while Use Typical and Clear rewrite
 * the chosen slots' intervals directly. m_filling marks writes the code makes to the tree itself,
 * so the itemChanged signals they raise are not read as typing. OK first commits any open cell
 * editor, then saves the model; a failed save keeps the dialog open.
 */
#include "service/ServiceIntervalsDlg.h"

#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "db/ItemTypes.h"
#include "forms/FieldText.h"
#include "platform/Prompts.h"
#include "service/TypicalIntervals.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace service {

namespace {

// Role under which each child row stores its slot's index in the model's vector; item rows carry
// no such value.
constexpr int kSlotRole = Qt::UserRole;
// Upper bound for a typed distance in the displayed unit, checked before it is converted to stored
// miles.
constexpr double kMaxValue = 4000000.0;
// Hours whose seconds still fit the time column.
constexpr double kMaxHours = 596523.0;

// Seconds to hours with two decimals, so 5400 gives 1.5 hours; zero or less means no interval and
// gives an empty cell.
QString HoursText(qint32 seconds) {
    return seconds > 0 ? DisplayText(seconds / 3600.0, 2) : QString();
}

using Dlg = CServiceIntervalsDlg;

// The tree a rider types a slot's intervals into: Tab goes along the slot's three interval cells,
// then to the next slot's first (Shift+Tab back), as across a form's row; only those cells are
// edited.
class CIntervalTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only MoveNext and MovePrevious (Tab and Shift+Tab) are redirected; other cursor moves, and a
    // tree with no current row, go to the base class.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        QTreeWidgetItem* item = currentItem();
        const int column = currentIndex().column();
        const bool next = action == MoveNext;
        if ((!next && action != MovePrevious) || !item)
            return QTreeWidget::moveCursor(action, modifiers);
        // On a slot row's Distance, Time or Days cell, the cursor steps one column, so Tab from
        // Time goes to Days; from Days the step leaves the range and falls through to the next
        // slot row.
        if (item->parent() && column >= Dlg::kDistanceColumn && column <= Dlg::kDaysColumn) {
            const int along = column + (next ? 1 : -1);
            if (along >= Dlg::kDistanceColumn && along <= Dlg::kDaysColumn)
                return indexFromItem(item, along);
        }
        // Walks the visible rows, skipping item rows (they have no parent), to the nearest slot
        // row; forward enters at Distance and backward at Days, so Shift+Tab from Distance lands
        // on the previous slot's Days cell.
        for (QTreeWidgetItem* row = next ? itemBelow(item) : itemAbove(item); row;
             row = next ? itemBelow(row) : itemAbove(row)) {
            if (row->parent())
                return indexFromItem(row, next ? Dlg::kDistanceColumn : Dlg::kDaysColumn);
        }
        // No slot row lies further on, so the cursor stays where it is.
        return currentIndex();
    }
    // Refuses editing in the component and typical columns; item rows keep the default flags,
    // which do not include editing, because only slot rows get ItemIsEditable in Fill.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
        if (index.column() < Dlg::kDistanceColumn || index.column() > Dlg::kDaysColumn)
            return false;
        return QTreeWidget::edit(index, trigger, event);
    }
};

} // namespace

// Builds the widgets only. The tree stays empty until Load fills it, so Run or an explicit Load
// must come before the dialog is shown.
CServiceIntervalsDlg::CServiceIntervalsDlg(const CUnitPrefs& units, QWidget* parent, int itemType,
                                           qint32 itemId, int page, const QString& connectString)
    : QDialog(parent), m_units(units), m_model(connectString), m_itemType(itemType), m_page(page),
      m_itemId(itemId) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Service Intervals"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(
        QStringLiteral("A component is due for service when it reaches any of its intervals. "
                       "Leave a field empty (or 0) for no interval of that kind."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    m_tree = new CIntervalTree(this);
    m_tree->setObjectName(QString::number(kTreeId));
    // The distance header shows the user's unit, which matches the values ShowSlot converts into
    // that unit.
    const QString unit = units.UnitLabel(kUnitDistance);
    m_tree->setHeaderLabels({QStringLiteral("Item / Component"),
                             QStringLiteral("Every Distance (%1)").arg(unit),
                             QStringLiteral("Every Riding Time (hours)"),
                             QStringLiteral("Every Days"), QStringLiteral("Typical")});
    // Editing starts on a double click, the edit key, or a click on an already selected cell; the
    // overridden edit still limits it to the three interval columns.
    m_tree->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The typical intervals are shown whole (they are longest in kilometres); a narrow window
    // scrolls sideways to them rather than cutting them.
    m_tree->header()->setStretchLastSection(false);
    layout->addWidget(m_tree, 1);
    // itemChanged also fires for the setText calls in Fill and ShowSlot; CellTyped ignores those
    // through m_filling.
    connect(m_tree, &QTreeWidget::itemChanged, this, &CServiceIntervalsDlg::CellTyped);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* typical =
        buttons->addButton(QStringLiteral("Use &Typical"), QDialogButtonBox::ActionRole);
    typical->setObjectName(QString::number(kTypicalButton));
    QPushButton* clear = buttons->addButton(QStringLiteral("C&lear"), QDialogButtonBox::ActionRole);
    clear->setObjectName(QString::number(kClearButton));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
    connect(typical, &QPushButton::clicked, this, &CServiceIntervalsDlg::UseTypical);
    connect(clear, &QPushButton::clicked, this, &CServiceIntervalsDlg::Clear);
    connect(buttons, &QDialogButtonBox::accepted, this, &CServiceIntervalsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CServiceIntervalsDlg::reject);
    layout->addWidget(buttons);
    resize(820, 560);
}

// The model clears its slots at the start of its Load; on failure the message is shown here and
// the tree is left unfilled.
bool CServiceIntervalsDlg::Load() {
    QString error;
    if (!m_model.Load(&error, m_itemType, m_itemId)) {
        platform::ShowError(error);
        return false;
    }
    Fill();
    return true;
}

// exec runs only after a successful Load. Accepted is reached only through accept, which returns
// early when the save fails, so true means OK was pressed and the save succeeded, even when there
// was nothing to write.
bool CServiceIntervalsDlg::Run() {
    return Load() && exec() == QDialog::Accepted;
}

// Rebuilds the whole tree from the model. One top row is opened per run of consecutive slots of
// the same item, so it relies on Load adding each item's slots together.
void CServiceIntervalsDlg::Fill() {
    m_filling = true;
    m_tree->clear();
    QTreeWidgetItem* parent = nullptr;
    QTreeWidgetItem* chosen = nullptr;
    std::vector<IntervalSlot>& all = m_model.Slots();
    for (size_t i = 0; i < all.size(); ++i) {
        const IntervalSlot& s = all[i];
        // A new top row starts at the first slot and whenever the item type or id differs from the
        // previous slot's.
        if (!parent || i == 0 || all[i - 1].itemType != s.itemType ||
            all[i - 1].itemId != s.itemId) {
            parent = new QTreeWidgetItem(m_tree, {QStringLiteral("%1: %2").arg(
                                                     equip::ItemTypeName(s.itemType), s.itemName)});
            parent->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(parent);
        // The row stores the slot's vector index rather than a pointer, and SlotOf checks that
        // index against the vector's size.
        item->setData(kComponentColumn, kSlotRole, static_cast<qulonglong>(i));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        ShowSlot(item, s);
        // With a page given, the first slot on that page is chosen; a page of 0 or less chooses
        // nothing here.
        if (!chosen && m_page > 0 && s.slot->page == m_page)
            chosen = item;
    }
    // Fallback is the first slot row. Every top row gets at least one child in the loop above, so
    // child(0) exists whenever any row does.
    if (!chosen && m_tree->topLevelItemCount() > 0)
        chosen = m_tree->topLevelItem(0)->child(0);
    if (chosen)
        m_tree->setCurrentItem(chosen);
    m_filling = false;
}

// Saves and restores m_filling instead of simply clearing it afterwards, so a call from inside
// Fill leaves the flag set, and a call from CellTyped, UseTypical or Clear mutes only its own
// itemChanged signals.
void CServiceIntervalsDlg::ShowSlot(QTreeWidgetItem* item, const IntervalSlot& s) {
    const bool filling = m_filling;
    m_filling = true;
    const db::ServiceInterval& e = s.current;
    item->setText(kComponentColumn, s.component);
    // The stored distance is converted to the display unit; zero or less shows as empty, as the
    // dialog's note says an empty field means no interval.
    item->setText(kDistanceColumn,
                  e.everyDistance > 0.0
                      ? DisplayText(m_units.ToDisplay(e.everyDistance, kUnitDistance), 2)
                      : QString());
    item->setText(kTimeColumn, HoursText(e.everyTime));
    item->setText(kDaysColumn, e.everyDays > 0 ? QString::number(e.everyDays) : QString());
    QString typical;
    // Only the non-zero parts are joined, so fork service lists hours and days but no distance,
    // because its miles are 0; a slot of no listed kind gets an empty Typical cell.
    if (const TypicalInterval* t = TypicalFor(*s.slot)) {
        QStringList parts;
        if (t->everyMiles > 0.0)
            parts << QStringLiteral("%1 %2").arg(
                DisplayText(m_units.ToDisplay(t->everyMiles, kUnitDistance), 2),
                m_units.UnitLabel(kUnitDistance));
        if (t->everySeconds > 0)
            parts << QStringLiteral("%1 hours").arg(HoursText(t->everySeconds));
        if (t->everyDays > 0)
            parts << QStringLiteral("%1 days").arg(t->everyDays);
        typical =
            QStringLiteral("%1: %2").arg(QLatin1String(t->kind), parts.join(QStringLiteral(", ")));
    }
    item->setText(kTypicalColumn, typical);
    m_filling = filling;
}

// Returns null for a null item, for an item row, and for an index past the end of the vector.
IntervalSlot* CServiceIntervalsDlg::SlotOf(QTreeWidgetItem* item) {
    if (!item || !item->parent())
        return nullptr;
    const qulonglong i = item->data(kComponentColumn, kSlotRole).toULongLong();
    return i < m_model.Slots().size() ? &m_model.Slots()[i] : nullptr;
}

// A typed cell is taken when it is a number in range; otherwise the message is shown and the cell
// shows the slot's interval again.
void CServiceIntervalsDlg::CellTyped(QTreeWidgetItem* item, int column) {
    // Signals raised while the code itself writes cells are ignored, as are item rows and the
    // component and typical columns.
    IntervalSlot* s = m_filling ? nullptr : SlotOf(item);
    if (!s || column < kDistanceColumn || column > kDaysColumn)
        return;
    const QString text = item->text(column);
    QString message;
    db::ServiceInterval& e = s->current;
    bool taken = false;
    if (column == kDaysColumn) {
        // Days must be a whole number from 0 to 4000000; 0 is within range and counts as no
        // interval.
        if (const auto days = CFieldText::ParseWhole(text, 0, 4000000, &message)) {
            e.everyDays = *days;
            taken = true;
        }
    } else if (column == kTimeColumn) {
        if (const auto hours = CFieldText::ParseNumber(text, 0.0, kMaxHours, &message)) {
            // kMaxHours keeps this in qint32: 596523 h × 3600 = 2,147,482,800 s, which is under
            // 2,147,483,647. Fractions of a second are truncated, so 1.5 h becomes 5400 s.
            e.everyTime = static_cast<qint32>(*hours * 3600.0);
            taken = true;
        }
    } else if (const auto shown = CFieldText::ParseNumber(text, 0.0, kMaxValue, &message)) {
        // A distance shown and left as it was keeps its stored miles exactly.
        const QString before = e.everyDistance > 0.0
                                   ? DisplayText(m_units.ToDisplay(e.everyDistance, kUnitDistance))
                                   : QString();
        // Comparing the typed text with the shown form skips a round trip through ToDisplay and
        // ToStored, whose rounding could otherwise shift the stored miles of an untouched value.
        if (text.trimmed() != before)
            e.everyDistance = m_units.ToStored(*shown, kUnitDistance);
        taken = true;
    }
    // A rejected entry leaves the slot's value as it was, and ShowSlot below writes that value
    // back over the typed text.
    if (!taken)
        platform::MessageBox(message, QStringLiteral("Service Intervals"),
                             platform::MsgIcon::Warning);
    // The cell is always reformatted, so an accepted entry reappears in the standard display form,
    // for example typed hours as HoursText renders the stored seconds.
    ShowSlot(item, *s);
}

// With no current row the list is empty, so Use Typical and Clear do nothing.
std::vector<QTreeWidgetItem*> CServiceIntervalsDlg::ChosenSlots() const {
    QTreeWidgetItem* current = m_tree->currentItem();
    if (!current)
        return {};
    if (current->parent())
        return {current};
    std::vector<QTreeWidgetItem*> children;
    for (int i = 0; i < current->childCount(); ++i)
        children.push_back(current->child(i));
    return children;
}

// Slots with no typical kind, such as custom slots, are left as they are. The new values live only
// in current until OK saves them.
void CServiceIntervalsDlg::UseTypical() {
    for (QTreeWidgetItem* item : ChosenSlots()) {
        IntervalSlot* s = SlotOf(item);
        const TypicalInterval* t = s ? TypicalFor(*s->slot) : nullptr;
        if (!t)
            continue;
        // TakeTypical keys the interval by the slot's date column, the same key Load gave loaded,
        // so the slot still compares as the same slot.
        s->current = TakeTypical(*t, s->itemType, s->itemId, *s->slot);
        ShowSlot(item, *s);
    }
}

void CServiceIntervalsDlg::Clear() {
    for (QTreeWidgetItem* item : ChosenSlots()) {
        if (IntervalSlot* s = SlotOf(item)) {
            // Keeps the slot's key (item type, id and slot column) and leaves the other fields at
            // their defaults; when a stored interval existed it now differs from loaded, so Save
            // writes it.
            s->current = {s->itemType, s->itemId, s->current.slotColumn};
            ShowSlot(item, *s);
        }
    }
}

// Moving focus from an open cell editor to the tree closes the editor; its text is committed and
// CellTyped runs before Save reads the slots.
void CServiceIntervalsDlg::accept() {
    // A cell still being typed in is taken first.
    if (QWidget* editor = m_tree->focusWidget(); editor && editor != m_tree)
        m_tree->setFocus();
    // When the save fails, the dialog stays open with the edits intact, so the user can try again
    // or cancel.
    QString error;
    if (!m_model.Save(&error)) {
        platform::ShowError(error);
        return;
    }
    QDialog::accept();
}

} // namespace service
