/*
 * Holds the logic of the Cyclist Data page: heart rates, three heart-rate zone times, food, drink
 * and calories, and the end-of-ride feeling with its complaints. Fill reads the ride's columns
 * into the controls, converting food and drink into the user's units and keeping each stored value
 * with the text it produced. WriteToRecord writes the controls back, passing those pairs to
 * WriteKept. Feeling and complaints share the EndFeeling column as bits. Each group is enabled
 * only under its use flag, and entries are checked when a field is left and again by CheckForSave.
 */
#include "rides/CyclistData.h"

#include "core/AppState.h"
#include "core/DisplayRounding.h"
#include "core/RideEditState.h"
#include "core/UnitPrefs.h"
#include "db/Tables.h"
#include "rides/EntryChecks.h"
#include "rides/RideControls.h"
#include "rides/RideMetrics.h"

#include <vector>

using namespace ride;

namespace {

// The bounds are the largest values of an unsigned byte (255), a signed 16-bit integer (32767) and
// a signed 32-bit integer (2147483647); minutes and seconds stop at 59.
constexpr qint64 kMaxHeartRate = 255;
constexpr qint64 kMaxZoneHours = 32767;
constexpr qint64 kMaxMinutes = 59;
constexpr qint64 kMaxCaloriesIn = 32767;
constexpr qint64 kMaxCaloriesBurned = 2147483647;
// EndFeeling's low four bits hold the feeling position, one bit each. Complaints start at bit 4,
// so complaint i is bit 4 + i.
constexpr int kFeelingBits = 0xF;
constexpr int kFirstComplaintBit = 4;

// A heart-rate field; its column is read with GetByte.
struct ByteField {
    int id;
    const char* column;
};
constexpr ByteField kHeartRates[] = {{kHeartRateMax, "HeartRateMax"},
                                     {kHeartRateAvg, "HeartRateAvg"},
                                     {kHeartRateMin, "HeartRateMin"}};

// One zone time: the column's single value is split into hours, minutes and seconds for display
// and joined back on save, with a field and a spin control for each part.
struct ZoneField {
    const char* column;
    int hours, minutes, seconds;
    int hoursSpin, minutesSpin, secondsSpin;
};
constexpr ZoneField kZones[] = {
    {"HRTimeAbove", kAboveHours, kAboveMinutes, kAboveSeconds, kAboveHoursSpin, kAboveMinutesSpin,
     kAboveSecondsSpin},
    {"HRTimeIn", kInHours, kInMinutes, kInSeconds, kInHoursSpin, kInMinutesSpin, kInSecondsSpin},
    {"HRTimeBelow", kBelowHours, kBelowMinutes, kBelowSeconds, kBelowHoursSpin, kBelowMinutesSpin,
     kBelowSecondsSpin},
};

// Food and drink shown in the user's units, rounded to two decimals.
struct ConvertedField {
    int id;
    const char* column;
    int unitKind;
};
// Water uses the fluid units, carbs and protein the food units, and fat a unit kind of its own.
constexpr ConvertedField kConverted[] = {{kWater, "Water", kUnitFluid},
                                         {kCarbs, "Carbos", kUnitFood},
                                         {kProtein, "Protein", kUnitFood},
                                         {kFat, "Fat", kUnitFoodFat}};

// Calories, whole numbers.
struct CalorieField {
    int id;
    const char* column;
    qint64 max;
};
// Calories in and calories burned, each with its own upper bound.
constexpr CalorieField kCalories[] = {{kCaloriesIn, "Calories", kMaxCaloriesIn},
                                      {kCaloriesBurned, "CaloriesBurned", kMaxCaloriesBurned}};

// The column names in these tables are plain ASCII, so reading them as Latin-1 gives the same
// text.
QString Column(const char* name) {
    return QString::fromLatin1(name);
}

// Builds the save-time checks from the same tables the page shows: whole numbers in range for
// heart rates, zone parts and calories, and any number for food and drink.
std::vector<SaveRule> SaveRules() {
    std::vector<SaveRule> rules;
    for (const ByteField& f : kHeartRates)
        rules.push_back({f.id, SaveRule::Integer, 0, kMaxHeartRate});
    for (const ZoneField& z : kZones) {
        rules.push_back({z.hours, SaveRule::Integer, 0, 999});
        rules.push_back({z.minutes, SaveRule::Integer, 0, kMaxMinutes});
        // Seconds share the minutes' bound of 59.
        rules.push_back({z.seconds, SaveRule::Integer, 0, kMaxMinutes});
    }
    for (const ConvertedField& f : kConverted)
        rules.push_back({f.id, SaveRule::Number});
    for (const CalorieField& f : kCalories)
        rules.push_back({f.id, SaveRule::Integer, 0, f.max});
    return rules;
}

} // namespace

