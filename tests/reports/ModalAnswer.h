#pragma once
// Answers a modal dialog from a test, as a user would: the answer runs once the dialog shows and
// must close it (OK, Cancel or close).

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

inline void AnswerNextDialog(std::function<void(QDialog&)> answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(*dialog);
        }
    });
    timer->start(20);
}
