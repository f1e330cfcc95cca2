/*
 * These tests check the home-page rules through free functions. They cover reading and writing the
 * line-per-page file, planning the Home drop-down, deciding which pages open at start and how they
 * are arranged, and turning a start-page argument into the address that is stored. Each test feeds
 * plain values or raw bytes and compares whole results, so every case spells out the full expected
 * list or plan.
 */
#include "core/collections/home_pages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace pelto::core;
using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

}  // namespace

// Lines split at CR, LF or CRLF. Lines that are empty or hold only blanks are dropped, while every
// other line keeps its bytes, blanks included. Each list must also pass through WriteHomePages and
// then ReadHomePages unchanged.
TEST(HomePages, FileReadingAndWriting)
{
    struct Case {
        const char* name;
        std::string bytes;
        Lines pages;
    };
    const Case cases[] = {
        {"crlf", "http://a/\r\nhttp://b/\r\n", {"http://a/", "http://b/"}},
        {"cr and lf alone, no final break", "http://a/\rhttp://b/\nhttp://c/", {"http://a/", "http://b/", "http://c/"}},
        // An empty line has nothing to open and is no home page.
        {"blank lines", "\r\nhttp://a/\r\n\r\n \t\r\nhttp://b/\n\n", {"http://a/", "http://b/"}},
        {"lines kept as they are", " http://a/ \r\nwww.b.example\r\n", {" http://a/ ", "www.b.example"}},
        {"empty", "", {}},
        {"binary", "\x00\xff\r\n\x01"s, {"\x00\xff"s, "\x01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadHomePages(c.bytes), c.pages);
        EXPECT_EQ(ReadHomePages(WriteHomePages(c.pages)), c.pages);
    }
    // Writing ends each entry with CRLF and leaves out empty entries. It turns every CR and every
    // LF inside an entry into a space, so "two\r\nlines" becomes "two  lines" with two spaces.
    EXPECT_EQ(WriteHomePages({"http://a/", "", "two\r\nlines", "http://b/"}),
              "http://a/\r\ntwo  lines\r\nhttp://b/\r\n");
}

TEST(HomePages, DropDown)
{
    // Menu items come last page first. Each item's first member doubles every '&', while the
    // second member keeps the address as stored.
    const HomeMenuPlan plan = PlanHomeMenu({"A", "B", "http://c/?x=1&y=2"}, true);
    EXPECT_EQ(plan.items, (std::vector<HomeMenuItem> {
                              {"http://c/?x=1&&y=2", "http://c/?x=1&y=2"}, {"B", "B"}, {"A", "A"}}));
    EXPECT_TRUE(plan.openAllItem);
    EXPECT_TRUE(plan.dropDown);

    EXPECT_FALSE(PlanHomeMenu({"A"}, false).openAllItem);
    // An empty or missing homepages.dat: no drop-down at all.
    EXPECT_EQ(PlanHomeMenu(ReadHomePages("\r\n\r\n"), true), HomeMenuPlan {});
    // The extra pages open in reverse order, matching the menu.
    EXPECT_EQ(ExtraHomePagesToOpen({"A", "B", "C"}), (Lines {"C", "B", "A"}));
}

// The arguments are: a page is already open, open the main page, open the extra pages, the
// arrangement mode, and the page list. An open page, or nothing to open, gives the empty plan.
// Modes 1 to 3 choose an arrangement, and any other mode chooses none. The first flag is set only
// in mode 0 with extra pages both opened and listed. An arrangement needs a non-empty list but not
// the extra flag.
TEST(HomePages, StartPagesPlan)
{
    using A = StartArrangement;
    const Lines three = {"http://1/", "http://2/", "http://3/"};
    const Lines reversed = {"http://3/", "http://2/", "http://1/"};
    struct Case {
        const char* name;
        bool pageOpen;
        bool home;
        bool extra;
        int mode;
        Lines homePages;
        StartPagesPlan plan;
    };
    const Case cases[] = {
        {"a page is open already", true, true, true, 3, three, {}},
        {"main home page only", false, true, false, 0, three, {false, true, {}, A::None}},
        {"extra pages maximised", false, true, true, 0, three, {true, true, reversed, A::None}},
        {"extra pages without the main one", false, false, true, 0, three, {true, false, reversed, A::None}},
        {"tile horizontally", false, false, true, 1, three, {false, false, reversed, A::TileHorizontally}},
        {"tile vertically", false, true, true, 2, three, {false, true, reversed, A::TileVertically}},
        {"cascade", false, false, true, 3, {"http://1/", "http://2/"}, {false, false, {"http://2/", "http://1/"}, A::Cascade}},
        {"unknown mode", false, true, true, 7, three, {false, true, reversed, A::None}},
        // The arrangement goes with the extra home pages being there, as the Home menu shows them.
        {"arranged with extra pages listed but not opened", false, true, false, 3, three, {false, true, {}, A::Cascade}},
        {"no extra pages: never maximised or arranged", false, true, true, 0, {}, {false, true, {}, A::None}},
        {"no extra pages, cascade", false, true, true, 3, {}, {false, true, {}, A::None}},
        {"nothing to open", false, false, false, 3, three, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanStartPages(c.pageOpen, c.home, c.extra, c.mode, c.homePages), c.plan);
    }
}

TEST(HomePages, StartPageFromTheHomePageMode)
{
    // Only these two paths exist for the test's file check.
    const std::set<std::string> files {"/home/u/start.html", "/home/start.html"};
    const FileExists exists = [&](const std::string& path) { return files.count(path) > 0; };
    struct Case {
        const char* argument;
        const char* folder;
        const char* stored;
    };
    // Blanks are trimmed. A relative name found in the folder is stored as a full path, with "./"
    // and ".." resolved, and an absolute path stays as it is. A name that is not found, or a
    // missing folder, leaves the name as given.
    const Case cases[] = {
        {"http://127.0.0.1/", "/home/u", "http://127.0.0.1/"},
        {"  www.example.com \t", "/home/u", "www.example.com"},
        // A later start opens the page from a folder of its own.
        {"start.html", "/home/u", "/home/u/start.html"},
        {"./../start.html", "/home/u", "/home/start.html"},
        {"/home/u/start.html", "", "/home/u/start.html"},
        {"missing.html", "/home/u", "missing.html"},
        {"start.html", "", "start.html"},
        {"", "/home/u", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartPageToStore(c.argument, c.folder, exists), c.stored) << c.argument;

    // HomePageAddress trims its input and turns a blank address into about:blank; a stored full
    // path comes back unchanged.
    EXPECT_EQ(HomePageAddress(" http://127.0.0.1/ "), "http://127.0.0.1/");
    EXPECT_EQ(HomePageAddress(" \t"), "about:blank");
    EXPECT_EQ(HomePageAddress(StartPageToStore("start.html", "/home/u", exists)), "/home/u/start.html");
}
