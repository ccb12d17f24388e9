// The fleet variant of the ride-log generator: a fixed number of bikes shared out among the
// cyclists, every slot of every item dated in the ledger (some left undated or typed by hand), so
// that its totals are what a synchronization must find.
#include "bench/RideLogModel.h"

#include <utility>

using namespace ridelog;

// The bikes go round the cyclists; every second bike of a cyclist is a mountain bike.
void CRideLogGenerator::Impl::PlanFleet() {
    for (int i = 0; i < params.fleetBikes; ++i)
        AddBike(i % params.cyclists + 1, i / params.cyclists % 2 == 1, first);
    for (const Bike& b : bikes)
        DateFleetSlots(equip::kBike, b.item);
    for (const Item& f : forks)
        DateFleetSlots(equip::kFork, f);
    for (const Wheel& w : wheels)
        DateFleetSlots(equip::kWheel, w.item);
    for (const Item& t : tires)
        DateFleetSlots(equip::kTire, t);
    for (const Item& c : cassettes)
        DateFleetSlots(equip::kCassette, c);
}

void CRideLogGenerator::Impl::DateFleetSlots(equip::ItemType type, const Item& item) {
    ledger.AddItem(type, item.id, item.inUse, last.addDays(60),
                   {params.undatedShare, params.handTypedShare},
                   [this] { return random.Uniform(); });
}

// A quarter of the way through the tires of each bike swap places; halfway both are replaced.
void CRideLogGenerator::Impl::ChangeFleetTires(const QDate& day) {
    const qint64 days = first.daysTo(last);
    if (first.daysTo(day) == days / 4) {
        for (const Bike& b : bikes)
            std::swap(wheels[b.frontWheel].tire, wheels[b.rearWheel].tire);
    } else if (first.daysTo(day) == days / 2) {
        for (Wheel& w : wheels) {
            w.tire = NewTire(day);
            DateFleetSlots(equip::kTire, tires[w.tire]);
        }
    }
}
