/*
 * Builds the service check dialog from a ServiceCheckData: a read-only From/To date range, the
 * calculated and existing distance/time pairs side by side, two radio buttons, and OK/Cancel. Each
 * field is named by its control number from EquipControls.h. Choice reads the radio button after
 * exec, and AskServiceChoice turns any ending other than OK into ServiceChoice::Cancel.
 */
#include "equipment/CalcTimeDistDlg.h"

#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "equipment/EquipControls.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace equip {

namespace {

// Makes a read-only field that takes no focus and is named by its control number, so tabbing skips
// it. Its width fits eleven zeros plus 12 pixels.
QLineEdit* Shown(QWidget* parent, int id, const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::number(id));
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")) +
                         12);
    return field;
}

// A group of a distance and a time, each with its unit.
QGroupBox* Values(QWidget* parent, const QString& title, int distanceId, double miles, int timeId,
                  qint64 seconds, const CUnitPrefs& units) {
    auto* group = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Distance"), group), 0, 0);
    // The distance is held in miles and converted to the user's distance unit before it is shown.
    // The unit label beside it comes from the same preferences.
    grid->addWidget(Shown(group, distanceId, DisplayText(units.ToDisplay(miles, kUnitDistance))), 0,
                    1);
    grid->addWidget(new QLabel(units.UnitLabel(kUnitDistance), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Time"), group), 1, 0);
    // Seconds become hours by dividing by 3600, e.g. 5400 seconds gives 1.5 before DisplayText
    // formats it. Time gets no unit conversion.
    grid->addWidget(Shown(group, timeId, DisplayText(seconds / 3600.0)), 1, 1);
    grid->addWidget(new QLabel(units.UnitLabel(kUnitTime), group), 1, 2);
    // The empty fourth column takes all spare width, so the label, value and unit columns keep
    // their natural size on the left.
    grid->setColumnStretch(3, 1);
    return group;
}

} // namespace

CCalcTimeDistDlg::CCalcTimeDistDlg(const ServiceCheckData& data, const CUnitPrefs& units,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(QString::number(kCheckDialog));
    setWindowTitle(QStringLiteral("Calculated Time and Distance"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Error Calculated distance different than existing distance"), this));
    // What the two pairs are, in plain words.
    auto* explanation = new QLabel(
        QStringLiteral("Calculated: what the rides on this item from %1 up to (not including) %2 "
                       "add up to.\nExisting: what the component held before its date was "
                       "changed.\nThe pair you use is logged as its use until %2; from then on "
                       "it counts the rides since %2.")
            .arg(core::DateOrBlank(data.oldDate), core::DateOrBlank(data.newDate)),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("From"), this));
    // Both dates go through DateOrBlank, as in the explanation above, so the range fields and the
    // text show the same dates.
    range->addWidget(Shown(this, kCheckFrom, core::DateOrBlank(data.oldDate)));
    range->addWidget(new QLabel(QStringLiteral("To"), this));
    range->addWidget(Shown(this, kCheckTo, core::DateOrBlank(data.newDate)));
    range->addStretch(1);
    layout->addLayout(range);

    auto* groups = new QHBoxLayout;
    groups->addWidget(Values(this, QStringLiteral("Calculated Time and Distance"),
                             kCheckCalculatedDistance, data.calculatedMiles, kCheckCalculatedTime,
                             data.calculatedSeconds, units));
    groups->addWidget(Values(this, QStringLiteral("Existing Time and Distance"),
                             kCheckExistingDistance, data.existingMiles, kCheckExistingTime,
                             data.existingSeconds, units));
    layout->addLayout(groups);

    m_calculated = new QRadioButton(QStringLiteral("Use Calculated Time/Distance"), this);
    m_calculated->setObjectName(QString::number(kCheckUseCalculated));
    // Calculated is preselected, so OK without a change keeps the sum of the rides. The two
    // buttons share a parent, which makes them exclusive.
    m_calculated->setChecked(true);
    auto* existing = new QRadioButton(QStringLiteral("Use Existing Time/Distance"), this);
    existing->setObjectName(QString::number(kCheckUseExisting));
    layout->addWidget(m_calculated);
    layout->addWidget(existing);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOkButton));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancelButton));
    // OK and Cancel only close the dialog; the choice is read afterwards through Choice.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

ServiceChoice CCalcTimeDistDlg::Choice() const {
    // Only m_calculated is kept: when it is unchecked, the other button is the checked one.
    return m_calculated->isChecked() ? ServiceChoice::UseCalculated : ServiceChoice::UseExisting;
}

ServiceChoice AskServiceChoice(const ServiceCheckData& data, const CUnitPrefs& units,
                               QWidget* parent) {
    CCalcTimeDistDlg dlg(data, units, parent);
    // The dialog exists only for the modal run, and Choice is read before it is destroyed. Closing
    // the window also counts as Cancel.
    return dlg.exec() == QDialog::Accepted ? dlg.Choice() : ServiceChoice::Cancel;
}

} // namespace equip
