#include "core/custom/toolbar_layout.h"

#include "core/app/settings_store.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace pelto::core;

namespace {

SettingsStore openStore(const std::string& lines)
{
    SettingsStore store;
    store.open("[Pelto Browser Settings]\n" + lines);
    return store;
}

// The bars a fresh start shows: all but the Links bar and the three hosted bands.
std::function<bool(int)> shownBars(std::set<int> hidden = {bar::Links, bar::RoboForm, bar::Google, bar::Yahoo})
{
    return [hidden](int tag) { return !hidden.count(tag); };
}

std::vector<BarPlace> dockOrder(const ToolbarArrangement& arrangement, DockSide dock,
                                const std::function<bool(int)>& shown)
{
    return arrangement.visibleOrder(dock, shown);
}

std::string value(SettingsStore& store, const std::string& key)
{
    return store.settingExists(key) ? store.ReadSetting(key, "") : "(none)";
}

TEST(ToolbarLayoutTest, FirstRunLayoutFollowsTheScreenWidthAndIsStoredAtOnce)
{
    struct Case {
        int screenWidth;
        std::vector<BarPlace> top;
    };
    const Case cases[] = {
        {1024,
         {{bar::MainMenu, DockSide::Top, 0, 0}, {bar::WindowControl, DockSide::Top, 0, 1024},
          {bar::Buttons, DockSide::Top, 1, 0}, {bar::Address, DockSide::Top, 2, 0},
          {bar::Search, DockSide::Top, 2, 474}}},
        // Only the window-control bar moves on a narrow screen.
        {800,
         {{bar::MainMenu, DockSide::Top, 0, 0}, {bar::WindowControl, DockSide::Top, 0, 800},
          {bar::Buttons, DockSide::Top, 1, 0}, {bar::Address, DockSide::Top, 2, 0},
          {bar::Search, DockSide::Top, 3, 0}}},
    };
    for (const Case& c : cases) {
        SettingsStore store = openStore("");
        ToolbarArrangement arrangement;
        RestoreToolbarLayout(store, arrangement, shownBars(), c.screenWidth);
        EXPECT_EQ(dockOrder(arrangement, DockSide::Top, shownBars()), c.top) << c.screenWidth;
        EXPECT_EQ(value(store, "BandVersion"), "8.0");
        EXPECT_EQ(value(store, "TTBTAG1"), "1");
        EXPECT_EQ(value(store, "TTBPOS1"), std::to_string(c.screenWidth));
        EXPECT_EQ(value(store, "TTBTAG4"), "4");
        EXPECT_EQ(value(store, "TTBROW4"), c.screenWidth > 800 ? "2" : "3");
        EXPECT_EQ(value(store, "TTBTAG5"), "(none)");
        EXPECT_EQ(value(store, "BTBTAG0"), "7");
        EXPECT_EQ(value(store, "BTBTAG1"), "8");
        EXPECT_EQ(value(store, "BTBROW1"), "2");
    }
}

TEST(ToolbarLayoutTest, ArrangementsComeBackExactlyAfterSaveAndRestore)
{
    const std::vector<std::vector<BarPlace>> arrangements = {
        // The status bar in the top dock, above the menu bar's row.
        {{bar::Status, DockSide::Top, 0, 0}, {bar::MainMenu, DockSide::Top, 1, 0}, {bar::WindowControl, DockSide::Top, 1, 700},
         {bar::Buttons, DockSide::Top, 2, 12}, {bar::Address, DockSide::Top, 3, 0}, {bar::Search, DockSide::Top, 3, 500},
         {bar::Tabs, DockSide::Bottom, 0, 0}},
        // Everything but the menu bar at the bottom, rows with gaps.
        {{bar::MainMenu, DockSide::Top, 0, 0}, {bar::Tabs, DockSide::Bottom, 1, 0}, {bar::Buttons, DockSide::Bottom, 3, 40},
         {bar::WindowControl, DockSide::Bottom, 3, 300}, {bar::Address, DockSide::Bottom, 5, 0},
         {bar::Search, DockSide::Bottom, 6, 0}, {bar::Status, DockSide::Bottom, 9, 0}},
    };
    for (const std::vector<BarPlace>& places : arrangements) {
        ToolbarArrangement saved;
        for (const BarPlace& p : places)
            saved.move(p.tag, p.dock, p.row, p.pos);
        SettingsStore store = openStore("");
        SaveToolbarLayout(store, saved, shownBars());
        // Read back from the file's text into a design-time arrangement.
        SettingsStore reread = openStore(store.serialize().substr(std::string("[Pelto Browser Settings]\n").size()));
        ToolbarArrangement restored;
        RestoreToolbarLayout(reread, restored, shownBars(), 1024);
        for (DockSide dock : {DockSide::Top, DockSide::Bottom})
            EXPECT_EQ(dockOrder(restored, dock, shownBars()), dockOrder(saved, dock, shownBars()));
    }
}

TEST(ToolbarLayoutTest, HiddenAndUnknownBarsAreSkippedAndABarInBothListsEndsAtTheBottom)
{
    SettingsStore store = openStore(
        "BandVersion=8.0\n"
        "TTBTAG0=5\nTTBROW0=0\nTTBPOS0=0\n"      // the Links bar is hidden: skipped
        "TTBTAG1=6\nTTBROW1=1\nTTBPOS1=0\n"      // no bar has tag 6
        "TTBTAG2=8\nTTBROW2=1\nTTBPOS2=30\n"     // the status bar, also named below
        "TTBTAG3=junk\nTTBROW3=1\nTTBPOS3=0\n"
        "TTBTAG4=3\nTTBROW4=7\nTTBPOS4=0\n"
        "BTBTAG0=8\nBTBROW0=4\nBTBPOS0=0\n");
    ToolbarArrangement arrangement;
    RestoreToolbarLayout(store, arrangement, shownBars(), 1024);
    EXPECT_EQ(*arrangement.place(bar::Links), (BarPlace {bar::Links, DockSide::Top, 4, 0}));
    EXPECT_EQ(*arrangement.place(bar::Status), (BarPlace {bar::Status, DockSide::Bottom, 4, 0}));
    EXPECT_EQ(*arrangement.place(bar::Address), (BarPlace {bar::Address, DockSide::Top, 7, 0}));
    // Reading past the end records the end mark, as every missing key read does.
    EXPECT_EQ(value(store, "TTBTAG5"), "-1");
}

TEST(ToolbarLayoutTest, DamagedListsGiveASaneLayoutAndTheNextSaveIsClean)
{
    std::string lines = "BandVersion=8.0\n"
                        "TTBTAG0=2\nTTBROW0=-5\nTTBPOS0=-300\n"
                        "TTBTAG1=3\nTTBROW1=99999999\nTTBPOS1=2147483647\n"
                        "TTBTAG2=4\nTTBROW2=x\nTTBPOS2=\n"
                        "TTBTAG3=2\nTTBROW3=1\nTTBPOS3=5\n";  // a duplicate: the later entry wins
    for (int n = 4; n < 10000; ++n)
        lines += "TTBTAG" + std::to_string(n) + "=" + std::to_string(n % 2 ? 0 : 1) + "\nTTBROW" + std::to_string(n) +
                 "=0\nTTBPOS" + std::to_string(n) + "=" + std::to_string(n) + "\n";
    SettingsStore store = openStore(lines);
    ToolbarArrangement arrangement;
    RestoreToolbarLayout(store, arrangement, shownBars(), 1024);
    for (const BarPlace& place : arrangement.places()) {
        EXPECT_GE(place.row, 0);
        EXPECT_LE(place.row, kMaxBarRow);
        EXPECT_GE(place.pos, 0);
        EXPECT_LE(place.pos, kMaxBarPos);
    }
    EXPECT_EQ(*arrangement.place(bar::Buttons), (BarPlace {bar::Buttons, DockSide::Top, 1, 5}));
    EXPECT_EQ(*arrangement.place(bar::Address), (BarPlace {bar::Address, DockSide::Top, kMaxBarRow, kMaxBarPos}));
    EXPECT_EQ(*arrangement.place(bar::Search), (BarPlace {bar::Search, DockSide::Top, 0, 0}));

    SaveToolbarLayout(store, arrangement, shownBars());
    // One entry per shown bar of the dock, and nothing after them.
    EXPECT_EQ(value(store, "TTBTAG5"), "(none)");
    EXPECT_EQ(value(store, "TTBPOS9999"), "(none)");
    std::set<std::string> tags;
    for (int n = 0; n < 5; ++n)
        tags.insert(value(store, "TTBTAG" + std::to_string(n)));
    EXPECT_EQ(tags, (std::set<std::string> {"0", "1", "2", "3", "4"}));
}

TEST(ToolbarLayoutTest, RowsPlaceBarsAtTheirPositionsWithinTheDock)
{
    struct Case {
        const char* what;
        std::vector<RowBar> bars;
        int dockWidth;
        std::vector<RowSlot> slots;
    };
    const Case cases[] = {
        {"the second bar pushed to the right end", {{0, 300, false}, {1024, 232, false}}, 1000, {{0, 300}, {768, 232}}},
        {"a stretching bar takes the room to the next", {{0, 100, true}, {474, 200, true}}, 1000, {{0, 474}, {474, 526}}},
        {"a bar never overlaps the one before it", {{0, 300, false}, {100, 50, false}}, 1000, {{0, 300}, {300, 50}}},
        {"a row wider than the dock runs past its end", {{0, 600, false}, {0, 600, false}}, 1000, {{0, 600}, {600, 600}}},
        {"a stretching bar keeps its least width", {{0, 150, true}}, 100, {{0, 150}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ArrangeRow(c.bars, c.dockWidth), c.slots) << c.what;
}

}  // namespace
