#include "app/ProgramFiles.h"

#include <QDir>

#ifndef CRANKSHEET_SERVER_DIR_FROM_BIN
#define CRANKSHEET_SERVER_DIR_FROM_BIN "../lib/cranksheet"
#endif

QString ServerFolder(const QString& programFolder) {
    const QDir program(programFolder);
    if (program.exists(QStringLiteral("Tabwright.so")))
        return program.path();
    const QString installed =
        QDir::cleanPath(program.filePath(QStringLiteral(CRANKSHEET_SERVER_DIR_FROM_BIN)));
    // A missing server is reported by name when it is registered; from the program's own folder
    // when it is in neither place.
    return QDir(installed).exists(QStringLiteral("Tabwright.so")) ? installed : program.path();
}
