#pragma once
// What the equipment editor does, apart from showing it: reads the bike, fork, wheel, tire or
// cassette the setup list handed over (or prepares a new one), checks what the user types, runs
// the service date rule when a slot's date changes, and stores the item on OK together with the
// services it logs, in one transaction. Driven by the slot table and the editor definitions, so
// one implementation serves every type and every page.
//
// The service date rule: when a slot's date is changed, the distance and time it held are the
// usage since its old date. Unless the slot had no date (a part just fitted) or nothing was ridden
// on it, that usage becomes a maintenance log entry, after a check against the rides in between.
// The slot then holds what was ridden since its new date (nothing, for a date of today; the rides
// since then, for a service entered late), summed as Synchronize DB sums it, again when OK stores
// it. The entries wait in the editor until OK writes them with the row; Cancel writes neither, so
// the log and the item never disagree. A date later than today is taken only when the user
// confirms it: such a date counts no ride until then.
//
// A value the user left as it was shown is stored back exactly as it was read: a distance or time
// is written only when its text differs from the text of the value held, a date, info or name
// only when it was changed.

#include "db/ComponentSlots.h"
#include "db/MaintLog.h"
#include "equipment/EditorDefs.h"
#include "equipment/ServiceCheck.h"
#include "equipment/SyncEquipment.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class CAppState;
class CRecordset;
class CUnitPrefs;

namespace equip {

// One slot as the editor holds it.
struct SlotState {
    const ComponentSlot* slot = nullptr;

    // The columns as read (in add mode, the new item's defaults); NULL numbers read as 0.
    qint32 storedDate = 0;
    double storedMiles = 0.0;
    qint32 storedSeconds = 0;
    bool storedMilesNull = false;
    bool storedSecondsNull = false;
    QString storedInfo;
    bool storedUserMod = false;
    QString storedName;

    // The totals the columns get unless the fields say otherwise: as read, 0 after a service.
    double miles = 0.0;
    qint32 seconds = 0;
    bool zeroNullTotals = false; // a custom slot named here: NULL totals are stored as 0

    QString dateText;       // the date taken, "M/DD/YYYY" or empty
    QString loadedDateText; // as read
    QString typedDate;      // the date field's text while it is being typed
    bool dateTyped = false; // typed and not yet left
    QString distanceText;   // in the user's distance unit
    QString timeText;       // in hours
    QString loadedDistanceText;
    QString loadedTimeText;
    QString info;
    QString name; // a custom slot's name
    bool userMod = false;
    bool isNew = false;     // no date when read: its first date logs nothing
    bool fromRides = false; // its date was changed: it holds the rides since the new date
};

// A service waiting for OK: its log entry, whose item name, brand and key are filled in when the
// item is stored.
struct PendingService {
    MaintLogEntry entry;
    bool wholeItem = false; // logged with the item's brand
};

// One list of a configuration page.
struct ConfigState {
    const ConfigList* list = nullptr;
    std::vector<std::pair<QString, qint32>> entries; // name and key, by name
    qint32 stored = -1;
    std::optional<qint32> chosen; // nothing: the blank entry
    bool changed = false;
};

class CEquipmentEditor {
public:
    enum class LoadResult { Ready, NotFound, OpenFailed };
    // What leaving a date field did: nothing, took the date, refused an invalid date, or was
    // cancelled by the user; the field shows the slot's date afterwards. Or the user did not keep
    // a date in the future: the field keeps it, still to be confirmed or corrected.
    enum class DateResult { Unchanged, Taken, Refused, Cancelled, Unconfirmed };
    struct Enabling {
        bool date = true, distance = true, time = true, info = true;
    };
    struct OkOutcome {
        enum Action { Stay, Accept, Reject } action = Stay;
        int focus = 0; // the control to return to
    };

    // `listed` is the setup list's names, for the duplicate test.
    CEquipmentEditor(ItemType type, CAppState& state, const CUnitPrefs& units, QStringList listed,
                     const QString& connect = QString());

    const EditorDef& Def() const { return m_def; }
    ItemType Type() const { return m_type; }
    const CUnitPrefs& Units() const { return m_units; }
    // Dialog 183 by default in the program; tests answer it.
    void SetChooser(ServiceChooser chooser) { m_chooser = std::move(chooser); }

