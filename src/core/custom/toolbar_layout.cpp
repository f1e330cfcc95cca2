#include "core/custom/toolbar_layout.h"

#include "core/app/settings_keys.h"
#include "core/custom/numbered_keys.h"

#include <algorithm>
#include <array>

namespace pelto::core {

namespace {

constexpr std::array kDesignPlaces = {
    BarPlace {bar::MainMenu, DockSide::Top, 0, 0},      BarPlace {bar::WindowControl, DockSide::Top, 0, 588},
    BarPlace {bar::Buttons, DockSide::Top, 1, 0},       BarPlace {bar::Address, DockSide::Top, 2, 0},
    BarPlace {bar::Search, DockSide::Top, 3, 0},        BarPlace {bar::Links, DockSide::Top, 4, 0},
    BarPlace {bar::Tabs, DockSide::Bottom, 0, 0},       BarPlace {bar::Status, DockSide::Bottom, 2, 0},
    BarPlace {bar::RoboForm, DockSide::Top, 6, 0},      BarPlace {bar::Google, DockSide::Top, 8, 0},
    BarPlace {bar::Yahoo, DockSide::Top, 9, 0},
};

// The key prefixes of one dock's list.
struct DockKeys {
    std::string_view tag;
    std::string_view row;
    std::string_view pos;
};

constexpr DockKeys keysOf(DockSide dock)
{
    return dock == DockSide::Top ? DockKeys {key::TTBTAGPrefix, key::TTBROWPrefix, key::TTBPOSPrefix}
                                 : DockKeys {key::BTBTAGPrefix, key::BTBROWPrefix, key::BTBPOSPrefix};
}

// A list longer than this is damage, not a layout: reading stops there.
constexpr int kMaxEntries = 100000;

void saveDock(SettingsStore& store, DockSide dock, const ToolbarArrangement& arrangement,
              const std::function<bool(int)>& shown)
{
    const DockKeys keys = keysOf(dock);
    int n = 0;
    for (const BarPlace& place : arrangement.visibleOrder(dock, shown)) {
        store.WriteSetting(NumberedKey(keys.tag, n), std::to_string(place.tag));
        store.WriteSetting(NumberedKey(keys.row, n), std::to_string(place.row));
        store.WriteSetting(NumberedKey(keys.pos, n), std::to_string(place.pos));
        ++n;
    }
    for (const std::string_view prefix : {keys.tag, keys.row, keys.pos})
        DeleteNumberedKeys(store, prefix, n);
}

void restoreDock(SettingsStore& store, DockSide dock, ToolbarArrangement& arrangement,
                 const std::function<bool(int)>& shown)
{
    const DockKeys keys = keysOf(dock);
    for (int n = 0; n < kMaxEntries; ++n) {
        const std::optional<int> tag = ParseDecimal(store.ReadSetting(NumberedKey(keys.tag, n), "-1"));
        if (tag == -1)
            break;
        if (!tag || !IsBarTag(*tag) || !shown(*tag))
            continue;
        const int pos = store.ReadIntSetting(NumberedKey(keys.pos, n), 0);
        const int row = store.ReadIntSetting(NumberedKey(keys.row, n), 0);
        arrangement.move(*tag, dock, row, pos);
    }
}

}  // namespace

std::span<const BarPlace> DesignBarPlaces()
{
    return kDesignPlaces;
}

bool IsBarTag(int tag)
{
    return std::any_of(kDesignPlaces.begin(), kDesignPlaces.end(), [tag](const BarPlace& p) { return p.tag == tag; });
}

ToolbarArrangement::ToolbarArrangement()
    : m_places(kDesignPlaces.begin(), kDesignPlaces.end())
{
}

const BarPlace* ToolbarArrangement::place(int tag) const
{
    const auto it = std::find_if(m_places.begin(), m_places.end(), [tag](const BarPlace& p) { return p.tag == tag; });
    return it == m_places.end() ? nullptr : &*it;
}

void ToolbarArrangement::move(int tag, DockSide dock, int row, int pos)
{
    const auto it = std::find_if(m_places.begin(), m_places.end(), [tag](const BarPlace& p) { return p.tag == tag; });
    if (it == m_places.end())
        return;
    BarPlace moved {tag, dock, std::clamp(row, 0, kMaxBarRow), std::clamp(pos, 0, kMaxBarPos)};
    // A bar that comes to a place another already holds goes after it.
    m_places.erase(it);
    m_places.push_back(moved);
}

std::vector<BarPlace> ToolbarArrangement::visibleOrder(DockSide dock, const std::function<bool(int)>& shown) const
{
    std::vector<BarPlace> order;
    for (const BarPlace& place : m_places) {
        if (place.dock == dock && shown(place.tag))
            order.push_back(place);
    }
    std::stable_sort(order.begin(), order.end(), [](const BarPlace& a, const BarPlace& b) {
        return a.row != b.row ? a.row < b.row : a.pos < b.pos;
    });
    return order;
}

void SaveToolbarLayout(SettingsStore& store, const ToolbarArrangement& arrangement, const std::function<bool(int)>& shown)
{
    saveDock(store, DockSide::Top, arrangement, shown);
    saveDock(store, DockSide::Bottom, arrangement, shown);
    store.WriteSetting(key::BandVersion, "8.0");
}

void RestoreToolbarLayout(SettingsStore& store, ToolbarArrangement& arrangement, const std::function<bool(int)>& shown,
                          int screenWidth)
{
    if (store.ReadSetting(key::BandVersion, "") != "8.0") {
        const std::vector<BarPlace> top = arrangement.visibleOrder(DockSide::Top, shown);
        // The second bar goes to the right end of its row; on a wide screen the fifth joins the
        // third row beside the address bar.
        if (top.size() > 1)
            arrangement.move(top[1].tag, DockSide::Top, top[1].row, screenWidth);
        if (screenWidth > 800 && top.size() > 4)
            arrangement.move(top[4].tag, DockSide::Top, 2, screenWidth - 550);
        SaveToolbarLayout(store, arrangement, shown);
        return;
    }
    restoreDock(store, DockSide::Top, arrangement, shown);
    restoreDock(store, DockSide::Bottom, arrangement, shown);
}

std::vector<RowSlot> ArrangeRow(std::span<const RowBar> bars, int dockWidth)
{
    std::vector<RowSlot> slots(bars.size());
    int reach = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        slots[i].x = std::max(bars[i].pos, reach);
        slots[i].width = bars[i].width;
        reach = slots[i].x + bars[i].width;
    }
    // Push back from the end what passes the dock's end, never before the row's start.
    int limit = dockWidth;
    for (std::size_t i = bars.size(); i-- > 0;) {
        slots[i].x = std::max(0, std::min(slots[i].x, limit - bars[i].width));
        limit = slots[i].x;
    }
    // Bars pushed back to the start may overlap again: the row then simply runs past the end.
    reach = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        slots[i].x = std::max(slots[i].x, reach);
        reach = slots[i].x + bars[i].width;
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i].stretch)
            continue;
        const int end = i + 1 < bars.size() ? slots[i + 1].x : dockWidth;
        slots[i].width = std::max(bars[i].width, end - slots[i].x);
    }
    return slots;
}

}  // namespace pelto::core
