// The equipment editor's reading, checking and storing; the service date rule is in
// ServiceDateRule.cpp.
#include "equipment/EquipmentEditor.h"

#include "equipment/EquipControls.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "core/ValueTexts.h"
#include "db/Tables.h"
#include "db/WriteTransaction.h"
#include "forms/FieldText.h"
#include "forms/NameRules.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"

#include <cmath>
#include <limits>

namespace equip {

namespace {

// Column names are Latin-1 C strings in the table definitions.
QString Col(const char* column) {
    return QString::fromLatin1(column);
}

// New items store today's date as their slots' service date.
qint32 TodayNumber() {
    const QDate today = platform::Today();
    return CDateTimeUtil::DateNumberFromDate(today);
}

// One row by its key, passed as a bound parameter.
QString SelectByKey(const db::TableDef& table) {
    return QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
        .arg(db::TableDef::Quoted(table.name), db::TableDef::Quoted(table.keyColumn));
}

} // namespace

// Until a chooser is set, every service check keeps the existing services.
CEquipmentEditor::CEquipmentEditor(ItemType type, CAppState& state, const CUnitPrefs& units,
                                   QStringList listed, const QString& connect)
    : m_type(type), m_def(EditorOf(type)), m_typeDef(ItemTypeOf(type)), m_state(state),
      m_units(units), m_listed(std::move(listed)), m_connect(connect),
      m_chooser([](const ServiceCheckData&) { return ServiceChoice::UseExisting; }) {}

// Stored miles, converted to the user's distance unit and rounded for display.
QString CEquipmentEditor::MilesText(double miles) const {
    return DisplayText(m_units.ToDisplay(miles, kUnitDistance));
}

// A blank date counts as date number 0. Slots with the same date get the same first ride, so in
// Save they share one sum.
qint64 CEquipmentEditor::FirstRideOf(const QString& dateText) {
    const int date = dateText.isEmpty() ? 0 : CDateTimeUtil::ParseDateNumber(dateText);
    return CDateTimeUtil::FirstRideIdFrom(CDateTimeUtil::DateKeyFromDateNumber(date));
}

// Seconds as hours for display: 5400 shows as 1.5.
QString CEquipmentEditor::HoursText(qint64 seconds) {
    return DisplayText(static_cast<double>(seconds) / 3600.0);
}

CEquipmentEditor::LoadResult CEquipmentEditor::Load() {
    // The list's hand-over decides: not editing an existing item means adding one.
    m_adding = !m_state.EditExisting(m_typeDef.handOver);
    m_services.clear();
    CRecordset set(db::Table(m_typeDef.table), m_connect);
    // By the key the list handed over, so that each of two items of one name opens itself.
    const std::optional<qint32> key = m_state.SelectedKey(m_typeDef.handOver);
    const QString sql = key ? SelectByKey(set.Table())
                            : setup::RowQuery(m_typeDef.table, Col(m_typeDef.nameColumn));
    const QVariant wanted =
        key ? QVariant(*key) : QVariant(m_state.SelectedName(m_typeDef.handOver));
    if (!set.Open(CRecordset::useDefaultType, sql, {wanted})) {
        m_def.openFailed.Show(set.LastError(), platform::MsgIcon::Error);
        return LoadResult::OpenFailed;
    }
    // When adding, an empty result is expected; when editing, a missing row ends the load.
    if (!m_adding && set.IsEOF()) {
        set.Close();
        m_def.notFound.Show(QString(), platform::MsgIcon::Error);
        return LoadResult::NotFound;
    }
    const CRecordset* row = m_adding ? nullptr : &set;
    if (row) {
        m_key = set.GetLong(set.Table().KeyIndex());
        m_name = set.GetText(Col(m_typeDef.nameColumn));
        m_brand = set.GetText(Col(m_typeDef.brandColumn));
        // A null or absent count shows as "0".
        m_count = m_typeDef.countColumn && !set.IsColumnNull(Col(m_typeDef.countColumn))
                      ? QString::number(set.GetLong(Col(m_typeDef.countColumn)))
                      : QStringLiteral("0");
    } else {
        m_key = m_state.NewKey(m_typeDef.handOver);
        m_name = LoadString(kDefaultName);
        m_brand.clear();
        m_count = QStringLiteral("0");
    }
    // The loaded values are what Save compares against to write only changed columns.
    m_loadedName = m_name;
    m_loadedBrand = m_brand;
    m_loadedCount = m_count;

    m_slots.clear();
    // m_slots keeps the slot table's order, so a slot's index here is the index SlotControl takes.
    for (const ComponentSlot& slot : SlotsOf(m_type)) {
        SlotState s;
        s.slot = &slot;
        // LoadSlot reads the row, so every slot is loaded before the recordset closes.
        LoadSlot(s, row);
        m_slots.push_back(std::move(s));
    }
    set.Close();
    LoadConfigs(row);
    return LoadResult::Ready;
}

void CEquipmentEditor::LoadSlot(SlotState& s, const CRecordset* row) {
    const ComponentSlot& slot = *s.slot;
    if (row) {
        s.storedDate = row->GetLong(Col(slot.dateColumn));
        s.storedMiles = row->GetDouble(Col(slot.distanceColumn));
        s.storedMilesNull = row->IsColumnNull(Col(slot.distanceColumn));
        s.storedSeconds = row->GetLong(Col(slot.timeColumn));
        s.storedSecondsNull = row->IsColumnNull(Col(slot.timeColumn));
        s.storedUserMod = row->GetLong(Col(slot.userModColumn)) != 0;
        if (slot.infoColumn)
            s.storedInfo = row->GetText(Col(slot.infoColumn));
        if (slot.nameColumn)
            s.storedName = row->GetText(Col(slot.nameColumn));
    } else if (!slot.IsCustom()) {
        // A new item's custom slots get no date, so they start as new slots with a blank date.
        s.storedDate = TodayNumber(); // a new item starts today, and so do its parts
    }
    s.miles = s.storedMiles;
    s.seconds = s.storedSeconds;
    // A slot with no stored date is treated as never serviced.
    s.isNew = s.storedDate == 0;
    // The shown, loaded and typed date texts all start from the stored date; Save compares the
    // shown text against the loaded one.
    s.dateText = s.loadedDateText = s.typedDate = core::DateOrBlank(s.storedDate);
    s.distanceText = s.loadedDistanceText = MilesText(s.miles);
    s.timeText = s.loadedTimeText = HoursText(s.seconds);
    s.info = s.storedInfo;
    s.name = s.storedName;
    s.userMod = s.storedUserMod;
}

void CEquipmentEditor::LoadConfigs(const CRecordset* row) {
    m_configs.clear();
    for (const ConfigList& list : m_def.configLists) {
        ConfigState c;
        c.list = &list;
        if (row && !row->IsColumnNull(Col(list.column)))
            c.stored = row->GetLong(Col(list.column));
        // A list whose use item is off stays empty and keeps the stored item.
        if (m_state.IsUsed(list.useItem)) {
            const ItemTypeDef& listed = ItemTypeOf(list.listType);
            CRecordset items(db::Table(listed.table), m_connect);
            bool ok = items.Open();
            // Reading stops at the first failed move; the entries read before it stay in the list.
            while (ok && !items.IsEOF()) {
                c.entries.emplace_back(items.GetText(Col(listed.nameColumn)),
                                       items.GetLong(items.Table().KeyIndex()));
                ok = items.MoveNext();
            }
            if (!ok)
                list.openFailed.Show(items.LastError(), platform::MsgIcon::Error);
            items.Close();
            // Names sort without regard to case; the stable sort keeps equal names in table order.
            std::stable_sort(c.entries.begin(), c.entries.end(), [](const auto& a, const auto& b) {
                return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
            });
        }
        // An existing item always shows its stored choice; a new item shows one only when its
        // stored value is 0 or more.
        if (row || c.stored >= 0)
            c.chosen = c.stored;
        m_configs.push_back(std::move(c));
    }
}

bool CEquipmentEditor::ConfigEnabled(int list) const {
    return m_state.IsUsed(m_configs[list].list->useItem);
}

void CEquipmentEditor::Choose(int list, std::optional<qint32> key) {
    ConfigState& c = m_configs[list];
    // Choosing the entry already chosen does not mark the list changed, so Save leaves its column
    // alone.
    if (c.chosen == key)
        return;
    c.chosen = key;
    c.changed = true;
}

QString CEquipmentEditor::TypeName(const QString& text) {
    QString out = text;
    // Only the last character is checked, since this runs as each character is typed.
    if (!out.isEmpty() && CNameRules::IsQuote(out.back())) {
        const QChar quote = out.back();
        out.chop(1);
        platform::ShowWarning(CNameRules::QuoteMessage(quote));
    }
    // Reaching the limit already warns: a name of exactly kNameLength characters is kept and still
    // gets the warning.
    if (out.size() >= kNameLength) {
        out.truncate(kNameLength);
        platform::ShowWarning(LoadString(kNameTooLong));
    }
    m_name = out;
    return out;
}

QString CEquipmentEditor::TypeBrand(const QString& text) {
    QString out = text;
    if (out.size() >= kNameLength) {
        out.truncate(kNameLength);
        platform::ShowWarning(LoadString(kBrandTooLong));
    }
    m_brand = out;
    return out;
}

// A refused name stays as typed, to be corrected; nothing else is put in its place.
std::optional<QString> CEquipmentEditor::LeaveName(const QString& text) {
    // The name is kept as typed even when refused, so that it can be corrected.
    m_name = text;
    if (CNameRules::Normalized(text).isEmpty()) {
        setup::Message{kMustEnterValidName}.Show(QString(), platform::MsgIcon::Warning);
    } else if (CNameRules::IsDuplicate(text, m_listed, !m_adding, m_loadedName)) {
        m_def.duplicate.Show(QString(), platform::MsgIcon::Warning);
    } else {
        return std::nullopt;
    }
    // The returned text is what the field shows as its focus comes back.
    return m_name;
}

bool CEquipmentEditor::ParseDistance(const SlotState& s, double* miles, QString* message) const {
    // Untouched text keeps the exact value held: with 12.3456 miles shown as 12.35, an unchanged
    // field stores 12.3456, not 12.35.
    if (s.distanceText == MilesText(s.miles)) { // as shown: the value held, to the last digit
        *miles = s.miles;
        return true;
    }
    const auto shown = CFieldText::ParseNumber(s.distanceText, 0.0, kMaxFieldValue, message,
                                               core::Blanks::AnySpace);
    if (!shown)
        return false;
    *miles = m_units.ToStored(*shown, kUnitDistance);
    return true;
}

bool CEquipmentEditor::ParseHours(const SlotState& s, qint32* seconds, QString* message) {
    if (s.timeText == HoursText(s.seconds)) {
        *seconds = s.seconds;
        return true;
    }
    const auto hours =
        CFieldText::ParseNumber(s.timeText, 0.0, kMaxHours, message, core::Blanks::AnySpace);
    if (!hours)
        return false;
    *seconds = static_cast<qint32>(std::llround(*hours * 3600.0));
    return true;
}

// Every number the user typed is a number of its field's range.
bool CEquipmentEditor::CheckNumbers(int* focus) const {
    QString message;
    // The count is checked only when changed, so an unchanged count from the table is never
    // refused.
    if (m_typeDef.countColumn && m_count != m_loadedCount &&
        !CFieldText::ParseNumber(m_count, 0.0, kMaxFieldValue, &message, core::Blanks::AnySpace)) {
        *focus = kCountField;
        platform::ShowWarning(message);
        return false;
    }
    // The first slot with a bad value wins, checked distance, then time, then info, and the focus
    // goes to that field.
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SlotState& s = m_slots[i];
        double miles = 0.0;
        qint32 seconds = 0;
        if (!ParseDistance(s, &miles, &message)) {
            *focus = SlotControl(static_cast<int>(i), SlotField::Distance);
        } else if (!ParseHours(s, &seconds, &message)) {
            *focus = SlotControl(static_cast<int>(i), SlotField::Time);
        } else if (s.info.size() > kInfoLength) {
            *focus = SlotControl(static_cast<int>(i), SlotField::Info);
            message = QStringLiteral("Info Field Cannot Contain More Than 255 Characters.");
        } else {
            continue;
        }
        platform::ShowWarning(message);
        return false;
    }
    return true;
}

