#pragma once
// Answers modal dialogs from a test, as a user would: a step runs inside the dialog's own event
// loop once it shows. One polling timer serves every way of waiting. A dialog that never shows (or
// never gets ready) fails the test and the modal dialog open, if any, is closed, so that no test
// hangs and no timer is left behind.

#include <QString>
#include <QTimer>
#include <functional>

class QDialog;
class QWidget;

// Runs `step` on the active modal widget once it is visible and `ready` holds for it; `what` names
// it in the failure of a wait that ends without it.
void WhenModal(std::function<bool(QWidget&)> ready, std::function<void(QWidget&)> step,
               const QString& what);

// Runs `step` on the next modal dialog of that name (its number, or its class for a dialog without
// one), once it shows as the active window.
void WhenShown(const QString& dialogName, std::function<void(QDialog&)> step);
void WhenShown(int dialogId, std::function<void(QDialog&)> step);

// Runs `answer` on the next modal dialog, whichever it is, once it is the active window; the answer
// must close it (OK, Cancel or close).
void AnswerNextDialog(std::function<void(QDialog&)> answer);

// While it lives, a modal dialog that shows fails the test (`what` names it) and is closed.
class NoModalDialog {
public:
    explicit NoModalDialog(const QString& what);
    NoModalDialog(const NoModalDialog&) = delete;
    NoModalDialog& operator=(const NoModalDialog&) = delete;

private:
    QTimer m_timer;
};
