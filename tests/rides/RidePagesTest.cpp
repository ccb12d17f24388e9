// The Cyclist Data, Weather and Ride Notes pages: what they show of a ride in either unit system,
// their checks, what a save writes, and their refusal of changes while only viewing.
#include "tests/rides/EditorFixture.h"

#include "resources/StringTable.h"

using namespace ride;
using platform::MsgResult;

namespace {

// Adds helpers for the three ride pages on top of the editor fixture.
class RidePagesTest : public EditorFixture {
protected:
    // Sets the four unit codes these tests rely on; the ml, kcal, C and kph texts below show their
    // effect.
    void Metric() {
        units.SetUnitCode(kUnitFluid, 1005);
        units.SetUnitCode(kUnitFood, 1010);
        units.SetUnitCode(kUnitTemperature, 1017);
        units.SetUnitCode(kUnitWindspeed, 1015);
    }
    // Adds a ride through the editor with what the test puts into the pages.
    void AddRideWith(const std::function<void()>& fill) {
        // The blank ride must be opened before fill types into the pages, and OkSave then writes
        // what was typed.
        editor->AddNew();
        fill();
        editor->OkSave();
    }
    // Key of the ride each test adds; stored columns are read back through it.
    static constexpr qint64 kFirst = 2003070401;

    // A text typed into a page's field, the message leaving it shows (0 for none) and the text
    // left in the field.
    struct LeaveCase {
        int id;
        const char* typed;
        int message;
        const char* left;
    };
    // Clears earlier prompts before each case, so only the message raised by this field's leave
    // event is compared. Messages are looked up by id through LoadString, and failures are tagged
    // with the field id.
    void ExpectLeaving(MemoryForm& form, IFormEvents& page,
                       std::initializer_list<LeaveCase> cases) {
        for (const LeaveCase& c : cases) {
            prompts.messages.clear();
            form.SetText(c.id, QLatin1String(c.typed));
            page.OnFieldLeft(c.id);
            EXPECT_EQ(prompts.Texts(),
                      c.message ? QStringList{LoadString(c.message)} : QStringList())
                << c.id;
            EXPECT_EQ(form.Text(c.id), QLatin1String(c.left)) << c.id;
        }
    }
};

// Slider position 2 is stored as 4, beside the three complaint bits: 4 + 16 + 32768 + 65536.
TEST_F(RidePagesTest, FeelingBitsAndComplaintsRoundTrip) {
    Open();
    AddRideWith([&] {
        cyclistForm.SetValue(kFeelingSlider, 2);
        for (int id : {kBackache, kCold, kOverheated})
            cyclistForm.SetChecked(id, true);
    });
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("EndFeeling")).toInt(), 4 + 16 + 32768 + 65536);
    EXPECT_EQ(cyclistForm.Value(kFeelingSlider), 2);
    EXPECT_EQ(cyclistForm.Picture(kFeelingPicture), kBitmapFeeling2);
    EXPECT_TRUE(cyclistForm.Checked(kCold) && !cyclistForm.Checked(kHeadache));

    // Stored value to slider position. With no position bit the slider reads 1. With 1 and 2 both
    // set it reads 1. Bit 16 next to 8 leaves position 3.
    const struct {
        qint32 stored;
        int position;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}, {4, 2}, {8, 3}, {3, 1}, {16 | 8, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(CCyclistData::FeelingPosition(c.stored), c.position) << c.stored;
    EXPECT_EQ(CCyclistData::EndFeeling(7, {}), 2); // an unknown position counts as position 1
}

