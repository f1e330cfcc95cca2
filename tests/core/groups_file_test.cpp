#include "core/collections/groups_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace pelto::core;
using namespace std::string_literals;

namespace pelto::core {

// Readable failure messages.
void PrintTo(const GroupEntry& entry, std::ostream* out)
{
    *out << '{' << ::testing::PrintToString(entry.name) << ", " << ::testing::PrintToString(entry.link) << '}';
}

void PrintTo(const GroupMenuItem& item, std::ostream* out)
{
    *out << '{' << static_cast<int>(item.kind) << ", " << ::testing::PrintToString(item.caption) << ", "
         << ::testing::PrintToString(item.hint) << '}';
}

void PrintTo(const GroupRenameResult& result, std::ostream* out)
{
    *out << '{' << static_cast<int>(result.outcome) << ", " << ::testing::PrintToString(result.name) << '}';
}

}  // namespace pelto::core

namespace {

using Names = std::vector<std::string>;
using Pages = std::vector<GroupEntry>;

// groups.dat as the next reader sees it: written out and read back.
IniDocument reread(const IniDocument& groups)
{
    return IniDocument::parse(groups.serialize());
}

std::string section(const std::string& name, const Pages& pages)
{
    std::string text = "[" + name + "]\r\n";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += "NAME" + n + "=" + pages[i].name + "\r\nLINK" + n + "=" + pages[i].link + "\r\n";
    }
    return text;
}

Pages numbered(const std::string& prefix, int count)
{
    Pages pages;
    for (int n = 1; n <= count; ++n)
        pages.push_back({prefix + std::to_string(n), "http://" + prefix + std::to_string(n) + ".example/"});
    return pages;
}

}  // namespace