    // Reads the item whose key (else name) was handed over, or prepares a new one ("Default",
    // today's dates on the item and every standard slot). Shows the type's message when it cannot.
    LoadResult Load();
    bool Adding() const { return m_adding; }
    qint32 Key() const { return m_key; }

    // The item's own fields.
    const QString& Name() const { return m_name; }
    const QString& LoadedName() const { return m_loadedName; }
    const QString& Brand() const { return m_brand; }
    const QString& CountText() const { return m_count; }
    // While typing: a name loses a quote typed last, with a message; a name or brand that reaches
    // 50 characters says so. Answers the text the field should hold.
    QString TypeName(const QString& text);
    QString TypeBrand(const QString& text);
    void TypeCount(const QString& text) { m_count = text; }
    // Leaving the name: an empty or duplicate name is refused with its message; the name stays
    // as typed (answered, for the field to take the focus again).
    std::optional<QString> LeaveName(const QString& text);

    // The slots in page order (index = SlotIndex of the slot).
    const std::vector<SlotState>& Slots() const { return m_slots; }
    const SlotState& Slot(int index) const { return m_slots[index]; }
    void TypeDate(int slot, const QString& text);
    void TypeDistance(int slot, const QString& text) { m_slots[slot].distanceText = text; }
    void TypeTime(int slot, const QString& text) { m_slots[slot].timeText = text; }
    void TypeInfo(int slot, const QString& text) { m_slots[slot].info = text; }
    // Leaving a custom slot's name: a slot named now starts today (its date rule runs at once).
    void LeaveCustomName(int slot, const QString& text);
    // The service date rule for a date field that is left.
    DateResult LeaveDate(int slot);
    // Runs the rule for every typed date not yet left (on one page, or everywhere when page is
    // 0); the first slot whose date was refused or cancelled, or -1.
    int RunPendingRules(int page = 0);
    Enabling EnabledFields(int slot) const;

    std::vector<ConfigState>& Configs() { return m_configs; }
    bool ConfigEnabled(int list) const;
    void Choose(int list, std::optional<qint32> key);

    // The services waiting for OK.
    const std::vector<PendingService>& PendingServices() const { return m_services; }

    // OK: pending date rules, the name, brand and number checks, then the item and its services
    // in one transaction. Stays open (with the message shown) when anything fails.
    OkOutcome Ok();

    // Display forms of stored values.
    QString MilesText(double miles) const;
    static QString HoursText(qint64 seconds);

private:
    void LoadSlot(SlotState& s, const CRecordset* row);
    void LoadConfigs(const CRecordset* row);
    bool CheckNumbers(int* focus) const;
    bool ParseDistance(const SlotState& s, double* miles, QString* message) const;
    static bool ParseHours(const SlotState& s, qint32* seconds, QString* message);
    bool OldTotals(int slot, double* miles, qint32* seconds);
    bool RunServiceCheck(const SlotState& s, qint32 oldDate, qint32 newDate, double* miles,
                         qint32* seconds);
    void QueueService(SlotState& s, qint32 newDate, double miles, qint32 seconds);
    void ShowRidesSinceDate(SlotState& s);
    // The first ride a slot of this date counts (its date key x 100).
    static qint64 FirstRideOf(const QString& dateText);
    void WriteSlot(CRecordset& set, const SlotState& s, const SlotTotals* ridden) const;
    bool Save(bool* written, QString* error);

    ItemType m_type;
    const EditorDef& m_def;
    const ItemTypeDef& m_typeDef;
    CAppState& m_state;
    const CUnitPrefs& m_units;
    QStringList m_listed;
    QString m_connect;
    ServiceChooser m_chooser;

    bool m_adding = false;
    qint32 m_key = 0;
    QString m_name, m_loadedName;
    QString m_brand, m_loadedBrand;
    QString m_count, m_loadedCount;
    std::vector<SlotState> m_slots;
    std::vector<ConfigState> m_configs;
    std::vector<PendingService> m_services;
    bool m_ruleRunning = false;
};

// The range of every distance, time and count field.
inline constexpr double kMaxFieldValue = 4000000.0;
// Hours whose seconds still fit the time columns.
inline constexpr double kMaxHours = 596523.0;

} // namespace equip
