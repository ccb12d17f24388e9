/*
 * Handles the weather page of the ride editor: three temperatures, three winds, three weather
 * lists and the effect radio buttons. Fill converts the stored values to display units. For each
 * field it keeps the stored value along with the text shown, in m_kept. WriteToRecord hands each
 * field's current text, with that kept entry, to WriteKept. ReloadLists fills the lists from
 * WeatherTypes. The checks run when a field is left and before a save, and only while the ride is
 * being changed.
 */
#include "rides/WeatherData.h"

#include "core/AppState.h"
#include "core/DisplayRounding.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "platform/Prompts.h"
#include "resources/StringTable.h"
#include "rides/EntryChecks.h"
#include "rides/RideControls.h"
#include "rides/RideMetrics.h"

#include <limits>

using namespace ride;

namespace {

constexpr int kMsgNoTyping = 12202;
// The largest whole number a weather field accepts. Its negative is the lower bound for
// temperatures.
constexpr qint64 kMaxWhole = std::numeric_limits<qint32>::max();

struct MeasureField {
    int id;
    const char* column;
    int unitKind;
    bool mayBeNegative;
};
// Temperatures may be below zero, winds may not. unitKind selects the conversion between stored
// and displayed values.
constexpr MeasureField kMeasures[] = {
    {kStartTemp, "StartTemp", kUnitTemperature, true},
    {kMidTemp, "MaxTemp", kUnitTemperature, true},
    {kEndTemp, "EndTemp", kUnitTemperature, true},
    {kStartWind, "StartWind", kUnitWindspeed, false},
    {kMidWind, "MaxWind", kUnitWindspeed, false},
    {kEndWind, "EndWind", kUnitWindspeed, false},
};

struct ListField {
    int id;
    const char* column;
};
constexpr ListField kLists[] = {{kStartWx, "StartWx"}, {kMidWx, "MaxWx"}, {kEndWx, "EndWx"}};

// The effect radio buttons and their bit of WxEffort, in the order a save reads them.
struct EffectButton {
    int id;
    int bit;
};
// A save takes the first checked button in this order.
constexpr EffectButton kEffects[] = {{kEffectNone, 1}, {kEffectHelped, 2}, {kEffectHurt, 4}};

QString Column(const char* name) {
    return QString::fromLatin1(name);
}

// The buttons are exclusive: the first bit set is the one shown, as a save reads them.
int ShownEffort(int effort) {
    for (const EffectButton& b : kEffects) {
        if (effort & b.bit)
            return b.bit;
    }
    return 0;
}

const MeasureField* FindMeasure(int id) {
    for (const MeasureField& f : kMeasures) {
        if (f.id == id)
            return &f;
    }
    return nullptr;
}

bool IsList(int id) {
    return id == kStartWx || id == kMidWx || id == kEndWx;
}

} // namespace

CWeatherData::CWeatherData(IFormAccess& form, const CAppState& app, const CUnitPrefs& units)
    : CRidePageLogic(form, app, units) {}

void CWeatherData::ReloadLists() {
    CWeatherSet types(m_ride ? m_ride->GetDefaultConnect() : QString());
    std::vector<ListEntry> entries;
    bool ok = types.Open(QStringLiteral("SELECT * FROM WeatherTypes ORDER BY Rank"));
    // The loop does not run if opening failed. An error from opening or reading shows a message
    // and leaves the lists as they were.
    for (; ok && !types.IsEOF(); types.MoveNext())
        entries.push_back({types.GetText(QStringLiteral("Weather")),
                           static_cast<int>(types.GetLong(QStringLiteral("Id")))});
    if (!ok || !types.LastError().isEmpty()) {
        platform::ShowError(types.LastError());
        return;
    }
    for (const ListField& f : kLists) {
        // The selection is read before the entries are replaced and chosen again afterwards, so a
        // reload keeps each list's choice.
        const std::optional<int> selected = m_form.SelectedData(f.id);
        m_form.SetListEntries(f.id, entries);
        m_form.SelectData(f.id, selected);
    }
}

void CWeatherData::LoadUnitLabels() {
    m_form.SetText(kTempUnit, m_units.UnitLabel(kUnitTemperature));
    m_form.SetText(kWindUnit, m_units.UnitLabel(kUnitWindspeed));
}

void CWeatherData::Clear() {
    for (const MeasureField& f : kMeasures)
        m_form.SetText(f.id, QString());
    for (const ListField& f : kLists)
        m_form.SelectData(f.id, std::nullopt);
    for (const EffectButton& b : kEffects)
        m_form.SetChecked(b.id, false);
    m_kept.clear();
    LoadUnitLabels();
}

