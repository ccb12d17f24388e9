#include "rides/PropPgWeather.h"

#include "rides/FormBuilder.h"
#include "rides/RideControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ride;

CPropPgWeather::CPropPgWeather(const CAppState& app, const CUnitPrefs& units, QWidget* parent)
    : CCranksheetPropPg(kWeatherPage, parent), m_data(Controls(), app, units) {
    auto* outer = new QVBoxLayout(this);
    QGridLayout* grid = nullptr;
    QGroupBox* data = Group(this, QStringLiteral("Weather Data"), &grid);
    const char* const columns[] = {"Start", "Mid", "End"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(Caption(data, QLatin1String(columns[c])), 0, c + 1, Qt::AlignCenter);
    const struct {
        const char* text;
        int ids[3];
        int unit;
    } rows[] = {{"Temperature", {kStartTemp, kMidTemp, kEndTemp}, kTempUnit},
                {"Wind Speed", {kStartWind, kMidWind, kEndWind}, kWindUnit}};
    int line = 1;
    for (const auto& r : rows) {
        grid->addWidget(Caption(data, QLatin1String(r.text)), line, 0);
        for (int c = 0; c < 3; ++c)
            grid->addWidget(NumberField(data, r.ids[c], 6), line, c + 1, Qt::AlignCenter);
        grid->addWidget(UnitLabel(data, r.unit), line++, 4);
    }
    grid->addWidget(Caption(data, QStringLiteral("General Weather")), line, 0);
    const int lists[] = {kStartWx, kMidWx, kEndWx};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(DropList(data, lists[c]), line, c + 1);
    grid->setColumnStretch(5, 1);
    outer->addWidget(data);

    auto* effect =
        new QGroupBox(QStringLiteral("Effect of the weather toward ride performance"), this);
    auto* buttons = new QHBoxLayout(effect);
    const struct {
        int id;
        const char* text;
    } effects[] = {{kEffectNone, "None"}, {kEffectHelped, "Helped"}, {kEffectHurt, "Hurt"}};
    for (const auto& e : effects) {
        auto* radio = new QRadioButton(QLatin1String(e.text), effect);
        radio->setObjectName(QString::number(e.id));
        buttons->addWidget(radio);
    }
    buttons->addStretch(1);
    outer->addWidget(effect);
    outer->addStretch(1);
    AttachControls();
}
