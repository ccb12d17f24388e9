/*
 * Sets up a month calendar with OK and Cancel buttons. Double-clicking a day accepts at once.
 * Browsing to another month moves the selected day into that month, keeping its day number where
 * it fits, so SelectedDate always reports the month on show.
 */
#include "reports/stats/SelectDateDlg.h"

#include "resources/StringTable.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kCaption = 14110;
constexpr int kOkId = 1, kCancelId = 2;

} // namespace

CSelectDateDlg::CSelectDateDlg(const QDate& initial, QWidget* parent)
    : QDialog(parent), m_picker(new QCalendarWidget(this)) {
    setObjectName(QString::number(kDialogId));
    setWindowTitle(LoadString(kCaption));
    m_picker->setObjectName(QString::number(kPickerId));
    m_picker->setFirstDayOfWeek(Qt::Sunday);
    m_picker->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // An invalid initial date leaves the calendar's own default selection.
    if (initial.isValid())
        m_picker->setSelectedDate(initial);
    connect(m_picker, &QCalendarWidget::activated, this, &QDialog::accept);
    // The month browsed to is the month meant: the chosen day follows it, so OK takes the month
    // shown even when no day was clicked in it.
    connect(m_picker, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate chosen = m_picker->selectedDate();
        // Returns when the selection already lies in the page shown, which also ends the handler
        // when its own setSelectedDate turns to the same page.
        if (chosen.year() == year && chosen.month() == month)
            return;
        const QDate first(year, month, 1);
        // The day is clamped to the month's length: 31 March browsed to April gives 30 April,
        // while 15 March gives 15 April.
        m_picker->setSelectedDate(
            first.addDays(std::clamp(chosen.day(), 1, first.daysInMonth()) - 1));
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QString::number(kOkId));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QString::number(kCancelId));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addWidget(buttons);
}

QDate CSelectDateDlg::SelectedDate() const {
    return m_picker->selectedDate();
}
