#pragma once
// Helpers for driving the setup dialogs headless: controls found by their number, typing and
// clicking through QTest, steps run inside a modal dialog's own event loop, and screenshots.

#include "tests/support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTest>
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

// With CRANKSHEET_SHOTS naming a folder, saves a picture of the widget there for a look by eye.
inline void Screenshot(QWidget& widget, const QString& name) {
    const QString folder = qEnvironmentVariable("CRANKSHEET_SHOTS");
    if (folder.isEmpty())
        return;
    widget.adjustSize();
    widget.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
