#pragma once
// The Calendar Graphics Configuration dialog: whether the calendar draws each day's temperature
// and wind graphics, and whether it shows their colour scales. On OK the four settings are kept
// in the application state (saved at exit).

#include <QDialog>

class CAppState;
class QButtonGroup;
class QCheckBox;

class CCalendarGraphicsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 144;
    // Radio buttons carry the stored value: 0 never, 1 always.
    static constexpr int kTempNever = 1139, kTempAlways = 1142, kTempScale = 1137;
    static constexpr int kWindNever = 1147, kWindAlways = 1150, kWindScale = 1138;

    explicit CCalendarGraphicsDlg(CAppState& state, QWidget* parent = nullptr);

    void accept() override;

private:
    CAppState& m_state;
    QButtonGroup* m_temperature;
    QButtonGroup* m_wind;
    QCheckBox* m_temperatureScale;
    QCheckBox* m_windScale;
};
