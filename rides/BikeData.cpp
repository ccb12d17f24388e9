#include "rides/BikeData.h"

#include "core/AppState.h"
#include "core/RideEditState.h"
#include "db/ItemTypes.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/RideControls.h"

#include <vector>

using namespace ride;
using equip::ItemType;

namespace {

constexpr int kMsgNoTyping = 12202;

// The seven lists in the order of the ride columns (equipment kinds 1 to 7), the use item that
// shows each, the type of item it lists and the message shown when that type's table cannot be
// read.
struct BikeList {
    int id;
    int useItem;
    ItemType type;
    int openMessage;
};
constexpr BikeList kLists[CBikeData::kListCount] = {
    {kBikeList, kUseBikes, equip::kBike, 10002},
    {kForkList, kUseForks, equip::kFork, 10003},
    {kCassetteList, kUseCassettes, equip::kCassette, 10004},
    {kFrontWheelList, kUseWheels, equip::kWheel, 10005},
    {kRearWheelList, kUseWheels, equip::kWheel, 10005},
    {kFrontTireList, kUseTires, equip::kTire, 10006},
    {kRearTireList, kUseTires, equip::kTire, 10006},
};
enum ListIndex : int { kBike, kFork, kCassette, kFrontWheel, kRearWheel, kFrontTire, kRearTire };

// The equipment use items; with all of them off the tandem box has no meaning either.
constexpr int kEquipmentUseItems[] = {kUseBikes, kUseForks, kUseWheels, kUseCassettes, kUseTires};

QString RideColumn(int list) {
    return QLatin1String(equip::RideColumnOfKind(list + 1));
}

void ShowOpenFailure(int message, const QString& reason) {
    QString text = LoadString(message);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    platform::ShowError(text);
}

} // namespace

CBikeData::CBikeData(IFormAccess& form, const CAppState& app, const CUnitPrefs& units)
    : CRidePageLogic(form, app, units) {}

int CBikeData::ListOf(int id) {
    for (int i = 0; i < kListCount; ++i) {
        if (kLists[i].id == id)
            return i;
    }
    return -1;
}

// The lists
// ------------------------------------------------------------------------------------------------

void CBikeData::ReloadLists() {
    const QString connect = m_ride ? m_ride->GetDefaultConnect() : QString();
    for (ItemType type :
         {equip::kBike, equip::kFork, equip::kCassette, equip::kTire, equip::kWheel}) {
        const equip::ItemTypeDef& def = equip::ItemTypeOf(type);
        const db::TableDef& table = db::Table(def.table);
        const QString key = QLatin1String(def.keyColumn);
        const QString name = QLatin1String(def.nameColumn);
        CRecordset rows(table, connect);
        std::vector<ListEntry> entries;
        bool ok = rows.Open(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                .arg(db::TableDef::Quoted(key), db::TableDef::Quoted(name),
                                     db::TableDef::Quoted(table.name)));
        for (; ok && !rows.IsEOF(); rows.MoveNext())
            entries.push_back({rows.GetText(name), static_cast<int>(rows.GetLong(key))});
        if (!ok || !rows.LastError().isEmpty()) {
            entries.clear();
            for (const BikeList& list : kLists) {
                if (list.type == type) {
                    ShowOpenFailure(list.openMessage, rows.LastError());
                    break;
                }
            }
        }
        rows.Close();
        for (int i = 0; i < kListCount; ++i) {
            if (kLists[i].type != type)
                continue;
            // A list keeps its selection; an item gone meanwhile leaves it empty without
            // counting as the user's change, so the ride keeps the ID it stored.
            const std::optional<int> selected = m_form.SelectedData(kLists[i].id);
            m_form.SetListEntries(kLists[i].id, entries);
            m_form.SelectData(kLists[i].id, selected);
            m_shown[i] = m_form.SelectedData(kLists[i].id);
        }
    }
}

// The page contract
// ------------------------------------------------------------------------------------------------

void CBikeData::Clear() {
    m_form.SetChecked(kTandem, false);
    for (int i = 0; i < kListCount; ++i) {
        m_form.SelectData(kLists[i].id, std::nullopt);
        m_shown[i].reset();
        m_changed[i] = false;
    }
}

void CBikeData::Fill(const CCranksheetSet& ride) {
    for (int i = 0; i < kListCount; ++i) {
        // A key that names no item (none, or one deleted since) shows as no selection.
        m_form.SelectData(kLists[i].id, ride.GetLong(RideColumn(i)));
        m_shown[i] = m_form.SelectedData(kLists[i].id);
        m_changed[i] = false;
    }
    m_form.SetChecked(kTandem, ride.GetBool(QStringLiteral("DisableMaintenance")));
}

void CBikeData::Enable(bool on) {
    bool anyEquipment = false;
    for (int item : kEquipmentUseItems)
        anyEquipment = anyEquipment || Used(item);
    for (const BikeList& list : kLists)
        m_form.SetEnabled(list.id, on && Used(list.useItem));
    m_form.SetEnabled(kTandem, on && anyEquipment);
}