TEST(GroupsFile, ReadersFollowTheNumberingAndKeepEverySaneGroup)
{
    struct Case {
        const char* name;
        std::string file;
        Names groups;
        std::string group;
        Pages pages;
        Names linkNames;
    };
    const std::string huge(3 * 1024 * 1024, 't');
    const Case cases[] = {
        {"gap after two", "[G]\nNAME1=a\nLINK1=http://a/\nNAME2=b\nLINK2=http://b/\nNAME4=d\nLINK4=http://d/\n",
         {"G"}, "G", {{"a", "http://a/"}, {"b", "http://b/"}}, {"a", "b"}},
        {"gap at one", "[G]\nNAME2=b\nLINK2=http://b/\n", {"G"}, "G", {}, {}},
        {"any case, any line ends", "[daily]\r\nname1=a\rLink1=http://a/\nNAME2=b\r\nLINK2=http://b/",
         {"daily"}, "DAILY", {{"a", "http://a/"}, {"b", "http://b/"}}, {"a", "b"}},
        {"repeated number: the first counts", "[G]\nNAME1=a\nLINK1=http://a/\nNAME1=x\nLINK1=http://x/\n",
         {"G"}, "G", {{"a", "http://a/"}}, {"a"}},
        // An address without a title is listed under its address; a title without an address
        // is no entry, for the dialog as for the menus.
        {"unpaired keys", "[G]\nLINK1=http://a/\nNAME2=b\nNAME3=c\nLINK3=http://c/\n", {"G"}, "G",
         {{"", "http://a/"}}, {"http://a/"}},
        {"brackets and equals in names", "[a]b=c]\nNAME1=x]=y\nLINK1=http://q/?a=b\n", {"a]b=c"}, "A]B=C",
         {{"x]=y", "http://q/?a=b"}}, {"x]=y"}},
        {"repeated group: listed once, the first counts",
         "[G]\nNAME1=a\nLINK1=http://a/\n[H]\n[g]\nNAME1=x\nLINK1=http://x/\n", {"G", "H"}, "g",
         {{"a", "http://a/"}}, {"a"}},
        {"binary junk around a sane group",
         "\x00\xff\xfe[\x01\r\n\x80=\x81\n[Good]\nNAME1=t\nLINK1=http://a/\n\x00junk\n[\xff\x00]\nLINK1=\x00\n"s,
         {"Good", "\xff\x00"s}, "Good", {{"t", "http://a/"}}, {"t"}},
        {"megabyte lines", "[G]\nNAME1=" + huge + "\nLINK1=http://a/\n" + huge + "\nNAME2=b\nLINK2=http://b/\n",
         {"G"}, "G", {{huge, "http://a/"}, {"b", "http://b/"}}, {huge, "b"}},
        {"missing group", "[G]\nNAME1=a\nLINK1=http://a/\n", {"G"}, "Other", {}, {}},
        {"empty file", "", {}, "G", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IniDocument groups = IniDocument::parse(c.file);
        EXPECT_EQ(GroupNames(groups), c.groups);
        EXPECT_EQ(GroupPages(groups, c.group), c.pages);
        EXPECT_EQ(GroupLinkNames(groups, c.group), c.linkNames);
    }
}

TEST(GroupsFile, SectionOfAHundredThousandEntries)
{
    std::string file = "[Big]\r\n";
    for (int n = 1; n <= 100000; ++n) {
        const std::string number = std::to_string(n);
        file += "NAME" + number + "=Page " + number + "\r\nLINK" + number + "=http://p" + number + ".example/\r\n";
    }
    file += section("After", {{"a", "http://a/"}});
    IniDocument groups = IniDocument::parse(file);
    const Pages pages = GroupPages(groups, "Big");
    ASSERT_EQ(pages.size(), 100000u);
    EXPECT_EQ(pages.back(), (GroupEntry {"Page 100000", "http://p100000.example/"}));
    EXPECT_EQ(GroupPages(groups, "After").size(), 1u);

    EXPECT_TRUE(AddPageToGroup(groups, "New", "http://new/", "big").added);
    EXPECT_EQ(DeleteLinkFromGroup(groups, "Big", 0).deleted, true);
    const Pages after = GroupPages(reread(groups), "Big");
    ASSERT_EQ(after.size(), 100000u);
    EXPECT_EQ(after.front().name, "Page 2");
    EXPECT_EQ(after.back(), (GroupEntry {"New", "http://new/"}));
}

TEST(GroupsFile, MenusFollowTheSwitches)
{
    const IniDocument groups = IniDocument::parse(
        section("Work & Play", {{"Tom & Jerry", "http://tj/"}, {std::string(60, 'x'), "http://long/"}})
        + "[Untitled]\nLINK1=http://u/\n");
    using Kind = GroupMenuItem::Kind;
    const std::vector<GroupMenuItem> pages = {{Kind::Page, "Tom && Jerry", "http://tj/"},
                                              {Kind::Page, std::string(50, 'x') + "...", "http://long/"}};

    const std::vector<GroupMenu> full = GroupMenus(groups, true, true);
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].name, "Work & Play");
    EXPECT_EQ(full[0].caption, "Work && Play");
    EXPECT_TRUE(full[0].submenu);
    std::vector<GroupMenuItem> expected = {{Kind::OpenAll, "", "Work & Play"}, {Kind::Separator, "", ""}};
    expected.insert(expected.end(), pages.begin(), pages.end());
    EXPECT_EQ(full[0].items, expected);
    EXPECT_EQ(full[1].items.back(), (GroupMenuItem {Kind::Page, "http://u/", "http://u/"}));

    // Without Open All the submenu starts with the pages.
    EXPECT_EQ(GroupMenus(groups, true, false)[0].items, pages);

    // Without submenus a group is one item that opens all its pages.
    for (const GroupMenu& menu : GroupMenus(groups, false, true)) {
        EXPECT_FALSE(menu.submenu);
        EXPECT_TRUE(menu.items.empty());
    }
    EXPECT_EQ(GroupAddressesToOpen(groups, "work & play"), (Names {"http://tj/", "http://long/"}));
}

