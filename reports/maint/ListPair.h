#pragma once
// Two lists side by side with ">>" ("Add") and "<<" ("Remove") between them, in a group: the
// available entries on the left, the chosen ones on the right. The dialogs that choose report
// items, sort fields and names are built from it; each decides what a move means.

#include <QAbstractItemView>
#include <QGroupBox>
#include <QList>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

struct ListPairIds {
    int available, selected, add, remove;
    int availableLabel = 0, selectedLabel = 0; // 0: the label has no number
};

class CListPair : public QGroupBox {
    Q_OBJECT
public:
    CListPair(const QString& title, const ListPairIds& ids, const QString& availableLabel,
              const QString& selectedLabel, QAbstractItemView::SelectionMode mode,
              QWidget* parent = nullptr);

    QListWidget* Available() const { return m_available; }
    QListWidget* Selected() const { return m_selected; }
    QPushButton* AddButton() const { return m_add; }
    QPushButton* RemoveButton() const { return m_remove; }
    QLabel* AvailableLabel() const { return m_availableLabel; }
    QLabel* SelectedLabel() const { return m_selectedLabel; }

    // Takes the selected entries out of a list, in list order; the caller owns them.
    static QList<QListWidgetItem*> TakeSelected(QListWidget* list);
    // Puts an entry carrying a number into a list, before the first entry with a higher one.
    static void InsertByNumber(QListWidget* list, QListWidgetItem* item);
    // The texts of a list's entries, in order.
    static QStringList Texts(const QListWidget* list);

private:
    QListWidget *m_available, *m_selected;
    QPushButton *m_add, *m_remove;
    QLabel *m_availableLabel, *m_selectedLabel;
};