CCyclistData::CCyclistData(IFormAccess& form, const CAppState& app, const CUnitPrefs& units)
    : CRidePageLogic(form, app, units) {}

// EndFeeling
// ------------------------------------------------------------------------------------------------

const std::array<int, CCyclistData::kComplaintCount>& CCyclistData::ComplaintControls() {
    // The complaint check boxes in bit order: the first is bit 4 of EndFeeling, the next bit 5,
    // and so on. Reordering this list would move a stored complaint onto a different box.
    static const std::array<int, kComplaintCount> controls = {
        kBackache, kHeadache, kNeckache, kShoulderache, kStomachache, kLegCramps, kBonked,
        kBloated,  kHungry,   kTired,    kNausea,       kCold,        kOverheated};
    return controls;
}

// Maps a one-hot low nibble to slider position 0 to 3; none, several bits or anything else gives
// 1. For example, 0x24 has low bits 4, so position 2, while 0x03 gives 1.
int CCyclistData::FeelingPosition(qint32 endFeeling) {
    switch (endFeeling & kFeelingBits) {
    case 1:
        return 0;
    case 2:
        return 1;
    case 4:
        return 2;
    case 8:
        return 3;
    default:
        return 1;
    }
}

// Reads complaint i from bit 4 + i; for example, 0x30 sets complaints 0 and 1.
CCyclistData::Complaints CCyclistData::ComplaintsOf(qint32 endFeeling) {
    Complaints c{};
    for (int i = 0; i < kComplaintCount; ++i)
        c[i] = (endFeeling >> (kFirstComplaintBit + i)) & 1;
    return c;
}

// The inverse of the two readers above: position 2 with complaint 1 gives 1<<2 | 1<<5 = 0x24. An
// out-of-range position falls back to 1, as in FeelingPosition.
qint32 CCyclistData::EndFeeling(int position, const Complaints& complaints) {
    if (position < 0 || position > 3)
        position = 1;
    qint32 bits = 1 << position;
    for (int i = 0; i < kComplaintCount; ++i) {
        if (complaints[i])
            bits |= 1 << (kFirstComplaintBit + i);
    }
    return bits;
}

int CCyclistData::FeelingBitmap(int position) {
    static constexpr int kBitmaps[] = {kBitmapFeeling0, kBitmapFeeling1, kBitmapFeeling2,
                                       kBitmapFeeling3};
    // An out-of-range slider value shows position 1's picture instead of indexing past the table.
    return kBitmaps[position >= 0 && position <= 3 ? position : 1];
}

// The page contract
// ------------------------------------------------------------------------------------------------

void CCyclistData::LoadUnitLabels() {
    m_form.SetText(kHeartRateUnit, m_units.UnitLabel(kUnitHeartRate));
    m_form.SetText(kWaterUnit, m_units.UnitLabel(kUnitFluid));
    // The calorie intake is shown unconverted, so its label is the calories' unit.
    m_form.SetText(kCaloriesInUnit, m_units.UnitLabel(kUnitCalories));
    m_form.SetText(kCarbsUnit, m_units.UnitLabel(kUnitFood));
    m_form.SetText(kCaloriesBurnedUnit, m_units.UnitLabel(kUnitCalories));
}

// The picture follows the slider's current value, not the stored feeling.
void CCyclistData::UpdatePicture() {
    m_form.SetPicture(kFeelingPicture, FeelingBitmap(m_form.Value(kFeelingSlider)));
}

