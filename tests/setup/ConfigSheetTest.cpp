// The System Configuration sheet: the units and the units that follow them, the changed flags
// with Apply, OK and Cancel, the defaults (the riding time is a duration), the distance bands and
// the calendar lines. Every control is looked up within its page, as numbers repeat across pages.
#include "tests/setup/DialogDriver.h"
#include "tests/setup/SetupFixture.h"
#include "tests/support/Screenshots.h"

#include "platform/SettingsStore.h"
#include "setup/ConfigSettings.h"
#include "setup/ConfigurePropSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

// Ids of the sheet's pages; Page finds each page by its object name, which is this number as text.
constexpr int kUnitsPage = 193, kUsesPage = 194, kDefaultsPage = 157, kMilesPage = 167,
              kKmPage = 166, kCalendarPage = 206;
// Id of the sheet's Apply button.
constexpr int kApply = 12321;

// Tests drive the real configuration sheet over the fixture's state and units, then check the
// state, the units and the saved settings.
class ConfigSheetTest : public SetupFixture {
protected:
    // A sheet over the fixture's settings that counts the refreshes it asks for.
    std::unique_ptr<CConfigurePropSheet> Sheet() {
        // The refresh callback counts calls and keeps the last retitle flag, so tests can tell a
        // units change, which does not ask for a retitle, from a uses or defaults change, which
        // does.
        return std::make_unique<CConfigurePropSheet>(
            state, units,
            [this](bool retitle) {
                ++refreshes;
                lastRetitle = retitle;
            },
            nullptr);
    }
    static QWidget& Page(CConfigurePropSheet& sheet, int id) {
        // Searches the sheet's pages for a child whose object name is the page number.
        QWidget* page = sheet.Pages().findChild<QWidget*>(QString::number(id));
        EXPECT_NE(page, nullptr) << "no page " << id;
        return *page;
    }
    // Fails the test when the text is not in the list; otherwise it selects the entry, so the
    // sheet reacts as it does to a user's choice.
    static void Choose(QWidget& page, int listId, const QString& text) {
        auto* list = Control<QComboBox>(page, listId);
        const int at = list->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        list->setCurrentIndex(at);
    }
    static QString Field(QWidget& page, int id) { return Control<QLineEdit>(page, id)->text(); }
    // The button is enabled only while the sheet holds changes not yet applied.
    static bool ApplyEnabled(CConfigurePropSheet& sheet) {
        return Control<QPushButton>(sheet, kApply)->isEnabled();
    }
    // A later run of the program reads the settings it saved.
    static CAppState Reloaded() {
        // A fresh state and fresh units load everything from the stored settings, so a value read
        // here proves that it was written.
        CAppState later;
        CUnitPrefs laterUnits;
        later.LoadAllSettings(laterUnits);
        return later;
    }

    // Number of times the sheet asked for a refresh.
    int refreshes = 0;
    // Retitle flag of the most recent refresh request.
    bool lastRetitle = false;
};

using ConfigSheetScreenshots = ScreenshotSuite<ConfigSheetTest>;

} // namespace

TEST_F(ConfigSheetTest, DistanceAndElevationGiveTheSpeedAndClimbRateUnits) {
    // The speed code follows the distance alone, while the climb-rate code depends on both
    // distance and elevation.
    const struct {
        const char *distance, *elevation;
        int speedCode, rateCode;
        const char *speed, *rate;
    } cases[] = {
        {"mi", "ft", 1014, 1022, "mph", "ft/mi"},
        {"mi", "m", 1014, 1024, "mph", "m/mi"},
        {"km", "ft", 1015, 1023, "kph", "ft/km"},
        {"km", "m", 1015, 1025, "kph", "m/km"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.distance) + " and " + c.elevation);
        // Both lists start on the other unit, so that each choice is a change.
        units = CUnitPrefs();
        // A miles case (speed 1014) starts on 1001 and a kilometre case on 1000; elevation is
        // flipped from the case's unit in the same way.
        units.SetUnitCode(kUnitDistance, c.speedCode == 1014 ? 1001 : 1000);
        units.SetUnitCode(kUnitElevation, QLatin1String(c.elevation) == "ft" ? 1004 : 1003);
        auto sheet = Sheet();
        QWidget& page = Page(*sheet, kUnitsPage);
        Choose(page, 1038, QString::fromLatin1(c.distance));
        Choose(page, 1039, QString::fromLatin1(c.elevation));
        // The labels follow at once, before anything is applied.
        EXPECT_EQ(Field(page, 1047), QString::fromLatin1(c.speed));
        EXPECT_EQ(Field(page, 1048), QString::fromLatin1(c.rate));
        // True because both choices were changes.
        ASSERT_TRUE(sheet->ApplyChanges());
        EXPECT_EQ(units.UnitCode(kUnitBikeSpeed), c.speedCode);
        EXPECT_EQ(units.UnitCode(kUnitElevationRate), c.rateCode);
        EXPECT_EQ(units.UnitLabel(kUnitBikeSpeed), QString::fromLatin1(c.speed));
        EXPECT_EQ(units.UnitLabel(kUnitElevationRate), QString::fromLatin1(c.rate));
    }
}

