#include "rides/FormBuilder.h"

#include "rides/SpinButtons.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ride {

namespace {

int CharsWide(const QWidget* w, int chars) {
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

QWidget* DurationRow(QWidget* parent, const DurationIds& ids) {
    auto* row = new QWidget(parent);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(2);
    const struct {
        int field, spin, max, chars;
    } parts[] = {{ids.hours, ids.hoursSpin, 999, 4},
                 {ids.minutes, ids.minutesSpin, 59, 3},
                 {ids.seconds, ids.secondsSpin, 59, 3}};
    bool first = true;
    for (const auto& part : parts) {
        if (!first)
            box->addWidget(new QLabel(QStringLiteral(":"), row));
        first = false;
        QLineEdit* field = NumberField(row, part.field, part.chars);
        auto* spin = new CSpinButtons(field, 0, part.max, row);
        spin->setObjectName(Name(part.spin));
        box->addWidget(field);
        box->addWidget(spin);
    }
    box->addStretch(1);
    return row;
}

QGroupBox* Group(QWidget* parent, const QString& title, QGridLayout** grid) {
    auto* group = new QGroupBox(title, parent);
    *grid = new QGridLayout(group);
    (*grid)->setHorizontalSpacing(6);
    (*grid)->setVerticalSpacing(4);
    return group;
}

} // namespace ride
