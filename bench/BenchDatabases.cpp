/*
 * Caches generated databases by name in one temporary folder that lasts until the process exits.
 * The returned references stay valid because std::map nodes never move.
 */
#include "bench/BenchDatabases.h"

#include <QTemporaryDir>
#include <map>

const QString& BenchDatabase(const QString& name, const RideLogParams& params) {
    static QTemporaryDir dir;
    static std::map<QString, QString> made;
    if (auto it = made.find(name); it != made.end())
        return it->second;
    const QString path = dir.filePath(name + QStringLiteral(".mdb"));
    QString error;
    if (!CRideLogGenerator::CreateDatabase(path, params, &error))
        qFatal("Could not build the benchmark database: %s", qPrintable(error));
    return made.emplace(name, path).first->second;
}

QString BenchConnect(const QString& path) {
    return QStringLiteral("DBQ={%1}").arg(path);
}
