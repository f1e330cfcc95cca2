#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_document.h"

// Page groups as groups.dat holds them: one section per group, named after the group, in menu
// order; in each section the pairs NAME<n> (title) and LINK<n> (address) numbered from 1 without
// gaps. Group names match without regard to case.
//
// Every function below works on groups.dat read into an IniDocument (a missing file reads as an
// empty one). A function that changes the document stands for one user action: the caller writes
// the serialised document back at once, whole and atomically, so that every action reaches the
// disk before the next and no copy of the file outlives the action. A file that exists but could
// not be read must never be written over.
namespace pelto::core {

// One page of a group: its title and its address.
struct GroupEntry {
    std::string name;
    std::string link;
    bool operator==(const GroupEntry&) const = default;
};

// The names of the groups, in file order (GroupExists is true for each).
std::vector<std::string> GroupNames(const IniDocument& groups);

// Whether a group of this name exists, compared without regard to case.
bool GroupExists(const IniDocument& groups, std::string_view name);

// The pages of a group as the menus and Open All take them: n = 1 upwards while LINK<n> exists,
// each with NAME<n> (empty when missing). Entries after a gap in the numbering are left in the
// file but not listed. Nothing for a group that does not exist.
std::vector<GroupEntry> GroupPages(const IniDocument& groups, std::string_view name);

// The titles of a group as the organise dialog lists them: the same entries as GroupPages, each
// by its title, or by its address when the title is missing or empty. So the dialog counts,
// appends and deletes exactly the entries the menus show.
std::vector<std::string> GroupLinkNames(const IniDocument& groups, std::string_view name);

// A group name as it can be stored and read back: control characters (line breaks among them)
// become spaces, and spaces and tabs at either end go. May be empty.
std::string CleanGroupName(std::string_view typed);

// --- The "&Groups" menu, "Add the Current to" and the tab menu's "Add To Group" ---

// One item of a group's submenu.
struct GroupMenuItem {
    enum class Kind {
        OpenAll,    // "Open All Links in This Group" (COAG): runs OpenAllInGroup for the group
        Separator,
        Page,       // runs OpenMenuLink with the hint
    };
    Kind kind = Kind::Page;
    std::string caption;  // ready for the menu (MenuCaption); empty for OpenAll and Separator
    std::string hint;     // the group name for OpenAll, the address for Page
    bool operator==(const GroupMenuItem&) const = default;
};

// One group as the menus show it.
struct GroupMenu {
    std::string name;     // the group name: the hint of its items in all three menus
    std::string caption;  // the name ready for a menu (ampersands shown, not shortcuts)
    // With EnableOpenIdvGroup on the group is a submenu of these items; otherwise it is a single
    // item that runs OpenAllInGroup for name, and items is empty.
    bool submenu = true;
    std::vector<GroupMenuItem> items;
    bool operator==(const GroupMenu&) const = default;
};

// The dynamic part of "&Groups", "Add the Current to" and "Add To Group" (RefreshGroupMenus),
// one entry per group in file order. Submenus begin with OpenAll and a separator when
// EnableOpenAllGroup is on; then one Page item per entry of GroupPages, captioned with its title
// cut to 50 characters (the address when the title is missing).
std::vector<GroupMenu> GroupMenus(const IniDocument& groups, bool enableOpenIdvGroup, bool enableOpenAllGroup);

// Whether "Add the Current to" and the tab menu's "Add To Group" are enabled: a page exists, its
// control reports an address, and there is a group to add it to.
bool CanAddToGroup(bool pageExists, std::string_view locationUrl, bool groupExists);

// What AddPageToGroup did.
struct GroupAddition {
    bool added = false;  // false: the group is gone or the address is empty; nothing was written
    std::string name;    // the title stored for the page, for the sHasAdded message
    bool operator==(const GroupAddition&) const = default;
};

// AddPageToGroup: appends a page to an existing group at the smallest n whose LINK<n> is
// missing, writing NAME<n> then LINK<n>. The title has its control characters turned into
// spaces; a title left blank is replaced by the address.
GroupAddition AddPageToGroup(IniDocument& groups, std::string_view title, std::string_view address,
                             std::string_view group);

// The message shown once a page was added: the name in double quotes, a space, the sHasAdded text
// ("has been added to"), a space and the group name in double quotes.
std::string GroupAddedMessage(std::string_view name, std::string_view hasAddedText, std::string_view group);

// The addresses OpenAllInGroup opens, each in a new page, in order.
std::vector<std::string> GroupAddressesToOpen(const IniDocument& groups, std::string_view name);

// --- Import of group files (.ngp) ---

// The name an import file's group is given before it is made unique: the file name without its
// folder, less a final ".ngp" in any case. A file called just ".ngp" keeps its whole name.
std::string ImportGroupBaseName(std::string_view filePath);

// The first name that no group has: the base itself, or else the base followed by " (1)",
// " (2)" and so on.
std::string UniqueGroupName(const IniDocument& groups, std::string_view base);

// The entries of an import file: the key lines of its first section in file order, repeated
// titles included. The key is the title and the value the address, except that a key which is
// "blank" followed by the line's 1-based position (in any case) marks an entry without a title,
// whose address then serves as title. Entries without a usable address (empty, or holding
// control characters) are left out; control characters in titles become spaces. A file without
// sections has no entries.
std::vector<GroupEntry> ReadImportEntries(std::string_view fileText);

// ImportGroupFiles for one chosen file: adds its entries, numbered from 1, as a new group named
// UniqueGroupName(ImportGroupBaseName(filePath)). An existing group is never written to. Returns
// the new group's name, or nothing when the file has no entries (no group is made then).
std::optional<std::string> ImportGroupFile(IniDocument& groups, std::string_view filePath, std::string_view fileText);

// --- "Create Group" ---

// The name the dialog proposes: groupWord (the sGroup text), a space and the smallest number
// from 1 that no group has.
std::string ProposeGroupName(const IniDocument& groups, std::string_view groupWord);

// The caption of an open page in the dialog's list: the page window's caption when the control
// reports a location name other than "" and "about:blank", otherwise the page's address.
std::string CreateGroupItemCaption(std::string_view windowCaption, std::string_view locationName,
                                   std::string_view pageAddress);

// What OK does with the dialog's state, in the order the checks are made.
enum class CreateGroupCheck {
    NoLinkChecked,  // warn with sLinkForGroup and stay
    EmptyName,      // nothing to name the group by: put the focus into the name box and stay
    NameExists,     // ask scfmGroupNameExists; Yes goes on with CreateGroup, No stays
    Ready,          // CreateGroup
};
CreateGroupCheck CheckCreateGroup(const IniDocument& groups, std::string_view typedName, std::size_t checkedCount);

// Makes the group typedName (cleaned by CleanGroupName) from the checked pages in list order,
// numbered from 1, replacing a group of that name entirely. Does nothing for an empty name or
// no pages. Returns the name the group is stored under.
std::optional<std::string> CreateGroup(IniDocument& groups, std::string_view typedName,
                                       const std::vector<GroupEntry>& pages);

// --- "Organize Groups" ---

// Which controls of the organise dialog are enabled.
struct OrganizeControls {
    bool rename = false;
    bool deleteGroup = false;
    bool newLink = false;  // the address box
    bool add = false;
    bool deleteLink = false;
    bool operator==(const OrganizeControls&) const = default;
};

// The enabled controls for the selection: a group, a link (with the group's link count) and the
// text of the address box. The last link of a group can never be deleted, and a blank address
// cannot be added.
OrganizeControls OrganizeControlStates(bool groupSelected, bool linkSelected, std::size_t linkCount,
                                       std::string_view newLinkText);

// Add: appends the text as both title and address after the links the dialog lists (n = the
// number of GroupLinkNames + 1). Returns the new link's 0-based row, or nothing when the group
// does not exist or the text is blank.
std::optional<std::size_t> AddLinkToGroup(IniDocument& groups, std::string_view group, std::string_view text);

// What deleting a link did.
struct LinkDeletion {
    bool deleted = false;
    std::size_t selectRow = 0;  // the row to select now: the same position, or the new last
    bool operator==(const LinkDeletion&) const = default;
};

// Delete link: removes the link at the 0-based row of GroupLinkNames and moves the later ones
// down by one, keys and all, so the numbering stays gapless. Refused when the group does not
// exist, the row is out of range or it is the group's only link.
LinkDeletion DeleteLinkFromGroup(IniDocument& groups, std::string_view group, std::size_t row);

// What renaming a group came to.
enum class GroupRename {
    Renamed,      // the group now has the new name, with every key and value it had
    Unchanged,    // the name is exactly the old one
    EmptyName,    // nothing left of the new name: the group keeps its old one
    NameTaken,    // another group has the name: both stay as they were
    NoSuchGroup,  // the old group is gone
};

struct GroupRenameResult {
    GroupRename outcome = GroupRename::NoSuchGroup;
    std::string name;  // the name the list shows now: the new one when Renamed, else the old one
    bool operator==(const GroupRenameResult&) const = default;
};

// Rename: moves every key of the group, with its value, into a section of the new name (cleaned
// by CleanGroupName) and removes the old section; the group then comes last. A new name that
// differs only in letter case renames the group the same way.
GroupRenameResult RenameGroup(IniDocument& groups, std::string_view oldName, std::string_view typedName);

// Delete group: removes its section. False when there was none.
bool DeleteGroup(IniDocument& groups, std::string_view name);

}  // namespace pelto::core
