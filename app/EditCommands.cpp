#include "app/EditCommands.h"

#include "app/MainFrame.h"
#include "resources/Commands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

const int kEditCommands[] = {kCmdUndo, kCmdCut, kCmdCopy, kCmdPaste};

bool CanRun(const QLineEdit& field, int id) {
    const bool writable = !field.isReadOnly();
    // A hidden text (a password) is never copied out.
    const bool selection = field.hasSelectedText() && field.echoMode() == QLineEdit::Normal;
    switch (id) {
    case kCmdUndo:
        return writable && field.isUndoAvailable();
    case kCmdCut:
        return writable && selection;
    case kCmdCopy:
        return selection;
    case kCmdPaste:
        return writable && !QGuiApplication::clipboard()->text().isEmpty();
    }
    return false;
}

// A text box of several lines (QTextEdit or QPlainTextEdit, which answer alike).
template <typename TextBox> bool CanRun(const TextBox& field, int id) {
    const bool writable = !field.isReadOnly();
    const bool selection = field.textCursor().hasSelection();
    switch (id) {
    case kCmdUndo:
        return writable && field.document()->isUndoAvailable();
    case kCmdCut:
        return writable && selection;
    case kCmdCopy:
        return selection;
    case kCmdPaste:
        return writable && field.canPaste();
    }
    return false;
}

template <typename Field> void Run(Field& field, int id) {
    switch (id) {
    case kCmdUndo:
        field.undo();
        break;
    case kCmdCut:
        field.cut();
        break;
    case kCmdCopy:
        field.copy();
        break;
    case kCmdPaste:
        field.paste();
        break;
    }
}

// Calls `act` on the text field that has the focus; false when no text field has it. A spin box,
// a date or time box and an editable drop-down list keep their text in a line inside them; a
// text box's page has the focus on the box's behalf.
template <typename Act> bool WithFocusedField(Act act) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return act(*line);
    auto* combo = qobject_cast<QComboBox*>(focus);
    if ((combo && combo->isEditable()) || qobject_cast<QAbstractSpinBox*>(focus)) {
        auto* line = focus->findChild<QLineEdit*>();
        return line && act(*line);
    }
    for (QWidget* w : {focus, focus->parentWidget()}) {
        if (auto* box = qobject_cast<QTextEdit*>(w))
            return act(*box);
        if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            return act(*box);
    }
    return false;
}

} // namespace

// The menu asks again each time it opens. The keys need no more: a text field answers its own
// Ctrl+C, Ctrl+V and the others before the menu's shortcuts see them.
void RegisterEditCommands(CMainFrame& frame) {
    for (int id : kEditCommands) {
        frame.RegisterAppCommand(
            id,
            [id] {
                WithFocusedField([id](auto& field) {
                    Run(field, id);
                    return true;
                });
            },
            [id] { return WithFocusedField([id](auto& field) { return CanRun(field, id); }); });
    }
}
