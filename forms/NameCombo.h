#pragma once
// The drop-down list of a setup dialog: the names of a table sorted by name, each carrying its
// row's key. Nothing can be typed into it: a character typed while it is closed is reported
// instead, so that the dialog can say why and offer what to do.

#include "forms/SetupList.h"

#include <QComboBox>
#include <optional>
#include <vector>

class CNameCombo : public QComboBox {
    Q_OBJECT
public:
    CNameCombo(int controlId, QWidget* parent);

    // Shows the entries in the order given, each with its key, and selects the entry of the key
    // `select` when it is listed, else the first item.
    void Fill(const std::vector<SetupEntry>& entries, std::optional<qint32> select = std::nullopt);
    // The selected item's name (empty when none) and key.
    QString SelectedName() const;
    std::optional<qint32> SelectedKey() const;

signals:
    void typedWhileClosed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
