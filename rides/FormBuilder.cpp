/*
 * Makes the editor's controls and gives each its number as decimal object-name text, which is how
 * CFormControls::Attach later finds it. Widths are counted in digits of each control's own font.
 * AddDurationCells lays hours, minutes and seconds, each with its up-down control, into a caller's
 * grid. DurationRow puts the same cells in a margin-free row of its own, and Group hands its new
 * grid back through the pointer argument.
 */
#include "rides/FormBuilder.h"

#include "rides/SpinButtons.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ride {

namespace {

int CharsWide(const QWidget* w, int chars) {
    // The width of a '0' times the count, plus 12 pixels. With a 7-pixel digit, four characters
    // give 40.
    return QFontMetrics(w->font()).horizontalAdvance(QLatin1Char('0')) * chars + 12;
}

QString Name(int id) {
    return QString::number(id);
}

} // namespace

QLineEdit* NumberField(QWidget* parent, int id, int chars) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(Name(id));
    edit->setAlignment(Qt::AlignRight);
    edit->setFixedWidth(CharsWide(edit, chars));
    return edit;
}

QLineEdit* ReadOnlyField(QWidget* parent, int id, int chars) {
    QLineEdit* edit = NumberField(parent, id, chars);
    // It starts as a number field, then becomes left-aligned and unfocusable, so Tab passes it by.
    // Its base takes the window colour, so it looks like background rather than an input.
    edit->setAlignment(Qt::AlignLeft);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    edit->setPalette(p);
    return edit;
}

QLabel* UnitLabel(QWidget* parent, int id) {
    auto* label = new QLabel(parent);
    label->setObjectName(Name(id));
    label->setMinimumWidth(CharsWide(label, 4));
    return label;
}

QLabel* Caption(QWidget* parent, const QString& text) {
    return new QLabel(text, parent);
}

QComboBox* DropList(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(Name(id));
    // The list is editable so that SetText and SelectData can show any text. NoInsert and the
    // absent completer mean typed text never becomes an entry and is never completed from one.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->setMinimumWidth(CharsWide(combo, 14));
    return combo;
}

QPushButton* RButton(QWidget* parent, int id, const QString& tip) {
    auto* button = new QPushButton(QStringLiteral("R"), parent);
    button->setObjectName(Name(id));
    button->setToolTip(tip);
    button->setFixedWidth(CharsWide(button, 2) + 6);
    return button;
}

void AddDurationCells(QGridLayout* grid, int row, int column, const DurationIds& ids) {
    QWidget* parent = grid->parentWidget();
    const struct {
        int field, spin, max, chars;
    } parts[] = {{ids.hours, ids.hoursSpin, 999, 4},
                 {ids.minutes, ids.minutesSpin, 59, 3},
                 {ids.seconds, ids.secondsSpin, 59, 3}};
    for (const auto& part : parts) {
        // Only hours gets no ':' before it. Started at column 0, the cells fill columns 0 to 7.
        if (part.field != ids.hours)
            grid->addWidget(new QLabel(QStringLiteral(":"), parent), row, column++);
        QLineEdit* field = NumberField(parent, part.field, part.chars);
        auto* spin = new CSpinButtons(field, 0, part.max, parent);
        spin->setObjectName(Name(part.spin));
        grid->addWidget(field, row, column++);
        grid->addWidget(spin, row, column++);
    }
}

QWidget* DurationRow(QWidget* parent, const DurationIds& ids) {
    auto* row = new QWidget(parent);
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    AddDurationCells(grid, 0, 0, ids);
    // Column 8 is the first column after the eight cells. It takes the spare width, which keeps
    // the cells packed at the left.
    grid->setColumnStretch(8, 1);
    return row;
}

// The group owns the new grid; the caller gets it only through the grid argument, which is
// overwritten on each call.
QGroupBox* Group(QWidget* parent, const QString& title, QGridLayout** grid) {
    auto* group = new QGroupBox(title, parent);
    *grid = new QGridLayout(group);
    (*grid)->setHorizontalSpacing(6);
    (*grid)->setVerticalSpacing(4);
    return group;
}

} // namespace ride
