// Fuzzes the FIT decoder and the rides made from what it decodes: any bytes must give either the
// rides of the file or one line saying why not, never a crash, a hang or a read out of bounds.
// Most inputs get their check sums mended first, so that the fuzzer reaches the messages instead
// of stopping at the header or the file's check sum.
#include "rides/import/FitDecoder.h"
#include "rides/import/RideFileReader.h"

#include <QByteArray>
#include <cstdint>

namespace {

void Run(const QByteArray& bytes) {
    const fit::DecodeResult result = fit::CFitDecoder::Decode(bytes);
    if (result.error.isEmpty())
        (void)CRideFileReader::FitRides(result.activity, QStringLiteral("fuzz.fit"));
}

// The input as a FIT file of the data size it holds, with correct check sums.
QByteArray Mended(QByteArray bytes) {
    if (bytes.size() < 16 || static_cast<uchar>(bytes[0]) != 14)
        return bytes;
    const quint32 dataSize = static_cast<quint32>(bytes.size() - 16);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>((dataSize >> (8 * i)) & 0xFF);
    bytes.replace(8, 4, ".FIT");
    const quint16 header = fit::CFitDecoder::Crc(QByteArrayView(bytes).first(12));
    bytes[12] = static_cast<char>(header & 0xFF);
    bytes[13] = static_cast<char>(header >> 8);
    const quint16 file = fit::CFitDecoder::Crc(QByteArrayView(bytes).first(bytes.size() - 2));
    bytes[bytes.size() - 2] = static_cast<char>(file & 0xFF);
    bytes[bytes.size() - 1] = static_cast<char>(file >> 8);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Run(bytes);
    Run(Mended(bytes));
    return 0;
}
