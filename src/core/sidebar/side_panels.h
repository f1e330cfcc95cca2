#pragma once

#include <optional>

namespace pelto::core {

// The three panels of the side bar, top to bottom.
enum class SidePanel { Search, Favorites, History };

// Width of the folded column: the side bar is closed but its splitter may still show.
inline constexpr int kFoldedSideWidth = 1;
// Narrowest open column; a drag to anything between this and the folded width is refused.
inline constexpr int kMinimumSideWidth = 70;

// The stored panel keys: which panel was open last ("SearchBand", "FavoritesBand",
// "HistoryBand").
struct PanelBands {
    bool search = false;
    bool favorites = false;
    bool history = false;
};

// Which panels have content to show. A panel without content has no command and no title
// strip, so it is never opened.
struct PanelsPresent {
    bool search = false;
    bool favorites = false;
    bool history = true;

    bool has(SidePanel panel) const;
};

// Whether the column may take a width the user drags it to: the folded width, or at least
// kMinimumSideWidth.
bool AcceptSideWidth(int width);

// The width a drag of the splitter gives the column when the pointer asks for `requested`:
// the folded width at the left edge, the requested width when it is acceptable, otherwise the
// narrowest open width (the drag is refused below it).
int DraggedSideWidth(int requested);

// The panel the side bar opens again after the splitter is dragged open or restored: history
// when its key is on, else search when its key is on, else favorites. When that panel has no
// content, the first present panel among history, favorites and search; none when no panel is
// present.
std::optional<SidePanel> RememberedSidePanel(const PanelBands& stored, const PanelsPresent& present);

// The panel the side bar opens at start when it was open at the last change: the panels whose
// key is on are opened in the order search, favorites, history, so the last of them stays
// open. A stored panel without content falls back as in RememberedSidePanel; none when no key
// is on.
std::optional<SidePanel> StartupSidePanel(const PanelBands& stored, const PanelsPresent& present);

}  // namespace pelto::core
