// The settings store wrapper and the application state: defaults, machine fallbacks, wrong
// values, and a full save and load round trip.
#include "core/AppState.h"
#include "core/UnitPrefs.h"
#include "db/BlankDatabase.h"
#include "db/Tables.h"
#include "platform/DataSource.h"
#include "platform/RegistryKey.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// The settings subkey under which every group below sits. Groups are paths beneath it, joined with
// '/'.
const QString kConfig = QStringLiteral("System Configuration");

// Loads a fresh state from whatever the TempEnvironment's store holds. The unit preferences loaded
// alongside are dropped.
CAppState Loaded() {
    CAppState state;
    CUnitPrefs units;
    state.LoadAllSettings(units);
    return state;
}

} // namespace

// Numbers and texts are stored with a type, and a read of the other type fails.
TEST(RegistryKey, ReadsOnlyValuesOfTheRightTypeAndSize) {
    TempEnvironment env;
    CRegistryKey user(CRegistryKey::Part::User);
    ASSERT_TRUE(user.WriteText(kConfig, QStringLiteral("Eight"), QStringLiteral("12:00:00")));
    ASSERT_TRUE(user.WriteNumber(kConfig, QStringLiteral("Number"), 7));
    QString text;
    qint32 number = 0;
    // The size limit must be one more than the text length. '12:00:00' has 8 characters, so a
    // limit of 9 reads it and 8 is refused.
    EXPECT_TRUE(user.ReadText(kConfig, QStringLiteral("Eight"), text, 9));
    EXPECT_EQ(text, QStringLiteral("12:00:00"));
    EXPECT_FALSE(user.ReadText(kConfig, QStringLiteral("Eight"), text, 8)); // does not fit
    EXPECT_FALSE(user.ReadText(kConfig, QStringLiteral("Number"), text, 9));
    EXPECT_FALSE(user.ReadNumber(kConfig, QStringLiteral("Eight"), number));
    EXPECT_TRUE(user.ReadNumber(kConfig, QStringLiteral("Number"), number));
    EXPECT_EQ(number, 7);
    // The machine part is separate.
    EXPECT_FALSE(CRegistryKey().ReadNumber(kConfig, QStringLiteral("Number"), number));
}

// InstallFolder and DatabasePath read only from the machine store, under 'App Paths/Cranksheet'
// and 'ODBC/ODBC.INI/Cranksheet'.
TEST(RegistryKey, InstallFolderAndDatabasePathComeFromTheMachinePart) {
    TempEnvironment env;
    QString out = QStringLiteral("stale");
    // A failed read still clears the output, as 'stale' becomes empty.
    EXPECT_FALSE(CRegistryKey().InstallFolder(out));
    EXPECT_TRUE(out.isEmpty());
    platform::CSettingsStore machine(platform::SettingsTree::Machine);
    machine.WriteText(QStringLiteral("App Paths/Cranksheet"), QStringLiteral("Path"),
                      QStringLiteral("/opt/cranksheet"));
    // An empty database value is written first, to show that empty text counts as no path.
    machine.WriteText(QStringLiteral("ODBC/ODBC.INI/Cranksheet"), QStringLiteral("DBQ"), QString());
    EXPECT_TRUE(CRegistryKey().InstallFolder(out));
    EXPECT_EQ(out, QStringLiteral("/opt/cranksheet"));
    EXPECT_FALSE(CRegistryKey().DatabasePath(out)); // an empty value is no path
    machine.WriteText(QStringLiteral("ODBC/ODBC.INI/Cranksheet"), QStringLiteral("DBQ"),
                      QStringLiteral("/opt/cranksheet/Cranksheet.mdb"));
    EXPECT_TRUE(CRegistryKey().DatabasePath(out));
    EXPECT_EQ(out, QStringLiteral("/opt/cranksheet/Cranksheet.mdb"));
    // A user-part object does not answer for the machine.
    EXPECT_FALSE(CRegistryKey(CRegistryKey::Part::User).InstallFolder(out));
    EXPECT_FALSE(CRegistryKey(CRegistryKey::Part::User).DatabasePath(out));
}

