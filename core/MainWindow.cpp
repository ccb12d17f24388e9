/*
 * Gives the main window its caption and an opening size of 1024 by 720.
 */
#include "core/MainWindow.h"

CMainWindow::CMainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Cranksheet"));
    resize(1024, 720);
}
