/*
 * Builds a list of one component type's items, read from that type's table, and turns the
 * selection into a choice for a component ride list. A table maps each type to its database table,
 * its item column prefix and the ride columns that name it; the constructor reads IDs, names and
 * in-use dates through it, and Chosen reads the same row for the ride columns. Each entry carries
 * its ID and in-use date as item data, so nothing is read again when the choice is made.
 */
#include "reports/tables/SelectComponentDlg.h"

#include "db/Recordset.h"
#include "db/Schema.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kOkId = 1, kCancelId = 2;

struct TypeRow {
    ComponentType type;
    db::TableId table;
    const char* item; // the item columns are <item>ID, <item>Name and <item>InUseDate
    // Tires and wheels list two ride columns, front and rear; the other types list one.
    QStringList rideColumns;
};

const TypeRow& RowOf(ComponentType type) {
    static const TypeRow rows[] = {
        {ComponentType::Bike, db::TableId::Bikes, "Bike", {QStringLiteral("BikeID")}},
        {ComponentType::Fork, db::TableId::Fork, "Fork", {QStringLiteral("ForkID")}},
        {ComponentType::Cassette,
         db::TableId::Cassette,
         "Cassette",
         {QStringLiteral("CassetteID")}},
        {ComponentType::Tire,
         db::TableId::Tires,
         "Tire",
         {QStringLiteral("FrontTireID"), QStringLiteral("RearTireID")}},
        {ComponentType::Wheel,
         db::TableId::Wheels,
         "Wheel",
         {QStringLiteral("FrontWheelID"), QStringLiteral("RearWheelID")}},
    };
    for (const TypeRow& row : rows)
        if (row.type == type)
            return row;
    // Every ComponentType enumerator has a row, so this bike-row fallback is not reached by any
    // current type.
    return rows[0];
}

} // namespace

CSelectComponentDlg::CSelectComponentDlg(ComponentType type, const QString& connectString,
                                         QWidget* parent)
    : QDialog(parent), m_type(type), m_items(new QComboBox(this)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(QStringLiteral("Select A Component"));
    m_items->setObjectName(QString::number(kListId));

    const TypeRow& row = RowOf(type);
    const QString item = QString::fromLatin1(row.item);
    CRecordset items(db::Table(row.table), connectString);
    if (items.Open(QStringLiteral("SELECT * FROM ") + items.GetDefaultSQL())) {
        // Column positions are looked up once by name; for Tire these are TireID, TireName and
        // TireInUseDate.
        const int id = items.ColumnIndex(item + QStringLiteral("ID"));
        const int name = items.ColumnIndex(item + QStringLiteral("Name"));
        const int inUse = items.ColumnIndex(item + QStringLiteral("InUseDate"));
        while (!items.IsEOF()) {
            // The in-use date travels with the item, so two items of one name keep their own.
            m_items->addItem(items.GetText(name),
                             QVariantList{items.GetLong(id), items.GetLong(inUse)});
            // A failed move ends the loop so that a read error cannot repeat the same row; the
            // error is shown below.
            if (!items.MoveNext())
                break;
        }
    }
    // The error is checked whether or not Open succeeded, so a failed open and a failed read are
    // both shown, and any items read before the failure stay in the list.
    if (!items.LastError().isEmpty())
        platform::ShowError(items.LastError());
    items.Close();
    // With an empty list nothing is selected, which makes Chosen answer none.
    m_items->setCurrentIndex(m_items->count() > 0 ? 0 : -1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOkId));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select A Component For The Report"), this));
    layout->addWidget(m_items);
    layout->addWidget(buttons);
}

std::optional<CSelectComponentDlg::Choice> CSelectComponentDlg::Chosen() const {
    if (m_items->currentIndex() < 0)
        return std::nullopt;
    // QList::value gives an invalid QVariant for a missing index, so an entry without data yields
    // ID 0 and in-use date 0.
    const QVariantList data = m_items->currentData().toList();
    return Choice{m_items->currentText(),
                  {RowOf(m_type).rideColumns, data.value(0).toInt()},
                  data.value(1).toInt()};
}
