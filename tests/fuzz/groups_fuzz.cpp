// Any bytes as groups.dat and as an imported ".ngp" file: reading never fails, an import keeps
// every usable entry of the file without touching a group that was there, and adding, deleting,
// renaming and importing leave a file that reads back to what they wrote.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_document.h"
#include "core/collections/groups_file.h"

using namespace pelto::core;

namespace {

void check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "groups fuzz: %s\n", what);
    std::abort();
  }
}

IniDocument reread(const IniDocument& groups) { return IniDocument::parse(groups.serialize()); }

// Every group with what its readers see, as the next reader finds it on disk.
std::map<std::string, std::vector<GroupEntry>> groupsOf(const IniDocument& groups) {
  std::map<std::string, std::vector<GroupEntry>> all;
  for (const std::string& name : GroupNames(groups)) all[name] = GroupPages(groups, name);
  return all;
}

bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first 0xFF byte (or the middle) splits groups.dat from the import file.
  std::size_t split = bytes.find('\xFF');
  if (split == std::string_view::npos) split = bytes.size() / 2;
  const std::string_view groupsText = bytes.substr(0, split);
  const std::string_view importText = bytes.substr(std::min(split + 1, bytes.size()));
  const std::string_view word = bytes.substr(0, std::min<std::size_t>(bytes.size(), 12));

  IniDocument groups = reread(IniDocument::parse(groupsText));
  const auto before = groupsOf(groups);
  for (const GroupMenu& menu : GroupMenus(groups, true, true)) {
    check(menu.items.size() == GroupLinkNames(groups, menu.name).size() + 2, "menu and dialog disagree");
  }

  // Import: a new group holding exactly the file's usable entries; the others unchanged.
  const std::vector<GroupEntry> entries = ReadImportEntries(importText);
  for (const GroupEntry& entry : entries) {
    check(!entry.link.empty() && !hasControl(entry.link) && !hasControl(entry.name), "unusable entry");
  }
  const auto imported = ImportGroupFile(groups, std::string(word) + ".ngp", importText);
  check(imported.has_value() == !entries.empty(), "import without entries made a group, or none with");
  groups = reread(groups);
  auto after = groupsOf(groups);
  if (imported) {
    check(!GroupExists(IniDocument::parse(groupsText), *imported), "import reused a name");
    check(after[*imported] == entries, "imported entries not read back");
    after.erase(*imported);
  }
  check(after == before, "import changed another group");

  const std::vector<std::string> names = GroupNames(groups);
  if (names.empty()) return 0;
  const std::string& first = names.front();

  // Adding appears at the first free number, under the title or the address.
  const std::size_t count = GroupPages(groups, first).size();
  const GroupAddition added = AddPageToGroup(groups, word, "http://127.0.0.1/added", first);
  check(added.added && !hasControl(added.name), "page not added");
  groups = reread(groups);
  const std::vector<GroupEntry> pages = GroupPages(groups, first);
  check(pages.size() > count && pages[count].link == "http://127.0.0.1/added", "added page not read back");

  // Deleting moves the later entries down.
  const LinkDeletion deleted = DeleteLinkFromGroup(groups, first, 0);
  groups = reread(groups);
  const std::vector<GroupEntry> remaining = GroupPages(groups, first);
  check(deleted.deleted == (pages.size() > 1), "delete refused or allowed wrongly");
  if (deleted.deleted) {
    check(std::equal(remaining.begin(), remaining.end(), pages.begin() + 1), "later entries not moved down");
  }

  // Renaming keeps every group whole.
  const auto beforeRename = groupsOf(groups);
  const GroupRenameResult renamed = RenameGroup(groups, first, word);
  groups = reread(groups);
  auto afterRename = groupsOf(groups);
  if (renamed.outcome == GroupRename::Renamed) {
    check(afterRename[renamed.name] == beforeRename.at(first), "renamed group lost entries");
    afterRename.erase(renamed.name);
    auto rest = beforeRename;
    rest.erase(first);
    check(afterRename == rest, "rename changed another group");
  } else {
    check(afterRename == beforeRename, "refused rename changed the file");
  }

  const std::string text = groups.serialize();
  check(IniDocument::parse(text).serialize() == text, "file not stable");
  return 0;
}