// Carbs and protein show stored calories divided by 4 (33.3 / 4 = 8.325, cut to 8.32), and fat
// uses the factor tested with DisplayRound. HRTimeAbove's 3725 seconds split into 1:02:05. An
// EndFeeling of 0 shows slider position 1.
TEST_F(RidePagesTest, CyclistDataShownInMetricUnitsAndStoredBackUnchanged) {
    Metric();
    AddRide(kFirst, 1, kJuly4,
            {{QStringLiteral("Water"), 20.0},
             {QStringLiteral("Fat"), 90.0},
             {QStringLiteral("Carbos"), 90.0},
             {QStringLiteral("Protein"), 33.3},
             {QStringLiteral("Calories"), 500},
             {QStringLiteral("HRTimeAbove"), 3725},
             {QStringLiteral("EndFeeling"), 0}});
    Open();
    const struct {
        int id;
        const char* shown;
    } shown[] = {
        {kWater, "591.40"},     {kFat, "9.99"},     {kCarbs, "22.50"},         {kProtein, "8.32"},
        {kCaloriesIn, "500"},   {kAboveHours, "1"}, {kAboveMinutes, "2"},      {kAboveSeconds, "5"},
        {kCaloriesBurned, "0"}, {kWaterUnit, "ml"}, {kCaloriesInUnit, "kcal"}, {kCarbsUnit, "gm"}};
    for (const auto& s : shown)
        EXPECT_EQ(cyclistForm.Text(s.id), QLatin1String(s.shown)) << s.id;
    EXPECT_EQ(cyclistForm.Value(kFeelingSlider), 1);
    EXPECT_EQ(cyclistForm.Picture(kFeelingPicture), kBitmapFeeling1);
    for (int id : CCyclistData::ComplaintControls())
        EXPECT_FALSE(cyclistForm.Checked(id)) << id;

    // Saving without edits writes nothing, so the rounded texts never replace the stored values
    // (Protein stays 33.3).
    editor->Edit();
    editor->OkSave();
    EXPECT_TRUE(Shown(QStringLiteral("No Changes to Save")));
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("EndFeeling")).toInt(), 0);
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("Protein")).toDouble(), 33.3);

    // Setting the fat text here leaves both Fat and Water stored as they were.
    editor->Edit();
    cyclistForm.SetText(kFat, QStringLiteral("10"));
    editor->OkSave();
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("Fat")).toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("Water")).toDouble(), 20.0);
}

// Hours of 1000 pass when the field is left and are checked only on saving. A negative water
// amount keeps its text. "1,5" reads as 1 and shows two decimals.
TEST_F(RidePagesTest, CyclistDataChecksWhenAFieldIsLeft) {
    Open();
    editor->AddNew();
    ExpectLeaving(cyclistForm, cyclist,
                  {{kHeartRateMax, "300", 10701, "0"},
                   {kAboveMinutes, "75", 10701, "0"},
                   {kAboveHours, "1000", 0, "1000"},
                   {kCaloriesIn, "40000", 10701, "0"},
                   {kWater, "-2", 10676, "-2"},
                   {kCarbs, "1,5", 10703, "1.00"}});
}

// -9999 is the no-value marker and shows blank, as does a NULL column. 20 °F shows as -6 °C ((20 -
// 32) * 5 / 9 = -6.67, cut toward zero), and 10 mph shows as 16 kph.
TEST_F(RidePagesTest, WeatherShowsNoValueAndStoresItsMarkerAndUnchangedValues) {
    Metric();
    AddRide(kFirst, 1, kJuly4,
            {{QStringLiteral("StartTemp"), -9999.0},
             {QStringLiteral("MaxTemp"), 20.0},
             {QStringLiteral("EndTemp"), 71.3},
             {QStringLiteral("StartWind"), 10.0},
             {QStringLiteral("StartWx"), 2},
             {QStringLiteral("WxEffort"), 2}});
    Open();
    EXPECT_EQ(weatherForm.Text(kStartTemp), QString());
    EXPECT_EQ(weatherForm.Text(kMidTemp), QStringLiteral("-6"));
    EXPECT_EQ(weatherForm.Text(kStartWind), QStringLiteral("16"));
    EXPECT_EQ(weatherForm.Text(kMidWind), QString()); // NULL: not recorded
    EXPECT_EQ(weatherForm.Text(kTempUnit), QStringLiteral("C"));
    EXPECT_EQ(weatherForm.Text(kStartWx), QStringLiteral("Rain"));
    EXPECT_TRUE(weatherForm.Checked(kEffectHelped) && !weatherForm.Checked(kEffectNone));

    editor->Edit();
    editor->OkSave();
    EXPECT_TRUE(Shown(QStringLiteral("No Changes to Save")));
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("StartTemp")).toDouble(), -9999.0);
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("MaxTemp")).toDouble(), 20.0);
    EXPECT_TRUE(RideValue(kFirst, QStringLiteral("MaxWind")).isNull());

    // -5 °C is stored as 23 °F, compared with a tolerance because of the conversion. The blanked
    // end temperature is stored as the -9999 marker. Changing the effect boxes from Helped to Hurt
    // stores 4.
    editor->Edit();
    weatherForm.SetText(kMidTemp, QStringLiteral("-5"));
    weatherForm.SetText(kEndTemp, QString());
    weatherForm.SelectData(kEndWx, 1);
    weatherForm.SetChecked(kEffectHelped, false);
    weatherForm.SetChecked(kEffectHurt, true);
    editor->OkSave();
    EXPECT_NEAR(RideValue(kFirst, QStringLiteral("MaxTemp")).toDouble(), 23.0, 1e-9);
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("EndTemp")).toDouble(), -9999.0);
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("EndWx")).toInt(), 1);
    EXPECT_TRUE(RideValue(kFirst, QStringLiteral("MaxWx")).isNull()); // left as it was
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("WxEffort")).toInt(), 4);
}

