/*
 * A read-only combo box of names that carry integer keys as item data, selected by key. Printable
 * keystrokes are swallowed and reported through typedWhileClosed, while other keys keep the combo
 * box's usual behaviour.
 */
#include "forms/NameCombo.h"

#include <QKeyEvent>

CNameCombo::CNameCombo(int controlId, QWidget* parent) : QComboBox(parent) {
    setObjectName(QString::number(controlId));
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(30);
}

void CNameCombo::Fill(const std::vector<SetupEntry>& entries, std::optional<qint32> select) {
    clear();
    for (const SetupEntry& e : entries)
        addItem(e.name, e.key);
    // A key that is not listed, or no key, falls back to item 0. With no entries the index is -1,
    // which SelectedName and SelectedKey report as no selection.
    const int listed = select ? findData(*select) : -1;
    setCurrentIndex(listed >= 0 ? listed : (count() > 0 ? 0 : -1));
}

QString CNameCombo::SelectedName() const {
    return currentIndex() >= 0 ? currentText() : QString();
}

std::optional<qint32> CNameCombo::SelectedKey() const {
    if (currentIndex() < 0)
        return std::nullopt;
    return currentData().toInt();
}

void CNameCombo::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint()) {
        event->accept();
        emit typedWhileClosed();
        return;
    }
    QComboBox::keyPressEvent(event);
}
