/*
 * Picks which side panel to show and checks panel widths. The stored band flags name a wanted
 * panel. If that panel is not present, presentOrFallback substitutes the first present one in the
 * order History, Favorites, Search, or gives nothing. Widths are either the folded width or at
 * least the minimum.
 */
#include "core/sidebar/side_panels.h"

#include <algorithm>

namespace pelto::core {

namespace {

std::optional<SidePanel> presentOrFallback(SidePanel wanted, const PanelsPresent& present)
{
    if (present.has(wanted))
        return wanted;
    // The fallback order is fixed and does not depend on which panel was wanted.
    for (const SidePanel panel : {SidePanel::History, SidePanel::Favorites, SidePanel::Search}) {
        if (present.has(panel))
            return panel;
    }
    return std::nullopt;
}

}  // namespace

bool PanelsPresent::has(SidePanel panel) const
{
    switch (panel) {
    case SidePanel::Search:
        return search;
    case SidePanel::Favorites:
        return favorites;
    case SidePanel::History:
        return history;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

bool AcceptSideWidth(int width)
{
    return width == kFoldedSideWidth || width >= kMinimumSideWidth;
}

int DraggedSideWidth(int requested)
{
    // Any request between folded and the minimum snaps up to the minimum, never down to folded.
    if (requested <= kFoldedSideWidth)
        return kFoldedSideWidth;
    return std::max(requested, kMinimumSideWidth);
}

std::optional<SidePanel> RememberedSidePanel(const PanelBands& stored, const PanelsPresent& present)
{
    // With no flag stored, Favorites is wanted, so this always yields a panel if any is present.
    const SidePanel wanted = stored.history ? SidePanel::History
        : stored.search                     ? SidePanel::Search
                                            : SidePanel::Favorites;
    return presentOrFallback(wanted, present);
}

std::optional<SidePanel> StartupSidePanel(const PanelBands& stored, const PanelsPresent& present)
{
    // Later checks overwrite earlier ones, so History outranks Favorites and Search. With no flag
    // stored, no panel opens at start, unlike RememberedSidePanel.
    std::optional<SidePanel> last;
    if (stored.search)
        last = SidePanel::Search;
    if (stored.favorites)
        last = SidePanel::Favorites;
    if (stored.history)
        last = SidePanel::History;
    if (!last)
        return std::nullopt;
    return presentOrFallback(*last, present);
}

}  // namespace pelto::core
