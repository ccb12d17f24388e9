/*
 * A dialog that keeps two name lists per item type and copies the chosen names out only on OK. The
 * constructor builds a button per type, the list pair and OK/Cancel, reads every type's names,
 * then shows the first type in the mask. Switching types refills the widgets from m_names. Each
 * move writes both widget lists back into the shown type's entry, so m_names holds the latest
 * state. accept copies every type's selected names into m_result, reject clears it, and Filter
 * builds from m_result.
 */
#include "reports/maint/ItemNamesDlg.h"

#include "db/Recordset.h"
#include "platform/Prompts.h"
#include "reports/maint/ListPair.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Maps a type code to an index into the five-entry arrays by its distance from equip::kBike.
int Index(int typeCode) {
    return typeCode - equip::kBike;
}

} // namespace

CItemNamesDlg::CItemNamesDlg(int itemMask, maint::NameColumn column, QWidget* parent)
    : QDialog(parent), m_mask(itemMask), m_column(column) {
    // The dialog and its widgets carry their numeric ids as object names.
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Advanced Report Selections"));
    auto* layout = new QVBoxLayout(this);

    auto* types = new QHBoxLayout;
    for (const equip::ItemTypeDef& def : equip::AllItemTypes()) {
        const int i = Index(def.code);
        auto* button = new QPushButton(equip::ItemTypeName(def.code), this);
        button->setObjectName(QString::number(kTypeButtons[i]));
        button->setAutoDefault(false);
        // A type outside the mask gets a disabled button, which stays visible only for the history
        // column.
        const bool inMask = (m_mask & maint::ItemMaskBit(def.code)) != 0;
        button->setEnabled(inMask);
        // A component report is about one type: the others are not offered at all.
        button->setVisible(inMask || column == maint::NameColumn::LogItemName);
        // Each button captures its own type code; ShowType ignores any code outside the mask.
        connect(button, &QPushButton::clicked, this, [this, code = def.code] { ShowType(code); });
        types->addWidget(button);
        m_typeButtons[i] = button;
    }
    types->addStretch();
    layout->addLayout(types);

    // The pair's labels start empty; ShowType fills them with the shown type's name.
    m_lists = new CListPair(
        QStringLiteral("Select Names To Include In Report  "),
        {kAvailableList, kSelectedList, kAddButton, kRemoveButton, kAvailableLabel, kSelectedLabel},
        QString(), QString(), QAbstractItemView::ExtendedSelection, this);
    layout->addWidget(m_lists);
    connect(m_lists->AddButton(), &QPushButton::clicked, this, [this] { MoveNames(true); });
    connect(m_lists->RemoveButton(), &QPushButton::clicked, this, [this] { MoveNames(false); });
    auto* note = new QLabel(QStringLiteral("To Select All Items, leave this list blank."), this);
    layout->addWidget(note);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CItemNamesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CItemNamesDlg::reject);
    layout->addWidget(buttons);

    // Names are read before anything is shown, and the loop stops at the first type ShowType
    // accepts. With an empty mask nothing is shown and m_shown stays 0.
    ReadNames();
    for (const equip::ItemTypeDef& def : equip::AllItemTypes())
        if (ShowType(def.code))
            break;
}

// The names of every item of each type, in the order the database gives them. A database error
// is shown and leaves that type's names as far as they were read.
void CItemNamesDlg::ReadNames() {
    for (const equip::ItemTypeDef& def : equip::AllItemTypes()) {
        CRecordset items(db::Table(def.table));
        QStringList& names = m_names[Index(def.code)].available;
        QString error;
        // Rows are read only when the open succeeds. Either way LastError is taken afterwards, and
        // a non-empty one gives one error box for that type.
        if (items.Open(CRecordset::forwardOnly,
                       QStringLiteral("SELECT * FROM ") + db::Table(def.table).name)) {
            const QString column = QString::fromLatin1(def.nameColumn);
            while (!items.IsEOF()) {
                names << items.GetText(column);
                if (!items.MoveNext())
                    break;
            }
        }
        error = items.LastError();
        items.Close();
        if (!error.isEmpty())
            platform::ShowError(error);
    }
}

bool CItemNamesDlg::ShowType(int typeCode) {
    // A type outside the mask leaves the shown type and both lists as they were.
    if (!(m_mask & maint::ItemMaskBit(typeCode)))
        return false;
    m_shown = typeCode;
    const QString name = equip::ItemTypeName(typeCode);
    m_lists->AvailableLabel()->setText(QStringLiteral("Available %1 Names").arg(name));
    m_lists->SelectedLabel()->setText(QStringLiteral("Selected %1 Names").arg(name));
    const TypeNames& names = m_names[Index(typeCode)];
    // Both widgets are rebuilt from the stored lists, so any selection made in the previous type's
    // lists is dropped.
    m_lists->Available()->clear();
    m_lists->Available()->addItems(names.available);
    m_lists->Selected()->clear();
    m_lists->Selected()->addItems(names.selected);
    return true;
}

CItemNamesDlg::TypeNames* CItemNamesDlg::Shown() {
    // An m_shown of 0 means no type is shown yet, so a move before any ShowType does nothing.
    return m_shown ? &m_names[Index(m_shown)] : nullptr;
}

// Moves the names picked in one list to the end of the other.
void CItemNamesDlg::MoveNames(bool add) {
    TypeNames* names = Shown();
    if (!names)
        return;
    QListWidget* from = add ? m_lists->Available() : m_lists->Selected();
    QListWidget* to = add ? m_lists->Selected() : m_lists->Available();
    for (QListWidgetItem* item : CListPair::TakeSelected(from))
        to->addItem(item);
    // Both lists are read back from the widgets after the move, so the stored order matches what
    // is displayed.
    names->available = CListPair::Texts(m_lists->Available());
    names->selected = CListPair::Texts(m_lists->Selected());
}

maint::SqlQuery CItemNamesDlg::Filter(equip::ItemType type) const {
    // Uses m_result, so only names confirmed with OK count.
    return maint::NameFilter(type, m_column, m_result.Of(type));
}

void CItemNamesDlg::accept() {
    // Cleared first so a repeated OK starts from nothing. Every type's selection is copied, empty
    // ones included.
    m_result.Clear();
    for (const equip::ItemTypeDef& def : equip::AllItemTypes())
        m_result.Set(def.code, m_names[Index(def.code)].selected);
    QDialog::accept();
}

void CItemNamesDlg::reject() {
    m_result.Clear();
    QDialog::reject();
}
