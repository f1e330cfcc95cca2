// The history panel's rules: which addresses are kept and listed, the period folders of the
// By Date view on a fixed calendar, and the shape of each view's tree.
#include "core/sidebar/history_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace pelto::core;

namespace {

// Every day on the test calendar is exactly this many seconds long, so period boundaries fall at
// whole multiples of it before midnight.
constexpr std::int64_t kDay = 86400;
// Wednesday 15 May 2024, 00:00 on a clock without daylight saving.
constexpr std::int64_t kWednesdayMidnight = 1715731200;

// A calendar whose days are all 24 hours long, today being the given weekday.
HistoryCalendar calendarOn(int weekday, std::int64_t midnight = kWednesdayMidnight)
{
    // The function maps a count of days back to the midnight that starts that day: 0 gives the
    // given midnight, and 2 gives midnight minus 172800. The cases below number the weekdays from
    // 1 for Monday to 7 for Sunday.
    return HistoryCalendar {weekday, [midnight](int back) { return midnight - back * kDay; }};
}

// An entry whose texts are the literals given.
HistoryEntry entry(std::string_view url, std::string_view title = {}, std::int64_t visit = kWednesdayMidnight + 3600)
{
    // The given moment fills both of the next two fields, and the field after them is set twenty
    // days later; no test here varies these fields or the final 1.
    return HistoryEntry {url, title, visit, visit, visit + 20 * kDay, 1};
}

HistoryList listOf(std::vector<HistoryEntry> entries)
{
    // The entries stay in the given order, which stands for the store's order for the view being
    // built.
    return HistoryList {std::move(entries), nullptr};
}

// The folder and page names of a tree, one line per node, indented by depth.
std::vector<std::string> outline(const HistoryTree& tree)
{
    std::vector<std::string> lines;
    // The lambda calls itself, so it is held in a std::function. Within a folder, subfolders print
    // before pages, and the expected outlines follow that order.
    const std::function<void(const HistoryFolder&, const std::string&)> folder = [&](const HistoryFolder& f,
                                                                                     const std::string& indent) {
        lines.push_back(indent + "[" + f.name + "]");
        for (const HistoryFolder& child : f.folders)
            folder(child, indent + "  ");
        for (const HistoryPage& page : f.pages)
            lines.push_back(indent + "  " + std::string(page.name));
    };
    // Top-level folders come before the tree's loose pages, which print unindented; flat views
    // fill only the loose pages.
    for (const HistoryFolder& f : tree.folders)
        folder(f, "");
    for (const HistoryPage& page : tree.pages)
        lines.push_back(std::string(page.name));
    return lines;
}

// An address is kept only if its scheme is http or https, in any letter case, followed by "//". A
// leading blank, a single slash or a bare scheme is enough to refuse it.
TEST(HistoryRules, OnlyWebAddressesAreKept)
{
    const struct {
        const char* address;
        bool kept;
    } cases[] = {
        {"http://www.example.com/", true},
        {"https://www.example.com/a?b=c", true},  // hidden by the old rule, which kept "http://" only
        {"HTTPS://EXAMPLE.COM/", true},
        {"Http://intranet/", true},
        {"file:///home/user/page.html", false},
        {"about:blank", false},
        {"data:text/html,<title>x</title>", false},
        {"javascript:alert(1)", false},
        {"ftp://ftp.example.com/", false},
        {"view-source:http://example.com/", false},
        {"http:/example.com", false},
        {" http://example.com/", false},
        {"https:", false},
        {"", false},
    };
    // The address is streamed so that a failing case names itself.
    for (const auto& each : cases)
        EXPECT_EQ(IsHistoryAddress(each.address), each.kept) << each.address;
}

TEST(HistoryRules, EachViewAcceptsItsEntries)
{
    const std::int64_t today = kWednesdayMidnight;
    const HistoryEntry news = entry("http://example.com/a", "News Today");
    // This entry carries "NEWS" only in its address and lies one second before today's midnight,
    // so it tests both address search and the lower edge of the today view.
    const HistoryEntry shouting = entry("https://example.com/NEWS/1", "Sport", today - 1);
    const HistoryEntry other = entry("http://example.com/b", "Weather", today);
    // A non-web address is refused in every view, even when its title matches the search.
    const HistoryEntry blank = entry("about:blank", "news");
    const struct {
        const HistoryEntry* entry;
        HistoryView view;
        const char* search;
        bool accepted;
    } cases[] = {
        {&news, HistoryView::ByVisited, "", true},
        {&blank, HistoryView::ByVisited, "", false},
        {&blank, HistoryView::Search, "news", false},
        {&shouting, HistoryView::BySite, "", true},
        {&news, HistoryView::Search, "news", true},       // in the title, another case
        {&shouting, HistoryView::Search, "news", true},   // in the address, in capitals
        {&other, HistoryView::Search, "news", false},
        {&other, HistoryView::Search, "WEATHER", true},
        {&other, HistoryView::ByVisitedToday, "", true},  // at midnight exactly
        {&shouting, HistoryView::ByVisitedToday, "", false},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(AcceptHistoryEntry(*each.entry, each.view, today, each.search), each.accepted)
            << each.entry->url << " in view " << int(each.view) << " for '" << each.search << "'";
    }
}

// An empty title and the title "about:blank" both fall back to the address.
TEST(HistoryRules, TheTitleShownFallsBackToTheAddress)
{
    EXPECT_EQ(HistoryTitle(entry("http://a.com/", "A")), "A");
    EXPECT_EQ(HistoryTitle(entry("http://a.com/", "")), "http://a.com/");
    EXPECT_EQ(HistoryTitle(entry("http://a.com/", "about:blank")), "http://a.com/");
}

// Only stored values 0 to 3 name a startup view; 4, 5, negatives and large numbers give no view.
TEST(HistoryRules, OnlyTheFirstFourViewsShowAtStart)
{
    EXPECT_EQ(StartupHistoryView(0), HistoryView::ByDate);
    EXPECT_EQ(StartupHistoryView(1), HistoryView::BySite);
    EXPECT_EQ(StartupHistoryView(2), HistoryView::ByVisited);
    EXPECT_EQ(StartupHistoryView(3), HistoryView::ByVisitedToday);
    for (const int stored : {4, 5, -1, 100})
        EXPECT_EQ(StartupHistoryView(stored), std::nullopt) << stored;
    // BySite entries are sorted by address, and ByDate entries by last visit.
    EXPECT_EQ(HistoryOrderFor(HistoryView::BySite), HistoryOrder::ByAddress);
    EXPECT_EQ(HistoryOrderFor(HistoryView::ByDate), HistoryOrder::ByLastVisit);
}

// The period folder a single visit lands in.
std::string periodOf(std::int64_t visit, int weekday = 3)
{
    // One entry should give exactly one period folder. Any other count comes back as a marker
    // naming the count, so a failure shows what happened instead of indexing past the end.
    const HistoryTree tree = BuildHistoryTree(HistoryView::ByDate, listOf({entry("http://a.com/", "A", visit)}), calendarOn(weekday));
    return tree.folders.size() == 1 ? tree.folders[0].name : "(" + std::to_string(tree.folders.size()) + " folders)";
}

// On weekday w, the named days since last week's start number w − 1. Week n ago covers [midnight −
// (w − 1 + 7n)·kDay, midnight − (w − 1 + 7(n − 1))·kDay). On Wednesday, 400 days back lies in
// [−401, −394) days, so n is 57. Anything at or after today's midnight, even days ahead, counts as
// Today.
TEST(HistoryRules, VisitsFallIntoTheirPeriods)
{
    const std::int64_t midnight = kWednesdayMidnight;
    const struct {
        std::int64_t visit;
        int weekday;
        const char* period;
    } cases[] = {
        {midnight + 10 * 3600, 3, "Today"},
        {midnight, 3, "Today"},
        {midnight + 3 * kDay, 3, "Today"},  // a clock set back later: not lost
        {midnight - 1, 3, "Tuesday"},
        {midnight - kDay, 3, "Tuesday"},
        {midnight - 2 * kDay, 3, "Monday"},
        {midnight - 2 * kDay - 1, 3, "Last Week"},  // Sunday belongs to the week before
        {midnight - 9 * kDay, 3, "Last Week"},
        {midnight - 9 * kDay - 1, 3, "2 Weeks Ago"},
        {midnight - 16 * kDay, 3, "2 Weeks Ago"},
        {midnight - 17 * kDay, 3, "3 Weeks Ago"},
        {midnight - 400 * kDay, 3, "57 Weeks Ago"},
        // On a Monday the day before is already last week; on a Sunday the week's days are all named.
        {midnight - 1, 1, "Last Week"},
        {midnight - 7 * kDay, 1, "Last Week"},
        {midnight - 7 * kDay - 1, 1, "2 Weeks Ago"},
        {midnight - 1, 7, "Saturday"},
        {midnight - 6 * kDay, 7, "Monday"},
        {midnight - 6 * kDay - 1, 7, "Last Week"},
    };
    // The offset in seconds and the weekday identify the failing case.
    for (const auto& each : cases)
        EXPECT_EQ(periodOf(each.visit, each.weekday), each.period)
            << "visit " << (each.visit - midnight) << " s from midnight, weekday " << each.weekday;
}

// Period folders run oldest first, then site folders by host, then pages by shown name. An empty
// title shows the address, and the file address is dropped. A host without a dot still gets its
// own folder in this view.
TEST(HistoryRules, ByDateHoldsPeriodsOldestFirstThenSitesThenPagesByName)
{
    const std::int64_t midnight = kWednesdayMidnight;
    // In the store's order for the view: most recent visit first.
    const std::vector<HistoryEntry> entries = {
        entry("https://www.b.com/2", "beta two", midnight + 7200),
        entry("http://www.a.com/1", "", midnight + 3600),
        entry("http://www.b.com/1", "Beta one", midnight + 1800),
        entry("http://intranet/home", "Home", midnight - 3600),
        entry("file:///etc/passwd", "never", midnight - 3600),
        entry("http://www.a.com/old", "Old", midnight - 10 * kDay),
    };
    const std::vector<std::string> expected = {
        "[2 Weeks Ago]", "  [www.a.com]", "    Old",
        "[Tuesday]", "  [intranet]", "    Home",
        "[Today]", "  [www.a.com]", "    http://www.a.com/1", "  [www.b.com]", "    Beta one", "    beta two",
    };
    const HistoryTree tree = BuildHistoryTree(HistoryView::ByDate, listOf(entries), calendarOn(3));
    EXPECT_EQ(outline(tree), expected);
    // The index checks below would read past an empty vector.
    ASSERT_FALSE(tree.folders.empty());
    EXPECT_EQ(tree.folders[0].picture, kHistoryPeriodPicture);
    EXPECT_EQ(tree.folders[0].folders[0].picture, kHistorySitePicture);
    // This is Today, second site, second page: "beta two" keeps its own https address, so an https
    // page is grouped under the same host as an http one.
    EXPECT_EQ(tree.folders[2].folders[1].pages[1].url, "https://www.b.com/2");
}

TEST(HistoryRules, BySiteGroupsEachHostOnceAndLeavesOutHostsWithoutADot)
{
    // In the store's order for the view: by address.
    const std::vector<HistoryEntry> entries = {
        entry("http://intranet/a", "Intranet"),
        entry("http://www.a.com/1", "A one"),
        entry("http://www.b.com/", "B"),
        entry("https://www.a.com/2", "A two"),
        entry("mailto:x@y.com", "mail"),
    };
    const std::vector<std::string> expected = {"[www.a.com]", "  A one", "  A two", "[www.b.com]", "  B"};
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::BySite, listOf(entries), calendarOn(3))), expected);
}