TEST_F(ConfigSheetTest, TheUnitListsShowAndSetTheCurrentUnits) {
    // Set before the sheet opens, so the fluid list must show it at once.
    units.SetUnitCode(kUnitFluid, 1005);
    auto sheet = Sheet();
    QWidget& page = Page(*sheet, kUnitsPage);
    EXPECT_EQ(Control<QComboBox>(page, 1103)->currentText(), QStringLiteral("ml"));
    EXPECT_EQ(Control<QComboBox>(page, 1038)->currentText(), QStringLiteral("mi"));
    EXPECT_EQ(Field(page, 1044), QStringLiteral("hr"));

    // One food list sets both the carbohydrate and the fat codes.
    Choose(page, 1083, QStringLiteral("gm"));
    Choose(page, 1043, QStringLiteral("C"));
    Choose(page, 1045, QStringLiteral("kts"));
    Choose(page, 1046, QStringLiteral("kgs"));
    ASSERT_TRUE(sheet->ApplyChanges());
    // Grams for carbohydrate, protein and fat alike.
    EXPECT_EQ(units.UnitCode(kUnitFood), 1010);
    EXPECT_EQ(units.UnitCode(kUnitFoodFat), 1010);
    EXPECT_EQ(units.UnitCode(kUnitTemperature), 1017);
    EXPECT_EQ(units.UnitCode(kUnitWindspeed), 1016);
    EXPECT_EQ(units.UnitCode(kUnitWeight), 1020);
    // Fluid was never touched and keeps the value set before the sheet opened.
    EXPECT_EQ(units.UnitCode(kUnitFluid), 1005);
    // A single apply asks for a single refresh, however many units it changed.
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(lastRetitle);
}

TEST_F(ConfigSheetTest, ApplyWithoutAChangeWritesNothing) {
    // The user settings file, which must not exist until something is applied.
    const QString file = platform::SettingsFilePath(platform::SettingsTree::User);
    auto sheet = Sheet();
    EXPECT_FALSE(ApplyEnabled(*sheet));
    // False with nothing changed, and even accept with no change creates no settings file.
    EXPECT_FALSE(sheet->ApplyChanges());
    sheet->accept();
    EXPECT_EQ(refreshes, 0);
    EXPECT_FALSE(QFileInfo::exists(file));

    // One change enables Apply; applying writes, refreshes once and clears the flag.
    sheet = Sheet();
    // Unchecks the Weather box on the uses page.
    Control<QCheckBox>(Page(*sheet, kUsesPage), 1048)->setChecked(false);
    EXPECT_TRUE(ApplyEnabled(*sheet));
    Click(*sheet, kApply);
    EXPECT_FALSE(state.IsUsed(kUseWeather));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(lastRetitle);
    EXPECT_FALSE(ApplyEnabled(*sheet));
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(Reloaded().IsUsed(kUseWeather));
    // The file's time after the first write; an apply with nothing changed must leave it alone.
    const QDateTime written = QFileInfo(file).lastModified();
    EXPECT_FALSE(sheet->ApplyChanges());
    sheet->accept();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
}

