#pragma once
// The working state of the ride-log generator, shared by RideLogGenerator.cpp and the fleet
// variant in FleetLog.cpp. Internal to the generator library.

#include "bench/RideLogGenerator.h"
#include "bench/SlotLedger.h"
#include "bench/TableWriter.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace ridelog {

// A fixed engine with draws of our own, so one variant gives the same log with any library.
class Random {
public:
    explicit Random(quint32 variant) : m_engine(variant) {}
    double Uniform() { return m_engine() / 4294967296.0; } // [0, 1)
    int Range(int lo, int hi) { return lo + static_cast<int>(Uniform() * (hi - lo + 1)); }
    double Between(double lo, double hi) { return lo + Uniform() * (hi - lo); }
    bool Chance(double p) { return Uniform() < p; }
    double Normal() {
        const double u1 = 1.0 - Uniform(), u2 = Uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }
    int Poisson(double mean) {
        if (mean > 30.0)
            return std::max(0, static_cast<int>(std::lround(mean + std::sqrt(mean) * Normal())));
        const double limit = std::exp(-mean);
        int k = 0;
        for (double p = Uniform(); p > limit; p *= Uniform())
            ++k;
        return k;
    }
    template <class T, size_t N> const T& Pick(const T (&items)[N]) {
        return items[Range(0, N - 1)];
    }

private:
    std::mt19937 m_engine;
};

struct Usage {
    double distance = 0.0;
    qint64 seconds = 0;
    void Add(double d, int s) {
        distance += d;
        seconds += s;
    }
};

// One equipment item of any kind, with what the rides put on it since its in-use date.
struct Item {
    int id = 0;
    QString name, brand;
    QDate inUse;
    Usage use;
    double life = 0.0; // miles until it is replaced (tires, cassettes)
    int events = 0;    // flats of a tire, broken spokes of a wheel
    QDate serviced;    // bearings repacked (wheels), grease (forks)
    Usage sinceService;
};

struct Wheel {
    Item item;
    int tire = -1;     // index into the tires
    int cassette = -1; // rear wheels only
};

struct Bike {
    Item item;
    int cyclist = 0;
    bool mountain = false;
    int fork = -1; // index into the forks, -1 for a rigid fork
    int frontWheel = -1, rearWheel = -1;
    QDate chainReplaced;
    Usage chain;
    double chainLife = 0.0;
};

struct Lookups {
    std::vector<qint64> rideTypes, difficulty, weather;
};

} // namespace ridelog

struct CRideLogGenerator::Impl {
    RideLogParams params;
    RideLogSummary summary;
    ridelog::Random random;
    ridelog::Lookups lookups;
    std::vector<ridelog::Bike> bikes;
    std::vector<ridelog::Item> forks, tires, cassettes;
    std::vector<ridelog::Wheel> wheels;
    std::vector<double> cyclistWeight; // cumulative share of the rides
    QDate first, last;
    CTableWriter rides, maintenance;
    CSlotLedger ledger; // the slots of a fleet

    explicit Impl(const RideLogParams& p) : params(p), random(p.variant) {}

    bool Run(const QSqlDatabase& db, QString* error);
    bool WriteLookups(const QSqlDatabase& db, QString* error);
    bool WriteCyclists(const QSqlDatabase& db, QString* error);
    bool WriteCourses(const QSqlDatabase& db, QString* error);
    void PlanEquipment();
    int AddWheel(const QString& bikeName, bool rear, const QDate& inUse);
    void AddBike(int cyclist, bool mountain, const QDate& inUse);
    // The fleet variant (FleetLog.cpp).
    void PlanFleet();
    void DateFleetSlots(equip::ItemType type, const ridelog::Item& item);
    void ChangeFleetTires(const QDate& day);
    int NewTire(const QDate& inUse);
    int NewCassette(const QDate& inUse);
    bool ServiceEquipment(const QDate& day, QString* error);
    bool LogService(const QDate& day, int itemType, const ridelog::Item& item,
                    const char* component, const ridelog::Usage& used, QString* error);
    bool WriteDay(const QDate& day, int count, QString* error);
    bool WriteRide(const QDate& day, int sequence, int cyclist, bool combined, int* clock,
                   QString* error);
    bool WriteEquipment(const QSqlDatabase& db, QString* error);
    int PickCyclist();
    int PickBike(int cyclist, bool mountain, const QDate& day);
};
