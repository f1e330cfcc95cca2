#include "core/sidebar/history_view.h"

#include "core/navigation/address_rules.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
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
    const auto lowerLess = [](char x, char y) {
        return static_cast<unsigned char>(asciiLower(x)) < static_cast<unsigned char>(asciiLower(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lowerLess))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lowerLess))
        return false;
    return a < b;
}

std::string_view weekdayName(int weekday)
{
    static constexpr std::array<std::string_view, 7> kNames = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                               "Friday", "Saturday", "Sunday"};
    return kNames[static_cast<std::size_t>((weekday + 6) % 7)];
}

// The host a By Date site folder is named after: the dotted host, or else whatever stands
// between the scheme and the path ("intranet").
std::string siteNameForDate(const std::string& url)
{
    std::string host = ExtractHost(url);
    if (!host.empty())
        return host;
    std::string_view rest(url);
    if (const auto scheme = rest.find("://"); scheme != std::string_view::npos)
        rest.remove_prefix(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    return rest.empty() ? url : std::string(rest);
}

HistoryPage pageOf(const HistoryEntry& entry)
{
    return HistoryPage {HistoryTitle(entry), entry.url};
}

void sortPagesByName(std::vector<HistoryPage>& pages)
{
    std::stable_sort(pages.begin(), pages.end(),
                     [](const HistoryPage& a, const HistoryPage& b) { return nameBefore(a.name, b.name); });
}

HistoryTree byDate(const std::vector<const HistoryEntry*>& accepted, const HistoryCalendar& calendar)
{
    HistoryTree tree;
    if (accepted.empty())
        return tree;
    std::int64_t oldest = std::numeric_limits<std::int64_t>::max();
    for (const HistoryEntry* entry : accepted)
        oldest = std::min(oldest, entry->lastVisit);
    const std::vector<HistoryPeriod> periods = HistoryPeriods(calendar, oldest);

    // Per period (newest first), its sites by name.
    std::vector<std::map<std::string, std::vector<HistoryPage>>> sites(periods.size());
    for (const HistoryEntry* entry : accepted) {
        // The first period, newest first, that begins at or before the visit.
        const auto period = std::partition_point(periods.begin(), periods.end(), [&](const HistoryPeriod& p) {
            return p.from > entry->lastVisit;
        });
        const std::size_t index = period == periods.end() ? periods.size() - 1 : std::size_t(period - periods.begin());
        sites[index][siteNameForDate(entry->url)].push_back(pageOf(*entry));
    }
    for (std::size_t i = periods.size(); i-- > 0;) {
        if (sites[i].empty())
            continue;
        HistoryFolder period {periods[i].name, kHistoryPeriodPicture, {}, {}};
        for (auto& [host, pages] : sites[i]) {
            sortPagesByName(pages);
            period.folders.push_back(HistoryFolder {host, kHistorySitePicture, {}, std::move(pages)});
        }
        std::stable_sort(period.folders.begin(), period.folders.end(),
                         [](const HistoryFolder& a, const HistoryFolder& b) { return nameBefore(a.name, b.name); });
        tree.folders.push_back(std::move(period));
    }
    return tree;
}

HistoryTree bySite(const std::vector<const HistoryEntry*>& accepted)
{
    HistoryTree tree;
    std::unordered_map<std::string, std::size_t> folderOf;
    for (const HistoryEntry* entry : accepted) {
        std::string host = ExtractHost(entry->url);
        if (host.empty())
            continue;
        auto [it, added] = folderOf.try_emplace(host, tree.folders.size());
        if (added)
            tree.folders.push_back(HistoryFolder {std::move(host), kHistorySitePicture, {}, {}});
        tree.folders[it->second].pages.push_back(pageOf(*entry));
    }
    std::stable_sort(tree.folders.begin(), tree.folders.end(),
                     [](const HistoryFolder& a, const HistoryFolder& b) { return a.name < b.name; });
    return tree;
}

}  // namespace

std::optional<HistoryView> StartupHistoryView(int stored)
{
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

std::string HistoryTitle(const HistoryEntry& entry)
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
    const int weekday = std::clamp(calendar.weekday, 1, 7);
    periods.push_back({"Today", calendar.startOfDay(0)});
    for (int back = 1; back < weekday && periods.back().from > oldestVisit; ++back)
        periods.push_back({std::string(weekdayName(weekday - back)), calendar.startOfDay(back)});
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

HistoryTree BuildHistoryTree(HistoryView view, const std::vector<HistoryEntry>& entries,
                             const HistoryCalendar& calendar, std::string_view searchText)
{
    const std::int64_t startOfToday = view == HistoryView::ByVisitedToday ? calendar.startOfDay(0) : 0;
    std::vector<const HistoryEntry*> accepted;
    accepted.reserve(entries.size());
    for (const HistoryEntry& entry : entries) {
        if (AcceptHistoryEntry(entry, view, startOfToday, searchText))
            accepted.push_back(&entry);
    }
    switch (view) {
    case HistoryView::ByDate:
        return byDate(accepted, calendar);
    case HistoryView::BySite:
        return bySite(accepted);
    default:
        break;
    }
    HistoryTree tree;
    tree.pages.reserve(accepted.size());
    for (const HistoryEntry* entry : accepted)
        tree.pages.push_back(pageOf(*entry));
    return tree;
}

}  // namespace pelto::core
