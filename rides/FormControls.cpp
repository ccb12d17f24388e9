/*
 * Ties a form's numbered widgets to the editor's logic. Attach reads each descendant's object name
 * as a number, keeps the id mapping in both directions and connects the widget's user signals, all
 * of which pass through Report into IFormEvents. The IFormAccess getters and setters look controls
 * up by id; for an id with no control of the fitting kind they do nothing or return an empty
 * value. Each setter raises m_setting through a Setting guard, so Report drops the signals that
 * its own changes fire.
 */
#include "rides/FormControls.h"

#include "rides/DateTimePicker.h"
#include "rides/RideBitmaps.h"
#include "rides/SpinButtons.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QWidget>

namespace {

// One user action is handled at a time across the editor's form and pages: the focus moves that a
// check's message box and its return to the field cause are not the user's.
bool s_handling = false;

// Counts nesting on the given depth. A setter called inside another keeps it above zero until the
// outermost setter returns.
class Setting {
public:
    explicit Setting(int& depth) : m_depth(depth) { ++m_depth; }
    ~Setting() { --m_depth; }

private:
    int& m_depth;
};

} // namespace

CFormControls::CFormControls(QWidget& container) : QObject(&container), m_container(container) {}

void CFormControls::Attach() {
    // findChildren searches every depth, so controls inside nested groups are found. Only names
    // that read as a number above zero count, and the first widget met with a given id keeps it.
    for (QWidget* w : m_container.findChildren<QWidget*>()) {
        bool ok = false;
        const int id = w->objectName().toInt(&ok);
        if (ok && id > 0 && !m_controls.contains(id)) {
            m_controls.insert(id, w);
            m_ids.insert(w, id);
            Follow(id, w);
        }
    }
}

void CFormControls::Report(const std::function<void(IFormEvents&)>& action) {
    if (m_setting > 0 || s_handling || !m_events)
        return;
    // s_handling is shared by every CFormControls. A focus change that one page's handler causes
    // on another page is therefore dropped too.
    s_handling = true;
    action(*m_events);
    s_handling = false;
}

void CFormControls::Follow(int id, QWidget* control) {
    auto change = [this, id] { Report([id](IFormEvents& e) { e.OnUserChange(id); }); };
    if (auto* spin = qobject_cast<CSpinButtons*>(control)) {
        // An up-down control reports a change of its buddy's id, or of 0 when that buddy was not
        // attached.
        connect(spin, &CSpinButtons::Stepped, this, [this, spin] {
            const int buddy = m_ids.value(spin->Buddy(), 0);
            Report([buddy](IFormEvents& e) { e.OnUserChange(buddy); });
        });
        return;
    }
    // clicked comes from the user or click(), not from setChecked, so SetChecked reports nothing.
    // Buttons get no focus filter.
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, id] { Report([id](IFormEvents& e) { e.OnClicked(id); }); });
        return;
    }
    if (auto* calendar = qobject_cast<QCalendarWidget*>(control)) {
        connect(calendar, &QCalendarWidget::selectionChanged, this, change);
        return;
    }
    if (auto* slider = qobject_cast<QSlider*>(control)) {
        connect(slider, &QSlider::valueChanged, this, change);
        return;
    }
    if (auto* picker = qobject_cast<CDateTimePicker*>(control)) {
        connect(picker, &CDateTimePicker::Edited, this, change);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // textEdited fires only on typing, not on setText.
        connect(edit, &QLineEdit::textEdited, this, change);
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(control)) {
        // textChanged also fires on setPlainText; m_setting makes Report drop those.
        connect(text, &QPlainTextEdit::textChanged, this, change);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // activated fires only on the user's choice. Typing into an editable list is reported
        // separately, as OnListTyped.
        connect(combo, &QComboBox::activated, this, change);
        if (QLineEdit* typed = combo->lineEdit())
            connect(typed, &QLineEdit::textEdited, this,
                    [this, id] { Report([id](IFormEvents& e) { e.OnListTyped(id); }); });
    } else {
        return; // labels and pictures
    }
    // Only pickers, line edits, text boxes and lists get this far, so only they report entering
    // and leaving.
    control->installEventFilter(this);
}

bool CFormControls::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a menu leaves nothing.
        const bool moved = reason != Qt::ActiveWindowFocusReason &&
                           reason != Qt::PopupFocusReason && reason != Qt::NoFocusReason;
        const int id = m_ids.value(watched, 0);
        if (moved && id > 0) {
            if (type == QEvent::FocusIn)
                Report([id](IFormEvents& e) { e.OnFieldEntered(id); });
            else
                Report([id](IFormEvents& e) { e.OnFieldLeft(id); });
        }
    }
    // The event is never consumed; the widget still handles its own focus.
    return QObject::eventFilter(watched, event);
}

// Values
// ------------------------------------------------------------------------------------------------

