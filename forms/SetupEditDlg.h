#pragma once
// The edit dialog of a setup list (course 162, cyclist 172): one field per row of its table in
// the setup definitions, the name checked while it is typed and when it is left, OK storing the
// row. What it decides is CRecordEditor's; this class shows and reads the fields.

#include "forms/RecordEditor.h"

#include <QDialog>
#include <functional>
#include <map>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

class CSetupEditDlg : public QDialog {
    Q_OBJECT
public:
    using Refresh = std::function<void()>;

    // `listed` is the setup list's names for the duplicate test; `refresh` makes the open
    // windows reload their lists after a save.
    CSetupEditDlg(const setup::EditDef& def, CAppState& state, const CUnitPrefs& units,
                  QStringList listed, Refresh refresh, QWidget* parent = nullptr,
                  const QString& source = QString());

    CRecordEditor& Editor() { return m_editor; }
    // Reads the row into the fields; false, with its message shown, when the dialog cannot open
    // (the row is gone or the table cannot be read).
    bool Load();
    // Load, then show modally; true when it ended with OK.
    bool Run();

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFields();
    QHBoxLayout* BuildField(const setup::FieldDef& field, QWidget* owner);
    void OnTextEdited(const setup::FieldDef& field, QLineEdit* edit);
    void LeaveName();

    CRecordEditor m_editor;
    Refresh m_refresh;
    std::map<int, QLineEdit*> m_edits;
    QLineEdit* m_name = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_checking = false;
};
