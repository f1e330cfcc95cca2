// Any bytes as an Internet shortcut file, as "pbrowser.ini" with favorites-order sections, and as
// names from the Favorites folder: reading never fails, an address written into a shortcut reads
// back with every other line kept, a stored order gives each name its place back, an erased order
// leaves no section of the folder or the folders below, and names made for files are usable.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_document.h"
#include "core/collections/favorites_items.h"
#include "core/collections/favorites_order.h"

using namespace pelto::core;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "favorites fuzz: %s\n", what);
    std::abort();
  }
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

// A name that holds no field separator, line break or position: in a value of such names,
// ":name:" is found only where a name stands.
bool plainName(std::string_view name) {
  if (name.empty()) return false;
  const bool digitsOnly = std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  return !digitsOnly && name.find_first_of(":\r\n") == std::string_view::npos;
}

bool containsNoCase(std::string text, std::string part) {
  const auto lower = [](std::string& s) {
    for (char& c : s) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  lower(text);
  lower(part);
  return text.find(part) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> parts = split(bytes, '\xFF');
  const std::string_view shortcut = parts[0];
  const std::string_view settingsText = parts.size() > 1 ? parts[1] : std::string_view();
  const std::string_view namesText = parts.size() > 2 ? parts[2] : std::string_view();

  // The shortcut file: its address, then a new one written in with the other lines kept.
  ShortcutAddress(shortcut);
  const std::string address = "http://127.0.0.1/" + std::string(namesText.substr(0, 16));
  const std::string rewritten = WriteShortcutAddress(shortcut, address);
  std::string expected = address;
  std::replace(expected.begin(), expected.end(), '\r', ' ');
  std::replace(expected.begin(), expected.end(), '\n', ' ');
  check(ShortcutAddress(rewritten) == expected, "written address not read back");
  const IniDocument before = IniDocument::parse(shortcut);
  const IniDocument after = IniDocument::parse(rewritten);
  for (const std::string& section : before.sectionNames()) {
    for (const std::string& key : before.keyNames(section)) {
      if (CaseInsensitiveEqual{}(section, "InternetShortcut") && CaseInsensitiveEqual{}(key, "URL")) continue;
      check(after.readValue(section, key) == before.readValue(section, key), "another line of the shortcut changed");
    }
  }

  // The order of a folder named by the first name: when every name is plain, each finds its
  // first place.
  IniDocument settings = IniDocument::parse(settingsText);
  std::vector<std::string> names;
  for (const std::string_view name : split(namesText, '\n')) names.emplace_back(name);
  const std::string section = FavoritesOrderSection({names.front()});
  SaveFavoritesOrder(settings, section, names);
  settings = IniDocument::parse(settings.serialize());
  if (settings.sectionExists(section)) {
    const std::optional<std::string> value = ReadFavoritesOrder(settings, section);
    const bool allPlain = std::all_of(names.begin(), names.end(), [](const std::string& name) { return plainName(name); });
    for (std::size_t i = 0; i < names.size() && value && allPlain; ++i) {
      const auto first = std::find(names.begin(), names.end(), names[i]) - names.begin();
      check(FavoriteOrderPosition(*value, names[i]) == first, "stored place not read back");
    }
  }
  EraseFavoritesOrder(settings, section);
  for (const std::string& name : settings.sectionNames()) check(!containsNoCase(name, section), "erased order left a section");

  // The order shown is a permutation of the items.
  std::vector<FavoriteSortKey> keys;
  for (std::size_t i = 0; i < names.size(); ++i)
    keys.push_back({names[i].size() % 2 == 0, names[i], names[i].size() % 3 == 0 ? -1 : std::int64_t(names[i].size())});
  for (const bool alphabetically : {false, true}) {
    std::vector<std::size_t> order = SortFavorites(keys, alphabetically);
    std::sort(order.begin(), order.end());
    for (std::size_t i = 0; i < order.size(); ++i) check(order[i] == i, "sort lost or doubled an item");
  }

  // Names made for files are valid names, short enough, and clean.
  for (const std::string& name : names) {
    const std::string item = FavoriteItemName(name);
    check(item.empty() || IsValidFavoriteName(item), "made name is not valid");
    check(item.size() <= kMaxFavoriteNameBytes, "made name too long");
    check(CleanFileName(name).find_first_of("\"*/:<>?\\|") == std::string::npos, "clean name kept a character");
    if (const auto renamed = RenamedFavoriteFileName("x.url", false, name)) check(IsValidFavoriteName(name), "renamed to an invalid name");
  }
  return 0;
}
