#pragma once

#include <span>
#include <string_view>

namespace pelto::core {

// The picture of a button of the button bar, drawn from the desktop style's standard icons.
enum class ButtonIcon {
    Back, Forward, Up, Stop, Refresh, Home, Warning, File, Search, Favorites, History, FullScreen, TextSize,
    Encoding, Editors, Print, Mail, Proxy, Clear, Pictures, Flash,
};

// An item of the button bar "tbtButtons": its fixed tag (its identity in the stored button set
// and its place in the bar's first order), its object name ("bBack"), the action it runs, its
// picture, whether it shows its caption in the "selective text on right" mode, whether it starts
// hidden, and its caption (empty: the action's). An item without a name is a separator. A
// button whose action is empty belongs to a feature the program does not have: it is left out.
struct ButtonBarEntry {
    int tag = 0;
    std::string_view name = {};
    std::string_view action = {};
    ButtonIcon icon = ButtonIcon::File;
    bool textOnRight = false;
    bool hiddenByDefault = false;
    std::string_view caption = {};
};

// The button bar's 25 items in tag order.
std::span<const ButtonBarEntry> StandardButtonLayout();

// One of the sixteen buttons of the other bars that the user may show or hide: its number (1 to
// 16), its object name and caption.
struct OtherButtonEntry {
    int number = 0;
    std::string_view name;
    std::string_view caption;
};

// The other buttons in number order: Go, the search bar's four, the window-control bar's eleven.
std::span<const OtherButtonEntry> OtherButtonLayout();

// The glyph a button of the window-control bar paints.
enum class WindowGlyph {
    Previous, Next, Cascade, TileHorizontally, TileVertically, MaximizeAll, CloseAll, CloseOthers,
    Minimize, Restore, Close,
};

// A button of the window-control bar "tbtMDIControl": its object name ("btnNext"), the action
// it runs and its glyph.
struct WindowControlEntry {
    std::string_view name;
    std::string_view action;
    WindowGlyph glyph;
};

// The window-control bar's eleven buttons in order: stepping through the pages, arranging and
// closing them, then the minimise, restore and close boxes of the maximised page.
std::span<const WindowControlEntry> WindowControlLayout();

// A button of the search bar "tbtSearchBar" after its keyword box: its object name ("bFind")
// and the action it runs.
struct SearchBarButton {
    std::string_view name;
    std::string_view action;
};

// The search bar's buttons in order: "Search Web" (a split button whose drop-down is the
// search category menu), "Search Site", then the keyword find and highlight.
std::span<const SearchBarButton> SearchBarLayout();

}  // namespace pelto::core
