#pragma once
// Small makers of the ride editor's controls, each named by its number: number fields, read-only
// fields, unit labels, hours/minutes/seconds with their up-down controls, drop-down lists, R
// buttons and the rows and groups that hold them.

#include <QString>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ride {

// A field for a number, about `chars` characters wide.
QLineEdit* NumberField(QWidget* parent, int id, int chars = 8);
QLineEdit* ReadOnlyField(QWidget* parent, int id, int chars = 10);
QLabel* UnitLabel(QWidget* parent, int id);
QLabel* Caption(QWidget* parent, const QString& text);
// A drop-down list the user picks from (its edit part refuses typing).
QComboBox* DropList(QWidget* parent, int id);
QPushButton* RButton(QWidget* parent, int id, const QString& tip);

// The numbers of a duration's three fields and their up-down controls.
struct DurationIds {
    int hours, hoursSpin, minutes, minutesSpin, seconds, secondsSpin;
};
// Hours (0 to 999), minutes and seconds (0 to 59) with their up-down controls, in one row.
QWidget* DurationRow(QWidget* parent, const DurationIds& ids);
// The same in eight cells of a grid row from the column given: hours, its arrows, ":", minutes,
// its arrows, ":", seconds, its arrows; so that fields above or below can line up with them.
void AddDurationCells(QGridLayout* grid, int row, int column, const DurationIds& ids);

QGroupBox* Group(QWidget* parent, const QString& title, QGridLayout** grid);

} // namespace ride