// The slider is set before UpdatePicture, so the picture shows the new position.
void CCyclistData::ShowFeeling(qint32 endFeeling) {
    m_form.SetValue(kFeelingSlider, FeelingPosition(endFeeling));
    const Complaints complaints = ComplaintsOf(endFeeling);
    for (int i = 0; i < kComplaintCount; ++i)
        m_form.SetChecked(ComplaintControls()[i], complaints[i]);
    UpdatePicture();
}

// Every field shows 0 and the kept originals are dropped. Feeling 0 shows position 1 with no
// complaints, since FeelingPosition sends 0 to its default.
void CCyclistData::Clear() {
    for (const ByteField& f : kHeartRates)
        m_form.SetText(f.id, QStringLiteral("0"));
    for (const ZoneField& z : kZones) {
        for (int id : {z.hours, z.minutes, z.seconds})
            m_form.SetText(id, QStringLiteral("0"));
    }
    for (const ConvertedField& f : kConverted)
        m_form.SetText(f.id, QStringLiteral("0"));
    for (const CalorieField& f : kCalories)
        m_form.SetText(f.id, QStringLiteral("0"));
    m_kept.clear();
    ShowFeeling(0);
    LoadUnitLabels();
}

void CCyclistData::Fill(const CCranksheetSet& ride) {
    for (const ByteField& f : kHeartRates)
        m_form.SetText(f.id, QString::number(ride.GetByte(Column(f.column))));
    for (const ZoneField& z : kZones) {
        // The zone's single value is split into three parts, each shown as a whole number.
        const HoursMinutesSeconds hms = CRideMetrics::Split(ride.GetLong(Column(z.column)));
        m_form.SetText(z.hours, CRideMetrics::Whole(hms.hours));
        m_form.SetText(z.minutes, CRideMetrics::Whole(hms.minutes));
        m_form.SetText(z.seconds, CRideMetrics::Whole(hms.seconds));
    }
    m_kept.clear();
    for (const ConvertedField& f : kConverted) {
        const double stored = ride.GetDouble(Column(f.column));
        // The stored value is converted to the user's units, rounded for display and shown with
        // two decimals. The stored value and this exact text are kept together for WriteToRecord.
        m_form.SetText(f.id, CRideMetrics::Fixed2(CRideMetrics::DisplayRound(
                                 m_units.ToDisplay(stored, f.unitKind))));
        m_kept[f.id].Keep(stored, m_form.Text(f.id));
    }
    for (const CalorieField& f : kCalories) {
        // Calories go through ToDisplay with the calorie kind and are shown with no decimals.
        const double shown = m_units.ToDisplay(ride.GetLong(Column(f.column)), kUnitCalories);
        m_form.SetText(f.id, DisplayText(shown, 0));
    }
    ShowFeeling(ride.GetLong(QStringLiteral("EndFeeling")));
    LoadUnitLabels();
}

// The slider depends only on on. Each group also needs its use flag: heart rate covers the values,
// zone fields and spins; food covers food, drink and both calories; feelings covers the complaint
// boxes.
void CCyclistData::Enable(bool on) {
    m_form.SetEnabled(kFeelingSlider, on);
    const bool heart = on && Used(kUseHeartRate);
    for (const ByteField& f : kHeartRates)
        m_form.SetEnabled(f.id, heart);
    for (const ZoneField& z : kZones) {
        for (int id : {z.hours, z.minutes, z.seconds, z.hoursSpin, z.minutesSpin, z.secondsSpin})
            m_form.SetEnabled(id, heart);
    }
    const bool food = on && Used(kUseFood);
    for (const ConvertedField& f : kConverted)
        m_form.SetEnabled(f.id, food);
    for (const CalorieField& f : kCalories)
        m_form.SetEnabled(f.id, food);
    const bool feelings = on && Used(kUseFeelings);
    for (int id : ComplaintControls())
        m_form.SetEnabled(id, feelings);
}

bool CCyclistData::CheckForSave() {
    // Built on the first call and shared by every instance of the page from then on.
    static const std::vector<SaveRule> rules = SaveRules();
    return CEntryChecks::CheckForSave(m_form, rules);
}

