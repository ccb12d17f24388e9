/*
 * Keeps one slot per component slot of each item, stored in the same order as SlotsOf(type), so
 * SetColumns can pair them by index. AddItem must come first: AddRide and SetColumns do nothing
 * for an item it never saw. The number and order of uniform() draws decide every later value, so
 * adding or moving a draw changes the whole log.
 */
#include "bench/SlotLedger.h"

#include "db/ComponentSlots.h"

#include <limits>

using namespace equip;

void CSlotLedger::AddItem(ItemType type, int id, const QDate& inUse, const QDate& until,
                          const SlotShares& shares, const Uniform& uniform) {
    std::vector<Slot>& itemSlots = m_items[{type, id}];
    // A negative span is clamped to zero, so an `until` before inUse dates every component on
    // inUse.
    const qint64 span = std::max<qint64>(inUse.daysTo(until), 0);
    const bool keepsUndated = type == kWheel || type == kTire;
    for (const ComponentSlot& s : SlotsOf(type)) {
        Slot slot;
        // The whole-item slot is always dated; only component slots can be left undated.
        if (!s.IsWholeItem() && uniform() < shares.undated) {
            if (keepsUndated) { // what it held before it was taken off
                // Eighths of a mile, below 6,250 miles.
                slot.miles = std::floor(uniform() * 50000.0) / 8.0;
                slot.seconds = qint64(uniform() * 500000.0);
            }
        } else {
            // With a span of 10 days, the offset runs from 0 to 10 days.
            slot.date = s.IsWholeItem() ? inUse : inUse.addDays(qint64(uniform() * (span + 1)));
            if (uniform() < shares.handTyped) {
                slot.handTyped = true;
                slot.miles = std::floor(uniform() * 80000.0) / 4.0;
                slot.seconds = qint64(uniform() * 900000.0);
            }
        }
        itemSlots.push_back(slot);
    }
}

void CSlotLedger::AddRide(ItemType type, int id, const QDate& day, double miles, int seconds) {
    const auto found = m_items.find({type, id});
    if (found == m_items.end())
        return;
    for (Slot& slot : found->second)
        if (!slot.handTyped && slot.date.isValid() && slot.date <= day) {
            slot.miles += miles;
            slot.seconds += seconds;
        }
}

void CSlotLedger::SetColumns(CTableWriter& w, ItemType type, int id) const {
    const auto found = m_items.find({type, id});
    if (found == m_items.end())
        return;
    const std::span<const ComponentSlot> itemSlots = SlotsOf(type);
    for (size_t i = 0; i < itemSlots.size(); ++i) {
        const ComponentSlot& s = itemSlots[i];
        const Slot& slot = found->second[i];
        const QDate& d = slot.date;
        // Packs the date as month, day, year; 2024-03-05 becomes 3052024, and an undated slot
        // becomes 0.
        w.Set(s.dateColumn, d.isValid() ? d.month() * 1000000 + d.day() * 10000 + d.year() : 0);
        w.Set(s.distanceColumn, slot.miles);
        w.Set(s.timeColumn,
              qint32(std::min<qint64>(slot.seconds, std::numeric_limits<qint32>::max())));
        w.Set(s.userModColumn, slot.handTyped ? 1 : 0);
        if (s.nameColumn)
            w.Set(s.nameColumn, QStringLiteral("Part %1").arg(s.custom));
    }
}