bool CBikeData::WriteToRecord(CCranksheetSet& ride, QString* error) {
    Q_UNUSED(error);
    const QString tandem = QStringLiteral("DisableMaintenance");
    if (m_form.Checked(kTandem) != ride.GetBool(tandem))
        ride.SetBool(tandem, m_form.Checked(kTandem));
    // A list the user left as shown keeps the stored key, even one that names no item any more;
    // a new ride stores -1 for a list with nothing chosen.
    const bool adding = RideEditState().Adding();
    for (int i = 0; i < kListCount; ++i) {
        if (!Used(kLists[i].useItem) || (!adding && !m_changed[i]))
            continue;
        const qint32 value = m_form.SelectedData(kLists[i].id).value_or(-1);
        if (ride.GetLong(RideColumn(i)) != value)
            ride.SetLong(RideColumn(i), value);
    }
    return true;
}

// The proposals
// ------------------------------------------------------------------------------------------------

void CBikeData::Selected(int list) {
    const std::optional<int> now = m_form.SelectedData(kLists[list].id);
    if (now == m_shown[list])
        return; // nothing changed: nothing is proposed
    m_shown[list] = now;
    m_changed[list] = true;
    if (list == kBike)
        ProposeForBike(now.value_or(-1));
    else if (list == kFrontWheel || list == kRearWheel)
        ProposeForWheel(now.value_or(-1), list == kRearWheel);
}

bool CBikeData::Propose(int list, std::optional<int> item) {
    if (!Used(kLists[list].useItem))
        return false; // a list the settings hide is left as it is
    m_form.SelectData(kLists[list].id, item);
    const std::optional<int> now = m_form.SelectedData(kLists[list].id);
    if (now != m_shown[list]) {
        m_shown[list] = now;
        m_changed[list] = true;
    }
    return now.has_value();
}

CBikeData::ItemRead CBikeData::ReadItem(int list, int itemId,
                                        std::initializer_list<const char*> columns,
                                        std::vector<int>* values) {
    const equip::ItemTypeDef& def = equip::ItemTypeOf(kLists[list].type);
    const db::TableDef& table = db::Table(def.table);
    QStringList names;
    for (const char* column : columns)
        names << db::TableDef::Quoted(QLatin1String(column));
    CRecordset item(table, m_ride ? m_ride->GetDefaultConnect() : QString());
    if (!item.Open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                       .arg(names.join(u','), db::TableDef::Quoted(table.name),
                            db::TableDef::Quoted(QLatin1String(def.keyColumn))),
                   {itemId})) {
        ShowOpenFailure(kLists[list].openMessage, item.LastError());
        return ItemRead::Failed;
    }
    const bool found = !item.IsEOF();
    for (const char* column : columns)
        values->push_back(item.GetLong(QLatin1String(column)));
    item.Close();
    return found ? ItemRead::Found : ItemRead::Missing;
}

void CBikeData::ProposeForBike(int bikeId) {
    std::vector<int> uses;
    const ItemRead read =
        ReadItem(kBike, bikeId, {"UseForkID", "UseFWheelID", "UseRWheelID"}, &uses);
    if (read == ItemRead::Failed)
        return; // the lists stay as they are
    if (read == ItemRead::Missing) {
        // No bike: nothing fitted to it either.
        Propose(kFork, std::nullopt);
        Propose(kFrontWheel, std::nullopt);
        ProposeForWheel(-1, false);
        Propose(kRearWheel, std::nullopt);
        ProposeForWheel(-1, true);
        return;
    }
    Propose(kFork, uses[0]);
    if (Propose(kFrontWheel, uses[1]))
        ProposeForWheel(uses[1], false);
    if (Propose(kRearWheel, uses[2]))
        ProposeForWheel(uses[2], true);
}

void CBikeData::ProposeForWheel(int wheelId, bool rear) {
    std::vector<int> uses;
    const int wheel = rear ? kRearWheel : kFrontWheel;
    const int tire = rear ? kRearTire : kFrontTire;
    const ItemRead read = ReadItem(wheel, wheelId, {"UseTireID", "UseCassetteID"}, &uses);
    if (read == ItemRead::Failed)
        return;
    // The cassette sits on the rear wheel only: the front wheel never changes it.
    if (read == ItemRead::Missing) {
        Propose(tire, std::nullopt);
        if (rear)
            Propose(kCassette, std::nullopt);
        return;
    }
    Propose(tire, uses[0]);
    if (rear)
        Propose(kCassette, uses[1]);
}

// The user's actions
// ------------------------------------------------------------------------------------------------

void CBikeData::OnUserChange(int id) {
    const int list = ListOf(id);
    if (!Changing()) {
        RefuseViewOnlyChange();
        return;
    }
    if (list >= 0)
        Selected(list);
}

void CBikeData::OnListTyped(int id) {
    const int list = ListOf(id);
    if (list < 0)
        return;
    if (!Changing()) {
        m_form.SelectData(id, m_form.SelectedData(id));
        RefuseViewOnlyChange();
        return;
    }
    // Emptying the text empties the list; any other text goes again, since only a choice from the
    // list is a value.
    if (m_form.Text(id).isEmpty()) {
        m_form.SelectData(id, std::nullopt);
        Selected(list);
        return;
    }
    m_form.SelectData(id, m_form.SelectedData(id));
    if (!m_form.IsListDropped(id)) {
        platform::ShowWarning(LoadString(kMsgNoTyping));
        m_form.DropList(id);
    }
}

void CBikeData::OnClicked(int id) {
    if (id == kTandem && !Changing())
        RefuseViewOnlyChange();
}
