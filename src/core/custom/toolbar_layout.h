#pragma once

#include "core/app/settings_store.h"

#include <functional>
#include <span>
#include <vector>

namespace pelto::core {

// The fixed tags by which bars are stored and found. Tag 6 is not used.
namespace bar {
inline constexpr int MainMenu = 0;
inline constexpr int WindowControl = 1;
inline constexpr int Buttons = 2;
inline constexpr int Address = 3;
inline constexpr int Search = 4;
inline constexpr int Links = 5;
inline constexpr int Tabs = 7;
inline constexpr int Status = 8;
inline constexpr int RoboForm = 9;
inline constexpr int Google = 10;
inline constexpr int Yahoo = 11;
}  // namespace bar

// The two docks that hold the bars: across the top and across the bottom of the main window.
enum class DockSide { Top, Bottom };

// Where a bar sits: its dock, its row in the dock and its position within the row in pixels.
struct BarPlace {
    int tag = 0;
    DockSide dock = DockSide::Top;
    int row = 0;
    int pos = 0;
    friend bool operator==(const BarPlace&, const BarPlace&) = default;
};

// Stored rows and positions are kept within these bounds; anything outside came from a damaged
// file.
inline constexpr int kMaxBarRow = 255;
inline constexpr int kMaxBarPos = 65535;

// Every bar's design-time place, in tag order.
std::span<const BarPlace> DesignBarPlaces();

// Whether the tag names a bar of the program.
bool IsBarTag(int tag);

// The places of all bars, shown or not: a hidden bar keeps its place for when it shows again.
class ToolbarArrangement {
public:
    // Every bar at its design-time place.
    ToolbarArrangement();

    const std::vector<BarPlace>& places() const { return m_places; }
    // The place of the bar with that tag (null for a tag of no bar).
    const BarPlace* place(int tag) const;
    // Puts the bar into the dock at that row and position, both brought into their bounds.
    void move(int tag, DockSide dock, int row, int pos);

    // The shown bars of a dock in its visible order: by row, then by position; bars that share
    // both keep the order in which they came there.
    std::vector<BarPlace> visibleOrder(DockSide dock, const std::function<bool(int tag)>& shown) const;

private:
    std::vector<BarPlace> m_places;
};

// Stores the shown bars of both docks in the TTB/BTB keys and marks the layout as stored
// (BandVersion). Entries left from an earlier, longer layout are removed.
void SaveToolbarLayout(SettingsStore& store, const ToolbarArrangement& arrangement,
                       const std::function<bool(int tag)>& shown);

// Applies the stored layout to the arrangement. Without one (first run, or an older version)
// the first-run layout for a screen of that width is made and stored at once. Entries whose tag
// names no shown bar are skipped; the list ends at the first tag that reads -1.
void RestoreToolbarLayout(SettingsStore& store, ToolbarArrangement& arrangement,
                          const std::function<bool(int tag)>& shown, int screenWidth);

// A bar of one row as the row's arrangement sees it: its wanted position, the width it takes
// and, for a bar that stretches to the next bar or the dock's end, the least width it needs.
struct RowBar {
    int pos = 0;
    int width = 0;
    bool stretch = false;
};

// Where each bar of a row (given in row order) stands, left edge and width, in a dock of the
// width: each bar at its wanted position unless the bar before it reaches further; bars that
// would pass the dock's end are pushed back left as far as the row's start allows; stretching
// bars take the room up to the next bar.
struct RowSlot {
    int x = 0;
    int width = 0;
    friend bool operator==(const RowSlot&, const RowSlot&) = default;
};
std::vector<RowSlot> ArrangeRow(std::span<const RowBar> bars, int dockWidth);

}  // namespace pelto::core
