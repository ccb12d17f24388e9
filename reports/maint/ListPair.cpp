/*
 * A group box with an available list, a selected list and ">>" / "<<" buttons between them, plus
 * static helpers to take, insert and read list items. The box owns its widgets. The caller
 * connects the buttons and moves items with TakeSelected, then either InsertByNumber or a plain
 * addItem.
 */
#include "reports/maint/ListPair.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An id of 0 leaves the object name empty.
QString Name(int id) {
    return id ? QString::number(id) : QString();
}

} // namespace

CListPair::CListPair(const QString& title, const ListPairIds& ids, const QString& availableLabel,
                     const QString& selectedLabel, QAbstractItemView::SelectionMode mode,
                     QWidget* parent)
    : QGroupBox(title, parent) {
    auto* grid = new QGridLayout(this);
    m_availableLabel = new QLabel(availableLabel, this);
    m_availableLabel->setObjectName(Name(ids.availableLabel));
    m_selectedLabel = new QLabel(selectedLabel, this);
    m_selectedLabel->setObjectName(Name(ids.selectedLabel));
    m_available = new QListWidget(this);
    m_available->setObjectName(Name(ids.available));
    m_selected = new QListWidget(this);
    m_selected->setObjectName(Name(ids.selected));
    // Both lists share the given selection mode and a minimum width of 170 pixels.
    for (QListWidget* list : {m_available, m_selected}) {
        list->setSelectionMode(mode);
        list->setMinimumWidth(170);
    }
    m_add = new QPushButton(QStringLiteral(">>"), this);
    m_add->setObjectName(Name(ids.add));
    m_add->setToolTip(QStringLiteral("Add"));
    m_remove = new QPushButton(QStringLiteral("<<"), this);
    m_remove->setObjectName(Name(ids.remove));
    m_remove->setToolTip(QStringLiteral("Remove"));
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    // The labels sit above the lists in row 0, and the buttons take the middle column of row 1.
    grid->addWidget(m_availableLabel, 0, 0);
    grid->addWidget(m_selectedLabel, 0, 2);
    grid->addWidget(m_available, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(m_selected, 1, 2);
}

QList<QListWidgetItem*> CListPair::TakeSelected(QListWidget* list) {
    QList<QListWidgetItem*> taken;
    // takeItem shifts later rows up, so row advances only past items that stay.
    for (int row = 0; row < list->count();) {
        if (list->item(row)->isSelected())
            taken << list->takeItem(row);
        else
            ++row;
    }
    // Selection is cleared so moved items arrive unselected; the caller owns the taken items until
    // they are added to a list.
    for (QListWidgetItem* item : taken)
        item->setSelected(false);
    return taken;
}

// Inserts before the first item whose UserRole number is not smaller. With numbers 1, 3, 5, an
// item numbered 4 goes to row 2, and an equal number goes before the existing one.
void CListPair::InsertByNumber(QListWidget* list, QListWidgetItem* item) {
    const int number = item->data(Qt::UserRole).toInt();
    int row = 0;
    while (row < list->count() && list->item(row)->data(Qt::UserRole).toInt() < number)
        ++row;
    list->insertItem(row, item);
}

QStringList CListPair::Texts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}
