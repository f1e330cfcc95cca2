/*
 * Implements the rules for Favorites items: names pass through CleanFileName and FavoriteItemName,
 * are checked by IsValidFavoriteName and become file names through RenamedFavoriteFileName and
 * FirstFreeFavoriteName. Shortcut text is read through InternetShortcutTarget and written through
 * IniDocument, and FavoriteAddressOpens screens addresses by their scheme. Drop placement and
 * folder menus are computed only from their arguments, and no state is kept between calls.
 */
#include "core/collections/favorites_items.h"

#include "core/app/ini_document.h"
#include "core/app/menu_caption.h"
#include "core/pages/open_rules.h"

#include <algorithm>

namespace pelto::core {

namespace {

// The leading double quote belongs to the set, which holds nine characters in all.
constexpr std::string_view kForbidden = "\"*/:<>?\\|";

bool isControl(char c)
{
    // The cast makes bytes of 0x80 and above (UTF-8 lead and continuation bytes) compare as large
    // values, so they never count as control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix)
{
    if (text.size() < suffix.size())
        return false;
    const std::string_view tail = text.substr(text.size() - suffix.size());
    // Only ASCII letters are folded, so any other byte of the suffix must match exactly.
    return std::equal(tail.begin(), tail.end(), suffix.begin(), [](char a, char b) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    });
}

std::string_view trimBlanks(std::string_view text)
{
    // Only spaces and tabs are trimmed, not other whitespace or control characters.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The scheme of an address in lower case, blanks and control characters before it ignored as
// the engine ignores them; empty when it has none.
std::string schemeOf(std::string_view address)
{
    std::size_t i = 0;
    while (i < address.size() && (address[i] == ' ' || isControl(address[i])))
        ++i;
    std::string scheme;
    for (; i < address.size(); ++i) {
        const char c = address[i];
        if (c == ':')
            return scheme;
        // Tabs and line breaks inside a scheme are dropped by address parsers.
        if (c == '\t' || c == '\r' || c == '\n')
            continue;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // A scheme must start with a letter: digits, '+', '-' and '.' are taken only after one, so
        // "1http:x" gives an empty scheme.
        if (!letter && !(other && !scheme.empty()))
            return {};
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // Reaching the end without a ':' means there is no scheme, e.g. "example.com/page" gives
    // empty.
    return {};
}

}  // namespace

std::string CleanFileName(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    // Each forbidden character is removed, so "a/b:c" becomes "abc".
    for (const char c : text) {
        if (kForbidden.find(c) == std::string_view::npos)
            clean += c;
    }
    return clean;
}

bool IsShortcutFileName(std::string_view fileName)
{
    return endsWithNoCase(fileName, kShortcutExtension);
}

std::string FavoriteDisplayName(std::string_view fileName, bool folder)
{
    // Only a shortcut loses ".url" (in any case); a folder named "Notes.url" keeps its whole name.
    if (!folder && IsShortcutFileName(fileName))
        fileName.remove_suffix(kShortcutExtension.size());
    return std::string(fileName);
}

std::string FavoriteItemName(std::string_view text)
{
    std::string name;
    // Forbidden characters go first, then control characters become spaces, so "A\tB" keeps its
    // gap as "A B".
    for (const char c : CleanFileName(text))
        name += isControl(c) ? ' ' : c;
    std::string_view kept = trimBlanks(name);
    if (kept.size() > kMaxFavoriteNameBytes) {
        // When the byte at the cut is a UTF-8 continuation byte (10xxxxxx), the cut moves back to
        // that character's lead byte, so the whole character is left out rather than split.
        std::size_t cut = kMaxFavoriteNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
            --cut;
        // Trimmed again because the cut may leave blanks at the new end.
        kept = trimBlanks(kept.substr(0, cut));
    }
    // A name that was all blanks is already empty here; "." and ".." are refused the same way.
    if (kept == "." || kept == "..")
        return {};
    return std::string(kept);
}

bool IsValidFavoriteName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // Unlike FavoriteItemName, nothing is trimmed or replaced here, so a name with leading spaces
    // is still valid.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return isControl(c) || kForbidden.find(c) != std::string_view::npos; });
}

std::optional<std::string> RenamedFavoriteFileName(std::string_view oldFileName, bool folder, std::string_view newName)
{
    if (!IsValidFavoriteName(newName))
        return std::nullopt;
    std::string renamed(newName);
    if (!folder) {
        // The extension runs from the old name's last dot: "Mail.URL" renamed to "Post" gives
        // "Post.URL", and an old name without a dot gives newName alone.
        const std::size_t dot = oldFileName.rfind('.');
        if (dot != std::string_view::npos)
            renamed += oldFileName.substr(dot);
    }
    return renamed;
}

std::string FirstFreeFavoriteName(std::string_view base, std::string_view suffix,
                                  const std::function<bool(const std::string&)>& taken)
{
    std::string name = std::string(base) + std::string(suffix);
    // taken is called once per candidate until it returns false: with "New.url" and "New (1).url"
    // taken, base "New" and suffix ".url" give "New (2).url".
    for (int n = 1; taken(name); ++n)
        name = std::string(base) + " (" + std::to_string(n) + ")" + std::string(suffix);
    return name;
}

std::string ShortcutAddress(std::string_view fileText)
{
    return InternetShortcutTarget(fileText).value_or(std::string());
}

std::string WriteShortcutAddress(std::string_view existingText, std::string_view address)
{
    IniDocument shortcut = IniDocument::parse(existingText);
    shortcut.writeValue("InternetShortcut", "URL", address);
    return shortcut.serialize();
}

bool FavoriteAddressOpens(std::string_view address)
{
    // An address of spaces and tabs only counts as empty.
    if (trimBlanks(address).empty())
        return false;
    // The scheme has leading blanks and inner tabs and line breaks removed and is lowered, so "
    // Java\tScript:x" becomes "javascript" and is refused.
    const std::string scheme = schemeOf(address);
    return scheme != "javascript" && scheme != "vbscript";
}

FavoriteAttach DecideFavoriteDrop(const FavoriteDropInput& input)
{
    switch (input.position) {
    case FavoriteDropPosition::Above:
        return FavoriteAttach::Before;
    case FavoriteDropPosition::Below:
        return FavoriteAttach::After;
    case FavoriteDropPosition::OnItem:
        // Dropping an item onto the folder it is already in changes nothing.
        if (input.targetIsDraggedParent)
            return FavoriteAttach::Nothing;
        if (input.targetIsFolder)
            return FavoriteAttach::FirstChild;
        // Onto a shortcut, an item moving down lands after it and one moving up lands before it:
        // dragged index 1 onto target index 3 gives After.
        return input.draggedIndex < input.targetIndex ? FavoriteAttach::After : FavoriteAttach::Before;
    case FavoriteDropPosition::Elsewhere:
        break;
    }
    // Elsewhere, and any position not listed above, gives Nothing.
    return FavoriteAttach::Nothing;
}

bool DropsIntoItself(std::string_view sourcePath, std::string_view destinationFolder)
{
    if (destinationFolder == sourcePath)
        return true;
    // The '/' check keeps a sibling with a longer name apart: "/a/bc" is not inside "/a/b", but
    // "/a/b/c" is.
    return destinationFolder.size() > sourcePath.size() && destinationFolder.substr(0, sourcePath.size()) == sourcePath
        && destinationFolder[sourcePath.size()] == '/';
}

std::vector<FavoriteMenuEntry> FavoriteFolderMenu(const std::vector<std::string>& childNames, bool enableOpenAll)
{
    std::vector<FavoriteMenuEntry> menu;
    // An empty folder shows only the Empty entry, even when enableOpenAll is set.
    if (childNames.empty()) {
        menu.push_back({FavoriteMenuEntry::Kind::Empty, 0, {}});
        return menu;
    }
    if (enableOpenAll) {
        menu.push_back({FavoriteMenuEntry::Kind::OpenAll, 0, {}});
        menu.push_back({FavoriteMenuEntry::Kind::Separator, 0, {}});
    }
    for (std::size_t i = 0; i < childNames.size(); ++i)
        menu.push_back({FavoriteMenuEntry::Kind::Item, i, MenuCaption(childNames[i], kFavoriteMenuCaptionLength)});
    return menu;
}

}  // namespace pelto::core
