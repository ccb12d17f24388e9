#pragma once
// Reads the rides of one device file: FIT (by its header), TCX or GPX (by the XML root element),
// whatever the file's extension. Every refusal is one line for the user.

#include "rides/import/FitDecoder.h"
#include "rides/import/ImportedRide.h"

#include <QByteArrayView>

class CRideFileReader {
public:
    // Larger files are refused before anything is read: a day-long ride sampled every second
    // takes a few megabytes.
    static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

    static RideFile Read(const QString& path);
    static RideFile FromBytes(QByteArrayView bytes, const QString& path);

    // One ride per session of a decoded FIT activity.
    static QList<ImportedRide> FitRides(const fit::Activity& activity, const QString& path);
    // The rides of a TCX or GPX document; the error is set when there are none.
    static RideFile XmlRides(QByteArrayView bytes, const QString& path);
};
