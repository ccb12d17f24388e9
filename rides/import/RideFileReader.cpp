#include "rides/import/RideFileReader.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

RideFile CRideFileReader::Read(const QString& path) {
    RideFile result;
    result.path = path;
    const QFileInfo info(path);
    if (!info.isFile()) {
        result.error = QStringLiteral("not a file");
        return result;
    }
    if (info.size() > kMaxFileBytes) {
        result.error = QStringLiteral("%1 MB is too large for a ride file (at most %2 MB)")
                           .arg(info.size() / (1024 * 1024))
                           .arg(kMaxFileBytes / (1024 * 1024));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return result;
    }
    // Read at most one byte past the limit, in case the file grew since it was measured.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes) {
        result.error = QStringLiteral("too large for a ride file (at most %1 MB)")
                           .arg(kMaxFileBytes / (1024 * 1024));
        return result;
    }
    if (file.error() != QFileDevice::NoError) {
        result.error = QStringLiteral("cannot be read: %1").arg(file.errorString());
        return result;
    }
    return FromBytes(bytes, path);
}

RideFile CRideFileReader::FromBytes(QByteArrayView bytes, const QString& path) {
    RideFile result;
    result.path = path;
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("the file is empty");
        return result;
    }
    if (fit::CFitDecoder::LooksLikeFit(bytes)) {
        const fit::DecodeResult decoded = fit::CFitDecoder::Decode(bytes);
        if (!decoded.error.isEmpty()) {
            result.error = decoded.error;
            return result;
        }
        result.rides = FitRides(decoded.activity, path);
        if (result.rides.isEmpty())
            result.error = QStringLiteral("no session in the file: it holds no ride");
        return result;
    }
    const QByteArrayView start = bytes.trimmed();
    if (start.startsWith("<") || start.startsWith("\xEF\xBB\xBF"))
        return XmlRides(bytes, path);
    result.error = QStringLiteral("not a FIT, TCX or GPX file");
    return result;
}

QStringList CRideFileReader::RideFilesIn(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isDir()) {
            files << QFileInfo(path).absoluteFilePath();
            continue;
        }
        QDirIterator it(path,
                        {QStringLiteral("*.fit"), QStringLiteral("*.tcx"), QStringLiteral("*.gpx")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QFileInfo(it.next()).absoluteFilePath();
    }
    files.sort();
    files.removeDuplicates();
    return files;
}
