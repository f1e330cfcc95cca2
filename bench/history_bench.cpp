// The history with 100,000 visited pages (2,000 sites of 50 pages, visits spread over the last
// 20 days): each view of the panel read from the store and built into its tree, the search, the
// tree handed to the panel's model, the address box's completion, and one recorded visit, the
// only history work on a page's load. Each should answer well under 100 ms.

#include <benchmark/benchmark.h>

#include "core/sidebar/history_view.h"
#include "platform/history_store.h"
#include "ui/sidebar/history_model.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

// 2,000 sites × 50 pages gives 100,000 visits.
constexpr int kSites = 2000;
constexpr int kPagesPerSite = 50;
// Seconds in a day.
constexpr std::int64_t kDay = 86400;

const char* const kWords[] = {"news", "weather", "sport", "travel", "recipes", "music", "science", "markets"};

struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<pelto::platform::HistoryStore> store;
    // Read once, so the fixture and every benchmark share one clock reading.
    std::int64_t now = QDateTime::currentSecsSinceEpoch();

    Fixture()
    {
        const std::string path = dir.filePath("history.sqlite").toStdString();
        {
            // Kept in its own scope, so the writing store is destroyed before the second store
            // opens the same file.
            pelto::platform::HistoryStore writer(path);
            writer.open(now);
            int n = 0;
            // Pages run outside and sites inside, so n goes from 0 to 99,999 and consecutive
            // visits move from one site to the next.
            for (int page = 0; page < kPagesPerSite; ++page) {
                for (int site = 0; site < kSites; ++site, ++n) {
                    const std::string url = (site % 3 == 0 ? "https://www.site" : "http://site") + std::to_string(site)
                        + ".example/" + kWords[n % 8] + "/" + std::to_string(page);
                    // Spread over 20 days, the most recent a moment ago.
                    const std::int64_t when = now - (std::int64_t(n) * 20 * kDay) / (kSites * kPagesPerSite);
                    // n=0 is visited now, n=50,000 ten days ago, and n=99,999 just under twenty
                    // days ago.
                    writer.recordVisit(url, when);
                    // The title's word uses (n + site) % 8, so it can differ from the address's
                    // word, and a search can match either.
                    writer.setTitle(url, "Site " + std::to_string(site) + " " + kWords[(n + site) % 8] + " page "
                                             + std::to_string(page), when);
                }
            }
        }
        store = std::make_unique<pelto::platform::HistoryStore>(path);
        store->open(now);
    }

    pelto::core::HistoryCalendar calendar() const
    {
        const QDate today = QDateTime::fromSecsSinceEpoch(now).date();
        // Maps days back to the local start of that day in epoch seconds; 0 is today's midnight.
        return pelto::core::HistoryCalendar {today.dayOfWeek(), [today](int back) {
                                                 return today.addDays(-back).startOfDay().toSecsSinceEpoch();
                                             }};
    }

    pelto::core::HistoryTree view(pelto::core::HistoryView view, const std::string& search = {}) const
    {
        const pelto::core::HistoryCalendar days = calendar();
        // Only the today view limits the read to visits since midnight; every other view reads
        // everything.
        const std::int64_t since = view == pelto::core::HistoryView::ByVisitedToday
            ? days.startOfDay(0)
            : std::numeric_limits<std::int64_t>::min();
        // As the panel reads them: the search lets the store find the matches.
        const pelto::core::HistoryList list = view == pelto::core::HistoryView::Search
            ? store->search(search, pelto::core::HistoryOrder::ByLastVisit, now)
            : store->entries(pelto::core::HistoryOrderFor(view), now, since);
        return pelto::core::BuildHistoryTree(view, list, days, search);
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

// Counts top-level pages plus folders and their pages two levels deep; a folder with one page and
// two sites of three pages each counts 1 + 1 + 2 × (1 + 3) = 10.
std::size_t nodes(const pelto::core::HistoryTree& tree)
{
    std::size_t count = tree.pages.size();
    for (const auto& folder : tree.folders) {
        count += 1 + folder.pages.size();
        for (const auto& site : folder.folders)
            count += 1 + site.pages.size();
    }
    return count;
}

void BM_View(benchmark::State& state)
{
    // Arguments 0 to 4 are cast to views, and only the Search view gets the word "weather".
    const auto view = static_cast<pelto::core::HistoryView>(state.range(0));
    const std::string search = view == pelto::core::HistoryView::Search ? "weather" : "";
    std::size_t shown = 0;
    for (auto _ : state) {
        pelto::core::HistoryTree tree = fixture().view(view, search);
        shown = nodes(tree);
        benchmark::DoNotOptimize(tree);
    }
    state.counters["nodes"] = double(shown);
}
BENCHMARK(BM_View)->DenseRange(0, 4)->ArgName("view")->Unit(benchmark::kMillisecond);

// The two halves of a view: the store's read, and the core's tree from what it read.
void BM_StoreRead(benchmark::State& state)
{
    // Arguments 0 and 1 are cast to orders.
    const auto order = static_cast<pelto::core::HistoryOrder>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture().store->entries(order, fixture().now));
}
BENCHMARK(BM_StoreRead)->DenseRange(0, 1)->ArgName("order")->Unit(benchmark::kMillisecond);

void BM_BuildTree(benchmark::State& state)
{
    const auto view = static_cast<pelto::core::HistoryView>(state.range(0));
    // Read once, outside the loop, so only the tree's building is timed; every view gets "weather"
    // as its search.
    const auto entries = fixture().store->entries(pelto::core::HistoryOrderFor(view), fixture().now);
    const pelto::core::HistoryCalendar days = fixture().calendar();
    for (auto _ : state)
        benchmark::DoNotOptimize(pelto::core::BuildHistoryTree(view, entries, days, "weather"));
}
BENCHMARK(BM_BuildTree)->DenseRange(0, 4)->ArgName("view")->Unit(benchmark::kMillisecond);

void BM_ModelTakesTheTree(benchmark::State& state)
{
    pelto::ui::HistoryModel model;
    const pelto::core::HistoryTree tree = fixture().view(pelto::core::HistoryView::ByDate);
    for (auto _ : state) {
        // The copy is made inside the loop, so its cost is timed along with setTree.
        pelto::core::HistoryTree copy = tree;
        model.setTree(std::move(copy));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_ModelTakesTheTree)->Unit(benchmark::kMillisecond);

void BM_Completion(benchmark::State& state)
{
    // Ranges from one letter to most of a full address, each asking for at most 50 completions.
    const char* const typed[] = {"s", "site1", "www.site12", "http://site1999.example/w"};
    const char* text = typed[state.range(0)];
    std::size_t found = 0;
    for (auto _ : state) {
        found = fixture().store->completions(text, 50, fixture().now).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(text);
    state.counters["found"] = double(found);
}
BENCHMARK(BM_Completion)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_RecordVisit(benchmark::State& state)
{
    int n = 0;
    for (auto _ : state) {
        // Cycles through 2,000 addresses, so later iterations revisit the ones earlier iterations
        // recorded.
        const std::string url = "http://site" + std::to_string(n++ % kSites) + ".example/news/0";
        benchmark::DoNotOptimize(fixture().store->recordVisit(url, fixture().now));
    }
}
// Timed in microseconds, since a single visit is far quicker than a view.
BENCHMARK(BM_RecordVisit)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    // The model draws its pictures from the application's style.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Quits on an unknown argument before the 100,000-visit fixture is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Builds the fixture before any benchmark, so its writing is never timed.
    fixture();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
