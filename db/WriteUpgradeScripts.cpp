// Build tool: writes the upgrade scripts "dbinfo.new" and "dbinfoVer3.new" into the given folder
// (beside the program), from the layout history of the database.
#include "db/LayoutHistory.h"
#include "platform/SafeFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (int version : {2, 3}) {
        const QString path = folder + u'/' + db::UpgradeScriptFileName(version);
        const QByteArray text =
            db::UpgradeScript(version, QStringLiteral("ODBC;DSN=Cranksheet")).toUtf8();
        QString reason;
        if (!platform::WriteFileSafely(path, text, &reason)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(reason));
            return 1;
        }
    }
    return 0;
}
