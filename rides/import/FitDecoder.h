#pragma once
// A decoder of FIT activity files as devices write them: the file header, definition and data
// messages in either byte order, compressed timestamp headers, developer fields (skipped) and the
// file's check sum. It keeps only what a ride needs: the session, lap, record and activity
// messages' fields below, each scaled to its unit (seconds, metres, beats per minute, degrees
// Celsius, kilocalories). A value the device did not record is NaN.

#include <QByteArrayView>
#include <QString>
#include <array>
#include <cmath>
#include <vector>

namespace fit {

// The fields kept, by what they mean. Times are seconds since the FIT epoch (31 Dec 1989 UTC).
enum Slot {
    kTimestamp,
    kStartTime,
    kElapsedTime,
    kTimerTime,
    kMovingTime,
    kDistance,
    kCalories,
    kAvgHeartRate,
    kMaxHeartRate,
    kMinHeartRate,
    kAscent,
    kMaxTemperature,
    kLocalTimestamp,
    kSlotCount
};

struct Message {
    std::array<double, kSlotCount> values;
    Message() { values.fill(NAN); }
    bool Has(Slot s) const { return !std::isnan(values[s]); }
    double operator[](Slot s) const { return values[s]; }
};

// One sample of the track; kept small, as a long ride has tens of thousands of them.
struct Record {
    quint32 time = 0; // 0: no timestamp yet
    float distance = NAN;
    float altitude = NAN;
    float temperature = NAN;
    qint16 heartRate = -1;
};

struct Activity {
    std::vector<Message> sessions;
    std::vector<Message> laps;
    std::vector<Message> activities;
    std::vector<Record> records;
};

// FIT time zero as seconds since 1970 UTC.
constexpr qint64 kEpochUnixSeconds = 631065600;

// Why a file is refused, in words for the user.
struct DecodeResult {
    Activity activity;
    QString error; // empty when the file was read
};

class CFitDecoder {
public:
    // A FIT file starts with a header naming ".FIT" at byte 8.
    static bool LooksLikeFit(QByteArrayView bytes);
    static DecodeResult Decode(QByteArrayView bytes);
    // The FIT check sum (CRC-16) of bytes, continued from crc.
    static quint16 Crc(QByteArrayView bytes, quint16 crc = 0);
};

} // namespace fit