CEquipmentEditor::OkOutcome CEquipmentEditor::Ok() {
    // A date typed and not yet left gets its rule first, so no date changes without it.
    const int refused = RunPendingRules();
    if (refused >= 0)
        return {OkOutcome::Stay, SlotControl(refused, SlotField::Date)};

    // The name is stored without blanks around it; a refused name stays as typed.
    m_name = CNameRules::Normalized(m_name);
    if (m_name.isEmpty()) {
        m_def.emptyNameAtOk.Show(QString(), platform::MsgIcon::Warning);
        return {OkOutcome::Stay, kNameField};
    }
    // Quotes anywhere in the name are refused; they are removed at once, and the user stays on the
    // name to see the result.
    if (const QChar quote = CNameRules::FirstQuote(m_name); !quote.isNull()) {
        platform::ShowWarning(CNameRules::QuoteMessage(quote));
        QChar removed;
        m_name = CNameRules::WithoutQuotes(m_name, &removed);
        return {OkOutcome::Stay, kNameField};
    }
    // When both are too long, the name is reported first.
    if (m_name.size() > kNameLength || m_brand.size() > kNameLength) {
        const bool name = m_name.size() > kNameLength;
        platform::ShowWarning(LoadString(name ? kNameTooLong : kBrandTooLong));
        return {OkOutcome::Stay, name ? kNameField : kBrandField};
    }
    if (CNameRules::IsDuplicate(m_name, m_listed, !m_adding, m_loadedName)) {
        m_def.duplicate.Show(QString(), platform::MsgIcon::Warning);
        return {OkOutcome::Stay, kNameField};
    }
    int focus = 0;
    if (!CheckNumbers(&focus))
        return {OkOutcome::Stay, focus};
    // A zero key closes the editor without saving.
    if (m_key == 0) {
        platform::ShowError(QString::fromLatin1(kInvalidKey));
        return {OkOutcome::Reject, 0};
    }

    // Pending services get an extra notice before the save that logs them.
    if (!m_services.empty())
        platform::ShowInformation(LoadString(kSavingToLog));
    bool written = false;
    QString error;
    // A failed save keeps the dialog open with everything typed.
    if (!Save(&written, &error)) {
        platform::ShowError(QStringLiteral("The changes were not saved:\n%1").arg(error));
        return {OkOutcome::Stay, 0};
    }
    // Cleared so that a later OK does not log the same services again.
    m_services.clear();
    // The list gets the saved name and key back to select, and the next open starts from the
    // list's state.
    m_state.SetSelectedName(m_typeDef.handOver, m_name);
    m_state.SetSelectedKey(m_typeDef.handOver, m_key);
    m_state.SetEditExisting(m_typeDef.handOver, false);
    // A save with no column written and no service logged reports that there was nothing to save.
    platform::ShowInformation(LoadString(written ? kChangesSaved : kNoChangesToSave));
    return {OkOutcome::Accept, 0};
}

