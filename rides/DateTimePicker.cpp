/*
 * Provides a line edit whose text is the source of its value: each user edit is parsed by
 * CPickerText into m_value and sets m_readable. m_value also keeps the other half (the time of a
 * date picker, the date of a time picker), so DateTime returns a whole QDateTime. The arrow
 * buttons and the Up and Down keys call Step, which re-reads the text, finds the part under the
 * cursor, changes it, rewrites the text and emits Edited. A date picker builds its popup calendar
 * the first time it drops down. SetDateTime shows a value without emitting Edited.
 */
#include "rides/DateTimePicker.h"

#include "rides/PickerText.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

namespace {

// Space kept free at the right edge for the arrow buttons; the text margin, PlaceButtons and
// sizeHint all use it.
constexpr int kButtonWidth = 16;
// Dates a picker holds: the years the date check accepts.
const QDate kFirstDay(1900, 1, 1);
const QDate kLastDay(9999, 12, 31);

// NoFocus keeps a click on an arrow from taking the focus away from the field, so its cursor
// position, which Step uses to choose the part, stays put.
QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRaise(true);
    return button;
}

} // namespace

CDateTimePicker::CDateTimePicker(Kind kind, bool twelveHour, QWidget* parent)
    : QLineEdit(parent), m_kind(kind), m_twelveHour(twelveHour),
      m_value(QDate(2000, 1, 1), QTime(0, 0)) {
    if (m_kind == Kind::Date) {
        m_drop = ArrowButton(this, Qt::DownArrow);
        m_drop->setToolTip(QStringLiteral("Pick the day in a calendar"));
        connect(m_drop, &QToolButton::clicked, this, &CDateTimePicker::DropCalendar);
    } else {
        m_up = ArrowButton(this, Qt::UpArrow);
        m_down = ArrowButton(this, Qt::DownArrow);
        for (QToolButton* b : {m_up, m_down})
            b->setAutoRepeat(true);
        connect(m_up, &QToolButton::clicked, this, [this] { Step(+1); });
        connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
    }
    setTextMargins(0, 0, kButtonWidth, 0);
    // textEdited comes only from the user's typing, not from setText, so SetDateTime and Step do
    // not reach this; Step and the calendar emit Edited themselves.
    connect(this, &QLineEdit::textEdited, this, [this] {
        ReadText();
        emit Edited();
    });
}

QDateTime CDateTimePicker::DateTime() const {
    return m_readable ? m_value : QDateTime();
}

void CDateTimePicker::SetDateTime(const QDateTime& value) {
    // An invalid value empties the field but leaves m_value alone, so the other half is still
    // there for the next read.
    if (!value.isValid()) {
        setText(QString());
        m_readable = false;
        return;
    }
    m_value = value;
    m_readable = true;
    setText(ValueText());
    // With the cursor at the start, the arrows step the first part: the month or the hours.
    setCursorPosition(0);
}

QString CDateTimePicker::ValueText() const {
    return m_kind == Kind::Date ? CPickerText::DateText(m_value.date())
                                : CPickerText::TimeText(m_value.time(), m_twelveHour);
}

void CDateTimePicker::ReadText() {
    if (m_kind == Kind::Date) {
        QDate day;
        // A code of 0 means the text was read. On failure m_value keeps the last good value, but
        // DateTime reports invalid.
        m_readable = CPickerText::ReadDate(text(), &day) == 0;
        if (m_readable)
            m_value.setDate(day);
    } else {
        QTime time;
        m_readable = CPickerText::ReadTime(text(), &time) == 0;
        if (m_readable)
            m_value.setTime(time);
    }
}

// Parts
// ------------------------------------------------------------------------------------------------

int CDateTimePicker::PartAtCursor() const {
    // The part is the count of separators before the cursor. For example, "12/30/2000" with the
    // cursor after "12/3" has one slash, which gives part 1, the day. In "7:15:00 AM" the blank is
    // at index 7, so a cursor at 8 gives part 3, AM/PM.
    const QString before = text().left(cursorPosition());
    if (m_kind == Kind::Date)
        return int(before.count(u'/'));
    // Past the blank that ends the seconds lies AM/PM.
    const qsizetype blank = text().indexOf(u' ');
    if (blank >= 0 && cursorPosition() > blank)
        return 3;
    return int(before.count(u':'));
}

