#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The timer looks as soon as events are next processed (a progress window may show and go within
// a few milliseconds), then every few milliseconds; the wait counts only the looks the event loop
// allows, so a busy machine gets more time, not a failure.
constexpr int kLookMs = 5;
constexpr int kLooks = 1000;

} // namespace

void WhenModal(std::function<bool(QWidget&)> ready, std::function<void(QWidget&)> step,
               const QString& what) {
    auto* timer = new QTimer;
    auto looks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, looks, ready, step, what] {
        timer->setInterval(kLookMs);
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && modal->isVisible() && ready(*modal);
        if (!shown && ++*looks <= kLooks)
            return;
        timer->stop();
        timer->deleteLater();
        if (shown) {
            step(*modal);
            return;
        }
        ADD_FAILURE() << what.toStdString() << " did not show";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    timer->start(0);
}

// A user answers the window in front, once its focus is where it goes.
void WhenShown(const QString& dialogName, std::function<void(QDialog&)> step) {
    WhenModal(
        [dialogName](QWidget& modal) {
            return qobject_cast<QDialog*>(&modal) && modal.objectName() == dialogName &&
                   modal.isActiveWindow();
        },
        [step](QWidget& modal) { step(static_cast<QDialog&>(modal)); },
        QStringLiteral("dialog ") + dialogName);
}

void WhenShown(int dialogId, std::function<void(QDialog&)> step) {
    WhenShown(QString::number(dialogId), std::move(step));
}

void AnswerNextDialog(std::function<void(QDialog&)> answer) {
    WhenModal(
        [](QWidget& modal) { return qobject_cast<QDialog*>(&modal) && modal.isActiveWindow(); },
        [answer](QWidget& modal) { answer(static_cast<QDialog&>(modal)); },
        QStringLiteral("a modal dialog"));
}

NoModalDialog::NoModalDialog(const QString& what) {
    QObject::connect(&m_timer, &QTimer::timeout, [what] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << what.toStdString() << " showed";
            dialog->reject();
        }
    });
    m_timer.start(kLookMs);
}
