/*
 * Edits the four calendar graphics settings held in the application state. The constructor builds
 * one group box each for temperature and wind; each has two radio buttons, whose button-group ids
 * are the stored values 0 and 1, and a scale check box. Every control's object name is its numeric
 * control id. The constructor then loads the current settings into the controls, and accept writes
 * them back before closing.
 */
#include "reports/calendar/CalendarGraphicsDlg.h"

#include "core/AppState.h"
#include "resources/StringTable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kCaption = 14111;
constexpr int kTemperatureGroup = 14112, kNeverDisplay = 14113, kAlwaysDisplay = 14114;
constexpr int kShowTemperatureScale = 14115, kWindGroup = 14116, kShowWindScale = 14117;
constexpr int kOkId = 1, kCancelId = 2;

// A group of the two radio buttons and the scale check box; the buttons' ids are the values.
QGroupBox* MakeGroup(QWidget* parent, int title, int neverId, int alwaysId, int scaleId,
                     int scaleText, QButtonGroup*& buttons, QCheckBox*& scale) {
    // The box owns its layout, button group and controls, so they are deleted with the dialog.
    auto* box = new QGroupBox(LoadString(title), parent);
    auto* layout = new QVBoxLayout(box);
    buttons = new QButtonGroup(box);
    // Each pair maps a control id to the value the radio button stands for; the value also picks
    // its text.
    const std::pair<int, int> choices[] = {{neverId, 0}, {alwaysId, 1}};
    for (const auto& [id, value] : choices) {
        auto* radio = new QRadioButton(LoadString(value ? kAlwaysDisplay : kNeverDisplay), box);
        radio->setObjectName(QString::number(id));
        // The button-group id is the value, so checkedId reads the setting directly and
        // button(value) finds the radio to check.
        buttons->addButton(radio, value);
        layout->addWidget(radio);
    }
    scale = new QCheckBox(LoadString(scaleText), box);
    scale->setObjectName(QString::number(scaleId));
    layout->addWidget(scale);
    return box;
}

} // namespace

CCalendarGraphicsDlg::CCalendarGraphicsDlg(CAppState& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(LoadString(kCaption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeGroup(this, kTemperatureGroup, kTempNever, kTempAlways, kTempScale,
                                kShowTemperatureScale, m_temperature, m_temperatureScale));
    layout->addWidget(MakeGroup(this, kWindGroup, kWindNever, kWindAlways, kWindScale,
                                kShowWindScale, m_wind, m_windScale));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOkId));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &CCalendarGraphicsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    const CalendarGraphics& g = m_state.Graphics();
    // True checks button 1 ("always"), false button 0 ("never").
    m_temperature->button(g.temperature ? 1 : 0)->setChecked(true);
    m_wind->button(g.wind ? 1 : 0)->setChecked(true);
    m_temperatureScale->setChecked(g.temperatureScale);
    m_windScale->setChecked(g.windScale);
}

void CCalendarGraphicsDlg::accept() {
    CalendarGraphics& g = m_state.Graphics();
    // A radio group is stored only when one of its buttons is chosen.
    if (m_temperature->checkedId() >= 0)
        g.temperature = m_temperature->checkedId() == 1;
    if (m_wind->checkedId() >= 0)
        g.wind = m_wind->checkedId() == 1;
    // Check boxes always have a state, so the scale settings are stored unconditionally.
    g.temperatureScale = m_temperatureScale->isChecked();
    g.windScale = m_windScale->isChecked();
    // Closing with Accepted tells callers such as CCalendarView::SetupGraphics to redraw.
    QDialog::accept();
}
