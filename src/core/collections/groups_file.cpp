/*
 * Manages page groups in an IniDocument, one section per group holding numbered NAMEn/LINKn pairs
 * counted from 1. GroupPages reads pairs until the first missing LINKn, and the menus, link names,
 * address lists and link counts are built on it, so a gap in the numbering hides every later
 * entry. The writers keep the numbering dense: AddPageToGroup and AddLinkToGroup append after the
 * last entry, DeleteLinkFromGroup shifts later entries down, and imports and new groups write 1 to
 * n. Typed and imported names pass through CleanGroupName, and GroupExists is checked before a
 * name is taken.
 */
#include "core/collections/groups_file.h"

#include "core/app/menu_caption.h"

#include <algorithm>

namespace pelto::core {

namespace {

// Longest title a group menu shows before cutting it.
constexpr int kMenuTitleLength = 50;

// Numbers are decimal without padding: NAME1, LINK12.
std::string nameKey(std::size_t n) { return "NAME" + std::to_string(n); }
std::string linkKey(std::size_t n) { return "LINK" + std::to_string(n); }

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

bool isBlank(std::string_view text)
{
    // Also true for empty text.
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

std::string withoutControls(std::string_view text)
{
    std::string clean(text);
    // Each control character, tabs and line breaks included, becomes one space, so "A\nB" becomes
    // "A B" and the length is kept.
    std::replace_if(clean.begin(), clean.end(), isControl, ' ');
    return clean;
}

// The title stored for a page: its own, made one line, or its address when that leaves nothing.
std::string entryName(std::string_view title, std::string_view address)
{
    std::string name = withoutControls(title);
    // A title that is empty or all blanks after that is replaced by the address.
    return isBlank(name) ? std::string(address) : name;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return CaseInsensitiveEqual {}(a, b);
}

// An address an import may store: something to open, on one line.
bool isUsableLink(std::string_view link)
{
    // A link must hold a character other than space and tab, and no control character at all, tabs
    // included.
    return !isBlank(link) && std::none_of(link.begin(), link.end(), isControl);
}

void writeEntry(IniDocument& groups, std::string_view group, std::size_t n, std::string_view name,
                std::string_view link)
{
    groups.writeValue(group, nameKey(n), name);
    groups.writeValue(group, linkKey(n), link);
}

// Moves the value of key from into key to, or removes to when from is missing.
void moveValue(IniDocument& groups, std::string_view group, const std::string& from, const std::string& to)
{
    // Removing the target when the source is missing lets a gap move down along with the entries.
    if (const auto value = groups.readValue(group, from))
        groups.writeValue(group, to, *value);
    else
        groups.deleteKey(group, to);
}

}  // namespace

std::vector<std::string> GroupNames(const IniDocument& groups)
{
    return groups.sectionNames();
}

bool GroupExists(const IniDocument& groups, std::string_view name)
{
    return groups.sectionExists(name);
}

std::vector<GroupEntry> GroupPages(const IniDocument& groups, std::string_view name)
{
    std::vector<GroupEntry> pages;
    if (!groups.sectionExists(name))
        return pages;
    // Reads LINK1, LINK2, ... and stops at the first missing one; a missing NAMEn gives an empty
    // name.
    for (std::size_t n = 1;; ++n) {
        auto link = groups.readValue(name, linkKey(n));
        if (!link)
            break;
        pages.push_back({groups.readValue(name, nameKey(n)).value_or(std::string()), std::move(*link)});
    }
    return pages;
}

std::vector<std::string> GroupLinkNames(const IniDocument& groups, std::string_view name)
{
    std::vector<std::string> names;
    for (GroupEntry& page : GroupPages(groups, name))
        names.push_back(page.name.empty() ? std::move(page.link) : std::move(page.name));
    return names;
}

std::string CleanGroupName(std::string_view typed)
{
    const std::string clean = withoutControls(typed);
    // Only spaces are trimmed, but controls have already become spaces, so "\tWork \n" gives
    // "Work"; a name of blanks only gives empty.
    const std::size_t begin = clean.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    return clean.substr(begin, clean.find_last_not_of(' ') - begin + 1);
}

std::vector<GroupMenu> GroupMenus(const IniDocument& groups, bool enableOpenIdvGroup, bool enableOpenAllGroup)
{
    std::vector<GroupMenu> menus;
    for (std::string& name : GroupNames(groups)) {
        GroupMenu menu;
        menu.caption = MenuCaption(name, 0);
        // Without enableOpenIdvGroup a group's menu has no submenu and no items.
        menu.submenu = enableOpenIdvGroup;
        if (enableOpenIdvGroup) {
            if (enableOpenAllGroup) {
                // The OpenAll item carries the group's name in its last field so the group can be
                // opened from it.
                menu.items.push_back({GroupMenuItem::Kind::OpenAll, {}, name});
                menu.items.push_back({GroupMenuItem::Kind::Separator, {}, {}});
            }
            for (GroupEntry& page : GroupPages(groups, name)) {
                std::string caption = MenuCaption(page.name.empty() ? page.link : page.name, kMenuTitleLength);
                menu.items.push_back({GroupMenuItem::Kind::Page, std::move(caption), std::move(page.link)});
            }
        }
        // The name is moved only after its last use above.
        menu.name = std::move(name);
        menus.push_back(std::move(menu));
    }
    return menus;
}

bool CanAddToGroup(bool pageExists, std::string_view locationUrl, bool groupExists)
{
    return pageExists && !locationUrl.empty() && groupExists;
}

GroupAddition AddPageToGroup(IniDocument& groups, std::string_view title, std::string_view address,
                             std::string_view group)
{
    // An empty address or an unknown group gives the default addition, and nothing is written.
    if (address.empty() || !GroupExists(groups, group))
        return {};
    std::size_t n = 1;
    // Finds the first missing LINKn, the same place where GroupPages stops reading.
    while (groups.valueExists(group, linkKey(n)))
        ++n;
    GroupAddition addition {true, entryName(title, address)};
    writeEntry(groups, group, n, addition.name, address);
    return addition;
}

std::string GroupAddedMessage(std::string_view name, std::string_view hasAddedText, std::string_view group)
{
    // E.g. name Mail, text "has been added to" and group Work give "\"Mail\" has been added to
    // \"Work\"".
    std::string message = "\"";
    message += name;
    message += "\" ";
    message += hasAddedText;
    message += " \"";
    message += group;
    message += '"';
    return message;
}

std::vector<std::string> GroupAddressesToOpen(const IniDocument& groups, std::string_view name)
{
    std::vector<std::string> addresses;
    for (GroupEntry& page : GroupPages(groups, name))
        addresses.push_back(std::move(page.link));
    return addresses;
}

std::string ImportGroupBaseName(std::string_view filePath)
{
    // Only '/' separates folders here.
    const std::size_t slash = filePath.rfind('/');
    std::string_view fileName = slash == std::string_view::npos ? filePath : filePath.substr(slash + 1);
    constexpr std::string_view kExtension = ".ngp";
    // ".ngp" is stripped in any case only when something comes before it; if stripping leaves no
    // usable name, as for "  .ngp", the whole file name is cleaned instead.
    if (fileName.size() > kExtension.size()
        && equalsIgnoringCase(fileName.substr(fileName.size() - kExtension.size()), kExtension)) {
        std::string base = CleanGroupName(fileName.substr(0, fileName.size() - kExtension.size()));
        if (!base.empty())
            return base;
    }
    return CleanGroupName(fileName);
}

std::string UniqueGroupName(const IniDocument& groups, std::string_view base)
{
    // With "Work" taken this gives "Work (1)"; an empty base gives "(1)".
    if (!base.empty() && !GroupExists(groups, base))
        return std::string(base);
    for (std::size_t n = 1;; ++n) {
        std::string candidate(base);
        if (!candidate.empty())
            candidate += ' ';
        candidate += '(' + std::to_string(n) + ')';
        if (!GroupExists(groups, candidate))
            return candidate;
    }
}

std::vector<GroupEntry> ReadImportEntries(std::string_view fileText)
{
    std::vector<GroupEntry> entries;
    const IniDocument file = IniDocument::parse(fileText);
    const std::vector<std::string> sections = file.sectionNames();
    // Only the first section of the file is read; a file without sections yields no entries.
    if (sections.empty())
        return entries;
    const auto lines = file.keyLines(sections.front());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& [key, value] = lines[i];
        if (!isUsableLink(value))
            continue;
        // A key "blankN", where N is the line's 1-based place among all the section's lines
        // (skipped ones included), marks an untitled entry that is named by its link.
        const bool untitled = equalsIgnoringCase(key, "blank" + std::to_string(i + 1));
        entries.push_back({untitled ? value : entryName(key, value), value});
    }
    return entries;
}

std::optional<std::string> ImportGroupFile(IniDocument& groups, std::string_view filePath, std::string_view fileText)
{
    const std::vector<GroupEntry> entries = ReadImportEntries(fileText);
    // A file with no usable link creates no group.
    if (entries.empty())
        return std::nullopt;
    std::string name = UniqueGroupName(groups, ImportGroupBaseName(filePath));
    // Entries are numbered from 1 in file order under the new unique name.
    for (std::size_t i = 0; i < entries.size(); ++i)
        writeEntry(groups, name, i + 1, entries[i].name, entries[i].link);
    return name;
}

std::string ProposeGroupName(const IniDocument& groups, std::string_view groupWord)
{
    // Always numbered: with "Group 1" taken, groupWord "Group" gives "Group 2".
    for (std::size_t n = 1;; ++n) {
        std::string candidate(groupWord);
        candidate += ' ';
        candidate += std::to_string(n);
        if (!GroupExists(groups, candidate))
            return candidate;
    }
}

std::string CreateGroupItemCaption(std::string_view windowCaption, std::string_view locationName,
                                   std::string_view pageAddress)
{
    // A loaded page other than about:blank is named by the window's caption, any other by its
    // address.
    if (!locationName.empty() && locationName != "about:blank")
        return std::string(windowCaption);
    return std::string(pageAddress);
}

CreateGroupCheck CheckCreateGroup(const IniDocument& groups, std::string_view typedName, std::size_t checkedCount)
{
    // The checks run in this order, so with no link checked the name is never looked at.
    if (checkedCount == 0)
        return CreateGroupCheck::NoLinkChecked;
    const std::string name = CleanGroupName(typedName);
    if (name.empty())
        return CreateGroupCheck::EmptyName;
    return GroupExists(groups, name) ? CreateGroupCheck::NameExists : CreateGroupCheck::Ready;
}

std::optional<std::string> CreateGroup(IniDocument& groups, std::string_view typedName,
                                       const std::vector<GroupEntry>& pages)
{
    std::string name = CleanGroupName(typedName);
    if (name.empty() || pages.empty())
        return std::nullopt;
    // Erasing first means an existing section of that name is replaced whole, leaving no old
    // entries beyond the new count.
    groups.eraseSection(name);
    for (std::size_t i = 0; i < pages.size(); ++i)
        writeEntry(groups, name, i + 1, entryName(pages[i].name, pages[i].link), pages[i].link);
    return name;
}

OrganizeControls OrganizeControlStates(bool groupSelected, bool linkSelected, std::size_t linkCount,
                                       std::string_view newLinkText)
{
    OrganizeControls controls;
    controls.rename = controls.deleteGroup = controls.newLink = groupSelected;
    // Add also needs non-blank text in the new link field.
    controls.add = controls.newLink && !isBlank(newLinkText);
    // Deleting needs more than one link, the same rule DeleteLinkFromGroup applies.
    controls.deleteLink = groupSelected && linkSelected && linkCount > 1;
    return controls;
}

std::optional<std::size_t> AddLinkToGroup(IniDocument& groups, std::string_view group, std::string_view text)
{
    if (isBlank(text) || !GroupExists(groups, group))
        return std::nullopt;
    // The count comes from GroupPages, so the link goes right after the last readable entry; the
    // returned count is the new link's 0-based row.
    const std::size_t count = GroupPages(groups, group).size();
    // The typed text serves as both name and link.
    writeEntry(groups, group, count + 1, text, text);
    return count;
}

LinkDeletion DeleteLinkFromGroup(IniDocument& groups, std::string_view group, std::size_t row)
{
    const std::size_t count = GroupPages(groups, group).size();
    // The last remaining link and rows past the end are refused.
    if (count <= 1 || row >= count)
        return {};
    // Keys are numbered from 1: the link at row is entry row + 1.
    for (std::size_t k = row + 2; k <= count; ++k) {
        moveValue(groups, group, nameKey(k), nameKey(k - 1));
        moveValue(groups, group, linkKey(k), linkKey(k - 1));
    }
    groups.deleteKey(group, nameKey(count));
    groups.deleteKey(group, linkKey(count));
    // The returned row stays the same unless the last row was deleted, then it is the new last
    // one: count 4, row 3 gives 2.
    return {true, std::min(row, count - 2)};
}

GroupRenameResult RenameGroup(IniDocument& groups, std::string_view oldName, std::string_view typedName)
{
    const std::string old(oldName);
    if (!GroupExists(groups, oldName))
        return {GroupRename::NoSuchGroup, old};
    // An exact match is checked before cleaning, so retyping the old name changes nothing.
    if (typedName == oldName)
        return {GroupRename::Unchanged, old};
    std::string name = CleanGroupName(typedName);
    if (name.empty())
        return {GroupRename::EmptyName, old};
    // Cleaning can reduce the typed name to the old one, e.g. "Work " for "Work".
    if (name == oldName)
        return {GroupRename::Unchanged, old};
    // A name that differs only in case is the group's own: copying its keys into "another"
    // section and erasing the old one would erase the copy with it.
    if (GroupExists(groups, name) && !equalsIgnoringCase(name, oldName))
        return {GroupRename::NameTaken, old};

    // Every key and value is copied before the section is erased, which also lets a rename that
    // only changes case keep its entries.
    std::vector<std::pair<std::string, std::string>> keys;
    for (std::string& key : groups.keyNames(oldName)) {
        std::string value = groups.readValue(oldName, key).value_or(std::string());
        keys.emplace_back(std::move(key), std::move(value));
    }
    groups.eraseSection(oldName);
    // A group without entries is still a group.
    groups.ensureSection(name);
    for (const auto& [key, value] : keys)
        groups.writeValue(name, key, value);
    return {GroupRename::Renamed, std::move(name)};
}

bool DeleteGroup(IniDocument& groups, std::string_view name)
{
    if (!GroupExists(groups, name))
        return false;
    groups.eraseSection(name);
    return true;
}

}  // namespace pelto::core
