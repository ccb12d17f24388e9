// The main window's place between runs: which saved geometries still fit the screens, the window
// of a first start, and what the settings keep.
#include "core/WindowPlacement.h"
#include "platform/RegistryKey.h"
#include "tests/support/TempEnvironment.h"

#include <gtest/gtest.h>

namespace {
const QRect kLaptop(0, 0, 1366, 740); // available areas: a laptop and a monitor to its right
const QRect kMonitor(1366, 0, 1920, 1050);
} // namespace

TEST(WindowPlacement, ASavedGeometryCountsOnlyWhereItStillFitsAScreen) {
    struct Case {
        const char* name;
        QRect geometry;
        bool fits;
    };
    const Case cases[] = {
        {"inside the laptop", {100, 80, 900, 600}, true},
        {"inside the monitor", {1500, 100, 1600, 900}, true},
        {"a little past the laptop's right edge", {700, 50, 900, 600}, true},
        {"larger than the laptop, on it", {0, 0, 1400, 740}, false},
        {"the monitor's size, on the laptop", {0, 0, 1920, 1050}, false},
        {"on the monitor that was taken away", {3400, 100, 800, 600}, false},
        {"title bar above every screen", {100, -300, 800, 600}, false},
        {"mostly below the laptop", {100, 600, 800, 600}, false},
        {"no size", {100, 100, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::FitsAnyScreen(c.geometry, {kLaptop, kMonitor}), c.fits)
            << c.name;
    // The monitor unplugged: the window that stood on it opens on the laptop.
    const WindowPlacement saved{{1500, 100, 1600, 900}, false};
    const WindowPlacement chosen = WindowPlacement::Choose(saved, {kLaptop});
    EXPECT_TRUE(chosen.maximized);
    EXPECT_TRUE(kLaptop.contains(chosen.geometry));
    EXPECT_EQ(WindowPlacement::Choose(saved, {kLaptop, kMonitor}).geometry, saved.geometry);
}

TEST(WindowPlacement, AFirstStartIsMaximizedAndRestoresToMostOfTheScreen) {
    const WindowPlacement laptop = WindowPlacement::Default(kLaptop);
    EXPECT_TRUE(laptop.maximized);
    EXPECT_EQ(laptop.geometry, QRect(68, 10, 1229, 720)); // at least 720 high where there is room
    const WindowPlacement monitor = WindowPlacement::Default(kMonitor);
    EXPECT_EQ(monitor.geometry, QRect(1462, 52, 1728, 945));
    const WindowPlacement tiny = WindowPlacement::Default({0, 0, 800, 560});
    EXPECT_EQ(tiny.geometry, QRect(0, 0, 800, 560));
    EXPECT_EQ(WindowPlacement::Choose(std::nullopt, {kMonitor}).geometry, monitor.geometry);
}

TEST(WindowPlacement, TheSettingsKeepSizePlaceAndState) {
    TempEnvironment env;
    EXPECT_FALSE(WindowPlacement::Load());
    ASSERT_TRUE((WindowPlacement{{-8, 20, 1000, 700}, true}.Save()));
    const std::optional<WindowPlacement> loaded = WindowPlacement::Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->geometry, QRect(-8, 20, 1000, 700));
    EXPECT_TRUE(loaded->maximized);
    // A value missing or no size: nothing saved counts.
    CRegistryKey user(CRegistryKey::Part::User);
    ASSERT_TRUE(user.WriteNumber(QStringLiteral("Main Window"), QStringLiteral("Width"), 0));
    EXPECT_FALSE(WindowPlacement::Load());
}
