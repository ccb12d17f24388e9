/*
 * Builds the history report's query dialog from two CListPair groups and an Advanced button.
 * Moving item types keeps m_mask in step with the Selected Items list, and the names dialog gets
 * that mask; the names chosen there are kept in m_names. On View Report, accept turns the selected
 * types, m_names and the chosen field's column name into m_query through maint::HistoryQuery,
 * which the caller reads after exec returns.
 */
#include "reports/maint/MaintQueryDlg.h"

#include "db/ItemTypes.h"
#include "reports/maint/ItemNamesDlg.h"
#include "reports/maint/ListPair.h"
#include "resources/StringTable.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An entry of a list, carrying its string id: the id's text, or the text given. A text that
// cannot be had reads "ERROR".
QListWidgetItem* Entry(int id, QString text = {}) {
    // A text that is given wins; otherwise the string table's text is used, so item types show
    // their string and sort fields show their label.
    if (text.isEmpty())
        text = LoadString(id);
    if (text.isEmpty())
        text = QStringLiteral("ERROR");
    auto* item = new QListWidgetItem(text);
    // The moves and the query read this id back: a type code for item entries, and a column name's
    // string id for field entries.
    item->setData(Qt::UserRole, id);
    return item;
}

} // namespace

CMaintQueryDlg::CMaintQueryDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Select Components For Report"));
    auto* layout = new QVBoxLayout(this);
    m_items = new CListPair(QStringLiteral("Items To Include"),
                            {kAvailableItems, kSelectedItems, kAddItem, kRemoveItem},
                            QStringLiteral("Available Items"), QStringLiteral("Selected Items"),
                            QAbstractItemView::ExtendedSelection, this);
    m_fields = new CListPair(QStringLiteral("Fields To Sort By"),
                             {kAvailableFields, kSelectedFields, kAddField, kRemoveField},
                             QStringLiteral("Available Fields"), QStringLiteral("Selected Fields"),
                             QAbstractItemView::SingleSelection, this);
    // Item types are listed in code order, the same order InsertByNumber restores when one is
    // removed.
    for (int id = equip::kBike; id < equip::kItemTypeEnd; ++id)
        m_items->Available()->addItem(Entry(id));
    // The fields show readable names; each keeps its string id, whose text is the column name.
    for (int id = maint::kFirstSortField; id < maint::kSortFieldEnd; ++id)
        m_fields->Available()->addItem(Entry(id, maint::SortFieldLabel(id)));
    connect(m_items->AddButton(), &QPushButton::clicked, this, [this] { MoveItems(true); });
    connect(m_items->RemoveButton(), &QPushButton::clicked, this, [this] { MoveItems(false); });
    connect(m_fields->AddButton(), &QPushButton::clicked, this, [this] { MoveField(true); });
    connect(m_fields->RemoveButton(), &QPushButton::clicked, this, [this] { MoveField(false); });
    layout->addWidget(m_items);
    layout->addWidget(m_fields);

    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* optionsLayout = new QHBoxLayout(options);
    auto* advanced = new QPushButton(QStringLiteral("Advanced"), options);
    advanced->setObjectName(QString::number(kAdvanced));
    // The button does not become the dialog's default button when it takes focus.
    advanced->setAutoDefault(false);
    connect(advanced, &QPushButton::clicked, this, [this] { ChooseNames(); });
    optionsLayout->addWidget(advanced);
    optionsLayout->addStretch();
    layout->addWidget(options);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("View Report"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CMaintQueryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CMaintQueryDlg::reject);
    layout->addWidget(buttons);
}

void CMaintQueryDlg::MoveItems(bool add) {
    QListWidget* from = add ? m_items->Available() : m_items->Selected();
    QListWidget* to = add ? m_items->Selected() : m_items->Available();
    for (QListWidgetItem* item : CListPair::TakeSelected(from)) {
        // Each moved type flips its own bit: adding Tire (8) to a mask of 1 gives 9, and removing
        // it again gives 1.
        const int bit = maint::ItemMaskBit(item->data(Qt::UserRole).toInt());
        if (add) {
            to->addItem(item); // the chosen types keep the order they were chosen in
            m_mask |= bit;
        } else {
            // A removed type goes back to its place by type code, not to the end of the list.
            CListPair::InsertByNumber(to, item);
            m_mask &= ~bit;
        }
    }
}

// One sort field at most: ">>" moves the current field only while none is chosen.
void CMaintQueryDlg::MoveField(bool add) {
    QListWidget* from = add ? m_fields->Available() : m_fields->Selected();
    QListWidget* to = add ? m_fields->Selected() : m_fields->Available();
    if (add && m_fields->Selected()->count() > 0)
        return;
    QListWidgetItem* current = from->currentItem();
    if (!current)
        return;
    // The current item is moved, not the selection. Its selection is cleared so it does not arrive
    // highlighted in the other list.
    QListWidgetItem* item = from->takeItem(from->row(current));
    item->setSelected(false);
    if (add)
        to->addItem(item);
    else
        CListPair::InsertByNumber(to, item);
}

std::vector<int> CMaintQueryDlg::SelectedTypes() const {
    std::vector<int> types;
    for (int row = 0; row < m_items->Selected()->count(); ++row)
        types.push_back(m_items->Selected()->item(row)->data(Qt::UserRole).toInt());
    return types;
}

QString CMaintQueryDlg::SortField() const {
    const QListWidget* chosen = m_fields->Selected();
    // The field's text is the log column name, so it matches one of SortFields() in HistoryQuery's
    // check.
    return chosen->count() > 0 ? LoadString(chosen->item(0)->data(Qt::UserRole).toInt())
                               : QString();
}

bool CMaintQueryDlg::ChooseNames() {
    // Names are cleared before the dialog opens, so a cancel leaves every type with all its items.
    m_names.Clear();
    CItemNamesDlg names(m_mask, maint::NameColumn::LogItemName, this);
    if (names.exec() != QDialog::Accepted)
        return false;
    m_names = names.Selection();
    return true;
}

void CMaintQueryDlg::accept() {
    // Every part of the query comes from the dialog's own lists, so it is always built.
    m_query =
        maint::HistoryQuery(SelectedTypes(), m_names, SortField()).value_or(maint::SqlQuery{});
    // The query is stored before the dialog closes, so Query() is ready once exec returns
    // Accepted.
    QDialog::accept();
}
