#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The items of the Favorites folder: folders and Internet shortcut files (".url", an INI text
// whose "[InternetShortcut]" section holds the address as "URL="). What their names may be, what
// a shortcut holds, which addresses open, where a dragged item lands, and what a folder's menu
// lists.
namespace pelto::core {

// The extension of an Internet shortcut file.
inline constexpr std::string_view kShortcutExtension = ".url";

// Removes every character " * / : < > ? \ | (they are dropped, not replaced).
std::string CleanFileName(std::string_view text);

// Whether a file name is that of an Internet shortcut: it ends in ".url" in any case.
bool IsShortcutFileName(std::string_view fileName);

// The name an item shows: a folder's file name, or a shortcut's without its extension.
std::string FavoriteDisplayName(std::string_view fileName, bool folder);

// The file name of a new favorite or folder made from a text the user or a bookmark file gave:
// CleanFileName, control characters made blanks, blanks trimmed at both ends, cut to at most
// kMaxFavoriteNameBytes bytes without splitting a character. Empty when nothing usable is left
// (also for "." and "..").
inline constexpr std::size_t kMaxFavoriteNameBytes = 180;
std::string FavoriteItemName(std::string_view text);

// Whether a name the user typed can be an item's name as it stands: not empty, not "." or "..",
// and free of control characters and of the characters CleanFileName drops (":" among them
// separates the stored order's fields).
bool IsValidFavoriteName(std::string_view name);

// The file name an item gets when renamed to newName: a folder takes newName, a shortcut newName
// followed by its old extension (as spelled on disk). Nothing when newName is not valid.
std::optional<std::string> RenamedFavoriteFileName(std::string_view oldFileName, bool folder, std::string_view newName);

// The first of base + suffix, base + " (1)" + suffix, base + " (2)" + suffix, ... that is not
// taken.
std::string FirstFreeFavoriteName(std::string_view base, std::string_view suffix,
                                  const std::function<bool(const std::string&)>& taken);

// The address an Internet shortcut file holds: its "URL" value of the "[InternetShortcut]"
// section, empty when there is none. Any bytes may come in (a binary or foreign file).
std::string ShortcutAddress(std::string_view fileText);

// The text of a shortcut file after the address is written into it: the "URL" value of its
// "[InternetShortcut]" section set, every other line kept (existingText is empty for a new file).
std::string WriteShortcutAddress(std::string_view existingText, std::string_view address);

// Whether a favorite's address is opened. Empty addresses are not, and neither are script
// addresses ("javascript:", "vbscript:"): they would run the file's script inside whatever site
// the page shows. Every other address opens as a typed one would ("file:" ones too: the Favorites
// folder is the user's own).
bool FavoriteAddressOpens(std::string_view address);

// Where a dragged item is dropped relative to the item under the pointer.
enum class FavoriteDropPosition {
    Above,
    Below,
    OnItem,
    Elsewhere,  // over the empty part of the tree
};

// Where the dropped item goes.
enum class FavoriteAttach {
    Nothing,
    Before,      // just before the target, in the target's folder
    After,       // just after the target, in the target's folder
    FirstChild,  // first item of the target, a folder
};

// What the drop decides, from where it lands and what the target is.
struct FavoriteDropInput {
    FavoriteDropPosition position = FavoriteDropPosition::Elsewhere;
    bool targetIsFolder = false;
    bool targetIsDraggedParent = false;  // the target is the folder the dragged item is in
    std::size_t draggedIndex = 0;        // the dragged item's place among its siblings
    std::size_t targetIndex = 0;         // the target's place among its siblings
};
FavoriteAttach DecideFavoriteDrop(const FavoriteDropInput& input);

// Whether a folder at sourcePath may not go into destinationFolder because that is the folder
// itself or lies inside it. Paths use "/" and have no trailing separator.
bool DropsIntoItself(std::string_view sourcePath, std::string_view destinationFolder);

// One item of a favorites folder's menu.
struct FavoriteMenuEntry {
    enum class Kind {
        OpenAll,    // "Open All Favorites in This Folder"
        Separator,
        Item,       // the folder's child at index: a submenu for a folder, a command for a shortcut
        Empty,      // the disabled "[Empty]" item
    };
    Kind kind = Kind::Item;
    std::size_t index = 0;  // the child's place, for Item
    std::string caption;    // the child's name ready for the menu (MenuCaption, 30), for Item
    bool operator==(const FavoriteMenuEntry&) const = default;
};

// A folder's menu from its children's names in the order shown: "[Empty]" alone when there are
// none; otherwise OpenAll and a separator when enableOpenAll, then one item per child.
std::vector<FavoriteMenuEntry> FavoriteFolderMenu(const std::vector<std::string>& childNames, bool enableOpenAll);

// The caption length of favorites menu items.
inline constexpr int kFavoriteMenuCaptionLength = 30;

}  // namespace pelto::core
