/*
 * Builds the Select Report dialog and reads its choices back when View Report is pressed. Three
 * groups sit side by side: report type, measure and chart type. For a text report the measure and
 * chart buttons are disabled and cleared. For a graphic report they are offered again, minus the
 * command's disabled bits. accept turns the checked buttons into measure and chart numbers and
 * validates the year before closing.
 */
#include "reports/SelectReportDlg.h"

#include "core/DateTimeUtil.h"
#include "platform/Prompts.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kOkId = 1, kCancelId = 2;

QRadioButton* Radio(const QString& text, int id, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    // The control's numeric id is kept as its object name, so the control can be looked up by that
    // id.
    button->setObjectName(QString::number(id));
    return button;
}

QGroupBox* Group(const QString& title, const QList<QRadioButton*>& buttons, QButtonGroup* group,
                 QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    for (QRadioButton* button : buttons) {
        // Buttons are moved into the box so that the box lays them out and owns them. A null group
        // adds them to no button group.
        button->setParent(box);
        layout->addWidget(button);
        if (group)
            group->addButton(button);
    }
    return box;
}

} // namespace

CSelectReportDlg::CSelectReportDlg(const Setup& setup, int year, QWidget* parent)
    : QDialog(parent), m_setup(setup), m_yearEdit(new QLineEdit(this)),
      m_text(Radio(QStringLiteral("Text Report"), kTextReportId, this)),
      m_graphic(Radio(QStringLiteral("Graphic Report"), kGraphicReportId, this)),
      m_measures(new QButtonGroup(this)), m_charts(new QButtonGroup(this)),
      m_distance(Radio(QStringLiteral("Distance"), kDistanceId, this)),
      m_time(Radio(QStringLiteral("Time"), kTimeId, this)),
      m_rides(Radio(QStringLiteral("# of Rides"), kRidesId, this)),
      m_elevation(Radio(QStringLiteral("Elevation"), kElevationId, this)),
      m_pie(Radio(QStringLiteral("Pie Graph"), kPieId, this)),
      m_bar(Radio(QStringLiteral("Bar Graph"), kBarId, this)),
      m_line(Radio(QStringLiteral("Line Graph"), kLineId, this)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(setup.caption);

    m_yearEdit->setObjectName(QString::number(kYearId));
    // Set before any checks so that an all-years report, which never reads the edit, still returns
    // the given year.
    m_year = year;
    m_yearEdit->setText(QString::asprintf("%d", year));
    m_yearEdit->setEnabled(!setup.allYears);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Enter Year: "), this));
    yearRow->addWidget(m_yearEdit);

    auto* kinds = new QButtonGroup(this);
    QGroupBox* type = Group(QStringLiteral("Report Type"), {m_text, m_graphic}, kinds, this);
    QGroupBox* graphBy = Group(QStringLiteral("Graph By"),
                               {m_distance, m_time, m_rides, m_elevation}, m_measures, this);
    QGroupBox* chartType =
        Group(QStringLiteral("Chart Type"), {m_pie, m_bar, m_line}, m_charts, this);
    m_text->setChecked(true);
    // The dialog starts in text mode, so the measure and chart buttons begin disabled and
    // unchecked.
    ShowTextReport();
    // Reacts to user clicks only. setChecked from code does not emit clicked, which is why the
    // constructor calls ShowTextReport itself.
    connect(m_text, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            ShowTextReport();
    });
    connect(m_graphic, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            ShowGraphicReport();
    });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* view =
        buttons->addButton(QStringLiteral("View Report"), QDialogButtonBox::AcceptRole);
    view->setObjectName(QString::number(kOkId));
    view->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QString::number(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectReportDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* choices = new QHBoxLayout;
    choices->addWidget(type);
    choices->addWidget(graphBy);
    choices->addWidget(chartType);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addLayout(choices);
    layout->addWidget(buttons);
}

void CSelectReportDlg::ClearGroup(QButtonGroup* group) {
    // An exclusive group keeps one button checked; lift that while clearing.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) {
        button->setChecked(false);
        // Disabled as well as unchecked, so a text report offers no measure or chart until
        // ShowGraphicReport enables them.
        button->setEnabled(false);
    }
    group->setExclusive(true);
}

void CSelectReportDlg::ShowTextReport() {
    ClearGroup(m_measures);
    ClearGroup(m_charts);
}

void CSelectReportDlg::OfferChoices(QButtonGroup* group, const QList<QRadioButton*>& order,
                                    const QList<int>& bits, int disabled) {
    ClearGroup(group);
    bool checked = false;
    for (qsizetype i = 0; i < order.size(); ++i) {
        // bits runs parallel to order. With disabledCharts set to kNoPie | kNoBar, as All Years
        // Month Stats gives, pie and bar stay disabled and Line is enabled and checked.
        if (disabled & bits[i])
            continue;
        order[i]->setEnabled(true);
        if (!checked)
            order[i]->setChecked(true);
        checked = true;
    }
}

void CSelectReportDlg::ShowGraphicReport() {
    OfferChoices(m_charts, {m_pie, m_bar, m_line}, {kNoPie, kNoBar, kNoLine},
                 m_setup.disabledCharts);
    OfferChoices(m_measures, {m_distance, m_time, m_rides, m_elevation},
                 {kNoDistance, kNoTime, kNoRides, kNoElevation}, m_setup.disabledMeasures);
}

void CSelectReportDlg::accept() {
    m_measure = kTextMeasure;
    m_chart = kTextChart;
    // Any checked measure other than rides, time or elevation counts as distance, and any chart
    // other than pie or bar counts as line. A text report keeps both at 0.
    if (m_graphic->isChecked()) {
        m_measure = m_rides->isChecked()       ? kRideCount
                    : m_time->isChecked()      ? kRidingTime
                    : m_elevation->isChecked() ? kElevation
                                               : kDistance;
        m_chart = m_pie->isChecked() ? kPie : m_bar->isChecked() ? kBar : kLine;
    }
    // The year box takes a whole year only, as every year prompt does; a report of every year
    // does not read it.
    if (!m_setup.allYears) {
        const std::optional<int> year = CDateTimeUtil::ParseYearText(m_yearEdit->text());
        // On a bad year a warning shows and the text is selected for retyping. The dialog stays
        // open because QDialog::accept is not reached.
        if (!year) {
            platform::ShowWarning(CDateTimeUtil::YearTextMessage());
            m_yearEdit->setFocus();
            m_yearEdit->selectAll();
            return;
        }
        m_year = *year;
    }
    QDialog::accept();
}
