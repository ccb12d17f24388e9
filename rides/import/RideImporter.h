#pragma once
// Stores rides read from device files in the log for one cyclist, each through the store a ride
// typed in the editor takes (rides/RideStore.h): the check that it is not in the log, the next free
// ID of its day and the usage it adds to its equipment, all in one transaction per ride. A ride
// that is one of the cyclist's rides already in the log, or a ride of another file of the same
// import, is skipped, so importing the same files twice, or a ride's FIT file and its GPX or TCX
// export, adds nothing.
//
// Two rides are one when they start at the same instant, where both know it (a file that states
// its zone). Otherwise a wall-clock start is all there is: the same clock time is the same ride,
// and so are clock times a whole number of quarter hours apart, up to 14 hours (the same moment
// in two time zones), when the distances agree to within 0.5 % and the riding times to 1 %.

#include "core/UnitPrefs.h"
#include "rides/RideUsage.h"
#include "rides/import/ImportedRide.h"

#include <QString>
#include <array>

// The equipment an imported ride names, by kind (index kind - 1: bike, fork, cassette, front and
// rear wheel, front and rear tire); 0 names nothing.
using RideEquipment = std::array<qint64, equip::kRideKindCount>;

// What happens, or happened, to one ride of a file.
enum class ImportFate {
    NewRide,
    InLog,
    DayFull,
    Unreadable,
    Refused,
    Imported,
    Failed,
    SameRide,   // a ride of an earlier file of the same import
    NotImported // still waiting when the import was cancelled
};

struct ImportRow {
    QString path;
    std::optional<ImportedRide> ride; // none when the file could not be read
    ImportFate fate = ImportFate::NewRide;
    QString reason; // the line for the user
};

class CRideImporter {
public:
    CRideImporter(const QString& connect, qint64 cyclistId);

    // One row per ride found (and one per unreadable file), each with what an import would do.
    // False with the reason when the log cannot be read.
    bool Plan(const QList<RideFile>& files, QList<ImportRow>* rows, QString* error) const;

    // Stores the row's ride with the equipment, in its own transaction, and sets the row's fate:
    // Imported, InLog, DayFull, Refused (a value the log cannot hold) or Failed (a database
    // error, with the engine's message). Nothing of a ride that is not Imported stays stored.
    void Import(ImportRow* row, const RideEquipment& equipment) const;

    // The equipment of the cyclist's last ride, the default for an import; all 0 without rides.
    bool LastRideEquipment(RideEquipment* equipment, QString* error) const;

    // The items of an equipment kind (1 bike ... 7 rear tire) by name: ID and name.
    static bool EquipmentNames(const QString& connect, int kind,
                               QList<std::pair<qint64, QString>>* items, QString* error);

    // The ride's start as the log keys it: date number and time number.
    static int StartDateNumber(const ImportedRide& ride);
    static int StartTimeNumber(const ImportedRide& ride);

    // The units devices record in (kilometres, metres, degrees Celsius), as unit settings.
    static const CUnitPrefs& DeviceUnits();

    // The ride's distance in the log's unit (miles), as it is stored.
    static double StoredMiles(const ImportedRide& ride);

    // A day's rides are counted here and on the ride editor alike: at most 99.
    static QString DayFullText(const QDate& day);

    // Marks the rows still waiting as not imported, once the import was cancelled.
    static void MarkNotImported(QList<ImportRow>* rows);

private:
    // The check a ride passes before it is stored; empty when it may be stored.
    static QString Refusal(const ImportedRide& ride);
    // Finds the cyclist's ride in the log that is this ride: `match` tells which (empty when
    // there is none).
    bool InLog(const ImportedRide& ride, QString* match, QString* error) const;
    void Store(const ImportedRide& ride, const RideEquipment& equipment, ImportRow* row) const;

    QString m_connect;
    qint64 m_cyclistId;
};
