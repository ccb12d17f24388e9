/*
 * Builds the Bike Data page. One outer group holds the bike and fork lists, the front and rear
 * wheel groups side by side, and the tandem box with its wrapped explanation. Every list is a
 * numbered DropList, and the tandem box gets its number directly. m_bike receives Controls()
 * before any widget exists, and AttachControls comes last, once all numbered controls are made.
 */
#include "rides/PropPgBike.h"

#include "rides/FormBuilder.h"
#include "rides/RideControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace ride;

namespace {

struct LabelledList {
    int id;
    const char* caption;
};

// Captions and lists one under the other; the lists fill the group's width. The controls are made
// in the order the keyboard visits them.
void AddLists(QWidget* group, QGridLayout* grid, std::initializer_list<LabelledList> lists) {
    int line = 0;
    for (const LabelledList& l : lists) {
        grid->addWidget(Caption(group, QLatin1String(l.caption)), line, 0);
        QComboBox* list = DropList(group, l.id);
        // Expanding lists take the width that the stretch on column 1 gives them.
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(list, line++, 1);
    }
    grid->setColumnStretch(1, 1);
    // Room below, so that groups side by side are of one height.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), line, 0);
}

} // namespace

CPropPgBike::CPropPgBike(const CAppState& app, const CUnitPrefs& units, QWidget* parent)
    : CCranksheetPropPg(kBikePage, parent), m_bike(Controls(), app, units) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* all = new QGroupBox(QStringLiteral("The Bike - Select Bike and Bike Components"), this);
    auto* column = new QGridLayout(all);

    auto* bike = new QWidget(all);
    auto* bikeGrid = new QGridLayout(bike);
    // No margins, so these lists sit flush with the outer group's content.
    bikeGrid->setContentsMargins(0, 0, 0, 0);
    AddLists(bike, bikeGrid, {{kBikeList, "Bike"}, {kForkList, "Fork"}});
    column->addWidget(bike, 0, 0, 1, 2);

    QGridLayout* grid = nullptr;
    // Group replaces grid with each new group's layout, so one pointer serves both groups.
    QGroupBox* front = Group(all, QStringLiteral("Front Wheel"), &grid);
    AddLists(front, grid, {{kFrontWheelList, "Wheel"}, {kFrontTireList, "Tire"}});
    column->addWidget(front, 1, 0);
    QGroupBox* rear = Group(all, QStringLiteral("Rear Wheel"), &grid);
    AddLists(
        rear, grid,
        {{kRearWheelList, "Wheel"}, {kRearTireList, "Rear Tire"}, {kCassetteList, "Cassette"}});
    column->addWidget(rear, 1, 1);
    // Equal stretch gives the front and rear groups equal shares of the width.
    column->setColumnStretch(0, 1);
    column->setColumnStretch(1, 1);

    auto* tandem =
        new QCheckBox(QStringLiteral("This bike is a Tandem.  Log distance and time"), all);
    tandem->setObjectName(QString::number(kTandem));
    column->addWidget(tandem, 2, 0, 1, 2);
    // This label continues the box's caption. It carries no number, so Attach does not follow it.
    auto* explained = new QLabel(
        QStringLiteral("to my ride, but don't log time and distance to the Bike/Components.  That "
                       "Information was already logged by the other cyclist who rode the Tandem "
                       "with me."),
        all);
    explained->setWordWrap(true);
    explained->setContentsMargins(20, 0, 0, 0); // under the box's text, beside its mark
    column->addWidget(explained, 3, 0, 1, 2);

    outer->addWidget(all);
    outer->addStretch(1);
    AttachControls();
}
