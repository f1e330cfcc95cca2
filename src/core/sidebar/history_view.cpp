/*
 * Turns the history store's entries into the trees the history panel shows, and supplies the
 * helpers that decide order, acceptance and matching. BuildHistoryTree keeps the entries that
 * AcceptHistoryEntry passes, as pointers, and then groups them. By Date groups them into the
 * periods from HistoryPeriods and then into sites. By Site groups them by host, and every other
 * view keeps them flat. Pages are views into the list's shared text, and the tree copies that
 * pointer so the text outlives the list. Case-insensitive comparisons here fold ASCII letters
 * only.
 */
#include "core/sidebar/history_view.h"

#include "core/navigation/address_rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

namespace pelto::core {

namespace {

// The weeks the By Date view counts back at most; anything older joins the oldest period.
constexpr int kMaxWeeksBack = 1000;

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (asciiLower(text[i]) != asciiLower(prefix[i]))
            return false;
    }
    return true;
}

bool containsNoCase(std::string_view text, std::string_view part)
{
    if (part.empty())
        return true;
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return asciiLower(a) == asciiLower(b); });
    return found != text.end();
}

// Names compared as the panel sorts them: letter case aside, then byte by byte.
bool nameBefore(std::string_view a, std::string_view b)
{
    // Letter case is compared first, then length (shorter first), and only then raw bytes. The
    // last step orders names that differ only in case, such as "ABC" before "abc", so the sort
    // gets a strict order.
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y)
            return x < y;
    }
    if (a.size() != b.size())
        return a.size() < b.size();
    return a < b;
}

std::string_view weekdayName(int weekday)
{
    static constexpr std::array<std::string_view, 7> kNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                               "Friday", "Saturday", "Sunday"};
    // Maps 1 (Monday) to 0 and 7 (Sunday) to 6; callers pass 1 to 7.
    return kNames[static_cast<std::size_t>((weekday + 6) % 7)];
}

// The host a By Date site folder is named after: the dotted host, or else whatever stands
// between the scheme and the path ("intranet").
std::string_view siteNameForDate(std::string_view url)
{
    const std::string_view host = ExtractHostView(url);
    if (!host.empty())
        return host;
    std::string_view rest(url);
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    // When even that is empty, the whole address names the folder rather than an unnamed one.
    return rest.empty() ? url : rest;
}

HistoryPage pageOf(const HistoryEntry& entry)
{
    return HistoryPage {HistoryTitle(entry), entry.url};
}

// Folders of one level, each made once for its name, in the order they were first asked for.
class FolderIndex {
public:
    explicit FolderIndex(std::vector<HistoryFolder>& folders, int picture)
        : m_folders(folders)
        , m_picture(picture)
    {
    }

    // Positions are stored instead of references because push_back can reallocate the vector; the
    // key is the caller's view, which must outlive the index.
    HistoryFolder& operator[](std::string_view name)
    {
        auto [it, added] = m_index.try_emplace(name, m_folders.size());
        if (added)
            m_folders.push_back(HistoryFolder {std::string(name), m_picture, {}, {}});
        return m_folders[it->second];
    }

private:
    std::vector<HistoryFolder>& m_folders;
    int m_picture;
    // Looks up a name once per entry instead of scanning the folder vector.
    std::unordered_map<std::string_view, std::size_t> m_index;
};

void sortByName(std::vector<HistoryFolder>& folders)
{
    std::sort(folders.begin(), folders.end(),
              [](const HistoryFolder& a, const HistoryFolder& b) { return nameBefore(a.name, b.name); });
}

// Needs calendar.startOfDay to be set, since the periods are built from it.
HistoryTree byDate(const std::vector<const HistoryEntry*>& accepted, const HistoryCalendar& calendar)
{
    HistoryTree tree;
    if (accepted.empty())
        return tree;
    // The oldest visit decides how many periods are made, so no trailing empty periods are built
    // past it.
    std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
    for (const HistoryEntry* entry : accepted)
        oldest = std::min(oldest, entry->lastVisit);
    const std::vector<HistoryPeriod> periods = HistoryPeriods(calendar, oldest);

    // Per period (newest first), its sites.
    std::vector<std::vector<HistoryFolder>> sites(periods.size());
    // Each FolderIndex refers to one element of sites; sites is not resized after this, so those
    // references stay valid.
    std::vector<FolderIndex> index;
    index.reserve(periods.size());
    for (auto& each : sites)
        index.emplace_back(each, kHistorySitePicture);
    for (const HistoryEntry* entry : accepted) {
        // The first period, newest first, that begins at or before the visit.
        const auto period = std::partition_point(periods.begin(), periods.end(), [&](const HistoryPeriod& p) {
            // Periods run newest first with falling start times, so this predicate is true for a
            // prefix. For example, with Today from 1000, Monday from 900 and Last Week from 300, a
            // visit at 950 lands in Monday.
            return p.from > entry->lastVisit;
        });
        // The end is reached only when the week limit stopped the periods short; such visits join
        // the oldest period.
        const std::size_t at = period == periods.end() ? periods.size() - 1 : std::size_t(period - periods.begin());
        index[at][siteNameForDate(entry->url)].pages.push_back(pageOf(*entry));
    }
    // Walks backwards so the tree lists the oldest period first and Today last; periods without
    // visits get no folder.
    for (std::size_t i = periods.size(); i-- > 0;) {
        if (sites[i].empty())
            continue;
        for (HistoryFolder& site : sites[i])
            std::sort(site.pages.begin(), site.pages.end(),
                      [](const HistoryPage& a, const HistoryPage& b) { return nameBefore(a.name, b.name); });
        sortByName(sites[i]);
        tree.folders.push_back(HistoryFolder {periods[i].name, kHistoryPeriodPicture, std::move(sites[i]), {}});
    }
    return tree;
}

