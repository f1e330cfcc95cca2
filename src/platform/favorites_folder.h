#pragma once

#include "core/collections/bookmarks_html.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelto::platform {

class KeyStore;

// The name of the Favorites folder inside the data folder.
inline constexpr const char* kFavoritesFolderName = "Favorites";
// Where the browser settings name the Links folder, and the name it has when they do not.
inline constexpr const char* kToolbarKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Toolbar";
inline constexpr const char* kLinksFolderValue = "LinksFolderName";
inline constexpr const char* kDefaultLinksFolderName = "Links";

// The user's favorites on this machine: the Favorites folder and the name of its Links folder,
// whose items the Links bar shows.
struct FavoritesPlace {
    QString root;       // the Favorites folder, with a trailing "/"
    QString linksName;  // the Links folder's name inside it

    QString linksPath() const { return root + linksName; }
};

// The Favorites folder in the data folder, and the Links folder named by the key store's
// "LinksFolderName" of the toolbar key ("Links" when it is missing or empty).
FavoritesPlace favoritesPlace(const QString& dataFolder, const KeyStore& keys);

// At the first start there is no Favorites folder: it is made with its Links folder. Later
// starts leave the folder as the user keeps it. True when the Favorites folder exists afterwards.
bool ensureFavoritesFolder(const FavoritesPlace& place);

// An item of a favorites folder.
struct FavoritesEntry {
    QString fileName;
    bool folder = false;
};

// The items of a folder that favorites are made of: folders and Internet shortcut files (".url"
// in any case), hidden ones too; every other file (shell links ".lnk" among them) is left out.
// Nothing when the folder cannot be read.
std::optional<std::vector<FavoritesEntry>> listFavoritesFolder(const QString& folderPath);

// The address an Internet shortcut file holds; empty when it holds none, is not a text file of
// that kind, cannot be read or is larger than any shortcut (kMaxShortcutBytes).
inline constexpr qint64 kMaxShortcutBytes = 256 * 1024;
QString readShortcutAddress(const QString& path);

// Writes the address as the "URL" value of the "[InternetShortcut]" section of the file, creating
// the file when needed and keeping its other lines; the file is replaced atomically.
bool WriteInternetShortcut(const QString& path, const QString& address);

// Makes a new shortcut file holding the address; false when the path is taken or the file could
// not be written (nothing is left behind then). For many new files at once: no file is replaced,
// so none is written through a temporary one.
bool writeNewShortcut(const QString& path, const QString& address);

// The whole tree under a folder as bookmarks, in the shell's order (folders first, then names
// without regard to case); the Links folder is marked as the toolbar folder. Folders reached
// through symbolic links are not entered, and depth stops at kMaxBookmarkDepth.
core::BookmarkNode readFavoritesTree(const FavoritesPlace& place);

// What an import did.
struct ImportCount {
    int links = 0;    // shortcut files written
    int folders = 0;  // folders made
    int failed = 0;   // entries that could not be written
};

// Writes bookmarks into the Favorites folder: each folder of the tree becomes a folder (one that
// exists already is filled further), each link a shortcut file named after its title (the address's
// host when the title leaves no usable name). A link whose name is taken by a shortcut to the same
// address is already there and is skipped; one taken otherwise gets the first free " (n)" name.
// The toolbar folder of the file goes into the Links folder. A folder that cannot be made has its
// entries put into the folder above. progress, when set, is told each written link and may
// answer false to stop.
ImportCount importBookmarks(const core::BookmarkNode& root, const FavoritesPlace& place,
                            const std::function<bool(int done)>& progress = {});

// File operations on favorites. Each names existing items by their full paths; each returns true
// when it did what it says and false when it changed nothing.
// Renames an item inside its folder; refuses a name that is taken.
bool renameFavorite(const QString& from, const QString& to);
// Moves an item to the user's trash, where it can be brought back from.
bool trashFavorite(const QString& path);
// Copies an item (a folder with everything in it) to a full path that is free.
bool copyFavorite(const QString& source, const QString& destination);
// Moves an item to a full path that is free.
bool moveFavorite(const QString& source, const QString& destination);
// Makes a folder with its missing parents.
bool makeFavoritesFolder(const QString& path);

}  // namespace pelto::platform
