#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_document.h"

// The user's own order of the favorites, kept in "pbrowser.ini" beside the settings: one section
// per folder whose order was saved, named "Favorites\" + the folder names from the top level down,
// each followed by "\" (the Favorites folder itself is "Favorites\"). Its one key "Order" lists the
// folder's items in the order shown, each as ":" + its position in ten decimal digits + ":" + its
// file name + ":", all joined: ":0000000000:Mail.url::0000000001:Tools:".
//
// And the order the items are shown in: the stored positions where both items have one, the shell's
// own order (folders first, then names without regard to case) otherwise.
namespace pelto::core {

// The key of an order section.
inline constexpr std::string_view kFavoritesOrderKey = "Order";

// The section of a folder, given the names of the folders from the top level down to it (none for
// the Favorites folder itself).
std::string FavoritesOrderSection(const std::vector<std::string>& folderNames);

// The "Order" value for a folder's items, given their file names in the order shown.
std::string FormatFavoritesOrder(const std::vector<std::string>& fileNames);

// The stored position of an item: the ten characters before the first ":" + fileName + ":" of the
// value, when they are all decimal digits. Nothing when the name is not there or the characters
// are not a number.
std::optional<std::int64_t> FavoriteOrderPosition(std::string_view orderValue, std::string_view fileName);

// The "Order" value of a folder's section; nothing when the section is missing or its value is
// empty, and then no item has a stored position.
std::optional<std::string> ReadFavoritesOrder(const IniDocument& settings, std::string_view section);

// Writes the "Order" value of a folder's section from its items' file names in the order shown.
void SaveFavoritesOrder(IniDocument& settings, std::string_view section, const std::vector<std::string>& fileNames);

// Erases every section whose name contains the folder's section name anywhere (compared without
// regard to ASCII case): the folder's own order and those of all the folders below it. True when
// a section went.
bool EraseFavoritesOrder(IniDocument& settings, std::string_view section);

// What the sort of a folder's items looks at.
struct FavoriteSortKey {
    bool folder = false;
    std::string name;               // the name shown (a shortcut without ".url")
    std::int64_t orderIndex = -1;   // the stored position; -1 when none
};

// The shell's own order: a folder before a shortcut, then the names compared without regard to
// ASCII case, then as they are (so that the order is the same on every run). Negative, 0 or
// positive.
int CompareFavoritesShellOrder(const FavoriteSortKey& a, const FavoriteSortKey& b);

// The items' indices in the order shown. With sortAlphabetically on, or where no item has a stored
// position, the shell's order. Otherwise the items with a stored position keep the user's order
// among themselves, and each item without one (added since) is placed by the shell's order against
// its neighbours: the two sequences are merged, the shell's order deciding between their heads.
std::vector<std::size_t> SortFavorites(const std::vector<FavoriteSortKey>& items, bool sortAlphabetically);

}  // namespace pelto::core