TEST(HistoryRules, EntriesComeInTheOrderOfTheirView)
{
    // The titles are empty, so the outlines list addresses.
    std::vector<HistoryEntry> entries = {entry("http://b.com/", "", 20), entry("https://a.com/", "", 30),
                                         entry("http://c.com/", "", 10), entry("http://a.com/", "", 30)};
    SortHistoryEntries(entries, HistoryOrder::ByAddress);
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::ByVisited, listOf(entries), calendarOn(3))),
              (std::vector<std::string> {"http://a.com/", "http://b.com/", "http://c.com/", "https://a.com/"}));
    // ByLastVisit puts the newest first: the two entries at 30, then 20, then 10.
    SortHistoryEntries(entries, HistoryOrder::ByLastVisit);
    // Visits of the same moment by address.
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::ByVisited, listOf(entries), calendarOn(3))),
              (std::vector<std::string> {"http://a.com/", "https://a.com/", "http://b.com/", "http://c.com/"}));
}

// Flat views take entries in the given order without sorting; only their filtering differs.
TEST(HistoryRules, FlatViewsKeepTheStoreOrder)
{
    const std::int64_t midnight = kWednesdayMidnight;
    const std::vector<HistoryEntry> entries = {
        entry("http://c.com/", "C news", midnight + 300),
        entry("http://b.com/news", "B", midnight + 200),
        entry("about:blank", "news", midnight + 150),
        entry("http://a.com/", "A News", midnight - 100),
    };
    const HistoryCalendar calendar = calendarOn(3);
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::ByVisited, listOf(entries), calendar)),
              (std::vector<std::string> {"C news", "B", "A News"}));
    // "A News" lies 100 seconds before midnight, so the today view drops it.
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::ByVisitedToday, listOf(entries), calendar)),
              (std::vector<std::string> {"C news", "B"}));
    // "NEWS" matches titles in any case and also the address of b.com/news; about:blank is dropped
    // even though its title matches.
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::Search, listOf(entries), calendar, "NEWS")),
              (std::vector<std::string> {"C news", "B", "A News"}));
    EXPECT_EQ(outline(BuildHistoryTree(HistoryView::Search, listOf(entries), calendar, "a.com")),
              (std::vector<std::string> {"A News"}));
    // An empty list builds an empty tree.
    EXPECT_TRUE(outline(BuildHistoryTree(HistoryView::ByDate, {}, calendar)).empty());
}

}  // namespace
