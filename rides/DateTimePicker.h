#pragma once
// The ride editor's date and time pickers: a field that takes a date or a clock time as the user
// types it, with arrows that step the part under the cursor and, for a date, a calendar that drops
// down. A text that names no real date or time is kept as typed and has no value, so the editor's
// check can say what is wrong; nothing turns it silently into another value.

#include <QDateTime>
#include <QLineEdit>

class QCalendarWidget;
class QToolButton;

class CDateTimePicker : public QLineEdit {
    Q_OBJECT
public:
    enum class Kind { Date, Time };
    // A time picker shows a twelve-hour clock (7:15:00 AM) when told, else a 24-hour one.
    explicit CDateTimePicker(Kind kind, bool twelveHour = false, QWidget* parent = nullptr);

    Kind PickerKind() const { return m_kind; }
    // The day of a date picker or the time of a time picker, joined to the other part as it was
    // last set; invalid while the text is empty or names no real date or time.
    QDateTime DateTime() const;
    // Shows a value (an invalid one empties the field); never the user's change.
    void SetDateTime(const QDateTime& value);

    // Steps the part under the cursor (month, day, year; hours, minutes, seconds, AM/PM) up for
    // +1; nothing while the text names no value.
    void Step(int direction);
    // The calendar of a date picker, dropped down below the field.
    void DropCalendar();
    QCalendarWidget* Calendar() const { return m_calendar; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user changed the value: typed, stepped or picked a day.
    void Edited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Reads the text into the value.
    void ReadText();
    QString ValueText() const;
    int PartAtCursor() const;
    void PlaceButtons();

    Kind m_kind;
    bool m_twelveHour;
    QDateTime m_value; // the last value, its other part included
    bool m_readable = false;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QToolButton* m_drop = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
