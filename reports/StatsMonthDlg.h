#pragma once
// The month of a period report: a date picker (1002) in a dialog captioned "Select A Date" with OK
// and Cancel, showing month and year; only the year and month of the picked date are used.

#include <QDate>
#include <QDialog>

class QDateEdit;

class CStatsMonthDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPickerId = 1002;

    CStatsMonthDlg(const QDate& initial, QWidget* parent = nullptr);

    QDate Date() const;

private:
    QDateEdit* m_picker;
};