TEST_F(ConfigSheetTest, CancelAfterApplyKeepsWhatWasApplied) {
    auto sheet = Sheet();
    QWidget& uses = Page(*sheet, kUsesPage);
    Control<QCheckBox>(uses, 1043)->setChecked(false); // Use Bikes
    Click(*sheet, kApply);
    Control<QCheckBox>(uses, 1083)->setChecked(false); // Use Courses, never applied
    TypeInto(Page(*sheet, kMilesPage), 1224, QStringLiteral("55"));
    // Cancel keeps the applied Bikes change and drops both the Courses change and the typed band,
    // so band 4 stays at 50.
    sheet->reject();
    EXPECT_FALSE(state.IsUsed(kUseBikes));
    EXPECT_TRUE(state.IsUsed(kUseCourses));
    EXPECT_EQ(state.MileBand(4), 50.0);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ConfigSheetTest, TheDefaultRidingTimeIsADuration) {
    const struct {
        const char* stored;
        int hours, minutes, seconds;
    } cases[] = {
        {"4:00:00", 4, 0, 0},       {"25:30:00", 25, 30, 0}, {"100:00:00", 100, 0, 0},
        {"999:59:59", 999, 59, 59}, {"abc", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        state.Defaults().ridingTime = QString::fromLatin1(c.stored);
        auto sheet = Sheet();
        QWidget& page = Page(*sheet, kDefaultsPage);
        EXPECT_EQ(Control<QSpinBox>(page, 1162)->value(), c.hours);
        EXPECT_EQ(Control<QSpinBox>(page, 1164)->value(), c.minutes);
        EXPECT_EQ(Control<QSpinBox>(page, 1166)->value(), c.seconds);
        // Applying the page for another change gives the same duration back.
        auto* recalc = Control<QCheckBox>(page, 1197);
        // Toggling recalc gives the sheet a change, so accept writes the defaults page back.
        recalc->setChecked(!recalc->isChecked());
        sheet->accept();
        // The expected text comes from RidingTimeText, so "abc" must come back as the zero
        // duration's text rather than as itself.
        const QString expected = config::RidingTimeText({c.hours, c.minutes, c.seconds});
        EXPECT_EQ(state.Defaults().ridingTime, expected);
        EXPECT_EQ(Reloaded().Defaults().ridingTime, expected);
    }
}

TEST_F(ConfigSheetTest, DefaultsPageSetsTimesListsAndRecalc) {
    // Replacing the difficulty rows leaves the list two known entries, with Id 7 as the stored
    // default.
    Exec(QStringLiteral("DELETE FROM RideDifficulty"));
    Exec(QStringLiteral("INSERT INTO RideDifficulty (Id, RatingName, Rank) VALUES "
                        "(7, 'Easy', 1), (8, 'Hard', 2)"));
    state.Defaults().difficulty = 7;
    auto sheet = Sheet();
    QWidget& page = Page(*sheet, kDefaultsPage);
    EXPECT_EQ(Control<QComboBox>(page, 1081)->currentText(), QStringLiteral("Easy"));
    Choose(page, 1081, QStringLiteral("Hard"));
    Control<QTimeEdit>(page, 1152)->setTime(QTime(6, 45, 0));
    Control<QTimeEdit>(page, 1168)->setTime(QTime(18, 5, 30));
    Control<QCheckBox>(page, 1197)->setChecked(false);
    sheet->accept();
    EXPECT_EQ(state.Defaults().difficulty, 8);
    // The hour is written without a leading zero, while minutes and seconds keep two digits, as
    // "6:45:00" and "18:05:30" show.
    EXPECT_EQ(state.Defaults().startTime, QStringLiteral("6:45:00"));
    EXPECT_EQ(state.Defaults().finishTime, QStringLiteral("18:05:30"));
    EXPECT_FALSE(state.Defaults().enableRecalc);
    EXPECT_TRUE(lastRetitle);
}

TEST_F(ConfigSheetTest, AListThatCouldNotBeFilledKeepsItsStoredDefault) {
    state.Defaults().rideType = 12;
    state.Defaults().difficulty = 5;
    // Without RideTypes the ride type list cannot be filled, and that shows exactly one error
    // message.
    Exec(QStringLiteral("DROP TABLE RideTypes"));
    auto sheet = Sheet();
    ASSERT_EQ(prompts.messages.size(), 1);
    EXPECT_EQ(prompts.messages[0].icon, platform::MsgIcon::Error);
    QWidget& page = Page(*sheet, kDefaultsPage);
    // A change elsewhere on the page, so accept writes the defaults.
    Control<QCheckBox>(page, 1197)->setChecked(false);
    sheet->accept();
    // The stored ride type stays, not replaced by whatever the empty list holds.
    EXPECT_EQ(state.Defaults().rideType, 12);
    // A stored default that no entry shows is kept too, while nobody chooses another.
    EXPECT_EQ(state.Defaults().difficulty, 5);
}

TEST_F(ConfigSheetTest, DistancePagesSetTheBandLimitsInMiles) {
    auto sheet = Sheet();
    QWidget& miles = Page(*sheet, kMilesPage);
    QWidget& km = Page(*sheet, kKmPage);
    EXPECT_EQ(Field(miles, 1224), QStringLiteral("50.00"));
    // The kilometre page shows its limits in miles too, as its unit label reads "mi".
    EXPECT_EQ(Field(km, 1224), QStringLiteral("31.06"));
    EXPECT_EQ(Field(km, 1010), QStringLiteral("mi"));
    TypeInto(miles, 1224, QStringLiteral("45.5"));
    // Text that is no number saves band 16 as 0.
    TypeInto(miles, 1229, QStringLiteral("abc"));
    TypeInto(km, 1193, QStringLiteral("750"));
    sheet->accept();
    EXPECT_EQ(state.MileBand(4), 45.5);
    EXPECT_EQ(state.MileBand(16), 0.0);
    EXPECT_EQ(state.KmBand(15), 750.0);
    EXPECT_EQ(state.KmBand(3), 31.06); // the same number on the other page, untouched
    EXPECT_EQ(Reloaded().MileBand(4), 45.5);
}

TEST_F(ConfigSheetTest, DistancePagesAndTheHelpSayWhichReportBandsTheLimitsBegin) {
    QFile guide(QStringLiteral(":/help/units.html"));
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    // simplified collapses the help's line breaks and spacing, so a sentence matches however it is
    // wrapped in the HTML.
    const QString help = QString::fromUtf8(guide.readAll()).simplified();
    auto sheet = Sheet();
    for (bool miles : {true, false}) {
        SCOPED_TRACE(miles ? "miles" : "kilometres");
        const auto fields = miles ? config::MileBandFields() : config::KmBandFields();
        const QString unit = miles ? QStringLiteral(" mi") : QStringLiteral(" km");
        const QString note = config::BandPageNote(miles);
        QStringList shown;
        for (const QLabel* label :
             Page(*sheet, miles ? kMilesPage : kKmPage).findChildren<QLabel*>())
            shown << label->text();
        EXPECT_TRUE(shown.contains(note));

        // Each field but the last starts the report band its label names; the last one's band
        // would lie past the report's last band.
        QStringList begun;
        for (const config::BandField& field : fields) {
            // Labels end in " >=", which is removed so that they compare with the band names.
            const QString label = QString::fromLatin1(field.label).remove(QStringLiteral(" >="));
            const QString band = config::BandBegunBy(field, miles);
            if (&field == &fields.back()) {
                EXPECT_TRUE(band.isEmpty()) << label.toStdString();
                EXPECT_TRUE(note.contains(QStringLiteral("do not use the %1 limit").arg(label)))
                    << note.toStdString();
                // The help is HTML, so the quotes and ">=" around the label appear as entities.
                EXPECT_TRUE(help.contains(QStringLiteral("&quot;%1 &gt;=&quot;").arg(label)));
            } else {
                EXPECT_EQ(band, label);
                begun << QString(band).remove(unit);
            }
        }
        // With begun A, B, C and unit " mi", this builds "A, B and C mi bands begin".
        const QString last = begun.takeLast();
        const QString bands = QStringLiteral("%1 and %2%3 bands begin")
                                  .arg(begun.join(QStringLiteral(", ")), last, unit);
        EXPECT_TRUE(help.contains(bands)) << bands.toStdString();
    }
}

TEST_F(ConfigSheetTest, CalendarLinesListTheLabelledStatistics) {
    state.SetCalendarLine(1, 15); // an empty row of the catalogue
    auto sheet = Sheet();
    QWidget& page = Page(*sheet, kCalendarPage);
    const std::vector<config::StatisticChoice> choices = config::CalendarLineChoices();
    auto* line1 = Control<QComboBox>(page, 1163);
    auto* line2 = Control<QComboBox>(page, 1164);
    EXPECT_EQ(line1->count(), int(choices.size()));
    // The first line starts on the choice whose data is 0.
    EXPECT_EQ(line1->currentData().toInt(), 0);
    // No choice holds 15, so the second combo rests on its first entry; the value is still kept on
    // accept, because nothing was chosen.
    EXPECT_EQ(line2->currentIndex(), 0);
    // The third line's stored statistic is 77.
    EXPECT_EQ(Control<QComboBox>(page, 1165)->currentData().toInt(), 77);
    line1->setCurrentIndex(line1->findData(3));
    sheet->accept();
    EXPECT_EQ(state.CalendarLine(0), 3);
    EXPECT_EQ(state.CalendarLine(1), 15); // not chosen in, so kept
    EXPECT_FALSE(lastRetitle);
}

TEST_F(ConfigSheetTest, UsesPageWritesAllFifteenItems) {
    state.SetUsed(kUseNotes, false);
    auto sheet = Sheet();
    QWidget& page = Page(*sheet, kUsesPage);
    // Notes was turned off before the sheet opened, so its box starts unchecked.
    EXPECT_FALSE(Control<QCheckBox>(page, 1052)->isChecked());
    for (const config::UseBox& box : config::UseBoxes())
        Control<QCheckBox>(page, box.controlId)->setChecked(box.item % 2 == 0);
    sheet->accept();
    for (const config::UseBox& box : config::UseBoxes())
        EXPECT_EQ(state.IsUsed(box.item), box.item % 2 == 0) << box.text;
}

TEST_F(ConfigSheetScreenshots, EveryPage) {
    auto sheet = Sheet();
    sheet->show();
    for (int i = 0; i < sheet->Pages().count(); ++i) {
        // Each page in turn is made current and saved under its object name, its page number.
        sheet->Pages().setCurrentIndex(i);
        QApplication::processEvents();
        sheet->grab().save(
            QStringLiteral("%1/config-%2.png").arg(folder, sheet->Pages().widget(i)->objectName()));
    }
}
