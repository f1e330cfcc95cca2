#pragma once

class QMenu;
class QMenuBar;

namespace pelto::ui {

class ActionRegistry;

// Menus made by the features that go into the menu bar.
struct FeatureMenus {
    QMenu* recentPages = nullptr;  // "Open Recent"
    QMenu* go = nullptr;           // the address bar's Go menu
    QMenu* editors = nullptr;      // "HTML Editor"
};

// Menus of the menu bar that other places show too.
struct MainMenus {
    QMenu* newPage = nullptr;  // the New family, also the New button's drop-down
    QMenu* groups = nullptr;   // "&Groups", whose groups the groups feature adds
    QMenu* favorites = nullptr;  // "F&avorites", whose favorites the favorites feature adds
    QMenu* proxy = nullptr;      // "Proxy", whose servers the connection feature adds
};

// Fills the main menu bar as the menu layout (core/app/menu_layout.h) lays it out: File, Edit,
// View, Navigation, Favorites, Groups, Tools, Windows and Help, each with its commands in their order and the
// features' menus in their places.
MainMenus BuildMainMenus(QMenuBar* bar, ActionRegistry& actions, const FeatureMenus& menus);

}  // namespace pelto::ui