// `ridden` is what the rides since the slot's new date add up to, for a slot whose date changed:
// its totals unless the user typed others after the change.
void CEquipmentEditor::WriteSlot(CRecordset& set, const SlotState& s,
                                 const SlotTotals* ridden) const {
    const ComponentSlot& slot = *s.slot;
    QString unused;
    double miles = s.miles;
    qint32 seconds = s.seconds;
    // Both values passed CheckNumbers; on a failed parse the held value stays.
    ParseDistance(s, &miles, &unused); // checked before
    ParseHours(s, &seconds, &unused);
    const QString heldDistance = MilesText(s.miles);
    const QString heldTime = HoursText(s.seconds);
    // After a date change, a total the user left as shown takes the rides since the new date; a
    // total typed by hand is kept.
    if (ridden && s.distanceText == heldDistance)
        miles = ridden->miles;
    if (ridden && s.timeText == heldTime)
        seconds = static_cast<qint32>(ridden->seconds); // checked to fit before

    // A blank date is stored as 0.
    if (m_adding || s.dateText != s.loadedDateText)
        set.SetLong(Col(slot.dateColumn),
                    s.dateText.isEmpty() ? 0 : CDateTimeUtil::ParseDateNumber(s.dateText));
    // Totals are written when changed, and also when a stored null must become a number.
    if (m_adding || miles != s.storedMiles || (s.zeroNullTotals && s.storedMilesNull))
        set.SetDouble(Col(slot.distanceColumn), miles);
    if (m_adding || seconds != s.storedSeconds || (s.zeroNullTotals && s.storedSecondsNull))
        set.SetLong(Col(slot.timeColumn), seconds);

    // Totals typed by hand, not 0 and not what was shown, mark the slot as set by the user. After
    // a date change, what was shown is the rides since the new date.
    const double shownMiles =
        CFieldText::ParseNumber(s.distanceText, 0, kMaxFieldValue, &unused, core::Blanks::AnySpace)
            .value_or(0);
    const double shownHours =
        CFieldText::ParseNumber(s.timeText, 0, kMaxHours, &unused, core::Blanks::AnySpace)
            .value_or(0);
    // The text to compare against is the rides' total after a date change, and the loaded text
    // otherwise.
    const QString& shownDistance = s.fromRides ? heldDistance : s.loadedDistanceText;
    const QString& shownTime = s.fromRides ? heldTime : s.loadedTimeText;
    // The mark never clears here: once set, it stays. Typing 0 never sets it.
    const bool userMod = s.userMod || (s.distanceText != shownDistance && shownMiles != 0) ||
                         (s.timeText != shownTime && shownHours != 0);
    if (m_adding || userMod != s.storedUserMod)
        set.SetByte(Col(slot.userModColumn), userMod ? 1 : 0);
    if (slot.infoColumn && (m_adding || s.info != s.storedInfo))
        set.SetText(Col(slot.infoColumn), s.info);
    if (slot.nameColumn && (m_adding || s.name != s.storedName))
        set.SetText(Col(slot.nameColumn), s.name);
}