QString CFormControls::Text(int id) const {
    QWidget* w = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return text->toPlainText();
    return QString();
}

void CFormControls::SetText(int id, const QString& text) {
    Setting setting(m_setting);
    QWidget* w = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        // The cursor goes back to the start so that a long text shows its beginning.
        edit->setCursorPosition(0);
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setEditText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        // Skipping an equal text leaves the cursor and the undo history as they were.
        if (edit->toPlainText() != text)
            edit->setPlainText(text);
    }
    // Emitted for every id, whether or not a control took the text.
    emit TextSet(id, text);
}

bool CFormControls::Checked(int id) const {
    auto* button = qobject_cast<QAbstractButton*>(Control(id));
    return button && button->isChecked();
}

void CFormControls::SetChecked(int id, bool on) {
    Setting setting(m_setting);
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) {
        // Exclusive radio buttons may all be cleared.
        const bool exclusive = button->autoExclusive();
        // Qt will not uncheck a checked auto-exclusive button. Exclusivity is therefore off during
        // setChecked and restored afterwards.
        button->setAutoExclusive(false);
        button->setChecked(on);
        button->setAutoExclusive(exclusive);
    }
}

QDateTime CFormControls::DateTime(int id) const {
    QWidget* w = Control(id);
    if (auto* picker = qobject_cast<CDateTimePicker*>(w))
        return picker->DateTime();
    if (auto* calendar = qobject_cast<QCalendarWidget*>(w))
        return QDateTime(calendar->selectedDate(), QTime(0, 0));
    return QDateTime();
}

void CFormControls::SetDateTime(int id, const QDateTime& value) {
    Setting setting(m_setting);
    QWidget* w = Control(id);
    if (auto* picker = qobject_cast<CDateTimePicker*>(w))
        picker->SetDateTime(value);
    else if (auto* calendar = qobject_cast<QCalendarWidget*>(w))
        calendar->setSelectedDate(value.date());
}

int CFormControls::Value(int id) const {
    auto* slider = qobject_cast<QSlider*>(Control(id));
    // An id without a slider also gives 0, the same as a slider set to 0.
    return slider ? slider->value() : 0;
}

void CFormControls::SetValue(int id, int value) {
    Setting setting(m_setting);
    if (auto* slider = qobject_cast<QSlider*>(Control(id)))
        slider->setValue(value);
}

void CFormControls::SetListEntries(int id, const std::vector<ListEntry>& entries) {
    Setting setting(m_setting);
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (!combo)
        return;
    combo->clear();
    for (const ListEntry& e : entries)
        combo->addItem(e.text, e.data);
    // No entry is selected after filling, so SelectedData gives nothing until one is chosen.
    combo->setCurrentIndex(-1);
}

std::optional<int> CFormControls::SelectedData(int id) const {
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (!combo || combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentData().toInt();
}

void CFormControls::SelectData(int id, std::optional<int> data) {
    Setting setting(m_setting);
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    if (!combo)
        return;
    // No data, or data that no entry carries, gives index -1 and clears the selection. For an
    // editable list it also clears the shown text. Data 7 found at entry 2 selects and shows entry
    // 2.
    const int index = data ? combo->findData(*data) : -1;
    combo->setCurrentIndex(index);
    if (combo->isEditable())
        combo->setEditText(index < 0 ? QString() : combo->itemText(index));
}

bool CFormControls::IsListDropped(int id) const {
    auto* combo = qobject_cast<QComboBox*>(Control(id));
    // A list counts as dropped while its popup view is visible.
    return combo && combo->view()->isVisible();
}

void CFormControls::DropList(int id) {
    if (auto* combo = qobject_cast<QComboBox*>(Control(id)))
        combo->showPopup();
}

int CFormControls::Picture(int id) const {
    QWidget* w = Control(id);
    // Returns the number SetPicture stored in the bitmap property, or 0 for a control that never
    // got one.
    return w ? w->property("bitmap").toInt() : 0;
}

void CFormControls::SetPicture(int id, int bitmap) {
    if (auto* label = qobject_cast<QLabel*>(Control(id))) {
        label->setProperty("bitmap", bitmap);
        // The picture is requested at the label's current size.
        label->setPixmap(RideBitmap(bitmap, label->size()));
    }
}

bool CFormControls::IsEnabled(int id) const {
    QWidget* w = Control(id);
    return w && w->isEnabled();
}

void CFormControls::SetEnabled(int id, bool on) {
    if (QWidget* w = Control(id))
        w->setEnabled(on);
}

void CFormControls::Focus(int id) {
    QWidget* w = Control(id);
    if (!w)
        return;
    // The reveal runs first, so the page is in front before the control takes focus.
    if (m_reveal)
        m_reveal();
    // eventFilter counts OtherFocusReason as a move, so this reports OnFieldEntered unless a
    // setter or another action is running.
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->selectAll();
}
