#include "core/system/tray_rules.h"

#include <gtest/gtest.h>

using namespace pelto::core;

TEST(TrayRules, WindowButtonsFollowTheTraySwitches)
{
    using B = WindowButton;
    using O = WindowButtonOutcome;
    struct Case {
        bool enable, minimizeToTray, closeToTray, taskBar, available;
        O close, minimize;
    };
    const Case cases[] = {
        {true, false, true, true, true, O::HideToTray, O::Default},   // the defaults
        {true, true, false, true, true, O::Default, O::HideToTray},
        {true, false, false, false, true, O::Default, O::HideToTray}, // no taskbar button: minimise hides
        {false, true, true, false, true, O::Default, O::Default},     // tray icon off: as usual
        // No tray on the desktop: as if the icon were off, or a closed window could never come back.
        {true, true, true, false, false, O::Default, O::Default},
    };
    for (const Case& c : cases) {
        const TraySwitches s {c.enable, c.minimizeToTray, c.closeToTray, c.taskBar, c.available};
        SCOPED_TRACE(testing::Message() << c.enable << c.minimizeToTray << c.closeToTray << c.taskBar << c.available);
        EXPECT_EQ(DecideWindowButton(B::Close, s), c.close);
        EXPECT_EQ(DecideWindowButton(B::Minimize, s), c.minimize);
    }
}

TEST(TrayRules, IconShowsWhenOnOrWhileInTheTray)
{
    TraySwitches off;
    off.enableTrayIcon = false;
    TraySwitches noTray;
    noTray.trayAvailable = false;
    EXPECT_TRUE(TrayIconShown(TraySwitches {}, false));
    EXPECT_FALSE(TrayIconShown(off, false));
    EXPECT_TRUE(TrayIconShown(off, true));  // switched off from the tray menu: stays until restored
    EXPECT_FALSE(TrayIconShown(noTray, false));
}

TEST(TrayRules, ClicksDependOnTheTaskbarButton)
{
    using I = TrayInput;
    using O = TrayOutcome;
    EXPECT_EQ(DecideTrayInput(I::Click, true), O::Toggle);
    EXPECT_EQ(DecideTrayInput(I::DoubleClick, true), O::Nothing);
    EXPECT_EQ(DecideTrayInput(I::Click, false), O::BringToFront);
    EXPECT_EQ(DecideTrayInput(I::DoubleClick, false), O::Toggle);
    EXPECT_EQ(DecideTrayInput(I::ShowHideCommand, true), O::Toggle);
    EXPECT_EQ(DecideTrayInput(I::ShowHideCommand, false), O::Toggle);
}

TEST(TrayRules, DisplayModesOverlapTheAreaEdges)
{
    const Rect monitor {1280, 0, 1920, 1080};
    const Rect work {1280, 30, 1920, 1010};  // a panel across the top
    EXPECT_EQ(DisplayModeBounds(DisplayMode::FullScreen, monitor, work), (Rect {1279, -2, 1922, 1083}));
    EXPECT_EQ(DisplayModeBounds(DisplayMode::FullDesktop, monitor, work), (Rect {1279, 28, 1922, 1013}));
}
