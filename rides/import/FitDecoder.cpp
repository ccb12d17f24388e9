/*
 * Decodes one or more FIT files placed end to end into a single Activity. Decode checks each
 * file's header, declared size and check sums, then hands its data section to a Reader, which
 * walks the messages in order. A definition message must come before the data messages of its
 * local type; the Reader turns it into a Definition that lists where each wanted field sits and
 * how to scale it, taken from kKept. Each data message is then cut by its definition into a Record
 * or into a Message for the session, lap or activity list. The Reader carries the last full
 * timestamp from message to message, so compressed headers depend on the messages before them.
 */
#include "rides/import/FitDecoder.h"

#include <cstring>

namespace fit {

namespace {

// These are the global message numbers that are kept; a message with any other global number is
// read past and dropped.
constexpr int kSession = 18;
constexpr int kLap = 19;
constexpr int kRecord = 20;
constexpr int kActivity = 34;
// This is a message's timestamp field number. It sets the running timestamp only when its base
// type is 6, the uint32 entry of kBaseTypes.
constexpr int kTimestampField = 253;
// No value a ride needs comes near this; anything larger (a damaged or odd field of a wide type)
// is taken as not recorded, so that it never overflows a narrower value made from it.
constexpr double kMaxMagnitude = 1e12;
// A record's heart rate outside 0 to this value is left unset.
constexpr int kHighestHeartRate = 255;

// Where a kept field goes: a message slot, or one of a record's members.
enum RecordTarget {
    // Numbering starts at kSlotCount so that a record target never equals a Slot index. Slot
    // targets index Message::values directly, while record targets choose a Record member.
    kRecDistance = kSlotCount,
    kRecAltitude,
    kRecEnhancedAltitude,
    kRecTemperature,
    kRecHeartRate
};

// The fields kept, with the scale and offset the protocol gives them: value = raw / scale - offset.
struct KeptField {
    int global;
    int field;
    int target;
    double scale = 1;
    double offset = 0;
};
// Each global and field pair appears once, and the lookup in Define stops at the first match.
// Examples: a distance raw 123456 with scale 100 gives 1234.56 m. An elapsed time raw 3600000 with
// scale 1000 gives 3600 s. An altitude raw 3000 with scale 5 and offset 500 gives 3000 / 5 − 500 =
// 100 m.
constexpr KeptField kKept[] = {
    {kSession, kTimestampField, kTimestamp},
    {kSession, 2, kStartTime},
    {kSession, 7, kElapsedTime, 1000},
    {kSession, 8, kTimerTime, 1000},
    {kSession, 59, kMovingTime, 1000},
    {kSession, 9, kDistance, 100},
    {kSession, 11, kCalories},
    {kSession, 16, kAvgHeartRate},
    {kSession, 17, kMaxHeartRate},
    {kSession, 64, kMinHeartRate},
    {kSession, 22, kAscent},
    {kSession, 58, kMaxTemperature},
    {kLap, kTimestampField, kTimestamp},
    {kLap, 2, kStartTime},
    {kLap, 7, kElapsedTime, 1000},
    {kLap, 8, kTimerTime, 1000},
    {kLap, 9, kDistance, 100},
    {kLap, 11, kCalories},
    {kLap, 15, kAvgHeartRate},
    {kLap, 16, kMaxHeartRate},
    {kLap, 21, kAscent},
    {kActivity, kTimestampField, kTimestamp},
    {kActivity, 5, kLocalTimestamp},
    {kRecord, 5, kRecDistance, 100},
    {kRecord, 2, kRecAltitude, 5, 500},
    {kRecord, 78, kRecEnhancedAltitude, 5, 500},
    {kRecord, 13, kRecTemperature},
    {kRecord, 3, kRecHeartRate},
};

// The base types by number (the low five bits of a field's type byte).
struct BaseType {
    int size;
    bool isSigned;
    bool isFloat;
    quint64 invalid;
};
// The table is indexed by the low five bits of a field's type byte. A raw value equal to `invalid`
// counts as not recorded, and the z types use 0 for this, so a raw 0 in them is never kept. Size 0
// marks a type that is never planned.
constexpr BaseType kBaseTypes[] = {
    {1, false, false, 0xFF},               // enum
    {1, true, false, 0x7F},                // sint8
    {1, false, false, 0xFF},               // uint8
    {2, true, false, 0x7FFF},              // sint16
    {2, false, false, 0xFFFF},             // uint16
    {4, true, false, 0x7FFFFFFF},          // sint32
    {4, false, false, 0xFFFFFFFF},         // uint32
    {0, false, false, 0},                  // string: never kept
    {4, false, true, 0xFFFFFFFF},          // float32
    {8, false, true, 0xFFFFFFFFFFFFFFFF},  // float64
    {1, false, false, 0},                  // uint8z
    {2, false, false, 0},                  // uint16z
    {4, false, false, 0},                  // uint32z
    {1, false, false, 0xFF},               // byte
    {8, true, false, 0x7FFFFFFFFFFFFFFF},  // sint64
    {8, false, false, 0xFFFFFFFFFFFFFFFF}, // uint64
    {8, false, false, 0},                  // uint64z
};
constexpr int kBaseTypeCount = sizeof(kBaseTypes) / sizeof(kBaseTypes[0]);

// One kept field of a definition: its byte offset within the data message, plus how to read and
// scale it.
struct FieldPlan {
    int offset;
    int baseType;
    int target;
    double scale;
    double add;
};

struct Definition {
    bool defined = false;
    bool bigEndian = false;
    int global = -1;
    // This is the byte length of every data message of the local type, counting fields that are
    // not kept and developer fields, so the reader can step past the whole message.
    int size = 0;
    // The value is -1 when the definition has no uint32 timestamp field.
    int timestampOffset = -1;
    std::vector<FieldPlan> kept;
};

// Rejects NaN (the invalid value), infinities and any magnitude above kMaxMagnitude.
bool Usable(double v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxMagnitude;
}

// Assembles `size` bytes into an unsigned value in the message's byte order. For example, bytes
// 0x34 0x12 read as 0x1234 little-endian and as 0x3412 big-endian.
quint64 ReadRaw(const uchar* p, int size, bool bigEndian) {
    quint64 v = 0;
    if (bigEndian) {
        for (int i = 0; i < size; ++i)
            v = (v << 8) | p[i];
    } else {
        for (int i = size - 1; i >= 0; --i)
            v = (v << 8) | p[i];
    }
    return v;
}

// The field's value, or NaN when it holds the type's invalid value.
double ReadValue(const uchar* p, const BaseType& type, bool bigEndian) {
    const quint64 raw = ReadRaw(p, type.size, bigEndian);
    // The invalid test is made on the raw bits, before sign extension or float conversion.
    if (raw == type.invalid)
        return NAN;
    if (type.isFloat) {
        if (type.size == 4) {
            const quint32 bits = static_cast<quint32>(raw);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        }
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return d;
    }
    if (type.isSigned) {
        // Sign-extends by shifting the value's top bit up to bit 63 and back with an arithmetic
        // shift. A sint16 raw 0xFFFE shifts by 48 and comes back as −2.
        const int shift = 64 - 8 * type.size;
        return static_cast<double>(static_cast<qint64>(raw << shift) >> shift);
    }
    return static_cast<double>(raw);
}

class Reader {
public:
    Reader(const uchar* data, qsizetype size, Activity* out)
        : m_p(data), m_size(size), m_out(out) {}

