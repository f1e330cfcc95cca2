// The side bar frame's rules: the widths a drag may give the column, and which panel opens when
// the column opens again or at start.
#include "core/sidebar/side_panels.h"

#include <gtest/gtest.h>

using namespace pelto::core;

namespace {

TEST(SidePanels, ADragBelowTheNarrowestWidthIsRefusedUnlessItFoldsTheColumn)
{
    const struct {
        int requested;
        int width;
    } cases[] = {{-20, 1}, {0, 1}, {1, 1}, {2, 70}, {50, 70}, {69, 70}, {70, 70}, {250, 250}};
    for (const auto& each : cases) {
        EXPECT_EQ(DraggedSideWidth(each.requested), each.width) << each.requested;
        EXPECT_TRUE(AcceptSideWidth(DraggedSideWidth(each.requested))) << each.requested;
    }
    EXPECT_FALSE(AcceptSideWidth(50));
    EXPECT_FALSE(AcceptSideWidth(0));
}

TEST(SidePanels, ThePanelThatOpensAgain)
{
    const PanelsPresent all {true, true, true};
    const PanelsPresent historyOnly {};
    const PanelsPresent noFavorites {true, false, true};
    const struct {
        PanelBands stored;
        PanelsPresent present;
        std::optional<SidePanel> reopened;  // after a drag or the fold button
        std::optional<SidePanel> atStart;   // with "SideBar" on
    } cases[] = {
        {{false, false, true}, all, SidePanel::History, SidePanel::History},
        {{true, false, false}, all, SidePanel::Search, SidePanel::Search},
        {{false, true, false}, all, SidePanel::Favorites, SidePanel::Favorites},
        // No panel remembered: favorites opens again, nothing opens at start.
        {{false, false, false}, all, SidePanel::Favorites, std::nullopt},
        // Keys that disagree: the drag prefers history, then search; the start takes the last.
        {{true, true, false}, all, SidePanel::Search, SidePanel::Favorites},
        {{true, true, true}, all, SidePanel::History, SidePanel::History},
        // A remembered panel without content gives way to the first one present.
        {{false, true, false}, historyOnly, SidePanel::History, SidePanel::History},
        {{true, false, false}, historyOnly, SidePanel::History, SidePanel::History},
        {{false, true, false}, noFavorites, SidePanel::History, SidePanel::History},
        {{false, false, false}, PanelsPresent {false, false, false}, std::nullopt, std::nullopt},
    };
    for (const auto& each : cases) {
        const auto name = [&] {
            return std::to_string(each.stored.search) + std::to_string(each.stored.favorites)
                + std::to_string(each.stored.history) + " present " + std::to_string(each.present.search)
                + std::to_string(each.present.favorites) + std::to_string(each.present.history);
        };
        EXPECT_EQ(RememberedSidePanel(each.stored, each.present), each.reopened) << name();
        EXPECT_EQ(StartupSidePanel(each.stored, each.present), each.atStart) << name();
    }
}

}  // namespace