TEST_F(RidePagesTest, WeatherTypedInMetricUnitsShowsAsTypedAfterSaving) {
    // 16 kph is stored as 9.941939072 mph, which shows as 15.9999999 kph again.
    Metric();
    Open();
    AddRideWith([&] {
        weatherForm.SetText(kStartWind, QStringLiteral("16"));
        weatherForm.SetText(kMidTemp, QStringLiteral("-5"));
    });
    // Stops the test if the save did not add the ride.
    ASSERT_EQ(RideCount(), 1);
    EXPECT_EQ(weatherForm.Text(kStartWind), QStringLiteral("16"));
    EXPECT_EQ(weatherForm.Text(kMidTemp), QStringLiteral("-5"));
}

TEST_F(RidePagesTest, WeatherChecksAndPrompts) {
    Open();
    // With no ride on the day, the wind unit still shows mph.
    EXPECT_EQ(weatherForm.Text(kWindUnit), QStringLiteral("mph")); // on a day without rides
    editor->AddNew();
    // A negative wind is blanked. A negative temperature is accepted, and 12.5 is cut to 12.
    ExpectLeaving(weatherForm, weather,
                  {{kStartWind, "-3", 10676, ""},
                   {kStartTemp, "-3", 0, "-3"},
                   {kMidTemp, "12.5", 10704, "12"},
                   {kEndTemp, "", 0, ""}});
    prompts.messages.clear();
    // Typing "S" into the weather list raises message 12202, drops the list down and clears the
    // typed text.
    weatherForm.SetText(kMidWx, QStringLiteral("S"));
    weather.OnListTyped(kMidWx);
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12202)});
    EXPECT_TRUE(weatherForm.IsListDropped(kMidWx));
    EXPECT_EQ(weatherForm.Text(kMidWx), QString());

    // While only viewing, a change is refused and undone.
    editor->OkSave();
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("MaxWx")).toInt(), -1); // nothing chosen
    EXPECT_DOUBLE_EQ(RideValue(kFirst, QStringLiteral("EndTemp")).toDouble(), -9999.0);
    prompts.messages.clear();
    weatherForm.SetChecked(kEffectHurt, true);
    weather.OnClicked(kEffectHurt);
    // The click is answered with message 12203 and the box is unchecked again, while saved texts
    // stay.
    EXPECT_EQ(prompts.Texts(), QStringList{LoadString(12203)});
    EXPECT_FALSE(weatherForm.Checked(kEffectHurt));
    EXPECT_EQ(weatherForm.Text(kStartTemp), QStringLiteral("-3"));
}

