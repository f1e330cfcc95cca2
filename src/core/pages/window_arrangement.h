#pragma once

#include "core/app/window_placement.h"

#include <vector>

namespace pelto::core {

// The slot Previous Window or Next Window goes to from the current tab's slot, among slotCount
// tabs: one back or on, wrapping round at either end.
int PreviousTabSlot(int currentSlot, int slotCount);
int NextTabSlot(int currentSlot, int slotCount);

// How tiling lays the pages out: horizontally puts them one above the other, vertically side
// by side; more than three pages form a grid whose last row or column takes up the rest.
enum class TileMode { Horizontal, Vertical };

// The bounds of count pages tiled over an area of the given size, in page order.
std::vector<Rect> TileBounds(int count, int areaWidth, int areaHeight, TileMode mode);

// The bounds of count pages cascaded over an area of the given size, from the page at the back
// of the stack to the one in front. Each page sits step pixels right of and below the one
// behind it (step is the height of a title bar), and all take one size, chosen so that the
// front page ends at the area's right and bottom edges: the whole stack stays inside the area.
// A stack never grows so deep that its pages get smaller than half the area; the pages beyond
// that start a new stack at the top left corner.
std::vector<Rect> CascadeBounds(int count, int areaWidth, int areaHeight, int step);

}  // namespace pelto::core