    // Reads the messages of one file's data section; the error in words, or empty.
    QString Run() {
        // Every message starts with one header byte. Bit 7 set marks a compressed timestamp
        // header; otherwise bit 6 marks a definition; otherwise it is a normal data message. The
        // first error stops the walk.
        qsizetype pos = 0;
        while (pos < m_size) {
            const uchar header = m_p[pos++];
            QString error;
            if (header & 0x80) {
                // A compressed header holds a two-bit local type in bits 5–6 and the low five bits
                // of the timestamp in bits 0–4.
                const int local = (header >> 5) & 0x3;
                const quint32 offset = header & 0x1F;
                // Moves the running timestamp forward to the next value whose low five bits equal
                // the offset. Example: last 100 (low bits 4) with offset 10 adds 6, giving 106.
                // Last 100 with offset 2 adds 30, giving 130, whose low bits are 2.
                m_lastTimestamp += (offset - m_lastTimestamp) & 0x1F;
                error = Data(local, &pos, true);
            } else if (header & 0x40) {
                // Bit 5 of a definition header marks developer fields. The low four bits give the
                // local type, 0 to 15, which fits m_defs.
                error = Define(header & 0x0F, (header & 0x20) != 0, &pos);
            } else {
                error = Data(header & 0x0F, &pos, false);
            }
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

private:
    QString Damaged() const {
        return QStringLiteral("a message runs past the end of the data (the file is damaged)");
    }

    QString Define(int local, bool developer, qsizetype* pos) {
        // A definition has five fixed bytes: one that is not read, the byte order (0 little, 1
        // big), the two-byte global number in that order, and the field count.
        if (m_size - *pos < 5)
            return Damaged();
        const uchar* p = m_p + *pos;
        const uchar arch = p[1];
        if (arch > 1)
            return QStringLiteral("a message definition names an unknown byte order");
        Definition def;
        def.defined = true;
        def.bigEndian = arch == 1;
        def.global = static_cast<int>(ReadRaw(p + 2, 2, def.bigEndian));
        const int fields = p[4];
        *pos += 5;
        // Each field definition takes three bytes: field number, size in bytes and base type.
        if (m_size - *pos < fields * 3)
            return Damaged();
        int offset = 0;
        for (int i = 0; i < fields; ++i, *pos += 3) {
            const uchar* f = m_p + *pos;
            const int number = f[0];
            const int size = f[1];
            const int baseType = f[2] & 0x1F;
            // A field is planned only when its base type is known and readable and fits within the
            // field's size. The offset still advances by the field's size either way, so later
            // fields keep their place.
            if (baseType < kBaseTypeCount && kBaseTypes[baseType].size > 0 &&
                size >= kBaseTypes[baseType].size) {
                if (number == kTimestampField && baseType == 6)
                    def.timestampOffset = offset;
                for (const KeptField& k : kKept) {
                    if (k.global == def.global && k.field == number) {
                        // Only the first element of an array field is read, because the plan holds
                        // just the field's starting offset.
                        def.kept.push_back({offset, baseType, k.target, k.scale, k.offset});
                        break;
                    }
                }
            }
            offset += size;
        }
        if (developer) {
            if (m_size - *pos < 1)
                return Damaged();
            const int devFields = m_p[(*pos)++];
            if (m_size - *pos < devFields * 3)
                return Damaged();
            for (int i = 0; i < devFields; ++i, *pos += 3)
                offset += m_p[*pos + 1]; // developer fields are skipped by their size
        }
        def.size = offset;
        // A new definition replaces any earlier one of the same local type, and data messages
        // after it use the new layout.
        m_defs[local] = std::move(def);
        return {};
    }

    QString Data(int local, qsizetype* pos, bool compressed) {
        // Compressed headers reach only local types 0 to 3, while other headers reach 0 to 15.
        const Definition& def = m_defs[local];
        if (!def.defined)
            return QStringLiteral(
                "a data message has no definition before it (the file is damaged)");
        if (m_size - *pos < def.size)
            return Damaged();
        const uchar* p = m_p + *pos;
        *pos += def.size;
        // Any valid timestamp in a full message becomes the base for later compressed headers.
        if (def.timestampOffset >= 0) {
            const double t = ReadValue(p + def.timestampOffset, kBaseTypes[6], def.bigEndian);
            if (!std::isnan(t))
                m_lastTimestamp = static_cast<quint32>(t);
        }
        if (def.global == kRecord) {
            Record r;
            // A record with no timestamp of its own and no compressed header keeps time 0.
            if (compressed || def.timestampOffset >= 0)
                r.time = m_lastTimestamp;
            float enhanced = NAN;
            for (const FieldPlan& f : def.kept) {
                const double v = ReadValue(p + f.offset, kBaseTypes[f.baseType], def.bigEndian);
                if (!Usable(v))
                    continue;
                // The value is scaled in double, then narrowed to float to keep Record small.
                const float scaled = static_cast<float>(v / f.scale - f.add);
                switch (f.target) {
                case kRecDistance:
                    r.distance = scaled;
                    break;
                case kRecAltitude:
                    r.altitude = scaled;
                    break;
                case kRecEnhancedAltitude:
                    enhanced = scaled;
                    break;
                case kRecTemperature:
                    r.temperature = scaled;
                    break;
                case kRecHeartRate:
                    // Heart rate uses the unscaled value, since its kept scale is 1.
                    if (v >= 0 && v <= kHighestHeartRate)
                        r.heartRate = static_cast<qint16>(v);
                    break;
                }
            }
            // Enhanced altitude wins over altitude, whatever their order in the message.
            if (!std::isnan(enhanced))
                r.altitude = enhanced;
            m_out->records.push_back(r);
            return {};
        }
        // Messages of other global numbers have already been stepped past above and are dropped
        // here.
        std::vector<Message>* list = def.global == kSession    ? &m_out->sessions
                                     : def.global == kLap      ? &m_out->laps
                                     : def.global == kActivity ? &m_out->activities
                                                               : nullptr;
        if (!list)
            return {};
        Message m;
        for (const FieldPlan& f : def.kept) {
            const double v = ReadValue(p + f.offset, kBaseTypes[f.baseType], def.bigEndian);
            if (Usable(v))
                m.values[f.target] = v / f.scale - f.add;
        }
        // A compressed message with no timestamp field of its own takes the running timestamp.
        if (compressed && !m.Has(kTimestamp))
            m.values[kTimestamp] = m_lastTimestamp;
        list->push_back(m);
        return {};
    }

    const uchar* m_p;
    qsizetype m_size;
    Activity* m_out;
    Definition m_defs[16];
    // The running timestamp starts at 0, so compressed headers that come before any full timestamp
    // count up from 0.
    quint32 m_lastTimestamp = 0;
};

constexpr quint16 kCrcTable[16] = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00, 0x2800, 0xE401,
                                   0xA001, 0x6C00, 0x7800, 0xB401, 0x5000, 0x9C01, 0x8801, 0x4400};

quint16 Le16(const uchar* p) {
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

} // namespace

// Works four bits at a time through the 16-entry table, low nibble first and then high nibble of
// each byte. Passing an earlier result as crc continues the sum over more bytes.
quint16 CFitDecoder::Crc(QByteArrayView bytes, quint16 crc) {
    for (const char c : bytes) {
        const auto byte = static_cast<uchar>(c);
        quint16 tmp = kCrcTable[crc & 0xF];
        crc = (crc >> 4) & 0x0FFF;
        crc = crc ^ tmp ^ kCrcTable[byte & 0xF];
        tmp = kCrcTable[crc & 0xF];
        crc = (crc >> 4) & 0x0FFF;
        crc = crc ^ tmp ^ kCrcTable[(byte >> 4) & 0xF];
    }
    return crc;
}

bool CFitDecoder::LooksLikeFit(QByteArrayView bytes) {
    // Byte 0 is the header size, at least 12. Requiring 12 bytes here keeps Decode's reads of
    // header bytes 4 to 11 within the data.
    return bytes.size() >= 12 && static_cast<uchar>(bytes[0]) >= 12 &&
           bytes.sliced(8, 4) == QByteArrayView(".FIT");
}

DecodeResult CFitDecoder::Decode(QByteArrayView bytes) {
    DecodeResult result;
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype start = 0;
    // A file may hold several FIT files one after the other; each has its header and check sum.
    do {
        const QByteArrayView rest = bytes.sliced(start);
        if (!LooksLikeFit(rest)) {
            result.error = start == 0
                               ? QStringLiteral("not a FIT file")
                               : QStringLiteral("unknown data after the end of the FIT data");
            return result;
        }
        const uchar* h = data + start;
        const int headerSize = h[0];
        // The high four bits of byte 1 give the protocol's major version; anything above 2 is
        // refused.
        if ((h[1] >> 4) > 2) {
            result.error =
                QStringLiteral("written in a FIT protocol version this program cannot read");
            return result;
        }
        const quint32 dataSize = h[4] | (h[5] << 8) | (h[6] << 16) | (quint32(h[7]) << 24);
        // The sum is widened to 64 bits so a huge declared size cannot wrap. The data must also
        // leave room for the two check sum bytes after it.
        if (headerSize > rest.size() ||
            static_cast<quint64>(headerSize) + dataSize + 2 > static_cast<quint64>(rest.size())) {
            result.error = QStringLiteral("the file is cut short");
            return result;
        }
        // Only a header of 14 bytes or more carries this check sum, at bytes 12–13, computed over
        // the first 12 bytes. A stored 0 means none was written.
        if (headerSize >= 14 && Le16(h + 12) != 0 && Le16(h + 12) != Crc(rest.first(12))) {
            result.error =
                QStringLiteral("the file header's check sum does not match (the file is damaged)");
            return result;
        }
        const qsizetype end = headerSize + static_cast<qsizetype>(dataSize);
        // The file check sum covers both header and data and sits in the two bytes after the data.
        if (Le16(h + end) != Crc(rest.first(end))) {
            result.error =
                QStringLiteral("the file's check sum does not match (the file is damaged)");
            return result;
        }
        // Reserves room for a guessed one record per 16 data bytes, added to the records that
        // earlier files in the chain already hold.
        result.activity.records.reserve(result.activity.records.size() + dataSize / 16);
        Reader reader(h + headerSize, dataSize, &result.activity);
        // Every chained file feeds the same Activity. On an error, the result also returns what
        // was read so far.
        result.error = reader.Run();
        if (!result.error.isEmpty())
            return result;
        // Steps past the data and its two check sum bytes to the next file. Any trailing bytes
        // that do not look like a FIT header refuse the whole result.
        start += end + 2;
    } while (start < bytes.size());
    return result;
}

} // namespace fit
