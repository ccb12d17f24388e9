#pragma once
// A setup list: the courses (161) and cyclists (171) as a drop-down list of the names, the lookup
// lists (201-203) as two columns of name and sort order in rank order, where a double click edits;
// with Edit, Delete, Add New and Exit, and for cyclists Select, which makes the chosen cyclist the
// current one. What the buttons do is CSetupList's; this class shows the list and the edit dialog.

#include "forms/SetupList.h"

#include <QDialog>
#include <functional>

class CNameCombo;
class QTreeWidget;
class CUnitPrefs;

class CSetupListDlg : public QDialog {
    Q_OBJECT
public:
    using Refresh = std::function<void()>;

    // `refresh` makes every open window reload its lists and repaint.
    CSetupListDlg(const setup::ListDef& def, CAppState& state, const CUnitPrefs& units,
                  Refresh refresh, QWidget* parent = nullptr, const QString& source = QString());

    CSetupList& List() { return m_list; }

    // Runs the editor of a list whose definition names no edit dialog (the equipment lists): it
    // reads the hand-over values, gets the listed names for its duplicate test, and answers true
    // when it ended with OK, having made the saved name the hand-over name.
    using EditorRunner = std::function<bool(const QStringList& listed, QWidget* parent)>;
    void SetEditor(EditorRunner editor) { m_editor = std::move(editor); }

    void AddNew();
    void Edit();
    void Delete();
    // Makes the selected cyclist the current one and closes.
    void Select();
    // Exit.
    void reject() override;

private:
    bool RunEditDialog();
    // Shows the list with the entry of that key selected (else the first one of the name).
    void ShowList(std::optional<qint32> selectKey, const QString& selectName = QString());
    void OnTyped();
    // The entry chosen in the list; null when none is.
    const SetupEntry* Selected() const;

    CSetupList m_list;
    const CUnitPrefs& m_units;
    Refresh m_refresh;
    EditorRunner m_editor;
    CNameCombo* m_combo = nullptr;    // the drop-down list, or
    QTreeWidget* m_ranked = nullptr;  // the two columns of a list with a sort order
    class QLabel* m_emptyHint;        // how to add the first entry, while the list is empty
    QString m_saved;                  // the name the last edit dialog stored
    std::optional<qint32> m_savedKey; // and its key, when the editor tells it
};