TEST(RegistryKey, UnopenableStoreIsReportedAndEveryReadFallsBack) {
    TempEnvironment env;
    // A plain file named Tallwyn is made in the config home, and with it in place neither store
    // opens.
    QFile blocker(env.ConfigHome() + QStringLiteral("/Tallwyn"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ScriptedPrompts prompts;
    CAppState state = Loaded();
    // Both the machine store and the user store report their error prompt, and loading then keeps
    // every default.
    EXPECT_TRUE(
        prompts.Texts().contains(QStringLiteral("ERROR Opening Registry Key (SetRootKey())")));
    EXPECT_TRUE(prompts.Texts().contains(
        QStringLiteral("ERROR Opening User Registry Key (SetUserRootKey())")));
    EXPECT_EQ(state.Font().faceName, QStringLiteral("Arial"));
    EXPECT_EQ(state.CalendarLine(2), 77);
    EXPECT_EQ(state.DatabaseVersion(), 0);
}

// Nothing is written beforehand, so these are the values a fresh load starts from. Every use item
// is on.
TEST(AppState, DefaultsWhenNothingIsStored) {
    TempEnvironment env;
    CAppState state;
    CUnitPrefs units;
    state.LoadAllSettings(units);
    EXPECT_EQ(state.DatabaseVersion(), 0);
    EXPECT_EQ(state.CurCyclistID(), 0);
    EXPECT_EQ(state.Font().faceName, QStringLiteral("Arial"));
    EXPECT_EQ(state.Font().height, -13);
    EXPECT_EQ(state.Font().characterSet, 1);
    EXPECT_EQ(state.Font().outPrecision, 5);
    EXPECT_EQ(state.Font().pointSize, 100);
    EXPECT_EQ(state.CalendarLine(0), 0);
    EXPECT_EQ(state.CalendarLine(1), 1);
    EXPECT_EQ(state.CalendarLine(2), 77);
    EXPECT_EQ(state.CalendarLine(3), 2);
    EXPECT_DOUBLE_EQ(state.PageMargins().left, 0.5);
    EXPECT_TRUE(state.Graphics().windScale);
    EXPECT_TRUE(state.Defaults().enableRecalc);
    EXPECT_EQ(state.Defaults().startTime, QStringLiteral("8:00:00"));
    EXPECT_EQ(state.Defaults().finishTime, QStringLiteral("12:00:00"));
    EXPECT_EQ(state.Defaults().ridingTime, QStringLiteral("4:00:00"));
    for (int i = 0; i < kUseItemCount; ++i)
        EXPECT_TRUE(state.IsUsed(i)) << i;
    EXPECT_DOUBLE_EQ(state.KmBand(1), 18.64);
    EXPECT_DOUBLE_EQ(state.KmBand(15), 745.64);
    EXPECT_DOUBLE_EQ(state.MileBand(16), 1000);
    EXPECT_EQ(units.UnitCode(kUnitTime), 1011);
    EXPECT_EQ(CAppState::GetLastBackup(), 0);
}

// The machine part is read only when the user part has no value of its own.
TEST(AppState, MachinePartFillsInForAFreshUserThenTheUserPartKeepsIt) {
    TempEnvironment env;
    {
        // The machine values are written inside a block, so this key object is gone before the
        // state loads.
        CRegistryKey machine;
        machine.WriteNumber(kConfig, QStringLiteral("Database Version"), 3);
        machine.WriteNumber(kConfig + QStringLiteral("/Cyclist"), QStringLiteral("Cyclist ID"),
                            101);
    }
    CAppState state = Loaded();
    EXPECT_EQ(state.DatabaseVersion(), 3);
    EXPECT_EQ(state.CurCyclistID(), 101);
    // Saving writes what was loaded, machine values included, into the user part.
    state.SaveAllSettings(CUnitPrefs());

    CRegistryKey user(CRegistryKey::Part::User);
    qint32 n = 0;
    EXPECT_TRUE(user.ReadNumber(kConfig, QStringLiteral("Database Version"), n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(
        user.ReadNumber(kConfig + QStringLiteral("/Cyclist"), QStringLiteral("Cyclist ID"), n));
    EXPECT_EQ(n, 101);
    // The user's own value wins over the machine's from now on.
    CRegistryKey().WriteNumber(kConfig + QStringLiteral("/Cyclist"), QStringLiteral("Cyclist ID"),
                               7);
    EXPECT_EQ(Loaded().CurCyclistID(), 101);
}

TEST(AppState, StoredTextsAndWrongValuesLoadSafely) {
    // Each case stores one value in a fresh store and checks one field of the loaded state.
    // `stored` is either an int or text.
    struct Case {
        const char* what;
        QString subkey;
        QString name;
        QVariant stored;
        std::function<bool(const CAppState&)> check;
    };
    const QString logFont = kConfig + QStringLiteral("/Font/LogFont");
    const QString units = kConfig + QStringLiteral("/Units");
    const QString page = kConfig + QStringLiteral("/PageAttributes");
    const QString defaults = kConfig + QStringLiteral("/Defaults");
    const QString dist = kConfig + QStringLiteral("/Distances");
    const QString useItems = kConfig + QStringLiteral("/UseItems");
    // Heights read from text lose their fraction toward zero, and non-numeric text reads 0.
    // Calendar lines accept 0 to 84. A margin reads the leading number of its text. Use Items is a
    // bit mask, so 4 turns on item 2 alone, and a missing value keeps every item on.
    const Case cases[] = {
        {"height -13.0 loads as -13", logFont, "Height", "-13.0",
         [](const CAppState& s) { return s.Font().height == -13; }},
        {"height -16.9 is truncated", logFont, "Height", "-16.9",
         [](const CAppState& s) { return s.Font().height == -16; }},
        {"height that is no number reads 0", logFont, "Height", "tall",
         [](const CAppState& s) { return s.Font().height == 0; }},
        {"face name as a number keeps Arial", logFont, "FaceName", 12,
         [](const CAppState& s) { return s.Font().faceName == "Arial"; }},
        {"face name too long keeps Arial", logFont, "FaceName", QString(40, u'x'),
         [](const CAppState& s) { return s.Font().faceName == "Arial"; }},
        {"calendar line 85 is ignored", units, "Calendar Display Units [2]", 85,
         [](const CAppState& s) { return s.CalendarLine(2) == 77; }},
        {"calendar line 84 is taken", units, "Calendar Display Units [2]", 84,
         [](const CAppState& s) { return s.CalendarLine(2) == 84; }},
        {"negative calendar line is ignored", units, "Calendar Display Units [0]", -1,
         [](const CAppState& s) { return s.CalendarLine(0) == 0; }},
        {"margin text with trailing junk", page, "Top Margin", "0.75in",
         [](const CAppState& s) { return s.PageMargins().top == 0.75; }},
        {"no use items value at all", useItems, "Other", 0,
         [](const CAppState& s) { return s.IsUsed(0) && s.IsUsed(14); }},
        {"use items 0 turns every item off", useItems, "Use Items", 0,
         [](const CAppState& s) { return !s.IsUsed(0) && !s.IsUsed(14); }},
        {"use items bit 2 alone", useItems, "Use Items", 4,
         [](const CAppState& s) { return !s.IsUsed(0) && s.IsUsed(2) && !s.IsUsed(3); }},
        {"use items as text keeps all on", useItems, "Use Items", "0",
         [](const CAppState& s) { return s.IsUsed(0) && s.IsUsed(14); }},
        {"start time too long keeps the default", defaults, "Start Time", "10:00:00 pm",
         [](const CAppState& s) { return s.Defaults().startTime == "8:00:00"; }},
        {"band value read from text", dist, "< 30 km", "19.5",
         [](const CAppState& s) { return s.KmBand(1) == 19.5; }},
        {"band as a number keeps the default", dist, "20 mi", 33,
         [](const CAppState& s) { return s.MileBand(2) == 30; }},
    };
    for (const Case& c : cases) {
        // A new TempEnvironment for each case, so values from earlier cases are gone.
        TempEnvironment env;
        CRegistryKey user(CRegistryKey::Part::User);
        // An int variant is written as a number and anything else as text, because reads depend on
        // the stored type. The same 0 switches Use Items off as a number but is ignored as text.
        if (c.stored.typeId() == QMetaType::Int)
            user.WriteNumber(c.subkey, c.name, c.stored.toInt());
        else
            user.WriteText(c.subkey, c.name, c.stored.toString());
        EXPECT_TRUE(c.check(Loaded())) << c.what;
    }
}

TEST(AppState, ValueThatIsNotUtf8GetsItsDefaultAndIsKeptAsItWas) {
    TempEnvironment env;
    QDir().mkpath(platform::SettingsFolder());
    // The byte 0xff makes this line invalid UTF-8, while the line after it is valid.
    const QByteArray bad = "\"Start Time\"=\"9:15:00\xff\"";
    QFile file(platform::SettingsFilePath(platform::SettingsTree::User));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The section header names the user store's Defaults group as the settings file spells it,
    // with backslashes.
    file.write("[Software\\Tallwyn\\Cranksheet\\System Configuration\\Defaults]\n" + bad +
               "\n\"Finish Time\"=\"13:00:00\"\n");
    file.close();

    CAppState state = Loaded();
    // The bad value falls back to its default while the good line after it still loads.
    EXPECT_EQ(state.Defaults().startTime, QStringLiteral("8:00:00"));
    EXPECT_EQ(state.Defaults().finishTime, QStringLiteral("13:00:00"));
    state.SaveAllSettings(CUnitPrefs());

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // The save keeps the bad line byte for byte instead of turning it into U+FFFD, whose UTF-8
    // bytes are EF BF BD. Reloading still gives the default.
    EXPECT_TRUE(saved.contains(bad + '\n')) << saved.constData();
    EXPECT_FALSE(saved.contains("\xEF\xBF\xBD")); // no replacement character written back
    EXPECT_EQ(Loaded().Defaults().startTime, QStringLiteral("8:00:00"));
}

// Sets a value in every group, saves, then loads into a new state and new unit preferences.
TEST(AppState, SaveThenLoadGivesBackEveryGroup) {
    TempEnvironment env;
    CAppState state;
    CUnitPrefs units;
    state.SetDatabaseVersion(3);
    state.SetTemperaturesConverted(true);
    state.Font().faceName = QStringLiteral("Liberation Serif");
    state.Font().height = -16;
    state.Font().weight = 700;
    state.Font().pointSize = 120;
    state.Font().outPrecision = 3; // never written
    state.SetCurCyclistID(102);
    state.SetCalendarLine(3, 40);
    state.PageMargins().top = 1.0 / 3.0;
    state.PageMargins().right = 25.4;
    state.Graphics().wind = false;
    state.Defaults().rideType = 4;
    state.Defaults().startTime = QStringLiteral("6:30:00");
    state.SetUsed(kUseFood, false);
    state.SetKmBand(2, 25.004);
    state.SetMileBand(16, 999.999);
    units.SetUnitCode(kUnitDistance, 1001);
    state.SaveAllSettings(units);

    CAppState again;
    CUnitPrefs againUnits;
    again.LoadAllSettings(againUnits);
    EXPECT_EQ(again.DatabaseVersion(), 3);
    EXPECT_TRUE(again.TemperaturesConverted());
    // Never set, so it is still false after the round trip.
    EXPECT_FALSE(again.MaintLogDatesConverted());
    EXPECT_EQ(again.Font().faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(again.Font().height, -16);
    EXPECT_EQ(again.Font().weight, 700);
    EXPECT_EQ(again.Font().pointSize, 120);
    // outPrecision was never written, so it comes back as its default of 5.
    EXPECT_EQ(again.Font().outPrecision, 5);
    EXPECT_EQ(again.CurCyclistID(), 102);
    EXPECT_EQ(again.CalendarLine(3), 40);
    EXPECT_DOUBLE_EQ(again.PageMargins().top, 0.3333333); // seven significant digits
    EXPECT_DOUBLE_EQ(again.PageMargins().right, 25.4);
    EXPECT_FALSE(again.Graphics().wind);
    // Left unchanged, so it keeps its default.
    EXPECT_TRUE(again.Graphics().temperature);
    EXPECT_EQ(again.Defaults().rideType, 4);
    EXPECT_EQ(again.Defaults().startTime, QStringLiteral("6:30:00"));
    EXPECT_FALSE(again.IsUsed(kUseFood));
    EXPECT_TRUE(again.IsUsed(kUseNotes));
    EXPECT_DOUBLE_EQ(again.KmBand(2), 25.0); // two decimals
    // 999.999 saved with two decimals rounds to 1000.00.
    EXPECT_DOUBLE_EQ(again.MileBand(16), 1000.0);
    EXPECT_EQ(againUnits.UnitCode(kUnitDistance), 1001);

    QString text;
    CRegistryKey user(CRegistryKey::Part::User);
    EXPECT_TRUE(user.ReadText(kConfig + QStringLiteral("/Font/LogFont"), QStringLiteral("Height"),
                              text, 32));
    // The font height is kept as text and written as '-16'.
    EXPECT_EQ(text, QStringLiteral("-16"));
    EXPECT_TRUE(
        user.ReadText(kConfig + QStringLiteral("/Distances"), QStringLiteral("30 km"), text, 11));
    EXPECT_EQ(text, QStringLiteral("25.00"));
    qint32 n = 0;
    // OutPrecision is absent from the store altogether.
    EXPECT_FALSE(user.ReadNumber(kConfig + QStringLiteral("/Font/LogFont"),
                                 QStringLiteral("OutPrecision"), n));
}

TEST(AppState, LastBackupIsWrittenAtOnce) {
    TempEnvironment env;
    // A static setter that writes straight to the store, so the getter reads the value back
    // without SaveAllSettings.
    EXPECT_TRUE(CAppState::SetLastBackup(20261214));
    EXPECT_EQ(CAppState::GetLastBackup(), 20261214);
}

TEST(AppState, NamesAndHandOverValues) {
    // Month numbers outside 1 to 12 and day numbers outside 1 to 7 give 'Invalid', and day 1 is
    // Sunday.
    EXPECT_EQ(CAppState::MonthName(0), QStringLiteral("Invalid"));
    EXPECT_EQ(CAppState::MonthName(1), QStringLiteral("January"));
    EXPECT_EQ(CAppState::MonthName(12), QStringLiteral("December"));
    EXPECT_EQ(CAppState::MonthName(13), QStringLiteral("Invalid"));
    EXPECT_EQ(CAppState::DayName(0), QStringLiteral("Invalid"));
    EXPECT_EQ(CAppState::DayName(1), QStringLiteral("Sun"));
    EXPECT_EQ(CAppState::DayName(7), QStringLiteral("Sat"));

    CAppState state;
    state.SetSelectedName(HandOverKind::Bike, QString(60, u'b'));
    // A 60-character name is cut to 50.
    EXPECT_EQ(state.SelectedName(HandOverKind::Bike).size(), 50);
    state.SetEditExisting(HandOverKind::Course, true);
    state.SetNewKey(HandOverKind::Course, 104);
    EXPECT_TRUE(state.EditExisting(HandOverKind::Course));
    EXPECT_FALSE(state.EditExisting(HandOverKind::Bike));
    EXPECT_EQ(state.NewKey(HandOverKind::Course), 104);
    state.SetSelectedKey(HandOverKind::Bike, 7);
    EXPECT_EQ(state.SelectedKey(HandOverKind::Bike), 7);
    // Kinds are independent, so a key set for Bike leaves Fork with none.
    EXPECT_EQ(state.SelectedKey(HandOverKind::Fork), std::nullopt);
    state.SetSelectedName(HandOverKind::Bike, QStringLiteral("Red"));
    // Setting a name clears that kind's selected key.
    EXPECT_EQ(state.SelectedKey(HandOverKind::Bike), std::nullopt);
    // The cyclist's hand-over name is not the current cyclist's: handing a name over for an edit
    // never renames the current cyclist.
    state.SetCurCyclistName(QStringLiteral("Ann"));
    state.SetSelectedName(HandOverKind::Cyclist, QStringLiteral("Bob"));
    EXPECT_EQ(state.SelectedName(HandOverKind::Cyclist), QStringLiteral("Bob"));
    EXPECT_EQ(state.CurCyclistName(), QStringLiteral("Ann"));
}
