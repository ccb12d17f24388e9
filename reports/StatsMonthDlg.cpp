/*
 * Builds a dialog with one date picker, showing month and year in a calendar popup, and returns
 * the picked date.
 */
#include "reports/StatsMonthDlg.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QVBoxLayout>

CStatsMonthDlg::CStatsMonthDlg(const QDate& initial, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Select A Date"));
    auto* layout = new QVBoxLayout(this);
    m_picker = new QDateEdit(initial, this);
    // The id is kept as the picker's object name so the picker can be found by that number.
    m_picker->setObjectName(QString::number(kPickerId));
    m_picker->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    m_picker->setCalendarPopup(true);
    layout->addWidget(m_picker);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CStatsMonthDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CStatsMonthDlg::reject);
    layout->addWidget(buttons);
}

QDate CStatsMonthDlg::Date() const {
    return m_picker->date();
}
