#pragma once
// The Select A Date dialog: a month calendar to pick the day whose month a ride calendar shows.
// Double-clicking a day picks it at once; browsing to another month moves the chosen day into it.

#include <QDate>
#include <QDialog>

class QCalendarWidget;

class CSelectDateDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 131;
    static constexpr int kPickerId = 1002;

    explicit CSelectDateDlg(const QDate& initial, QWidget* parent = nullptr);

    QDate SelectedDate() const;

private:
    QCalendarWidget* m_picker;
};
