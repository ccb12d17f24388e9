#pragma once
// The Page SetUp dialog: the four page margins, shown and typed in the user's page-margin unit
// and kept in inches in the application state. A margin left as it was shown keeps its stored
// value exactly, so opening the dialog and pressing OK changes nothing.

#include <QDialog>
#include <array>

class CAppState;
class CUnitPrefs;
class QLineEdit;

class CPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 143;

    CPageSetupDlg(CAppState& state, const CUnitPrefs& units, QWidget* parent = nullptr);

    // Checks every margin; a text that is not a number is refused with a message and the dialog
    // stays open on that field. Otherwise stores the margins and closes.
    void accept() override;

private:
    CAppState& m_state;
    const CUnitPrefs& m_units;
    std::array<QLineEdit*, 4> m_edits{};
    std::array<QString, 4> m_shown;
};
