/*
 * Builds the Cyclist Data page: heart rate and food groups side by side, above a feeling group
 * that spans both. The heart rate group uses one grid for the three rates and the three zone
 * durations, so each rate stands over a pair of duration cells. Protein and fat get unnumbered
 * unit labels that copy the carbohydrate unit whenever the program sets its text through the
 * page's CFormControls. All numbered controls exist before AttachControls runs.
 */
#include "rides/PropPgCyclist.h"

#include "rides/FormBuilder.h"
#include "rides/RideControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

using namespace ride;

namespace {

struct ComplaintBox {
    int id;
    const char* text;
};
// Thirteen complaint boxes, laid out five to a row below the slider.
constexpr ComplaintBox kComplaintBoxes[] = {
    {kBackache, "Backache"},       {kHeadache, "Headache"},
    {kNeckache, "Neckache"},       {kShoulderache, "Shoulderache"},
    {kStomachache, "Stomachache"}, {kLegCramps, "Leg Cramps"},
    {kBonked, "Bonked"},           {kBloated, "Bloated"},
    {kHungry, "Hungry"},           {kTired, "Tired"},
    {kNausea, "Nausea"},           {kCold, "Cold"},
    {kOverheated, "Overheated"},
};

// Max, Avg and Min stand over the hours, minutes and seconds columns of the zone times below.
QGroupBox* HeartRateGroup(QWidget* page) {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(page, QStringLiteral("Heart Rate"), &grid);
    grid->setHorizontalSpacing(2);
    const struct {
        int id;
        const char* text;
    } rates[] = {{kHeartRateMax, "Max"}, {kHeartRateAvg, "Avg"}, {kHeartRateMin, "Min"}};
    // Rates start at column 1 and step by 3, each spanning two columns: 1-2, 4-5 and 7-8. These
    // match hours, minutes and seconds with their arrows when AddDurationCells starts at column 1.
    int column = 1;
    for (const auto& r : rates) {
        grid->addWidget(Caption(group, QLatin1String(r.text)), 0, column, 1, 2);
        grid->addWidget(NumberField(group, r.id, 4), 1, column, 1, 2);
        column += 3;
    }
    QLabel* unit = UnitLabel(group, kHeartRateUnit);
    unit->setContentsMargins(4, 0, 0, 0);
    // After the loop, column is 10, so the unit sits in column 9, right of Min.
    grid->addWidget(unit, 1, column - 1);
    const struct {
        const char* text;
        DurationIds ids;
    } zones[] = {
        {"Above Zone",
         {kAboveHours, kAboveHoursSpin, kAboveMinutes, kAboveMinutesSpin, kAboveSeconds,
          kAboveSecondsSpin}},
        {"In Zone",
         {kInHours, kInHoursSpin, kInMinutes, kInMinutesSpin, kInSeconds, kInSecondsSpin}},
        {"Below Zone",
         {kBelowHours, kBelowHoursSpin, kBelowMinutes, kBelowMinutesSpin, kBelowSeconds,
          kBelowSecondsSpin}},
    };
    int line = 2;
    for (const auto& z : zones) {
        grid->addWidget(Caption(group, QLatin1String(z.text)), line, 0);
        AddDurationCells(grid, line++, 1, z.ids);
    }
    // Room between the captions and the fields; the columns keep their widths.
    grid->setColumnMinimumWidth(0, grid->itemAtPosition(2, 0)->sizeHint().width() + 8);
    // Column 10, the first after the unit, takes the spare width. The row after the last zone
    // takes the spare height.
    grid->setColumnStretch(10, 1);
    grid->setRowStretch(line, 1);
    return group;
}

QGroupBox* FoodGroup(QWidget* page, CFormControls& controls) {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(page, QStringLiteral("Food and Drink"), &grid);
    const struct {
        int id;
        const char* text;
        int unit; // 0: none beside it
    } rows[] = {{kWater, "Water", kWaterUnit},
                {kCaloriesIn, "Total Cal Intake", kCaloriesInUnit},
                {kCarbs, "Carbs", kCarbsUnit},
                {kProtein, "Protein", 0},
                {kFat, "Fat", 0},
                {kCaloriesBurned, "Calories Burned", kCaloriesBurnedUnit}};
    int line = 0;
    for (const auto& r : rows) {
        grid->addWidget(Caption(group, QLatin1String(r.text)), line, 0);
        grid->addWidget(NumberField(group, r.id, 9), line, 1);
        if (r.unit != 0) {
            grid->addWidget(UnitLabel(group, r.unit), line, 2);
        } else {
            // Protein and fat are in the unit of the carbohydrates.
            QLabel* same = UnitLabel(group, 0);
            // The label is made with number 0 and then unnamed, so it carries no number at all.
            same->setObjectName(QString());
            // TextSet fires for every id the program sets, and only the carbs unit is copied. The
            // label is the connection's context, so the connection ends with the label.
            QObject::connect(&controls, &CFormControls::TextSet, same,
                             [same](int id, const QString& text) {
                                 if (id == kCarbsUnit)
                                     same->setText(text);
                             });
            grid->addWidget(same, line, 2);
        }
        ++line;
    }
    grid->setColumnStretch(3, 1);
    return group;
}

QGroupBox* FeelingGroup(QWidget* page) {
    QGridLayout* grid = nullptr;
    QGroupBox* group = Group(page, QStringLiteral("Feeling"), &grid);
    auto* slider = new QSlider(Qt::Horizontal, group);
    slider->setObjectName(QString::number(kFeelingSlider));
    // Four positions, 0 to 3, with one tick and one page step each.
    slider->setRange(0, 3);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setMinimumWidth(120);
    auto* picture = new QLabel(group);
    picture->setObjectName(QString::number(kFeelingPicture));
    // SetPicture requests its picture at this fixed 32 by 32 size.
    picture->setFixedSize(32, 32);
    // Five complaints to a row keep the page short enough for the sheet beside the calendar.
    constexpr int kPerRow = 5;
    // The slider spans columns 0 to 3 and the picture takes column 4, so together they are as wide
    // as a row of boxes.
    grid->addWidget(slider, 0, 0, 1, kPerRow - 1);
    grid->addWidget(picture, 0, kPerRow - 1, Qt::AlignCenter);
    int i = 0;
    for (const ComplaintBox& c : kComplaintBoxes) {
        auto* box = new QCheckBox(QLatin1String(c.text), group);
        box->setObjectName(QString::number(c.id));
        // Box i goes to row 1 + i/5, column i%5. The eighth box, i = 7, lands in row 2, column 2,
        // and the thirteen boxes fill rows 1 to 3.
        grid->addWidget(box, 1 + i / kPerRow, i % kPerRow);
        ++i;
    }
    return group;
}

} // namespace

CPropPgCyclist::CPropPgCyclist(const CAppState& app, const CUnitPrefs& units, QWidget* parent)
    : CCranksheetPropPg(kCyclistPage, parent), m_data(Controls(), app, units) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* all = new QGroupBox(QStringLiteral("Cyclist Data"), this);
    auto* column = new QGridLayout(all);
    column->addWidget(HeartRateGroup(all), 0, 0);
    // FoodGroup needs the page's controls so its copied unit labels can hear TextSet.
    column->addWidget(FoodGroup(all, Controls()), 0, 1);
    column->addWidget(FeelingGroup(all), 1, 0, 1, 2);
    outer->addWidget(all);
    outer->addStretch(1);
    AttachControls();
}