TEST(GroupsFile, AddingAPage)
{
    IniDocument groups = IniDocument::parse(
        "[Daily]\nNAME1=a\nLINK1=http://a/\nNAME2=b\nLINK2=http://b/\nNAME4=d\nLINK4=http://d/\n[Other]\n");

    // The first free number fills the gap; the entry after it comes back into the list.
    const GroupAddition start = AddPageToGroup(groups, "Start", "http://start/", "daily");
    EXPECT_EQ(start, (GroupAddition {true, "Start"}));
    EXPECT_EQ(GroupAddedMessage(start.name, "has been added to", "Daily"), "\"Start\" has been added to \"Daily\"");
    EXPECT_EQ(GroupPages(reread(groups), "Daily"),
              (Pages {{"a", "http://a/"}, {"b", "http://b/"}, {"Start", "http://start/"}, {"d", "http://d/"}}));
    EXPECT_NE(groups.serialize().find("NAME3=Start\nLINK3=http://start/\n"), std::string::npos);

    // A page without a title is stored, and announced, under its address; a title cannot
    // break a line.
    EXPECT_EQ(AddPageToGroup(groups, "", "http://untitled/", "Other"), (GroupAddition {true, "http://untitled/"}));
    EXPECT_EQ(AddPageToGroup(groups, " \t", "http://blank/", "Other").name, "http://blank/");
    EXPECT_EQ(AddPageToGroup(groups, "Two\r\nlines\x01", "http://two/", "Other").name, "Two  lines ");
    EXPECT_EQ(GroupLinkNames(reread(groups), "Other"), (Names {"http://untitled/", "http://blank/", "Two  lines "}));

    // A group that is gone, or no address, writes nothing.
    const std::string before = groups.serialize();
    EXPECT_FALSE(AddPageToGroup(groups, "T", "http://x/", "Gone").added);
    EXPECT_FALSE(AddPageToGroup(groups, "T", "", "Daily").added);
    EXPECT_EQ(groups.serialize(), before);
}

TEST(GroupsFile, AddToGroupNeedsAPageWithAnAddressAndAGroup)
{
    EXPECT_TRUE(CanAddToGroup(true, "http://a/", true));
    EXPECT_FALSE(CanAddToGroup(false, "http://a/", true));
    EXPECT_FALSE(CanAddToGroup(true, "", true));
    EXPECT_FALSE(CanAddToGroup(true, "http://a/", false));
}