HistoryTree bySite(const std::vector<const HistoryEntry*>& accepted)
{
    HistoryTree tree;
    FolderIndex index(tree.folders, kHistorySitePicture);
    for (const HistoryEntry* entry : accepted) {
        const std::string_view host = ExtractHostView(entry->url);
        if (!host.empty())
            index[host].pages.push_back(pageOf(*entry));
    }
    // Hosts are sorted by plain byte order, unlike By Date's case-folding order; pages keep the
    // order of the entries.
    std::sort(tree.folders.begin(), tree.folders.end(),
              [](const HistoryFolder& a, const HistoryFolder& b) { return a.name < b.name; });
    return tree;
}

}  // namespace

std::optional<HistoryView> StartupHistoryView(int stored)
{
    // 4, the Search view, is deliberately outside this range, so a stored search starts with no
    // view.
    if (stored < 0 || stored > 3)
        return std::nullopt;
    return static_cast<HistoryView>(stored);
}

HistoryOrder HistoryOrderFor(HistoryView view)
{
    return view == HistoryView::BySite ? HistoryOrder::ByAddress : HistoryOrder::ByLastVisit;
}

bool IsHistoryAddress(std::string_view address)
{
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::string_view HistoryTitle(const HistoryEntry& entry)
{
    if (entry.title.empty() || entry.title == "about:blank")
        return entry.url;
    return entry.title;
}

bool HistorySearchMatches(const HistoryEntry& entry, std::string_view text)
{
    return containsNoCase(entry.title, text) || containsNoCase(entry.url, text);
}

bool AcceptHistoryEntry(const HistoryEntry& entry, HistoryView view, std::int64_t startOfToday,
                        std::string_view searchText)
{
    if (!IsHistoryAddress(entry.url))
        return false;
    switch (view) {
    case HistoryView::ByVisitedToday:
        return entry.lastVisit >= startOfToday;
    case HistoryView::Search:
        return HistorySearchMatches(entry, searchText);
    default:
        return true;
    }
}

std::vector<HistoryPeriod> HistoryPeriods(const HistoryCalendar& calendar, std::int64_t oldestVisit)
{
    std::vector<HistoryPeriod> periods;
    // Clamped so that a bad weekday still gives at most six weekday folders and a valid Monday
    // offset.
    const int weekday = std::clamp(calendar.weekday, 1, 7);
    periods.push_back({"Today", calendar.startOfDay(0)});
    // For weekday 3 (Wednesday) this adds "Tuesday" (1 day back) and "Monday" (2 days back). It
    // stops early once a period already starts at or before oldestVisit.
    for (int back = 1; back < weekday && periods.back().from > oldestVisit; ++back)
        periods.push_back({std::string(weekdayName(weekday - back)), calendar.startOfDay(back)});
    // Days back to this week's Monday; week n begins 7n days before it, so for Wednesday "Last
    // Week" starts 9 days back.
    const int mondayBack = weekday - 1;
    for (int weeks = 1; weeks <= kMaxWeeksBack && periods.back().from > oldestVisit; ++weeks) {
        std::string name = weeks == 1 ? std::string("Last Week") : std::to_string(weeks) + " Weeks Ago";
        periods.push_back({std::move(name), calendar.startOfDay(mondayBack + 7 * weeks)});
    }
    return periods;
}

std::string HistoryMatchKey(std::string_view address)
{
    if (const auto scheme = address.find("://"); scheme != std::string_view::npos)
        address.remove_prefix(scheme + 3);
    if (startsWithNoCase(address, "www."))
        address.remove_prefix(4);
    std::string key(address);
    for (char& c : key)
        c = asciiLower(c);
    return key;
}

HistoryTree BuildHistoryTree(HistoryView view, const HistoryList& list, const HistoryCalendar& calendar,
                             std::string_view searchText)
{
    // Only the today view reads the calendar here, so the other flat views work without startOfDay
    // set.
    const std::int64_t startOfToday = view == HistoryView::ByVisitedToday ? calendar.startOfDay(0) : 0;
    std::vector<const HistoryEntry*> accepted;
    accepted.reserve(list.entries.size());
    for (const HistoryEntry& entry : list.entries) {
        if (AcceptHistoryEntry(entry, view, startOfToday, searchText))
            accepted.push_back(&entry);
    }
    HistoryTree tree;
    switch (view) {
    case HistoryView::ByDate:
        tree = byDate(accepted, calendar);
        break;
    case HistoryView::BySite:
        tree = bySite(accepted);
        break;
    default:
        tree.pages.reserve(accepted.size());
        for (const HistoryEntry* entry : accepted)
            tree.pages.push_back(pageOf(*entry));
        break;
    }
    // Shares ownership of the text the pages point into, keeping the tree usable after the list is
    // gone.
    tree.text = list.text;
    return tree;
}

void SortHistoryEntries(std::vector<HistoryEntry>& entries, HistoryOrder order)
{
    if (order == HistoryOrder::ByAddress)
        std::sort(entries.begin(), entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) { return a.url < b.url; });
    else
        std::sort(entries.begin(), entries.end(), [](const HistoryEntry& a, const HistoryEntry& b) {
            // Ties on the visit time are broken by address, so equal times still come out in a
            // fixed order.
            return a.lastVisit != b.lastVisit ? a.lastVisit > b.lastVisit : a.url < b.url;
        });
}

}  // namespace pelto::core
