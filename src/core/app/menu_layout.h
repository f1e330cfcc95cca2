#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace pelto::core {

struct MenuDefinition;

// Menus that a feature builds and fills while the program runs; the layout says where they go.
enum class FeatureMenu {
    RecentPages,  // "Open Recent", the recently closed pages
    Go,           // the address bar's Go menu
    Editors,      // "HTML Editor", the desktop's HTML editors
};

// What one entry of a menu is.
enum class MenuItemKind {
    Separator,  // a line; one that would open or end the menu, or follow another line, is left out
    Action,     // the command named by action
    Submenu,    // the menu submenu points to
    Feature,    // the menu of that feature, left out when the feature has none
};

// One entry of a menu. An act:: id, a MenuDefinition or a FeatureMenu converts to the entry
// that shows it; a default-made entry is a separator.
struct MenuItem {
    MenuItemKind kind = MenuItemKind::Separator;
    std::string_view action;
    const MenuDefinition* submenu = nullptr;
    FeatureMenu feature = FeatureMenu::RecentPages;

    constexpr MenuItem() = default;
    constexpr MenuItem(std::string_view actionId) : kind(MenuItemKind::Action), action(actionId) {}
    constexpr MenuItem(const MenuDefinition& menu) : kind(MenuItemKind::Submenu), submenu(&menu) {}
    constexpr MenuItem(FeatureMenu menu) : kind(MenuItemKind::Feature), feature(menu) {}
};

// A menu of the menu bar or one of its submenus: the menu's object name ("mFile"), the action
// whose caption titles it (none for a menu that pops up on its own), and its entries in order.
struct MenuDefinition {
    std::string_view objectName;
    std::string_view header;
    std::vector<MenuItem> items;
};

// The Skins submenu's fixed part: the six built-in skins. The skin files follow them.
const MenuDefinition& SkinsMenuLayout();

// The menu of a right click on a dock or bar: the Skins submenu, the show and hide commands of
// the bars, the lock and the button customisation.
const MenuDefinition& BarMenuLayout();

// The menus of the main menu bar in their order: File, Edit, View, Navigation, Favorites, Groups,
// Tools, Windows and Help, with their submenus. Favorites and Groups list only their fixed items;
// their features add a separator and the favorites or groups after them. The Text Size and Encoding Language submenus list the text
// sizes and character sets in the order of the document tables.
std::span<const MenuDefinition> MainMenuLayout();

// The New family, a submenu of File that the New button shows as its drop-down too.
const MenuDefinition& NewPageMenu();

// The categories of web search beyond the Web, the drop-down "mSearch" of the search bar's
// "Search Web" button: Images, Groups, Directories, News, Lyrics and Software.
const MenuDefinition& SearchCategoryMenu();

// The menu of a page's tab, shown on a right click of the tab; its commands act on that page.
const MenuDefinition& TabMenuLayout();

// The history panel's "View" menu (its four views) and the popup menu of its tree.
const MenuDefinition& HistoryViewMenuLayout();
const MenuDefinition& HistoryPopupMenuLayout();
// The Mail submenu of Tools, also the Mail button's drop-down.
const MenuDefinition& MailMenuLayout();
// The tray icon's menu.
const MenuDefinition& TrayMenuLayout();
// The favorites tree's popup menu; its commands act on the tree's focused node.
const MenuDefinition& FavoritesPopupLayout();

}  // namespace pelto::core