// The row and the services it logs, in one transaction: both are stored, or neither.
bool CEquipmentEditor::Save(bool* written, QString* error) {
    // The row and the log entries are written inside this transaction, so a failure before Commit
    // stores neither.
    CWriteTransaction transaction(m_connect);
    if (!transaction.Begun()) {
        *error = transaction.Error();
        return false;
    }
    // The slots whose date changed hold the rides since their new dates, summed as Synchronize
    // DB sums them, from what this transaction sees.
    std::map<qint64, SlotTotals> ridden;
    // operator[] adds a zero total for each distinct first ride, so SumSlotsFromRides fills one
    // sum per date.
    for (const SlotState& s : m_slots)
        if (s.fromRides)
            ridden[FirstRideOf(s.dateText)];
    if (!SumSlotsFromRides(transaction.Database(), m_type, m_key, &ridden, error))
        return false;
    for (const auto& [first, total] : ridden) {
        // The time column holds 32 bits, so a larger sum of seconds stops the save.
        if (total.seconds > std::numeric_limits<qint32>::max()) {
            *error = QStringLiteral("The time ridden since %1 does not fit its column")
                         .arg(CDateTimeUtil::FormatDateNumber(CDateTimeUtil::DateNumberFromDateKey(
                             CDateTimeUtil::DateKeyFromRideId(first))));
            return false;
        }
    }

    CRecordset set(db::Table(m_typeDef.table), m_connect);
    // Opened editable on the item's own key.
    if (!set.Open(CRecordset::dynaset, SelectByKey(set.Table()), {m_key})) {
        *error = set.LastError();
        return false;
    }
    if (m_adding) {
        // A new row takes the key chosen at load.
        set.AddNew();
        set.SetLong(set.Table().KeyIndex(), m_key);
    } else if (set.IsEOF()) {
        set.Close();
        *error = m_def.notFound.Text();
        return false;
    } else {
        set.Edit();
    }
    // Only changed columns are set on an existing row; a new row gets every column.
    if (m_adding || m_name != m_loadedName)
        set.SetText(Col(m_typeDef.nameColumn), m_name);
    if (m_adding || m_brand != m_loadedBrand)
        set.SetText(Col(m_typeDef.brandColumn), m_brand);
    if (m_typeDef.countColumn && (m_adding || m_count != m_loadedCount)) {
        QString unused;
        // The count passed CheckNumbers, so the 0 fallback is not expected to apply.
        set.SetLong(Col(m_typeDef.countColumn),
                    static_cast<qint32>(CFieldText::ParseNumber(m_count, 0, kMaxFieldValue, &unused,
                                                                core::Blanks::AnySpace)
                                            .value_or(0)));
    }
    for (const SlotState& s : m_slots)
        WriteSlot(set, s, s.fromRides ? &ridden.at(FirstRideOf(s.dateText)) : nullptr);
    for (size_t i = 0; i < m_configs.size(); ++i) {
        const ConfigState& c = m_configs[i];
        // A list left as it was, or disabled, keeps its item; only emptying it stores "none".
        if (m_adding || (c.changed && ConfigEnabled(static_cast<int>(i))))
            set.SetLong(Col(c.list->column), c.chosen.value_or(-1));
    }
    *written = set.Update() == CRecordset::UpdateResult::Written;
    *error = set.LastError();
    set.Close();
    // The row's error decides, so that no log entry is written after a failed update.
    if (!error->isEmpty())
        return false;

    CMaintLog log(m_connect);
    for (const PendingService& service : m_services) {
        // Each entry gets the saved key and final name; the brand goes only on whole-item
        // services.
        MaintLogEntry entry = service.entry;
        entry.itemId = m_key;
        entry.itemName = m_name;
        entry.itemBrand = service.wholeItem ? m_brand : QString();
        if (!log.Append(entry)) {
            *error = log.LastError();
            return false;
        }
        *written = true;
    }
    // The row and the entries are kept only if Commit succeeds.
    if (!transaction.Commit()) {
        *error = transaction.Error();
        return false;
    }
    return true;
}

} // namespace equip
