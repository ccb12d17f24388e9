#pragma once
// Helpers for driving the setup dialogs headless: controls found by their number, typing and
// clicking through QTest, steps run inside a modal dialog's own event loop, and screenshots.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

template <typename T> T* Control(QWidget& parent, int id) {
    T* control = parent.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << "no control " << id << " in "
                                << parent.objectName().toStdString();
    return control;
}

// Replaces the field's text by typing, as a user selecting it all and typing over it would.
inline void TypeInto(QWidget& parent, int id, const QString& text) {
    QLineEdit* edit = Control<QLineEdit>(parent, id);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

inline void Click(QWidget& parent, int id) {
    QTest::mouseClick(Control<QAbstractButton>(parent, id), Qt::LeftButton);
}

// Runs `step` inside the event loop of the next modal dialog of that name (its number, or its
// class for a dialog without one), once it shows. A dialog that never shows fails the test
// instead of leaving the timer behind.
inline void WhenShown(const QString& dialogName, std::function<void(QDialog&)> step) {
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, dialogName, step] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible() && dialog->objectName() == dialogName) {
            timer->stop();
            timer->deleteLater();
            step(*dialog);
        } else if (++*ticks > 400) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "dialog " << dialogName.toStdString() << " did not show";
        }
    });
    timer->start();
}

inline void WhenShown(int dialogId, std::function<void(QDialog&)> step) {
    WhenShown(QString::number(dialogId), std::move(step));
}

// With CRANKSHEET_SHOTS naming a folder, saves a picture of the widget there for a look by eye.
inline void Screenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("CRANKSHEET_SHOTS");
    if (folder.isEmpty())
        return;
    widget.adjustSize();
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
