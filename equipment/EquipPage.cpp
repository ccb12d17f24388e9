/*
 * Attaches leave checks to editor fields and gives each page its dialog number as its object name.
 * OnLeave hangs a watcher on the field that sees every focus-out and runs the callback only when
 * the focus moves, inside the same window, to something other than the OK or Cancel button.
 */
#include "equipment/EquipPage.h"

#include "equipment/EquipControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>

namespace equip {

namespace {

class CLeaveWatcher final : public QObject {
public:
    // Parenting the watcher to the field deletes it with the field, so the callback never outlives
    // the page it captures.
    CLeaveWatcher(QWidget* field, std::function<void()> left)
        : QObject(field), m_left(std::move(left)) {
        field->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const QWidget* next = QApplication::focusWidget();
            // The two buttons are known by an object name equal to their control number, and must
            // also be buttons; any other widget with such a name still counts as a leave.
            const bool toButton = next &&
                                  (next->objectName() == QString::number(kCancelButton) ||
                                   next->objectName() == QString::number(kOkButton)) &&
                                  qobject_cast<const QAbstractButton*>(next);
            // Window switches and popups are skipped, so opening a menu or another program does
            // not run the field's check.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !toButton)
                m_left();
        }
        // The event is never swallowed: the field still loses focus normally.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_left;
};

} // namespace

void OnLeave(QWidget* field, std::function<void()> left) {
    new CLeaveWatcher(field, std::move(left));
}

CEquipPage::CEquipPage(CEquipmentEditor& editor, int dialogId, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_dialogId(dialogId) {
    setObjectName(QString::number(dialogId));
}

} // namespace equip
