// Our FIT decoder against the totals the official SDK's decoder reads from the same files
// (tests/fixtures/rides/*.expected.json, written by make-fit-fixtures.mjs).
#include "rides/import/FitDecoder.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace fit;

namespace {

// On a failed open, the EXPECT records the failure and readAll gives empty bytes.
QByteArray Fixture(const QString& name) {
    QFile f(QStringLiteral(CRANKSHEET_FIXTURES "/rides/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Replaces ".fit" with ".expected.json" to find the SDK's totals. A missing or bad file gives an
// empty object, whose lookups are then undefined.
QJsonObject Expected(const QString& fitName) {
    QString name = fitName;
    name.replace(QStringLiteral(".fit"), QStringLiteral(".expected.json"));
    return QJsonDocument::fromJson(Fixture(name)).object();
}

// A session value against the SDK's: both absent, or equal within the field's resolution.
void ExpectSlot(const Message& m, Slot slot, const QJsonValue& expected, double tolerance,
                const char* what) {
    // A JSON null means the SDK found no value, so the decoder must have none either. The ASSERT
    // ends only this helper, not the test.
    if (expected.isNull()) {
        EXPECT_FALSE(m.Has(slot)) << what;
    } else {
        ASSERT_TRUE(m.Has(slot)) << what;
        EXPECT_NEAR(m[slot], expected.toDouble(), tolerance) << what;
    }
}

// A FIT file around the given data section, with correct header and file check sums.
QByteArray FitFile(const QByteArray& data) {
    // The 14-byte header: byte 0 gives its size, bytes 4 to 7 the data size low byte first, bytes
    // 8 to 11 ".FIT", and bytes 12 and 13 the check sum of the first 12 bytes. Bytes 2 and 3 stay
    // zero. For 10 data bytes, bytes 4 to 7 are 0a 00 00 00.
    QByteArray file(14, '\0');
    file[0] = 14;
    file[1] = 0x20;
    const quint32 size = data.size();
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    file.replace(8, 4, ".FIT");
    const quint16 headerCrc = CFitDecoder::Crc(file.first(12));
    file[12] = static_cast<char>(headerCrc & 0xFF);
    file[13] = static_cast<char>(headerCrc >> 8);
    file += data;
    // The file check sum covers the header, with its own check sum included, and the data. It is
    // appended low byte first.
    const quint16 crc = CFitDecoder::Crc(file);
    file += static_cast<char>(crc & 0xFF);
    file += static_cast<char>(crc >> 8);
    return file;
}

// Run once for each fixture name given in INSTANTIATE_TEST_SUITE_P.
class FitOracle : public testing::TestWithParam<const char*> {};

} // namespace

TEST_P(FitOracle, ReadsTheTotalsTheSdkReads) {
    const QString name = QString::fromLatin1(GetParam());
    const DecodeResult result = CFitDecoder::Decode(Fixture(name));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    const QJsonObject expected = Expected(name);
    const Activity& a = result.activity;
    EXPECT_EQ(int(a.sessions.size()), expected[u"sessions"].toInt());
    EXPECT_EQ(int(a.laps.size()), expected[u"laps"].toInt());

    // Only the first session is compared, field by field.
    const Message& s = a.sessions.at(0);
    const QJsonObject es = expected[u"session"].toObject();
    ASSERT_TRUE(s.Has(kStartTime));
    // The decoder keeps FIT times. Adding kEpochUnixSeconds turns them into the Unix seconds the
    // JSON holds.
    EXPECT_EQ(kEpochUnixSeconds + qint64(s[kStartTime]), es[u"startTimeUnix"].toInteger());
    EXPECT_EQ(kEpochUnixSeconds + qint64(s[kTimestamp]), es[u"timestampUnix"].toInteger());
    // Times and distance are compared within small tolerances; the whole-number fields must match
    // exactly.
    ExpectSlot(s, kElapsedTime, es[u"totalElapsedTime"], 0.001, "elapsed time");
    ExpectSlot(s, kTimerTime, es[u"totalTimerTime"], 0.001, "timer time");
    ExpectSlot(s, kDistance, es[u"totalDistance"], 0.005, "distance");
    ExpectSlot(s, kAscent, es[u"totalAscent"], 0, "ascent");
    ExpectSlot(s, kCalories, es[u"totalCalories"], 0, "calories");
    ExpectSlot(s, kAvgHeartRate, es[u"avgHeartRate"], 0, "average heart rate");
    ExpectSlot(s, kMaxHeartRate, es[u"maxHeartRate"], 0, "maximum heart rate");
    ExpectSlot(s, kMinHeartRate, es[u"minHeartRate"], 0, "minimum heart rate");
    ExpectSlot(s, kMaxTemperature, es[u"maxTemperature"], 0, "maximum temperature");

    const QJsonValue offset = expected[u"localOffsetSeconds"];
    // A local timestamp must exist exactly when the SDK gave an offset. The offset is the local
    // time minus the timestamp of the first activity message.
    const bool hasLocal = !a.activities.empty() && a.activities[0].Has(kLocalTimestamp);
    EXPECT_EQ(hasLocal, !offset.isNull());
    if (hasLocal) {
        EXPECT_EQ(a.activities[0][kLocalTimestamp] - a.activities[0][kTimestamp],
                  offset.toDouble());
    }

    const QJsonObject er = expected[u"records"].toObject();
    ASSERT_EQ(int(a.records.size()), er[u"count"].toInt());
    EXPECT_EQ(kEpochUnixSeconds + a.records.front().time, er[u"firstTimestampUnix"].toInteger());
    EXPECT_EQ(kEpochUnixSeconds + a.records.back().time, er[u"lastTimestampUnix"].toInteger());
    EXPECT_NEAR(a.records.back().distance, er[u"lastDistance"].toDouble(), 0.005);
    // The starting values are far outside any real altitude or heart rate, so the first record
    // replaces them.
    float minAlt = 1e9f, maxAlt = -1e9f;
    int minHr = 1000, maxHr = 0;
    for (const Record& r : a.records) {
        minAlt = std::min(minAlt, r.altitude);
        maxAlt = std::max(maxAlt, r.altitude);
        minHr = std::min<int>(minHr, r.heartRate);
        maxHr = std::max<int>(maxHr, r.heartRate);
    }
    EXPECT_NEAR(minAlt, er[u"minAltitude"].toDouble(), 0.01);
    EXPECT_NEAR(maxAlt, er[u"maxAltitude"].toDouble(), 0.01);
    EXPECT_EQ(minHr, er[u"minHeartRate"].toInt());
    EXPECT_EQ(maxHr, er[u"maxHeartRate"].toInt());
    // Temperatures are compared exactly, with no tolerance.
    EXPECT_EQ(a.records.front().temperature, er[u"firstTemperature"].toDouble());
    EXPECT_EQ(a.records.back().temperature, er[u"lastTemperature"].toDouble());
}

// The first fixture and two others that differ in byte order and compressed headers.
INSTANTIATE_TEST_SUITE_P(Fixtures, FitOracle,
                         testing::Values("morning-ride.fit", "big-endian.fit",
                                         "big-endian-compressed.fit"));

TEST(FitDecoder, CompressedTimestampsRollOverTheirFiveBits) {
    // A record with a full timestamp of 62 (offset 30 in its five bits), then compressed
    // offsets 31, 1 and 3: the times are 63, 65 and 67.
    QByteArray data;
    data += QByteArray::fromHex("40 00 00 1400 01 fd0486");         // record: timestamp only
    data += QByteArray::fromHex("00 3e000000");                     // timestamp 62
    data += QByteArray::fromHex("41 00 00 1400 01 030102");         // record: heart rate only
    // Bit 7 marks a compressed header, (1 << 5) picks local message 1 (heart rate), and the low
    // five bits give the time offset. 62 leaves 30 in five bits. Offset 31 is larger, so 63.
    // Offset 1 is smaller and rolls over into the next 32: 64 + 1 = 65. Offset 3 then gives 67.
    data += char(0x80 | (1 << 5) | 31) + QByteArray::fromHex("64"); // heart rate 100
    data += char(0x80 | (1 << 5) | 1) + QByteArray::fromHex("65");
    data += char(0x80 | (1 << 5) | 3) + QByteArray::fromHex("66");
    const DecodeResult result = CFitDecoder::Decode(FitFile(data));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    // Four records: the one with the full timestamp and three compressed ones.
    ASSERT_EQ(result.activity.records.size(), 4u);
    EXPECT_EQ(result.activity.records[1].time, 63u);
    EXPECT_EQ(result.activity.records[2].time, 65u);
    EXPECT_EQ(result.activity.records[3].time, 67u);
    EXPECT_EQ(result.activity.records[3].heartRate, 0x66);
}

TEST(FitDecoder, RefusesBrokenDataWithOneLine) {
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* error;
    };
    const QByteArray morning = Fixture(QStringLiteral("morning-ride.fit"));
    QByteArray hugeSize = morning;
    // Byte 7 is the high byte of the data size that FitFile writes low byte first.
    hugeSize[7] = char(0x7F); // a data size of about two gigabytes in a small file
    const Case cases[] = {
        {"cut in half", Fixture(QStringLiteral("bad-truncated.fit")), "cut short"},
        {"a changed byte", Fixture(QStringLiteral("bad-crc.fit")), "check sum does not match"},
        {"a data size beyond the file", hugeSize, "cut short"},
        {"no definition", FitFile(QByteArray::fromHex("00 01")), "no definition"},
        {"unknown byte order", FitFile(QByteArray::fromHex("40 00 07 1400 00")),
         "unknown byte order"},
        {"definition cut", FitFile(QByteArray::fromHex("40 00 00 1400 03 fd04")), "past the end"},
        {"data cut", FitFile(QByteArray::fromHex("40 00 00 1400 01 fd0486 00 3e00")),
         "past the end"},
        {"not FIT", QByteArray("hello, world"), "not a FIT file"},
    };
    // A case passes when the error contains its phrase; the whole message may say more.
    for (const Case& c : cases) {
        const DecodeResult result = CFitDecoder::Decode(c.bytes);
        EXPECT_TRUE(result.error.contains(QLatin1String(c.error)))
            << c.what << ": " << result.error.toStdString();
    }
}

TEST(FitDecoder, SkipsDeveloperFieldsAndFieldsItDoesNotKnow) {
    // Developer field of 3 bytes after the heart rate; a field numbered 200 before it.
    QByteArray data;
    data += QByteArray::fromHex("60 00 00 1400 02 c80284 030102 01 000300");
    data += QByteArray::fromHex("00 0700 5a 010203");
    data += QByteArray::fromHex("00 0800 5b 040506");
    const DecodeResult result = CFitDecoder::Decode(FitFile(data));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    // Both records decode with the right heart rate only if the field numbered 200 and the
    // developer field are skipped by their full sizes.
    ASSERT_EQ(result.activity.records.size(), 2u);
    EXPECT_EQ(result.activity.records[0].heartRate, 0x5a);
    EXPECT_EQ(result.activity.records[1].heartRate, 0x5b);
}

TEST(FitDecoder, ValuesFarOutOfRangeCountAsNotRecorded) {
    // A heart rate written as uint32 of about 100 million, and a session whose start time is a
    // float64 of 1e300: neither may turn into a number of a narrower type.
    QByteArray data;
    data += QByteArray::fromHex("40 00 00 1400 01 030486");
    data += QByteArray::fromHex("00 00e1f505");
    data += QByteArray::fromHex("41 00 00 1200 01 020889");
    data += QByteArray::fromHex("01 9c7500883ce4377e"); // 1e300, little-endian
    const DecodeResult result = CFitDecoder::Decode(FitFile(data));
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    ASSERT_EQ(result.activity.records.size(), 1u);
    // -1 stands for a heart rate not recorded, and the session gets no start time at all.
    EXPECT_EQ(result.activity.records[0].heartRate, -1);
    ASSERT_EQ(result.activity.sessions.size(), 1u);
    EXPECT_FALSE(result.activity.sessions[0].Has(kStartTime));
}
