#pragma once

#include <span>
#include <string_view>

namespace pelto::core {

// The picture of a button of the button bar, drawn from the desktop style's standard icons.
enum class ButtonIcon { Back, Forward, Stop, Refresh, Home, Warning, File, Search, Favorites, History };

// A button of the button bar "tbtButtons": its object name ("bBack"), the action it runs, its
// picture, whether its caption shows beside the picture, and a short caption of its own
// (empty: the action's). An entry without a name is a separator.
struct ButtonBarEntry {
    std::string_view name;
    std::string_view action;
    ButtonIcon icon = ButtonIcon::File;
    bool captionBeside = false;
    std::string_view caption = {};
};

// The button bar's own buttons in order: Back, Forward, Stop, Refresh, Home, the side bar's
// three panels, the popup blocker's switch and New. The address bar's Up button and the Print button are put in by
// their features.
std::span<const ButtonBarEntry> StandardButtonLayout();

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