void CWeatherData::Fill(const CCranksheetSet& ride) {
    m_kept.clear();
    for (const MeasureField& f : kMeasures) {
        const double stored = ride.GetDouble(Column(f.column));
        // A value at or below kNoValue, or a null column, is shown as a blank field.
        const QString text = stored > kNoValue && !ride.IsColumnNull(Column(f.column))
                                 ? DisplayText(m_units.ToDisplay(stored, f.unitKind), 0)
                                 : QString();
        m_form.SetText(f.id, text);
        m_kept[f.id].Keep(stored, m_form.Text(f.id));
    }
    LoadUnitLabels();
    for (const ListField& f : kLists) {
        const int stored = ride.GetInt(Column(f.column));
        m_form.SelectData(f.id, stored);
        // The text is taken after selecting, so it records the selection the list actually shows
        // for the stored value.
        m_kept[f.id].Keep(stored, KeptValue::SelectionText(m_form.SelectedData(f.id)));
    }
    const int shown = ShownEffort(ride.GetByte(QStringLiteral("WxEffort")));
    for (const EffectButton& b : kEffects)
        m_form.SetChecked(b.id, shown == b.bit);
}

void CWeatherData::Enable(bool on) {
    // The weather controls are enabled only when the caller allows it and the weather item is
    // used.
    const bool weather = on && Used(kUseWeather);
    for (const MeasureField& f : kMeasures)
        m_form.SetEnabled(f.id, weather);
    for (const ListField& f : kLists)
        m_form.SetEnabled(f.id, weather);
    for (const EffectButton& b : kEffects)
        m_form.SetEnabled(b.id, weather);
}

bool CWeatherData::CheckForSave() {
    // Temperatures may be negative, winds start at zero, and each of the six fields may be blank.
    static const SaveRule rules[] = {
        {kStartTemp, SaveRule::OptionalInteger, -kMaxWhole, kMaxWhole},
        {kMidTemp, SaveRule::OptionalInteger, -kMaxWhole, kMaxWhole},
        {kEndTemp, SaveRule::OptionalInteger, -kMaxWhole, kMaxWhole},
        {kStartWind, SaveRule::OptionalInteger, 0, kMaxWhole},
        {kMidWind, SaveRule::OptionalInteger, 0, kMaxWhole},
        {kEndWind, SaveRule::OptionalInteger, 0, kMaxWhole},
    };
    return CEntryChecks::CheckForSave(m_form, rules);
}

bool CWeatherData::WriteToRecord(CCranksheetSet& ride, QString* error) {
    Q_UNUSED(error);
    int effort = 0;
    for (const EffectButton& b : kEffects) {
        // If several buttons are checked, the first in kEffects order wins. With none checked the
        // effort is 0.
        if (effort == 0 && m_form.Checked(b.id))
            effort = b.bit;
    }
    // A stored effect shown unchanged stays as it was read, even with more than one bit set.
    if (effort != ShownEffort(ride.GetByte(QStringLiteral("WxEffort"))))
        ride.SetLong(QStringLiteral("WxEffort"), effort);
    for (const ListField& f : kLists) {
        const std::optional<int> selected = m_form.SelectedData(f.id);
        // A list with no selection gives -1 as the value to store.
        ride::WriteKept(ride, Column(f.column), m_kept[f.id], KeptValue::SelectionText(selected),
                        [&] { return selected.value_or(-1); });
    }
    for (const MeasureField& f : kMeasures) {
        const QString text = m_form.Text(f.id);
        ride::WriteKept(ride, Column(f.column), m_kept[f.id], text, [&] {
            // A blank field stores kNoValue. Otherwise the leading whole number is converted from
            // display units to stored units.
            return text.trimmed().isEmpty()
                       ? kNoValue
                       : m_units.ToStored(CRideMetrics::LeadingInteger(text), f.unitKind);
        });
    }
    return true;
}

void CWeatherData::OnUserChange(int id) {
    // Outside an add or edit, a change is refused. The field does not matter here.
    if (!Changing())
        RefuseViewOnlyChange();
    (void)id;
}

void CWeatherData::OnClicked(int id) {
    if (!Changing())
        RefuseViewOnlyChange();
    (void)id;
}

void CWeatherData::OnListTyped(int id) {
    // Only a choice from the list is a value: the typed text goes.
    m_form.SelectData(id, m_form.SelectedData(id));
    if (!Changing()) {
        RefuseViewOnlyChange();
        return;
    }
    // Typing into a closed list warns the user and opens the list so a value can be picked.
    if (IsList(id) && !m_form.IsListDropped(id)) {
        platform::ShowWarning(LoadString(kMsgNoTyping));
        m_form.DropList(id);
    }
}

void CWeatherData::OnFieldLeft(int id) {
    const MeasureField* f = FindMeasure(id);
    // Only the six number fields are checked, and only while a ride is being changed with weather
    // in use.
    if (!f || !Changing() || !Used(kUseWeather))
        return;
    // A blank field passes, and only temperatures may be negative.
    Check(id, CEntryChecks::WholeNumberOrBlank(m_form.Text(id), kMaxWhole, f->mayBeNegative));
}
