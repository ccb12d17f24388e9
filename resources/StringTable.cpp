/*
 * Keeps every numbered text in one array assembled from the .inc files. A copy sorted by number is
 * made on first use, and each lookup is a binary search of that copy. All three public functions
 * share the one sorted copy.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

struct StringEntry {
    int id;
    const char16_t* text;
};

// Each included file must expand to brace-initialised {number, text} entries, each followed by a
// comma.
const StringEntry kStrings[] = {
#include "resources/strings/calendar.inc"
#include "resources/strings/core.inc"
#include "resources/strings/db.inc"
#include "resources/strings/equipment.inc"
#include "resources/strings/maintreports.inc"
#include "resources/strings/reports.inc"
#include "resources/strings/riderstats.inc"
#include "resources/strings/rides.inc"
#include "resources/strings/setup.inc"
#include "resources/strings/shell.inc"
#include "resources/strings/startup.inc"
#include "resources/strings/stats.inc"
#include "resources/strings/upgrade.inc"
};

// Sorted once, so the .inc files may list their texts in any order.
const std::vector<StringEntry>& SortedStrings() {
    // The stable sort keeps duplicate numbers in their listing order, which is the include order,
    // so a lookup returns the first text listed under a number.
    static const std::vector<StringEntry> sorted = [] {
        std::vector<StringEntry> v(std::begin(kStrings), std::end(kStrings));
        std::stable_sort(v.begin(), v.end(),
                         [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
        return v;
    }();
    return sorted;
}

const StringEntry* Find(int id) {
    const auto& v = SortedStrings();
    auto it = std::lower_bound(v.begin(), v.end(), id,
                               [](const StringEntry& e, int key) { return e.id < key; });
    // lower_bound stops at the first entry whose number is not below id. The equality test rejects
    // a larger neighbour: looking for 10 among 9 and 12 lands on 12 and yields nullptr.
    return (it != v.end() && it->id == id) ? &*it : nullptr;
}

} // namespace

QString LoadString(int id) {
    const StringEntry* e = Find(id);
    return e ? QString::fromUtf16(e->text) : QString();
}

bool HasString(int id) {
    return Find(id) != nullptr;
}

std::vector<int> AllStringIds() {
    std::vector<int> ids;
    for (const StringEntry& e : SortedStrings())
        ids.push_back(e.id);
    return ids;
}
