/*
 * Builds the Weather page. A grid holds temperature and wind speed number fields and the general
 * weather lists under Start, Mid and End headings, with the unit labels to the right. Below it
 * sits a group of three radio buttons for the weather's effect. Every control takes its number as
 * object name, and AttachControls runs only after all of them exist.
 */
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
    outer->setContentsMargins(6, 6, 6, 6);
    QGridLayout* grid = nullptr;
    QGroupBox* data = Group(this, QStringLiteral("Weather Data"), &grid);
    grid->setHorizontalSpacing(8);
    // Start, Mid and End are three columns of one width: each number field and list fills its
    // column under the column's heading, the unit label follows the End column.
    const char* const columns[] = {"Start", "Mid", "End"};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(Caption(data, QLatin1String(columns[c])), 0, c + 1, Qt::AlignCenter);
    // Clears any width limits the builder helpers set, so the widget grows with its column. It
    // returns the widget, which lets the call wrap a builder call inline.
    auto fill = [](QWidget* w) {
        w->setMinimumWidth(0);
        w->setMaximumWidth(QWIDGETSIZE_MAX);
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return w;
    };
    const struct {
        const char* text;
        int ids[3];
        int unit;
    } rows[] = {{"Temperature", {kStartTemp, kMidTemp, kEndTemp}, kTempUnit},
                {"Wind Speed", {kStartWind, kMidWind, kEndWind}, kWindUnit}};
    // Row 0 holds the headings, so the data rows start at 1. After the two rows in the table, line
    // is 3 for General Weather.
    int line = 1;
    for (const auto& r : rows) {
        grid->addWidget(Caption(data, QLatin1String(r.text)), line, 0);
        for (int c = 0; c < 3; ++c)
            grid->addWidget(fill(NumberField(data, r.ids[c])), line, c + 1);
        // The unit goes in column 4, right of End (column 3). The post-increment moves to the next
        // row.
        grid->addWidget(UnitLabel(data, r.unit), line++, 4);
    }
    grid->addWidget(Caption(data, QStringLiteral("General Weather")), line, 0);
    const int lists[] = {kStartWx, kMidWx, kEndWx};
    for (int c = 0; c < 3; ++c)
        grid->addWidget(fill(DropList(data, lists[c])), line, c + 1);
    // The Start list's preferred width becomes the minimum of all three value columns, so Start,
    // Mid and End are equally wide. line still names the General Weather row here.
    const int width = grid->itemAtPosition(line, 1)->widget()->sizeHint().width();
    for (int c = 1; c <= 3; ++c)
        grid->setColumnMinimumWidth(c, width);
    // Column 5 is empty. Stretching it takes up spare width, so columns 0 to 4 stay at their set
    // widths.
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
        // Radio buttons with the same parent are exclusive by default, so only one effect can be
        // checked.
        auto* radio = new QRadioButton(QLatin1String(e.text), effect);
        radio->setObjectName(QString::number(e.id));
        buttons->addWidget(radio);
    }
    // The stretch keeps the buttons packed at the left of the group.
    buttons->addStretch(1);
    outer->addWidget(effect);
    // Spare height goes below both groups rather than into them.
    outer->addStretch(1);
    AttachControls();
}
