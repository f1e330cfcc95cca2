/*
 * Builds and reads the stored order of a Favorites folder and sorts its items by it.
 * FormatFavoritesOrder writes each file name after its zero-padded position, and
 * FavoriteOrderPosition finds a name in that value and reads back the ten digits before it; the
 * value comes through ReadFavoritesOrder from the section FavoritesOrderSection names.
 * SortFavorites then merges the items that have a stored position with the rest, using
 * CompareFavoritesShellOrder to decide between them.
 */
#include "core/collections/favorites_order.h"

#include <algorithm>

namespace pelto::core {

namespace {

// The backslash is escaped, so the prefix ends in a single backslash.
constexpr std::string_view kSectionPrefix = "Favorites\\";
// FavoriteOrderPosition relies on exactly this width to find the digits before a name.
constexpr std::size_t kPositionDigits = 10;

char foldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned after ASCII folding, and when one text is a prefix of the other the
// shorter sorts first.
int compareNoCase(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(foldAscii(a[i]));
        const auto y = static_cast<unsigned char>(foldAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool containsNoCase(std::string_view text, std::string_view part)
{
    if (part.size() > text.size())
        return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (compareNoCase(text.substr(at, part.size()), part) == 0)
            return true;
    }
    return false;
}

// Position 7 becomes "0000000007".
std::string positionText(std::size_t position)
{
    std::string digits = std::to_string(position);
    if (digits.size() < kPositionDigits)
        digits.insert(0, kPositionDigits - digits.size(), '0');
    return digits;
}

}  // namespace

// {"Work", "Tools"} gives "Favorites\Work\Tools\", and no names give "Favorites\".
std::string FavoritesOrderSection(const std::vector<std::string>& folderNames)
{
    std::string section(kSectionPrefix);
    for (const std::string& name : folderNames) {
        section += name;
        section += '\\';
    }
    return section;
}

std::string FormatFavoritesOrder(const std::vector<std::string>& fileNames)
{
    std::string value;
    for (std::size_t i = 0; i < fileNames.size(); ++i) {
        // Each entry opens and closes with its own ':', so neighbours meet as "::": {"A.url", "B"}
        // gives ":0000000000:A.url::0000000001:B:". No names give an empty value.
        value += ':';
        value += positionText(i);
        value += ':';
        value += fileNames[i];
        value += ':';
    }
    return value;
}

std::optional<std::int64_t> FavoriteOrderPosition(std::string_view orderValue, std::string_view fileName)
{
    std::string needle;
    needle.reserve(fileName.size() + 2);
    needle += ':';
    needle += fileName;
    needle += ':';
    // The closing ':' keeps "Mail" from matching inside ":Mail.url:"; the match is case-sensitive
    // and the first one is taken.
    const std::size_t at = orderValue.find(needle);
    // A match starting before index 10 has no room for ten digits in front of it.
    if (at == std::string_view::npos || at < kPositionDigits)
        return std::nullopt;
    std::int64_t position = 0;
    // The needle's leading ':' is the one that follows the digits: for ":0000000001:Tools:" the
    // match is at 11, so characters 1 to 10 are read and give 1.
    for (const char c : orderValue.substr(at - kPositionDigits, kPositionDigits)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        position = position * 10 + (c - '0');
    }
    return position;
}

std::optional<std::string> ReadFavoritesOrder(const IniDocument& settings, std::string_view section)
{
    std::optional<std::string> value = settings.readValue(section, kFavoritesOrderKey);
    // An empty value is treated like a missing section, so every item falls back to the shell's
    // order.
    if (value && value->empty())
        return std::nullopt;
    return value;
}

void SaveFavoritesOrder(IniDocument& settings, std::string_view section, const std::vector<std::string>& fileNames)
{
    settings.writeValue(section, kFavoritesOrderKey, FormatFavoritesOrder(fileNames));
}

bool EraseFavoritesOrder(IniDocument& settings, std::string_view section)
{
    bool erased = false;
    for (const std::string& name : settings.sectionNames()) {
        // The match is on any part of the name, ignoring ASCII case, so "Favorites\Work\" also
        // erases "Favorites\Work\Old\".
        if (containsNoCase(name, section)) {
            settings.eraseSection(name);
            erased = true;
        }
    }
    return erased;
}

int CompareFavoritesShellOrder(const FavoriteSortKey& a, const FavoriteSortKey& b)
{
    // A folder sorts before a shortcut whatever the names.
    if (a.folder != b.folder)
        return a.folder ? -1 : 1;
    if (const int folded = compareNoCase(a.name, b.name); folded != 0)
        return folded;
    // The exact byte comparison breaks ties between names that differ only in case, e.g. "Mail"
    // against "mail".
    return a.name.compare(b.name) < 0 ? -1 : (a.name == b.name ? 0 : 1);
}

std::vector<std::size_t> SortFavorites(const std::vector<FavoriteSortKey>& items, bool sortAlphabetically)
{
    const auto shellLess = [&](std::size_t x, std::size_t y) {
        return CompareFavoritesShellOrder(items[x], items[y]) < 0;
    };
    std::vector<std::size_t> stored;
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < items.size(); ++i)
        (!sortAlphabetically && items[i].orderIndex >= 0 ? stored : others).push_back(i);
    std::stable_sort(others.begin(), others.end(), shellLess);
    if (stored.empty())
        return others;
    // Items sharing a stored position fall back to the shell's order among themselves.
    std::stable_sort(stored.begin(), stored.end(), [&](std::size_t x, std::size_t y) {
        if (items[x].orderIndex != items[y].orderIndex)
            return items[x].orderIndex < items[y].orderIndex;
        return shellLess(x, y);
    });
    std::vector<std::size_t> order;
    order.reserve(items.size());
    std::size_t s = 0;
    std::size_t o = 0;
    while (s < stored.size() || o < others.size()) {
        // The head of others is taken only when the shell's order puts it strictly first, so ties
        // go to the stored item. Stored [Zeta, Alpha] with a new Beta gives Beta, Zeta, Alpha,
        // because Beta sorts before Zeta.
        const bool takeOther = s == stored.size() || (o < others.size() && shellLess(others[o], stored[s]));
        order.push_back(takeOther ? others[o++] : stored[s++]);
    }
    return order;
}

}  // namespace pelto::core
