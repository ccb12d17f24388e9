#pragma once
// A ride read from a device file, in the device's own units (metres, seconds, degrees Celsius,
// beats per minute, kilocalories), before it is stored. Start and finish are the rider's wall-clock
// times: the file's UTC times in the machine's local time, or in the file's own local time where
// it records one. The same ride's wall-clock start can therefore differ between a FIT file and its
// GPX or TCX export by the zones' difference; the UTC start is kept beside it to tell them apart.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct ImportedRide {
    QString sourceFile; // the file's path
    QDateTime start;
    QDateTime finish;
    QDateTime utcStart; // invalid unless the file states the zone of its times (FIT always does)
    double distanceMeters = 0;
    qint64 ridingSeconds = 0;
    std::optional<double> ascentMeters;
    std::optional<int> heartRateMax;
    std::optional<int> heartRateAvg;
    std::optional<int> heartRateMin;
    std::optional<int> calories;
    std::optional<double> startTempC;
    std::optional<double> maxTempC;
    std::optional<double> endTempC;
    std::optional<QString> notes; // as typed (line breaks as LF); none: the file's name is noted
    int line = 0;                 // the line of a comma-separated file the ride is on
};

// What one file holds: its rides, or why it cannot be read.
struct RideFile {
    QString path;
    QList<ImportedRide> rides;
    QString error; // empty when the file was read
    // A comma-separated file: its columns that name nothing a ride holds (ignored), and its rows
    // that hold no ride the log can take, each as "line 7: the reason".
    QStringList ignoredColumns;
    QStringList refusedRows;
};
