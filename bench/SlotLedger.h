#pragma once
// The component slots of a generated fleet: every slot of every item with its date and what the
// rides on or after that date put on it, as Synchronize DB must find them. A slot may be left
// without a date (a bike's, fork's or cassette's then holds nothing, a wheel's or tire's keeps
// what it held before), or have totals typed by hand (kept as typed); tandem rides are never
// told here.

#include "bench/TableWriter.h"
#include "db/ItemTypes.h"

#include <QDate>
#include <functional>
#include <map>
#include <vector>

struct SlotShares {
    double undated = 0.0;   // of the component slots
    double handTyped = 0.0; // of the dated slots
};

class CSlotLedger {
public:
    using Uniform = std::function<double()>; // a draw in [0, 1)

    // Dates every slot of a new item: the whole item from inUse, each component on a day from
    // inUse to `until` (which may lie past the last ride).
    void AddItem(equip::ItemType type, int id, const QDate& inUse, const QDate& until,
                 const SlotShares& shares, const Uniform& uniform);
    // A ride of the item on that day.
    void AddRide(equip::ItemType type, int id, const QDate& day, double miles, int seconds);
    // Sets the date, totals, user-modified flag and custom name of every slot of the item.
    void SetColumns(CTableWriter& w, equip::ItemType type, int id) const;

private:
    struct Slot {
        QDate date; // null: no date
        bool handTyped = false;
        double miles = 0.0;
        qint64 seconds = 0;
    };
    std::map<std::pair<int, int>, std::vector<Slot>> m_items;
};
