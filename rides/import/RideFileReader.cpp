/*
 * Turns chosen paths into RideFile results. ReadBytes loads a file's bytes under the size limit.
 * FromBytes picks the reader by extension for CSV and by content otherwise. ReadAll goes through
 * the files in order and decodes identical bytes only once. RideFilesIn expands folders into a
 * sorted list of ride files without repeats. Every failure becomes one line of error text in the
 * file's result.
 */
#include "rides/import/RideFileReader.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

// The bytes of a ride file, or why they cannot be had.
bool ReadBytes(const QString& path, QByteArray* bytes, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile()) {
        *error = QStringLiteral("not a file");
        return false;
    }
    const qint64 limit = CRideFileReader::kMaxFileBytes;
    // Checked before the file is opened, so an oversized file is refused without reading it: a 100
    // MB file gives "100 MB is too large for a ride file (at most 64 MB)".
    if (info.size() > limit) {
        *error = QStringLiteral("%1 MB is too large for a ride file (at most %2 MB)")
                     .arg(info.size() / (1024 * 1024))
                     .arg(limit / (1024 * 1024));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot be opened: %1").arg(file.errorString());
        return false;
    }
    // Read at most one byte past the limit, in case the file grew since it was measured.
    *bytes = file.read(limit + 1);
    if (bytes->size() > limit) {
        *error =
            QStringLiteral("too large for a ride file (at most %1 MB)").arg(limit / (1024 * 1024));
        return false;
    }
    // A read that stopped on an error is refused rather than decoded from partial bytes.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot be read: %1").arg(file.errorString());
        return false;
    }
    return true;
}

} // namespace

RideFile CRideFileReader::Read(const QString& path, const CUnitPrefs& units) {
    QByteArray bytes;
    QString error;
    if (!ReadBytes(path, &bytes, &error))
        return {path, {}, error, {}, {}};
    return FromBytes(bytes, path, units);
}

bool CRideFileReader::IsCsvPath(const QString& path) {
    return QFileInfo(path).suffix().compare(u"csv", Qt::CaseInsensitive) == 0;
}

QList<RideFile> CRideFileReader::ReadAll(const QStringList& paths, const Progress& progress,
                                         const CUnitPrefs& units) {
    QList<RideFile> files;
    // The index of the first file with each digest, so that a later copy can take its result.
    QHash<QByteArray, qsizetype> decoded; // the digest of a file's bytes -> the file read
    for (const QString& path : paths) {
        QByteArray bytes;
        QString error;
        if (!ReadBytes(path, &bytes, &error)) {
            files.append({path, {}, error, {}, {}});
        } else {
            const QByteArray digest =
                QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256);
            // Equal digests are taken as equal bytes. The copy keeps the first file's rides, or
            // its error, but carries its own path, so each row names the file it came from.
            const auto same = decoded.constFind(digest);
            if (same == decoded.cend()) {
                decoded.insert(digest, files.size());
                files.append(FromBytes(bytes, path, units));
            } else {
                RideFile copy = files.at(*same);
                copy.path = path;
                for (ImportedRide& ride : copy.rides)
                    ride.sourceFile = path;
                files.append(copy);
            }
        }
        // Told after every file, failed ones included, so done is the number of results so far.
        // False stops the loop before the next path, and the later paths are left out of the
        // result.
        if (progress && !progress(int(files.size()), int(paths.size())))
            break;
    }
    return files;
}

RideFile CRideFileReader::FromBytes(QByteArrayView bytes, const QString& path,
                                    const CUnitPrefs& units) {
    RideFile result;
    result.path = path;
    // Checked first, so an empty file is refused whatever its extension.
    if (bytes.isEmpty()) {
        result.error = QStringLiteral("the file is empty");
        return result;
    }
    // CSV goes by extension alone, before any content check, so a .csv file is never tried as FIT
    // or XML.
    if (IsCsvPath(path))
        return CsvRides(bytes, path, units);
    // FIT is recognised by its content whatever the extension. A decode error and a file without
    // sessions are reported separately.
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
    // A file that, after trimming whitespace, starts with "<" or a UTF-8 byte order mark goes to
    // the XML reader; anything else is refused.
    const QByteArrayView start = bytes.trimmed();
    if (start.startsWith("<") || start.startsWith("\xEF\xBB\xBF"))
        return XmlRides(bytes, path);
    result.error = QStringLiteral("not a FIT, TCX, GPX or CSV file");
    return result;
}

QStringList CRideFileReader::RideFilesIn(const QStringList& paths) {
    QStringList found;
    for (const QString& path : paths) {
        // Anything that is not a folder, even a path that does not exist, is kept as an absolute
        // path; reading it later reports the error.
        if (!QFileInfo(path).isDir()) {
            found << QFileInfo(path).absoluteFilePath();
            continue;
        }
        QDirIterator it(path,
                        {QStringLiteral("*.fit"), QStringLiteral("*.tcx"), QStringLiteral("*.gpx"),
                         QStringLiteral("*.csv")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QFileInfo(it.next()).absoluteFilePath();
    }
    // Sorted before the repeats are removed, so the first path in sorted order is the one kept for
    // each file.
    found.sort();
    // A file reached by two paths (a link, "..", a folder and a file in it) is read once.
    QStringList files;
    QSet<QString> seen;
    for (const QString& path : std::as_const(found)) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // A file with no canonical path, such as a missing one, is keyed by its path as given.
        if (!seen.contains(canonical.isEmpty() ? path : canonical)) {
            seen.insert(canonical.isEmpty() ? path : canonical);
            files << path;
        }
    }
    return files;
}
