#pragma once
// The program's main window. Until the start-up sequence and the command table are in place it is
// an empty frame that offers nothing it cannot do.

#include <QMainWindow>

class CMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainWindow(QWidget* parent = nullptr);
};