// Notes fill five columns of at most 255 characters in order. 600 splits as 255 + 255 + 90, and
// 1275 = 5 * 255 fills them all.
TEST_F(RidePagesTest, NotesSpreadOverFiveColumns) {
    const struct {
        int length;
        int parts[5];
    } cases[] = {{200, {200, 0, 0, 0, 0}},
                 {600, {255, 255, 90, 0, 0}},
                 {1100, {255, 255, 255, 255, 80}},
                 {1275, {255, 255, 255, 255, 255}}};
    for (const auto& c : cases) {
        const QStringList parts = CRideNotes::Split(QString(c.length, u'n'));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(parts[i].size(), c.parts[i]) << c.length << " part " << i;
    }
    EXPECT_EQ(CRideNotes::ToStored(QStringLiteral("a\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(CRideNotes::ToTyped(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));

    // 599 x's plus a newline count as 601, since the newline is stored as "\r\n". That leaves 255
    // + 255 + 91 across the columns, and NotesExt2 holds the last 89 x's with the line break.
    // After saving, the page shows the text with a plain "\n" again.
    Open();
    AddRideWith([&] {
        notesForm.SetText(kNotesText, QString(599, u'x') + QLatin1Char('\n'));
        notes.OnUserChange(kNotesText);
        EXPECT_EQ(notesForm.Text(kNotesCount), QStringLiteral("601"));
    });
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("Notes")).toString().size(), 255);
    EXPECT_EQ(RideValue(kFirst, QStringLiteral("NotesExt2")).toString(),
              QString(89, u'x') + QStringLiteral("\r\n"));
    EXPECT_EQ(notesForm.Text(kNotesText), QString(599, u'x') + QLatin1Char('\n'));
}

TEST_F(RidePagesTest, NotesRefuseTypingBeyondTheirLimit) {
    Open();
    editor->AddNew();
    // 1274 characters raise no prompt. Reaching 1275 prompts once.
    notesForm.SetText(kNotesText, QString(1274, u'a'));
    notes.OnUserChange(kNotesText);
    EXPECT_TRUE(prompts.messages.isEmpty());
    notesForm.SetText(kNotesText, QString(1275, u'a'));
    notes.OnUserChange(kNotesText);
    EXPECT_EQ(prompts.Texts(),
              QStringList{QStringLiteral("Text cannot be more than 1275 Characters")});
    // A longer paste is cut back to 1275 characters, and all five columns together hold exactly
    // them.
    notesForm.SetText(kNotesText, QString(1300, u'a')); // a paste that would not fit
    notes.OnUserChange(kNotesText);
    EXPECT_EQ(notesForm.Text(kNotesText).size(), 1275);
    EXPECT_EQ(notesForm.Text(kNotesCount), QStringLiteral("1275"));
    editor->OkSave();
    QString stored;
    for (const char* column : {"Notes", "NotesExt", "NotesExt2", "NotesExt3", "NotesExt4"})
        stored += RideValue(kFirst, QLatin1String(column)).toString();
    EXPECT_EQ(stored, QString(1275, u'a'));
}

TEST_F(RidePagesTest, PagesFollowTheirUseItems) {
    // With feelings unused, only the complaint boxes are disabled; the slider stays on. With
    // weather unused, its whole page is disabled, while water and notes stay enabled.
    app.SetUsed(kUseWeather, false);
    app.SetUsed(kUseFeelings, false);
    AddRide(kFirst, 1, kJuly4);
    Open();
    EXPECT_TRUE(cyclistForm.IsEnabled(kFeelingSlider));
    EXPECT_FALSE(cyclistForm.IsEnabled(kBackache));
    EXPECT_TRUE(cyclistForm.IsEnabled(kWater));
    EXPECT_FALSE(weatherForm.IsEnabled(kStartTemp));
    EXPECT_FALSE(weatherForm.IsEnabled(kEffectNone));
    EXPECT_TRUE(notesForm.IsEnabled(kNotesText));
    PickDay(QDate(2003, 7, 5)); // an empty day disables every page
    EXPECT_FALSE(cyclistForm.IsEnabled(kFeelingSlider));
    // The empty day also clears the weather texts.
    EXPECT_EQ(weatherForm.Text(kStartTemp), QString());
    EXPECT_FALSE(notesForm.IsEnabled(kNotesText));
}

} // namespace