void CDateTimePicker::Step(int direction) {
    if (!isEnabled() || isReadOnly())
        return;
    ReadText();
    if (!m_readable)
        return;
    const int part = PartAtCursor();
    const int cursor = cursorPosition();
    if (m_kind == Kind::Date) {
        QDate day = m_value.date();
        day = part == 0   ? day.addMonths(direction)
              : part == 1 ? day.addDays(direction)
                          : day.addYears(direction);
        // A step that would leave the range 1900 to 9999 does nothing, and Edited is not emitted.
        if (day < kFirstDay || day > kLastDay)
            return;
        m_value.setDate(day);
    } else {
        // AM/PM moves 12 hours. QTime::addSecs wraps around midnight without changing the date, so
        // 23:30 plus an hour gives 00:30. std::min keeps the index inside the table.
        static constexpr int kSeconds[] = {3600, 60, 1, 12 * 3600};
        m_value.setTime(m_value.time().addSecs(direction * kSeconds[std::min(part, 3)]));
    }
    setText(ValueText());
    // The cursor goes back where it was, so repeated steps stay on the same part. It is clamped
    // because the new text may be shorter.
    setCursorPosition(std::min<int>(cursor, int(text().size())));
    emit Edited();
}

void CDateTimePicker::DropCalendar() {
    if (m_kind != Kind::Date || !isEnabled() || isReadOnly())
        return;
    // The calendar is made once, as a child of the picker. Qt::Popup closes it on a click outside.
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setFirstDayOfWeek(Qt::Sunday); // as in the ride calendar
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        m_calendar->setGridVisible(true);
        m_calendar->setDateRange(kFirstDay, kLastDay);
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
            m_calendar->hide();
            m_value.setDate(day);
            m_readable = true;
            setText(ValueText());
            setFocus(Qt::PopupFocusReason);
            emit Edited();
        });
    }
    // Re-reading the text opens the calendar on the typed day; an unreadable text opens it on the
    // last good day.
    ReadText();
    m_calendar->setSelectedDate(m_value.date());
    m_calendar->adjustSize();
    QPoint at = mapToGlobal(rect().bottomLeft());
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        // The popup is kept within the screen's width. If it would run past the bottom, it opens
        // above the field instead.
        at.setX(std::clamp(at.x(), room.left(), room.right() - m_calendar->width()));
        if (at.y() + m_calendar->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_calendar->height());
    }
    m_calendar->move(at);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

// Events
// ------------------------------------------------------------------------------------------------

void CDateTimePicker::keyPressEvent(QKeyEvent* event) {
    // F4 or Alt+Down drops a date picker's calendar, and Up or Down without Alt steps. Every other
    // key goes to QLineEdit.
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (m_kind == Kind::Date &&
        (event->key() == Qt::Key_F4 || (alt && event->key() == Qt::Key_Down))) {
        DropCalendar();
        return;
    }
    if (!alt && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        Step(event->key() == Qt::Key_Up ? +1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CDateTimePicker::focusOutEvent(QFocusEvent* event) {
    // A text that reads well is shown in the picker's own form; any other stays as typed.
    ReadText();
    if (m_readable && text() != ValueText())
        setText(ValueText());
    QLineEdit::focusOutEvent(event);
}

void CDateTimePicker::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceButtons();
}

void CDateTimePicker::PlaceButtons() {
    // The buttons sit in a 2-pixel inset at the right edge. A time picker splits the height, and
    // the down arrow takes any odd pixel.
    const QRect r = rect().adjusted(2, 2, -2, -2);
    const int x = r.right() - kButtonWidth + 1;
    if (m_drop)
        m_drop->setGeometry(x, r.top(), kButtonWidth, r.height());
    if (m_up) {
        const int half = r.height() / 2;
        m_up->setGeometry(x, r.top(), kButtonWidth, half);
        m_down->setGeometry(x, r.top() + half, kButtonWidth, r.height() - half);
    }
}

QSize CDateTimePicker::sizeHint() const {
    const QString widest = m_kind == Kind::Date ? QStringLiteral("12/30/2000")
                           : m_twelveHour       ? QStringLiteral("12:00:00 PM")
                                                : QStringLiteral("23:00:00");
    const QSize base = QLineEdit::sizeHint();
    // The widest sample text plus one more digit, the button width and 10 pixels of padding.
    const int width = fontMetrics().horizontalAdvance(widest + u'0') + kButtonWidth + 10;
    return {width, base.height()};
}

QSize CDateTimePicker::minimumSizeHint() const {
    // The minimum equals the preferred size, so a layout never squeezes the text under the
    // buttons.
    return sizeHint();
}
