#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelto::core {

// The ways the history panel looks at the visited pages; the numbers are the ones stored as
// "HistoryView".
enum class HistoryView {
    ByDate = 0,          // period folders ("Today", weekdays, "Last Week", ...), sites, pages
    BySite = 1,          // one folder per site, its pages under it
    ByVisited = 2,       // flat, most recent visit first
    ByVisitedToday = 3,  // flat, most recent first, only today's visits
    Search = 4,          // flat, most recent first, only pages whose title or address has the text
};

// The view the panel shows at start for the stored "HistoryView" number: 0 to 3 name a view;
// anything else (a search, or a number the program does not know) shows nothing.
std::optional<HistoryView> StartupHistoryView(int stored);

// One visited address as the history store keeps it. Times are seconds since the epoch. The
// texts belong to the list the entry came in (HistoryList).
struct HistoryEntry {
    std::string_view url;
    std::string_view title;      // empty until the page's title arrives
    std::int64_t lastVisit = 0;  // last completed navigation to the address
    std::int64_t lastUpdate = 0; // last change of the entry (visit or title)
    std::int64_t expires = 0;    // the entry is dropped from then on
    int visits = 0;              // completed navigations so far
};

// Entries read from the store, with the text they point into, kept in one piece so that a list
// of a hundred thousand entries is read without a hundred thousand allocations. Moving the list
// keeps its entries valid; the trees built from it share the text.
struct HistoryList {
    std::vector<HistoryEntry> entries;
    std::shared_ptr<const std::string> text;
};

// The order in which a view takes its entries from the store.
enum class HistoryOrder {
    ByAddress,    // by address, byte by byte, ascending
    ByLastVisit,  // most recent visit first
};
HistoryOrder HistoryOrderFor(HistoryView view);

// The accept rule for addresses: only web pages ("http://" or "https://", in any letter case)
// are kept and listed. "file:", "about:", "data:", "javascript:" and every other scheme never
// are.
bool IsHistoryAddress(std::string_view address);

// Longest address and title the history keeps; a longer address is not recorded, a longer
// title is cut.
inline constexpr std::size_t kMaxHistoryAddressLength = 8192;
inline constexpr std::size_t kMaxHistoryTitleLength = 1024;

// The text the panel shows for an entry: its title, or its address when it has no title or
// the title is "about:blank".
std::string_view HistoryTitle(const HistoryEntry& entry);

// Whether the search text is contained in the entry's title or address, without regard to
// the case of ASCII letters. An empty text matches everything.
bool HistorySearchMatches(const HistoryEntry& entry, std::string_view text);

// Whether the entry is listed in a view: a web address (IsHistoryAddress), and for the view of
// today a last visit not earlier than startOfToday, for the search a match of searchText.
bool AcceptHistoryEntry(const HistoryEntry& entry, HistoryView view, std::int64_t startOfToday,
                        std::string_view searchText);

// The local calendar as the views need it: today's day of the week (1 Monday to 7 Sunday) and
// the time at which a day began, counted back from today (0 is today's midnight, 1 yesterday's).
struct HistoryCalendar {
    int weekday = 1;
    std::function<std::int64_t(int daysBack)> startOfDay;
};

// A period folder of the By Date view: its name and the time it begins; it ends where the next
// newer period begins (today has no end).
struct HistoryPeriod {
    std::string name;
    std::int64_t from = 0;
};

// The periods that hold visits back to oldestVisit, newest first: "Today", then one per
// earlier day of this week (weeks begin on Monday) named after the day ("Monday"), then
// "Last Week", "2 Weeks Ago", "3 Weeks Ago" and so on. The oldest period reaches back without
// limit.
std::vector<HistoryPeriod> HistoryPeriods(const HistoryCalendar& calendar, std::int64_t oldestVisit);

// Pictures of the tree's nodes: a period folder, a site folder, a page.
inline constexpr int kHistoryPeriodPicture = 33;
inline constexpr int kHistorySitePicture = 34;
inline constexpr int kHistoryPagePicture = 0;

// A page of the tree: the text shown and the address it opens, both in the text of the list the
// tree was built from.
struct HistoryPage {
    std::string_view name;
    std::string_view url;
};

// A folder of the tree: a period or a site, holding folders and then pages.
struct HistoryFolder {
    std::string name;
    int picture = kHistorySitePicture;
    std::vector<HistoryFolder> folders;
    std::vector<HistoryPage> pages;
};

// What a view shows at its top level: folders, then pages; and the text its pages point into.
struct HistoryTree {
    std::vector<HistoryFolder> folders;
    std::vector<HistoryPage> pages;
    std::shared_ptr<const std::string> text;
};

// The tree of a view, from the store's entries in the view's order (HistoryOrderFor), keeping
// only the accepted ones (AcceptHistoryEntry):
// - By Date: the periods, oldest first and "Today" last, each holding its sites by host name
//   and their pages by name; an address without a dotted host goes under its plain host name;
// - By Site: one folder per host (ExtractHost), hosts in order, the pages of each in the
//   entries' order; addresses without a dotted host are left out;
// - the other views: the pages in the entries' order.
HistoryTree BuildHistoryTree(HistoryView view, const HistoryList& list, const HistoryCalendar& calendar,
                             std::string_view searchText = {});

// Puts entries in the order a view takes them: by address byte by byte, or most recent first
// (visits of the same moment by address).
void SortHistoryEntries(std::vector<HistoryEntry>& entries, HistoryOrder order);

// The key under which the history finds an address as the user types it: the address in ASCII
// lower case without its scheme ("...://") and without a "www." that follows. The history offers
// for a typed text the addresses whose key begins with the text's key, so that "exa", "www.exa"
// and "http://exa" all find "https://www.example.com/", while a bare "ht" finds only hosts that
// begin with it rather than every address.
std::string HistoryMatchKey(std::string_view address);

}  // namespace pelto::core
