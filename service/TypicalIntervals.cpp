/*
 * Holds a fixed table of typical intervals. Each kind lists the service-date columns of its slots,
 * and a zero field means no interval of that sort. TypicalFor finds a slot's kind by comparing its
 * date column with each list in table order, and TakeTypical turns a kind's values into an
 * interval keyed to one item's slot.
 */
#include "service/TypicalIntervals.h"

namespace service {

namespace {

constexpr qint32 kHour = 3600;
// A year counted in days, the unit of everyDays.
constexpr qint32 kYear = 365;

const char* const kChains[] = {"ChainReplace", "TimingChainReplace"};
const char* const kPads[] = {"FBrakePadRepl", "RBrakePadRepl"};
const char* const kCables[] = {"FBrakeCableRepl", "RBrakeCableRepl", "3BrakeCableRepl",
                               "FShiftCableRepl", "RShiftCableRepl"};
const char* const kBearings[] = {"HeadsetRepacked", "BottomBktRepacked", "BearingsRepackedDate"};
const char* const kBrakes[] = {"FBrakeRepl", "RBrakeRepl"};
const char* const kSpokes[] = {"RespokedDate"};
const char* const kForkService[] = {"ForkGreasedDate"};
const char* const kTires[] = {"TireInUseDate"};
const char* const kCassettes[] = {"CassetteInUseDate"};

// Miles, seconds and days, as stored. For example, fork service has no distance, 50 × 3600 =
// 180000 seconds, and 365 days.
const TypicalInterval kTypical[] = {
    {"Chain", kChains, 2000.0, 0, 0},
    {"Brake pads", kPads, 1500.0, 0, 0},
    {"Cables", kCables, 0.0, 0, kYear},
    {"Bearings", kBearings, 5000.0, 0, kYear},
    {"Brakes", kBrakes, 0.0, 0, kYear},
    {"Spokes (true and tension)", kSpokes, 1000.0, 0, 0},
    {"Fork service", kForkService, 0.0, 50 * kHour, kYear},
    {"Tires", kTires, 2500.0, 0, 0},
    {"Cassette", kCassettes, 6000.0, 0, 0},
};

} // namespace

std::span<const TypicalInterval> TypicalIntervals() {
    return kTypical;
}

const TypicalInterval* TypicalFor(const equip::ComponentSlot& slot) {
    // The first match in table order wins, so a column listed under two kinds would get the
    // earlier kind.
    for (const TypicalInterval& t : kTypical)
        for (const char* column : t.dateColumns)
            if (qstrcmp(column, slot.dateColumn) == 0)
                return &t;
    return nullptr;
}

db::ServiceInterval TakeTypical(const TypicalInterval& typical, int itemType, qint32 itemId,
                                const equip::ComponentSlot& slot) {
    return {itemType,
            itemId,
            QString::fromLatin1(slot.dateColumn),
            typical.everyMiles,
            typical.everySeconds,
            typical.everyDays};
}

} // namespace service