TEST(GroupsFile, ImportNamesNeverOverwriteAGroup)
{
    IniDocument groups = IniDocument::parse(section("work", {{"Mine", "http://mine/"}}));
    const std::string file = "[Links]\nHome=http://home/\n";
    EXPECT_EQ(ImportGroupFile(groups, "/home/u/Work.ngp", file), "Work (1)");
    EXPECT_EQ(ImportGroupFile(groups, "/tmp/work.NGP", file), "work (2)");
    EXPECT_EQ(GroupPages(reread(groups), "work"), (Pages {{"Mine", "http://mine/"}}));
    EXPECT_EQ(GroupPages(reread(groups), "Work (1)"), (Pages {{"Home", "http://home/"}}));

    struct Case {
        const char* path;
        const char* base;
    };
    const Case cases[] = {
        {"/home/u/Daily Links.ngp", "Daily Links"},
        {"/home/u/list.txt", "list.txt"},
        {"list.ngp.ngp", "list.ngp"},
        {".ngp", ".ngp"},
        {"/d/ .ngp", ".ngp"},
        {"/d/a]b=c.ngp", "a]b=c"},
        // A line break in a file name would split the section header.
        {"/d/two\nlines.ngp", "two lines"},
        {"/d/\n\t.ngp", ".ngp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportGroupBaseName(c.path), c.base) << c.path;

    IniDocument empty;
    EXPECT_EQ(UniqueGroupName(empty, "Work"), "Work");
    EXPECT_EQ(UniqueGroupName(empty, ""), "(1)");
}

TEST(GroupsFile, ImportingTheSameFileThreeTimes)
{
    IniDocument groups;
    const std::string file = "[Work]\nA=http://a/\n";
    for (const char* expected : {"Work", "Work (1)", "Work (2)"})
        EXPECT_EQ(ImportGroupFile(groups, "/x/Work.ngp", file), expected);
    EXPECT_EQ(GroupNames(reread(groups)), (Names {"Work", "Work (1)", "Work (2)"}));
}

TEST(GroupsFile, ImportEntries)
{
    struct Case {
        const char* name;
        std::string file;
        Pages entries;
    };
    const Case cases[] = {
        {"blank<n> at its own position has no title",
         "[G]\nBlank2=http://keep/\nBlank2=http://untitled/\nBLANK3=http://also/\n",
         {{"Blank2", "http://keep/"}, {"http://untitled/", "http://untitled/"}, {"http://also/", "http://also/"}}},
        {"blank<n> elsewhere is a title", "[G]\nBlank2=http://a/\nblank03=http://b/\n",
         {{"Blank2", "http://a/"}, {"blank03", "http://b/"}}},
        // Each line is an entry of its own, also when a title repeats.
        {"repeated titles", "[G]\nNews=http://one/\nNews=http://two/\n",
         {{"News", "http://one/"}, {"News", "http://two/"}}},
        {"only the first section", "[G]\nA=http://a/\n[H]\nB=http://b/\n", {{"A", "http://a/"}}},
        {"comments, blank lines and junk lines are no entries", "[G]\n; note\n\njunk\nA=http://a/\n",
         {{"A", "http://a/"}}},
        // Positions count the key lines, usable or not.
        {"nothing to open is left out", "[G]\nEmpty=\nNul=http://\0x/\nblank3=http://c/\n"s,
         {{"http://c/", "http://c/"}}},
        {"control characters in titles", "[G]\nA\tB\x01=http://a/\n", {{"A B ", "http://a/"}}},
        {"no section", "A=http://a/\nB=http://b/\n", {}},
        {"binary junk", "\x00\xff\x01\x02\x80\x81\r\x1b[2J\n"s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadImportEntries(c.file), c.entries);
    }

    // A file without entries makes no group and changes nothing.
    IniDocument groups = IniDocument::parse("[Keep]\nNAME1=k\nLINK1=http://k/\n");
    const std::string before = groups.serialize();
    EXPECT_FALSE(ImportGroupFile(groups, "/x/Empty.ngp", "[G]\n; nothing\n"));
    EXPECT_FALSE(ImportGroupFile(groups, "/x/None.ngp", "A=http://a/\n"));
    EXPECT_EQ(groups.serialize(), before);

    // Entries left out do not leave gaps.
    ASSERT_TRUE(ImportGroupFile(groups, "/x/Gaps.ngp", "[G]\nA=http://a/\nB=\nC=http://c/\n"));
    EXPECT_EQ(GroupPages(reread(groups), "Gaps"), (Pages {{"A", "http://a/"}, {"C", "http://c/"}}));
}

TEST(GroupsFile, ImportOfAStoredFile)
{
    const std::string path = PELTO_TEST_DATA_DIR "/groups/Daily Links.ngp";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();

    IniDocument groups = IniDocument::parse(section("Daily Links", {{"Old", "http://old/"}}));
    EXPECT_EQ(ImportGroupFile(groups, path, text.str()), "Daily Links (1)");
    EXPECT_EQ(GroupPages(reread(groups), "Daily Links (1)"),
              (Pages {{"Morning News", "http://127.0.0.1/news"},
                      {"http://127.0.0.1/untitled", "http://127.0.0.1/untitled"},
                      {"Caf\xe9 menu", "http://127.0.0.1/menu?day=1&lang=fi"},
                      {"Morning News", "http://127.0.0.1/news2"}}));
    EXPECT_EQ(GroupPages(reread(groups), "Daily Links"), (Pages {{"Old", "http://old/"}}));
}

TEST(GroupsFile, ImportOfAHundredThousandEntries)
{
    std::string file = "[Many]\r\n";
    for (int n = 1; n <= 100000; ++n)
        file += "Page " + std::to_string(n) + "=http://p" + std::to_string(n) + ".example/\r\n";
    IniDocument groups;
    ASSERT_EQ(ImportGroupFile(groups, "Many.ngp", file), "Many");
    const Pages pages = GroupPages(reread(groups), "Many");
    ASSERT_EQ(pages.size(), 100000u);
    EXPECT_EQ(pages.back(), (GroupEntry {"Page 100000", "http://p100000.example/"}));
}

TEST(GroupsFile, CreateGroupChecksAndProposal)
{
    const IniDocument groups = IniDocument::parse("[Group 1]\nLINK1=a\n[group 3]\nLINK1=b\n");
    EXPECT_EQ(ProposeGroupName(groups, "Group"), "Group 2");
    EXPECT_EQ(ProposeGroupName(IniDocument(), "Ryhm\xe4"), "Ryhm\xe4 1");

    struct Case {
        const char* typed;
        std::size_t checked;
        CreateGroupCheck check;
    };
    const Case cases[] = {
        {"Group 2", 0, CreateGroupCheck::NoLinkChecked},  {"", 0, CreateGroupCheck::NoLinkChecked},
        {"", 2, CreateGroupCheck::EmptyName},             {" \t\r\n", 2, CreateGroupCheck::EmptyName},
        {"GROUP 1", 1, CreateGroupCheck::NameExists},     {"  Group 3 ", 1, CreateGroupCheck::NameExists},
        {"Group 2", 1, CreateGroupCheck::Ready},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCreateGroup(groups, c.typed, c.checked), c.check) << c.typed;

    struct CaptionCase {
        const char* locationName;
        const char* caption;
    };
    const CaptionCase captions[] = {{"Site", "Window"}, {"", "about:blank"}, {"about:blank", "about:blank"}};
    for (const CaptionCase& c : captions)
        EXPECT_EQ(CreateGroupItemCaption("Window", c.locationName, "about:blank"), c.caption) << c.locationName;
}

TEST(GroupsFile, CreatingAGroupReplacesTheOldOneEntirely)
{
    IniDocument groups =
        IniDocument::parse(section("Keep", {{"k", "http://k/"}}) + section("Daily", numbered("old", 5)));
    const Pages checked = {{"First", "http://first/"}, {"", "http://untitled/"}, {"Third\nline", "http://third/"}};
    EXPECT_EQ(CreateGroup(groups, " daily ", checked), "daily");

    const IniDocument stored = reread(groups);
    EXPECT_EQ(GroupNames(stored), (Names {"Keep", "daily"}));
    EXPECT_EQ(GroupPages(stored, "Daily"), (Pages {{"First", "http://first/"},
                                                   {"http://untitled/", "http://untitled/"},
                                                   {"Third line", "http://third/"}}));
    EXPECT_FALSE(stored.valueExists("Daily", "NAME4"));
    EXPECT_FALSE(stored.valueExists("Daily", "LINK5"));

    const std::string before = groups.serialize();
    EXPECT_FALSE(CreateGroup(groups, "Keep", {}));
    EXPECT_FALSE(CreateGroup(groups, " ", checked));
    EXPECT_EQ(groups.serialize(), before);
}

TEST(GroupsFile, OrganizeControls)
{
    struct Case {
        bool group;
        bool link;
        std::size_t links;
        const char* text;
        OrganizeControls controls;
    };
    const Case cases[] = {
        {false, false, 0, "http://x/", {false, false, false, false, false}},
        {true, false, 3, "", {true, true, true, false, false}},
        {true, false, 3, "  ", {true, true, true, false, false}},
        {true, true, 3, "http://x/", {true, true, true, true, true}},
        // The last link of a group stays.
        {true, true, 1, "", {true, true, true, false, false}},
        {false, true, 3, "x", {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.group << c.link << c.links << '"' << c.text << '"');
        EXPECT_EQ(OrganizeControlStates(c.group, c.link, c.links, c.text), c.controls);
    }
}

TEST(GroupsFile, OrganizeAddsAndDeletesLinks)
{
    IniDocument groups = IniDocument::parse(section("G", numbered("p", 4)) + section("One", {{"o", "http://o/"}}));

    // Deleting the second of four moves the third and fourth down.
    EXPECT_EQ(DeleteLinkFromGroup(groups, "g", 1), (LinkDeletion {true, 1}));
    EXPECT_EQ(GroupPages(reread(groups), "G"), (Pages {numbered("p", 4)[0], numbered("p", 4)[2], numbered("p", 4)[3]}));
    EXPECT_FALSE(reread(groups).valueExists("G", "NAME4"));
    EXPECT_FALSE(reread(groups).valueExists("G", "LINK4"));
    // The last row removed: the row before it is selected.
    EXPECT_EQ(DeleteLinkFromGroup(groups, "G", 2), (LinkDeletion {true, 1}));

    // Refused: the only link, a row out of range, a group that is gone.
    const std::string before = groups.serialize();
    EXPECT_FALSE(DeleteLinkFromGroup(groups, "One", 0).deleted);
    EXPECT_FALSE(DeleteLinkFromGroup(groups, "G", 2).deleted);
    EXPECT_FALSE(DeleteLinkFromGroup(groups, "Gone", 0).deleted);
    EXPECT_EQ(groups.serialize(), before);

    // Adding writes the text as title and address after the listed links.
    EXPECT_EQ(AddLinkToGroup(groups, "One", "www.typed.example"), 1u);
    EXPECT_EQ(GroupPages(reread(groups), "One"),
              (Pages {{"o", "http://o/"}, {"www.typed.example", "www.typed.example"}}));
    EXPECT_FALSE(AddLinkToGroup(groups, "One", " "));
    EXPECT_FALSE(AddLinkToGroup(groups, "Gone", "x"));
}

TEST(GroupsFile, DeletingALinkMovesUnpairedKeysWithoutInventingValues)
{
    // Entry 2 has no title; the last entry's address key is repeated; X is no entry at all.
    IniDocument groups = IniDocument::parse(
        "[G]\nNAME1=a\nLINK1=http://a/\nLINK2=http://b/\nNAME3=c\nLINK3=http://c/\nLINK3=http://stale/\nX=1\n");
    ASSERT_TRUE(DeleteLinkFromGroup(groups, "G", 0).deleted);
    const IniDocument stored = reread(groups);
    // The untitled entry stays untitled, and the repetition does not come to light as a third.
    EXPECT_EQ(GroupPages(stored, "G"), (Pages {{"", "http://b/"}, {"c", "http://c/"}}));
    EXPECT_FALSE(stored.valueExists("G", "NAME1"));
    EXPECT_EQ(stored.readValue("G", "X"), "1");
}

TEST(GroupsFile, RenamingKeepsEveryGroupWhole)
{
    const std::string file = section("Daily", numbered("d", 3)) + "Extra=kept\n" + section("Work", numbered("w", 2));
    struct Case {
        const char* name;
        const char* from;
        const char* typed;
        GroupRenameResult result;
        Names groups;  // in file order afterwards
    };
    const Case cases[] = {
        {"new name", "Daily", "Morning", {GroupRename::Renamed, "Morning"}, {"Work", "Morning"}},
        // Copying into a section of the same name and erasing the old one would erase both.
        {"letter case only", "Daily", "DAILY", {GroupRename::Renamed, "DAILY"}, {"Work", "DAILY"}},
        {"another group's name", "Daily", "work", {GroupRename::NameTaken, "Daily"}, {"Daily", "Work"}},
        {"unchanged", "Daily", "Daily", {GroupRename::Unchanged, "Daily"}, {"Daily", "Work"}},
        {"unchanged once cleaned", "Daily", " Daily ", {GroupRename::Unchanged, "Daily"}, {"Daily", "Work"}},
        {"cleaned", "Daily", " Two\nlines ", {GroupRename::Renamed, "Two lines"}, {"Work", "Two lines"}},
        {"empty", "Daily", " \t", {GroupRename::EmptyName, "Daily"}, {"Daily", "Work"}},
        {"gone", "Gone", "Other", {GroupRename::NoSuchGroup, "Gone"}, {"Daily", "Work"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IniDocument groups = IniDocument::parse(file);
        const GroupRenameResult result = RenameGroup(groups, c.from, c.typed);
        EXPECT_EQ(result, c.result);
        const IniDocument stored = reread(groups);
        EXPECT_EQ(GroupNames(stored), c.groups);
        const std::string daily = result.outcome == GroupRename::Renamed ? result.name : "Daily";
        EXPECT_EQ(GroupPages(stored, daily), numbered("d", 3));
        EXPECT_EQ(stored.readValue(daily, "Extra"), "kept");
        EXPECT_EQ(GroupPages(stored, "Work"), numbered("w", 2));
    }

    // A group without entries is still there under its new name.
    IniDocument groups = IniDocument::parse("[Empty]\n[Other]\nLINK1=x\n");
    EXPECT_EQ(RenameGroup(groups, "Empty", "Renamed").outcome, GroupRename::Renamed);
    EXPECT_EQ(GroupNames(reread(groups)), (Names {"Other", "Renamed"}));
}

TEST(GroupsFile, DeletingAGroup)
{
    IniDocument groups = IniDocument::parse(section("A", numbered("a", 1)) + section("B", numbered("b", 1)) +
                                            section("a", numbered("x", 1)));
    EXPECT_TRUE(DeleteGroup(groups, "a"));
    EXPECT_FALSE(DeleteGroup(groups, "a"));
    EXPECT_EQ(GroupNames(reread(groups)), (Names {"B"}));
}
