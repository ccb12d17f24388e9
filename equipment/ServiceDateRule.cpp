// The equipment editor's service date rule, the naming of custom slots and which fields are
// enabled.
#include "equipment/EquipmentEditor.h"

#include "core/AppState.h"
#include "core/DateTimeUtil.h"
#include "db/Recordset.h"
#include "forms/FieldText.h"
#include "platform/Clock.h"
#include "platform/DataSource.h"
#include "platform/Prompts.h"

namespace equip {

namespace {

qint32 DateNumberOf(const QString& text) {
    return text.isEmpty() ? 0 : CDateTimeUtil::ParseDateNumber(text);
}

QString TodayText() {
    const QDate today = platform::Today();
    return CDateTimeUtil::FormatDateNumber(CDateTimeUtil::DateNumberFromDate(today));
}

// A date later than today counts no ride until then: it is kept only when the user says so.
bool KeptIfFuture(qint32 date) {
    const QDate today = platform::Today();
    if (date <= 0 ||
        CDateTimeUtil::DateKeyFromDateNumber(date) <= CDateTimeUtil::DateKeyFromDate(today))
        return true;
    return platform::MessageBox(QStringLiteral("The date %1 is in the future. Keep it?")
                                    .arg(CDateTimeUtil::FormatDateNumber(date)),
                                platform::MsgIcon::Question,
                                platform::MsgButtons::YesNoDefaultNo) == platform::MsgResult::Yes;
}

// Clears the running flag however the rule ends.
struct RunningGuard {
    bool& flag;
    explicit RunningGuard(bool& f) : flag(f) { flag = true; }
    ~RunningGuard() { flag = false; }
};

} // namespace

void CEquipmentEditor::TypeDate(int slot, const QString& text) {
    SlotState& s = m_slots[slot];
    s.typedDate = text;
    s.dateTyped = true;
}

CEquipmentEditor::Enabling CEquipmentEditor::EnabledFields(int slot) const {
    const SlotState& s = m_slots[slot];
    Enabling e;
    const bool riding = m_state.IsUsed(kUseRidingTime);
    if (s.slot->IsWholeItem()) {
        e.time = riding;
        return e;
    }
    const bool named = !s.slot->IsCustom() || !s.name.isEmpty();
    const bool dated = !s.dateText.isEmpty();
    e.date = named;
    e.distance = named && dated;
    e.info = named && dated;
    e.time = named && dated && riding;
    return e;
}

void CEquipmentEditor::LeaveCustomName(int slot, const QString& text) {
    SlotState& s = m_slots[slot];
    const bool wasEmpty = s.name.isEmpty();
    s.name = text;
    if (!wasEmpty || text.isEmpty())
        return;
    // A part named now was fitted today; totals never stored start from 0.
    s.zeroNullTotals = true;
    TypeDate(slot, TodayText());
    LeaveDate(slot);
}

// The usage since the old date: what the fields say when the user typed over them, else what
// the columns hold. A typed text that is no number stops the rule with its message.
bool CEquipmentEditor::OldTotals(int slot, double* miles, qint32* seconds) {
    const SlotState& s = m_slots[slot];
    QString message;
    if (ParseDistance(s, miles, &message) && ParseHours(s, seconds, &message))
        return true;
    platform::ShowWarning(message);
    return false;
}

bool CEquipmentEditor::RunServiceCheck(const SlotState& s, qint32 oldDate, qint32 newDate,
                                       double* miles, qint32* seconds) {
    ServiceCheckData data;
    data.oldDate = oldDate;
    data.newDate = newDate;
    data.existingMiles = *miles;
    data.existingSeconds = *seconds;
    QString error;
    if (!SumRidesBetween(m_type, m_key, oldDate, newDate, m_connect, &data.calculatedMiles,
                         &data.calculatedSeconds, &error)) {
        // Sums of some rides only are no grounds for a choice: the check fails.
        platform::ShowError(error);
        return false;
    }
    if (ValuesAgree(data))
        return true;
    switch (m_chooser(data)) {
    case ServiceChoice::UseCalculated:
        *miles = data.calculatedMiles;
        *seconds = static_cast<qint32>(std::min<qint64>(data.calculatedSeconds, INT32_MAX));
        return true;
    case ServiceChoice::UseExisting:
        return true;
    case ServiceChoice::Cancel:
        break;
    }
    return false;
}

void CEquipmentEditor::QueueService(SlotState& s, qint32 newDate, double miles, qint32 seconds) {
    PendingService service;
    service.wholeItem = s.slot->IsWholeItem();
    MaintLogEntry& e = service.entry;
    e.SetDate(newDate);
    e.itemType = m_type;
    e.component = s.slot->LogName(s.storedName);
    e.compInfo = s.storedInfo;
    e.distance = miles;
    e.compTime = seconds;
    if (service.wholeItem && m_typeDef.countColumn) {
        QString unused;
        e.exFld1Desc = QString::fromLatin1(m_typeDef.countLogText);
        e.exFld1Data = static_cast<qint32>(
            CFieldText::ParseNumber(m_count, 0, kMaxFieldValue, &unused, core::Blanks::AnySpace)
                .value_or(0));
        if (m_type == kTire) // a new tire starts again from no flats
            m_count = QStringLiteral("0");
    }
    m_services.push_back(std::move(service));
}

CEquipmentEditor::DateResult CEquipmentEditor::LeaveDate(int slot) {
    SlotState& s = m_slots[slot];
    if (m_ruleRunning || !s.dateTyped)
        return DateResult::Unchanged;
    RunningGuard running(m_ruleRunning);
    s.dateTyped = false;
    const QString text = s.typedDate.left(10);
    if (!text.isEmpty()) {
        const short code = CDateTimeUtil::ValidateDateText(text);
        if (code != CDateTimeUtil::DateOk) {
            s.typedDate = s.dateText;
            platform::ShowWarning(CDateTimeUtil::DateCheckMessage(code, text));
            return DateResult::Refused;
        }
    }
    if (text == s.dateText) { // typed back as it was
        s.typedDate = s.dateText;
        return DateResult::Unchanged;
    }
    if (!KeptIfFuture(DateNumberOf(text))) {
        s.dateTyped = true; // the field keeps the date for correction; nothing is taken
        return DateResult::Unconfirmed;
    }
    double oldMiles = 0.0;
    qint32 oldSeconds = 0;
    if (!OldTotals(slot, &oldMiles, &oldSeconds)) {
        s.typedDate = s.dateText;
        return DateResult::Refused;
    }

    const SlotState before = s;
    QString unused;
    const bool shownAboveZero =
        CFieldText::ParseNumber(s.distanceText, 0, kMaxFieldValue, &unused, core::Blanks::AnySpace)
                .value_or(0) > 0 ||
        CFieldText::ParseNumber(s.timeText, 0, kMaxHours, &unused, core::Blanks::AnySpace)
                .value_or(0) > 0;
    const bool heldAboveZero = !s.isNew && (s.miles > 0 || s.seconds > 0);
    if (shownAboveZero || heldAboveZero) {
        if (platform::ShowWarning(QString::fromLatin1(kResetWarning),
                                  platform::MsgButtons::OkCancel) != platform::MsgResult::Ok) {
            s.typedDate = s.dateText;
            return DateResult::Cancelled;
        }
        // The slot restarts from 0 at its new date.
        s.miles = 0.0;
        s.seconds = 0;
        s.distanceText = MilesText(0.0);
        s.timeText = HoursText(0);
    }
    s.dateText = s.typedDate = text;

    const qint32 oldDate = DateNumberOf(before.dateText);
    const qint32 newDate = DateNumberOf(text);
    if (!s.isNew && !s.userMod && !RunServiceCheck(s, oldDate, newDate, &oldMiles, &oldSeconds)) {
        s = before;
        s.typedDate = s.dateText;
        return DateResult::Cancelled;
    }
    // A first date, or nothing ridden since the last, logs no entry.
    if (!s.isNew && (oldMiles != 0.0 || oldSeconds != 0)) {
        QueueService(s, newDate, oldMiles, oldSeconds);
        s.userMod = false;
    }
    s.fromRides = newDate > 0;
    if (s.fromRides)
        ShowRidesSinceDate(s);
    return DateResult::Taken;
}

// Shows what the slot holds from its new date on: the rides since then. OK sums them again as
// it stores the slot; a failure here is shown and leaves the slot at 0 until then.
void CEquipmentEditor::ShowRidesSinceDate(SlotState& s) {
    s.userMod = false;
    const qint64 first = FirstRideOf(s.dateText);
    std::map<qint64, SlotTotals> totals{{first, {}}};
    QSqlDatabase db;
    QString error;
    const QString connect =
        m_connect.isEmpty() ? QString::fromLatin1(CRecordset::kDefaultConnect) : m_connect;
    if (!platform::OpenConnection(connect, &db, &error) ||
        !SumSlotsFromRides(db, m_type, m_key, &totals, &error)) {
        platform::ShowError(error);
        return;
    }
    s.miles = totals[first].miles;
    s.seconds = static_cast<qint32>(std::min<qint64>(totals[first].seconds, INT32_MAX));
    s.distanceText = MilesText(s.miles);
    s.timeText = HoursText(s.seconds);
}

int CEquipmentEditor::RunPendingRules(int page) {
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const SlotState& s = m_slots[i];
        if (!s.dateTyped || (page != 0 && s.slot->page != page))
            continue;
        const DateResult result = LeaveDate(static_cast<int>(i));
        if (result == DateResult::Refused || result == DateResult::Cancelled ||
            result == DateResult::Unconfirmed)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace equip
