// Cranksheet: the ride log, equipment tracker and report program.
#include "core/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cranksheet"));
    QApplication::setOrganizationName(QStringLiteral("Tallwyn"));
    CMainWindow window;
    window.show();
    return QApplication::exec();
}
