#pragma once
// What the Service Intervals dialog edits: every component slot of every item (or of one item),
// each with its interval as read and as changed. A custom slot counts only while it has a name.
// Save writes the changed slots in one transaction.

#include "db/ComponentSlots.h"
#include "db/ServiceIntervals.h"

#include <QString>
#include <vector>

namespace service {

struct IntervalSlot {
    int itemType = 0;
    qint32 itemId = 0;
    QString itemName;
    const equip::ComponentSlot* slot = nullptr;
    QString component;
    db::ServiceInterval loaded;
    db::ServiceInterval current;
};

class CServiceIntervalsModel {
public:
    explicit CServiceIntervalsModel(const QString& connect = QString());

    // Reads the items (all of them, or the one given) and their intervals. False with the
    // engine's message, or with a message of its own when the file has no table of intervals
    // yet (a file of an older layout before its upgrade).
    bool Load(QString* error, int itemType = 0, qint32 itemId = 0);

    std::vector<IntervalSlot>& Slots() { return m_slots; }
    const std::vector<IntervalSlot>& Slots() const { return m_slots; }
    bool Changed() const;
    // Writes every changed slot in one transaction; afterwards what was saved counts as read.
    bool Save(QString* error);

private:
    QString m_connect;
    std::vector<IntervalSlot> m_slots;
};

} // namespace service
