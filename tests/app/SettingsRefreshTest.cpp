// A change of the settings reaches the open windows at once: after km are applied in the System
// Configuration sheet, the ride editor shows the same ride in km and kph, and the calendar follows.
#include "app/CranksheetApp.h"
#include "app/FeatureWindows.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TempEnvironment.h"
#include "tests/support/TestApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace {

using namespace driver;
using namespace ride;
const QDate kToday(2026, 12, 14);
const QString kSheet = QStringLiteral("CConfigurePropSheet");

QString Label(QWidget& form, int id) {
    auto* label = form.findChild<QLabel*>(QString::number(id));
    return label ? label->text() : QStringLiteral("no label %1").arg(id);
}

// Runs System Setup, changes what `change` changes on its pages and clicks OK.
void Configure(CMainFrame& frame, std::function<void(QTabWidget&)> change) {
    WhenShown(kSheet, [change](QDialog& sheet) {
        change(*sheet.findChild<QTabWidget*>());
        Click(sheet, kOk);
    });
    ASSERT_TRUE(frame.Router().Execute(kCmdSystemSetup));
}

QWidget& Page(QTabWidget& pages, int id) {
    return *pages.findChild<QWidget*>(QString::number(id));
}

} // namespace

TEST(SettingsRefresh, AnOpenEditorShowsTheSameRideInTheNewUnits) {
    TempEnvironment env;
    ScriptedPrompts prompts;
    FixedClock clock(QDateTime(kToday, QTime(9, 0)));
    CCranksheetApp app;
    ASSERT_TRUE(app.InitInstance(TestAppOptions()));
    CMainFrame& frame = *app.MainFrame();
    AddCyclist(frame, QStringLiteral("Ann"));
    ChooseCyclist(frame, QStringLiteral("Ann"));

    // 25 miles in the default riding time of four hours.
    CChildFrame* window = OpenRideEditor(frame, 12142026, RideAction::Add);
    ASSERT_NE(window, nullptr);
    auto* editor = dynamic_cast<CCranksheetView*>(window->View());
    ASSERT_NE(editor, nullptr);
    TypeDistanceAndSave(*editor, QStringLiteral("25"));
    EXPECT_EQ(FieldText(*editor, kDistance), QStringLiteral("25.00"));
    EXPECT_EQ(FieldText(*editor, kRidingSpeed), QStringLiteral("6.25"));
    EXPECT_EQ(Label(*editor, kSpeedUnit), QStringLiteral("mph"));
    prompts.messages.clear();

    Configure(frame, [](QTabWidget& pages) {
        auto* distance = Control<QComboBox>(Page(pages, 193), 1038);
        distance->setCurrentIndex(distance->findText(QStringLiteral("km")));
    });
    EXPECT_EQ(FieldText(*editor, kDistance), QStringLiteral("40.23"));
    // 40.2336 km in four hours, cut to two decimals as every shown value is.
    EXPECT_EQ(FieldText(*editor, kRidingSpeed), QStringLiteral("10.05"));
    EXPECT_EQ(Label(*editor, kDistanceUnit), QStringLiteral("km"));
    EXPECT_EQ(Label(*editor, kSpeedUnit), QStringLiteral("kph"));
    EXPECT_EQ(DayDistance(*Calendar(frame), kToday), QStringLiteral("40.23"));

    // Switching riding time off disables its fields in the editor at once.
    Configure(frame, [](QTabWidget& pages) {
        Control<QCheckBox>(Page(pages, 194), 1054)->setChecked(false);
    });
    EXPECT_FALSE(editor->findChild<QLineEdit*>(QString::number(kRidingHours))->isEnabled());
    EXPECT_EQ(FieldText(*editor, kDistance), QStringLiteral("40.23"));
    EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.Texts().join(u'|').toStdString();

    app.ExitInstance();
}
