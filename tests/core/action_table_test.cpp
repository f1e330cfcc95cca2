#include "core/app/action_table.h"
#include "core/app/bar_layout.h"
#include "core/app/input_rules.h"
#include "core/app/menu_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace pelto::core;

namespace {

// An action named by one of the tables, with the place that names it.
struct Use {
    std::string_view action;
    std::string where;
};

// What the menu bar, the button bar and the window-control bar show: the actions, the object
// names of the menus and buttons, and the places of the features' menus.
struct Shown {
    std::vector<Use> actions;
    std::vector<std::string_view> objectNames;
    std::multiset<FeatureMenu> features;
};

void collectMenu(const MenuDefinition& menu, Shown& shown)
{
    const std::string where(menu.objectName);
    shown.objectNames.push_back(menu.objectName);
    if (!menu.header.empty())
        shown.actions.push_back({menu.header, where + " (header)"});
    for (const MenuItem& item : menu.items) {
        if (item.kind == MenuItemKind::Action)
            shown.actions.push_back({item.action, where});
        else if (item.kind == MenuItemKind::Submenu)
            collectMenu(*item.submenu, shown);
        else if (item.kind == MenuItemKind::Feature)
            shown.features.insert(item.feature);
    }
}

Shown shownByMenusAndBars()
{
    Shown shown;
    for (const MenuDefinition& menu : MainMenuLayout())
        collectMenu(menu, shown);
    collectMenu(TabMenuLayout(), shown);
    collectMenu(HistoryViewMenuLayout(), shown);
    collectMenu(HistoryPopupMenuLayout(), shown);
    collectMenu(SearchCategoryMenu(), shown);
    collectMenu(FavoritesPopupLayout(), shown);
    collectMenu(TrayMenuLayout(), shown);
    for (const ButtonBarEntry& button : StandardButtonLayout()) {
        // A button without an action waits for its feature and is not on the bar.
        if (!button.name.empty() && !button.action.empty()) {
            shown.objectNames.push_back(button.name);
            shown.actions.push_back({button.action, std::string(button.name)});
        }
    }
    for (const WindowControlEntry& button : WindowControlLayout()) {
        shown.objectNames.push_back(button.name);
        shown.actions.push_back({button.action, std::string(button.name)});
    }
    for (const SearchBarButton& button : SearchBarLayout()) {
        shown.objectNames.push_back(button.name);
        shown.actions.push_back({button.action, std::string(button.name)});
    }
    return shown;
}

// Every action the input hook runs: its key tables, Ctrl+Tab, the extra mouse buttons, the
// rocker gestures and the application commands.
std::vector<Use> hookActions()
{
    std::vector<Use> uses;
    for (const auto table : {CtrlKeyTable(), PlainKeyTable(), SystemKeyTable()}) {
        for (const KeyBinding& binding : table) {
            if (binding.effect == KeyEffect::RunAction)
                uses.push_back({binding.action, "a key table"});
        }
    }
    for (const bool shift : {false, true})
        uses.push_back({DecideKeyDown({Key::Tab, true, shift}, {}).action, "Ctrl+Tab"});
    for (const int button : {1, 2}) {
        MouseGestures mouse;
        uses.push_back({mouse.decide({MouseEvent::ExtraUp, false, false, button}).action, "an extra mouse button"});
    }
    MouseInput rocker;
    rocker.insidePage = true;
    rocker.event = MouseEvent::LeftUp;
    rocker.rightHeld = true;
    uses.push_back({MouseGestures().decide(rocker).action, "the back gesture"});
    rocker.event = MouseEvent::RightUp;
    rocker.rightHeld = false;
    rocker.leftHeld = true;
    uses.push_back({MouseGestures().decide(rocker).action, "the forward gesture"});
    for (int command = 1; command <= 7; ++command) {
        if (!AppCommandAction(command).empty())
            uses.push_back({AppCommandAction(command), "application command " + std::to_string(command)});
    }
    return uses;
}

// The actions that neither the menu bar nor the two bars show, with where they are run from.
const std::map<std::string_view, std::string_view>& shownElsewhere()
{
    static const std::map<std::string_view, std::string_view> actions = {
        {act::actGO, "the address bar's Go button"},
        {act::actOpenAddress, "the address bar's Go menu"},
        {act::actOpenAddressNew, "the address bar's Go menu"},
        {act::actGoFromClipboard, "the address bar's Go menu"},
        {act::actHSearch, "the history panel's Search button"},
        {act::actQuickSearch, "the address bar's Go menu"},
        {act::actResetSearch, "the search panel's own bar"},
        {act::actSearchOptions, "the search panel's own bar"},
        {act::actAddLink, "the Links folder's menu and the Links bar"},
        {act::actOrganizeLinks, "the Links folder's menu and the Links bar"},
    };
    return actions;
}

}  // namespace

TEST(ActionTable, NamesAreUniqueAndShortcutsDoNotCollide)
{
    std::set<std::string_view> names;
    std::set<std::string_view> shortcuts;
    for (const ActionSpec& action : MainWindowActions()) {
        EXPECT_TRUE(names.insert(action.name).second) << "duplicate name " << action.name;
        EXPECT_EQ(action.name.substr(0, 3), "act") << action.name;
        EXPECT_FALSE(action.caption.empty()) << action.name;
        if (!action.shortcut.empty()) {
            EXPECT_TRUE(shortcuts.insert(action.shortcut).second) << "shortcut " << action.shortcut << " twice";
        }
        EXPECT_EQ(action.group != 0, action.check == ActionCheck::Radio) << action.name;
    }
    EXPECT_EQ(FindAction(act::actClose)->shortcut, "Ctrl+F4");
    EXPECT_EQ(FindAction("actNoSuchThing"), nullptr);
}

// A menu, a bar or the hook that names an action the table lacks would abort the program when
// it is built or fail silently when a key is pressed.
TEST(ActionTable, EveryActionTheMenusTheBarsAndTheHookNameIsInTheTable)
{
    const Shown shown = shownByMenusAndBars();
    std::vector<Use> uses = shown.actions;
    for (Use& use : hookActions())
        uses.push_back(std::move(use));
    for (const Use& use : uses)
        EXPECT_NE(FindAction(use.action), nullptr) << "\"" << use.action << "\" in " << use.where;
    // Each feature's menu has exactly one place, and menus and buttons are found by their names.
    for (const FeatureMenu feature : {FeatureMenu::RecentPages, FeatureMenu::Go})
        EXPECT_EQ(shown.features.count(feature), 1u) << (feature == FeatureMenu::Go ? "Go" : "RecentPages");
    std::set<std::string_view> names;
    for (const std::string_view name : shown.objectNames)
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
}

TEST(ActionTable, EveryActionSitsInAMenuOrABarOrIsListedAsShownElsewhere)
{
    std::set<std::string_view> shown;
    for (const Use& use : shownByMenusAndBars().actions)
        shown.insert(use.action);
    for (const ActionSpec& action : MainWindowActions()) {
        const bool inMenuOrBar = shown.contains(action.name);
        const bool elsewhere = shownElsewhere().contains(action.name);
        EXPECT_TRUE(inMenuOrBar || elsewhere) << action.name << " is in no menu or bar, nor listed as shown elsewhere";
        EXPECT_FALSE(inMenuOrBar && elsewhere) << action.name << " is in a menu or bar, yet listed as elsewhere";
    }
    for (const auto& [name, where] : shownElsewhere())
        EXPECT_NE(FindAction(name), nullptr) << name << " (" << where << ")";
}
