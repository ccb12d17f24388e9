#pragma once
// Reads the rides of one ride file: FIT (by its header), TCX or GPX (by the XML root element),
// whatever the file's extension, and a comma-separated ride log (by the extension .csv). Every
// refusal is one line for the user.

#include "core/UnitPrefs.h"
#include "rides/import/FitDecoder.h"
#include "rides/import/ImportedRide.h"

#include <QByteArrayView>
#include <QStringList>
#include <functional>

class CRideFileReader {
public:
    // Larger files are refused before anything is read: a day-long ride sampled every second
    // takes a few megabytes.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    // `units` are those of a comma-separated file's columns that name no unit.
    static RideFile Read(const QString& path, const CUnitPrefs& units = CUnitPrefs());
    // Told after each file with the files read and the files in all; false stops the reading.
    using Progress = std::function<bool(int done, int total)>;
    // Reads the files in turn, each once. A file whose bytes are those of a file read before (a
    // copy) is not decoded again: it holds the same rides. The files read until `progress`
    // answered false, or all of them.
    static QList<RideFile> ReadAll(const QStringList& paths, const Progress& progress = {},
                                   const CUnitPrefs& units = CUnitPrefs());
    // The files to read for paths a user chose or dropped: files as they are, folders searched
    // (with their subfolders) for .fit, .tcx, .gpx and .csv files; sorted, each file once however
    // many paths lead to it.
    static QStringList RideFilesIn(const QStringList& paths);
    static RideFile FromBytes(QByteArrayView bytes, const QString& path,
                              const CUnitPrefs& units = CUnitPrefs());
    static bool IsCsvPath(const QString& path);

    // One ride per session of a decoded FIT activity.
    static QList<ImportedRide> FitRides(const fit::Activity& activity, const QString& path);
    // The rides of a TCX or GPX document; the error is set when there are none.
    static RideFile XmlRides(QByteArrayView bytes, const QString& path);
    // The rides of a comma-separated ride log, one a row under a header row naming the columns.
    static RideFile CsvRides(QByteArrayView bytes, const QString& path, const CUnitPrefs& units);
};
