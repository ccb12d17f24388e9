#pragma once
// Dialog 173 "Select the current Cyclist": a drop-down list of the cyclists; OK makes the chosen
// one the current cyclist, whose rides every window shows.

#include "forms/SetupList.h"

#include <QDialog>
#include <functional>

class CNameCombo;

class CCurCyclistDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 173;
    using Refresh = std::function<void()>;

    CCurCyclistDlg(CAppState& state, Refresh refresh, QWidget* parent = nullptr,
                   const QString& source = QString());

    // With an item selected, sets the current cyclist and refreshes the open windows.
    void accept() override;

private:
    void OnTyped();

    CSetupList m_list;
    Refresh m_refresh;
    CNameCombo* m_combo = nullptr;
};