bool CCyclistData::WriteToRecord(CCranksheetSet& ride, QString* error) {
    Q_UNUSED(error);
    auto integer = [this](int id) {
        qint64 v = 0;
        CRideMetrics::ParseInteger(m_form.Text(id), &v);
        return v;
    };
    for (const ByteField& f : kHeartRates)
        ride::WriteLong(ride, Column(f.column), integer(f.id));
    for (const ZoneField& z : kZones)
        ride::WriteLong(
            ride, Column(z.column),
            CRideMetrics::Join(integer(z.hours), integer(z.minutes), integer(z.seconds)));
    for (const ConvertedField& f : kConverted) {
        const QString text = m_form.Text(f.id);
        // WriteKept gets the pair kept by Fill and the current text. The lambda turns the entered
        // number back into stored units when needed.
        ride::WriteKept(ride, Column(f.column), m_kept[f.id], text, [&] {
            double v = 0;
            CRideMetrics::ParseNumber(text, &v);
            return m_units.ToStored(v, f.unitKind);
        });
    }
    for (const CalorieField& f : kCalories)
        ride::WriteLong(ride, Column(f.column), integer(f.id));
    Complaints complaints{};
    for (int i = 0; i < kComplaintCount; ++i)
        complaints[i] = m_form.Checked(ComplaintControls()[i]);
    // A stored feeling the page shows unchanged stays as it was read, even where it held no
    // position or more than one.
    const qint32 stored = ride.GetLong(QStringLiteral("EndFeeling"));
    const qint32 feeling = EndFeeling(m_form.Value(kFeelingSlider), complaints);
    // Compares against the stored value as the page would show it. Stored 0x03 shows position 1
    // with no complaints, which rebuilds to 0x02. If the page still reads position 1 with no
    // complaints, the comparison matches and 0x03 is left in place.
    if (feeling != EndFeeling(FeelingPosition(stored), ComplaintsOf(stored)))
        ride.SetLong(QStringLiteral("EndFeeling"), feeling);
    return true;
}

// The user's actions
// ------------------------------------------------------------------------------------------------

void CCyclistData::OnUserChange(int id) {
    // While only viewing, the slider is snapped back to the stored position before the picture is
    // redrawn, so a drag does not change the picture either.
    if (id == kFeelingSlider) {
        // While only viewing, the slider keeps showing the stored feeling.
        if (!Changing() && RideEditState().Showing() && m_ride && m_ride->IsOpen())
            m_form.SetValue(id, FeelingPosition(m_ride->GetLong(QStringLiteral("EndFeeling"))));
        UpdatePicture();
        return;
    }
    // Any other change made outside adding or editing is refused.
    if (!Changing())
        RefuseViewOnlyChange();
}

void CCyclistData::OnClicked(int id) {
    // A click outside adding or editing is refused the same way, whichever control it was.
    if (!Changing())
        RefuseViewOnlyChange();
    (void)id;
}

// Checks only while adding or editing, and only fields whose group is in use. Each field gets its
// own range: heart rates up to 255, zone hours up to 32767, minutes and seconds up to 59, calories
// up to their bound, and any number for food and drink.
void CCyclistData::OnFieldLeft(int id) {
    if (!Changing())
        return;
    const QString text = m_form.Text(id);
    if (Used(kUseHeartRate)) {
        for (const ByteField& f : kHeartRates) {
            if (f.id == id)
                Check(id, CEntryChecks::WholeNumber(text, kMaxHeartRate));
        }
        for (const ZoneField& z : kZones) {
            if (id == z.hours)
                Check(id, CEntryChecks::WholeNumber(text, kMaxZoneHours));
            else if (id == z.minutes || id == z.seconds)
                Check(id, CEntryChecks::WholeNumber(text, kMaxMinutes));
        }
    }
    if (Used(kUseFood)) {
        for (const CalorieField& f : kCalories) {
            if (f.id == id)
                Check(id, CEntryChecks::WholeNumber(text, f.max));
        }
        for (const ConvertedField& f : kConverted) {
            if (f.id == id)
                Check(id, CEntryChecks::Number(text));
        }
    }
}
