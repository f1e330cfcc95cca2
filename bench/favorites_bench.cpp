// Favorites: a Favorites folder of 10,000 shortcuts in 500 folders (50 top-level folders of 10
// subfolders, 20 shortcuts in each subfolder), every folder with a stored order, as a long-used
// folder looks. What the user waits for: the Favorites menu's first opening (the top level read
// and its menu built), every folder read and its menu built (every submenu opened once), the
// folder monitor set on the whole tree, and an export and an import of the whole tree; beside
// a baseline that only lists the same folders.

#include "core/collections/bookmarks_html.h"
#include "core/collections/favorites_order.h"
#include "platform/favorites_folder.h"
#include "platform/folder_monitor.h"
#include "platform/settings_file.h"
#include "ui/favorites/favorites_menus.h"
#include "ui/favorites/favorites_model.h"
#include "ui/favorites/favorites_watch.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

using namespace pelto;

// The tree's shape: 50 top-level folders of 10 subfolders each, with 20 shortcuts per subfolder,
// gives 500 subfolders and 10,000 shortcuts, and the constructor counts 50 + 500 = 550 folders.
constexpr int kTopFolders = 50;
constexpr int kSubfolders = 10;
constexpr int kShortcutsPerFolder = 20;

// The folder, made once for the whole run.
struct Favorites {
    // Holds both the Favorites tree and the settings file, and lives in a function-local static,
    // so the files stay on disk for the whole run.
    QTemporaryDir dir;
    platform::FavoritesPlace place;
    QString iniPath;
    // Filled by the constructor and later checked against what the benchmarks read, exported and
    // imported.
    int shortcuts = 0;
    int folders = 0;

    // Makes every folder and shortcut on disk while building the settings text, then writes that
    // text once at the end.
    Favorites()
    {
        place.root = dir.path() + "/Favorites/";
        place.linksName = "Links";
        iniPath = dir.path() + "/pbrowser.ini";
        std::string ini = "[Pelto Browser Settings]\nSortFA=no\n";
        std::vector<std::string> top;
        for (int t = 0; t < kTopFolders; ++t) {
            // Pads to two digits, so topic 7 becomes "Topic 07" and the names sort in number
            // order.
            const QString topName = QString("Topic %1").arg(t, 2, 10, QChar('0'));
            top.push_back(topName.toStdString());
            std::vector<std::string> subs;
            ++folders;
            for (int s = 0; s < kSubfolders; ++s) {
                const QString subName = QString("Subject %1").arg(s);
                subs.push_back(subName.toStdString());
                const QString folder = place.root + topName + "/" + subName;
                // mkpath also makes the top-level folder on its first subfolder.
                QDir().mkpath(folder);
                ++folders;
                std::vector<std::string> files;
                for (int i = 0; i < kShortcutsPerFolder; ++i) {
                    // Putting t and s in the name makes every shortcut's name unique across the
                    // tree, e.g. "Page 3 of 7 2.url" for i=3, t=7, s=2.
                    const QString name = QString("Page %1 of %2 %3.url").arg(i).arg(t).arg(s);
                    platform::WriteInternetShortcut(folder + "/" + name,
                                                    QString("http://127.0.0.1/%1/%2/%3").arg(t).arg(s).arg(i));
                    files.push_back(name.toStdString());
                    ++shortcuts;
                }
                // The user's order: the reverse of the shell's.
                std::reverse(files.begin(), files.end());
                // Each subfolder gets its own order section, keyed by its path of folder names,
                // listing the reversed file names, so "Page 19..." comes first.
                ini += "[" + core::FavoritesOrderSection({topName.toStdString(), subName.toStdString()}) + "]\nOrder="
                    + core::FormatFavoritesOrder(files) + "\n";
            }
            // The top folder's stored order is reversed too, "Subject 9" first.
            std::reverse(subs.begin(), subs.end());
            ini += "[" + core::FavoritesOrderSection({topName.toStdString()}) + "]\nOrder=" + core::FormatFavoritesOrder(subs) + "\n";
        }
        // The root's section is written by hand, not through FavoritesOrderSection, and lists the
        // topics in creation order.
        ini += "[Favorites\\]\nOrder=" + core::FormatFavoritesOrder(top) + "\n";
        QFile file(iniPath);
        file.open(QIODevice::WriteOnly);
        file.write(ini.data(), qint64(ini.size()));
    }
};

// Builds the tree on the first call and shares it with every benchmark; main calls it before any
// benchmark runs, so the build is never timed.
Favorites& favorites()
{
    static Favorites made;
    return made;
}

// The tree and the menu built from it, as the window has them.
struct Tree {
    // Members are destroyed in reverse order, so menus goes before the toolbar, menu and model it
    // points to, and model goes before the watch and settings it was given.
    platform::SettingsFile settings;
    ui::FavoritesWatch watch;
    std::unique_ptr<ui::FavoritesModel> model;
    QMenu menu;
    QToolBar links;
    std::unique_ptr<ui::FavoritesMenus> menus;

    Tree()
    {
        // Reads the settings file the fixture wrote, with its stored orders.
        settings.OpenSettings(favorites().iniPath);
        ui::FavoritesModel::Services services;
        services.place = favorites().place;
        services.settings = &settings;
        // Alphabetical sorting stays off, matching SortFA=no in the written settings.
        services.sortAlphabetically = [] { return false; };
        services.watch = &watch;
        model = std::make_unique<ui::FavoritesModel>(services);
        // Three fixed entries come before the favorites, as a window's menu has them.
        menu.addAction("Add to Favorites...");
        menu.addAction("Organize Favorites...");
        menu.addSeparator();
        ui::FavoritesMenus::Services menuServices;
        menuServices.model = model.get();
        menuServices.enableOpenAll = [] { return true; };
        menus = std::make_unique<ui::FavoritesMenus>(menuServices, &links);
        menus->setFavoritesMenu(&menu);
    }

    // Reads every folder below the node, as opening every submenu does.
    int readAll(ui::FavoritesNode* folder)
    {
        int read = 0;
        // Walks a copy of the children, so filling a folder cannot disturb this loop, and the
        // shared pointers keep each node alive meanwhile.
        for (const auto& child : std::vector<std::shared_ptr<ui::FavoritesNode>>(folder->children)) {
            if (!child->isFolder())
                continue;
            // Fills the child before recursing, so the recursion finds its children.
            model->FillFavoritesFolder(child.get());
            // Counts one per folder, so the root gives 50 × (1 + 10) = 550.
            read += 1 + readAll(child.get());
        }
        return read;
    }
};

// Walks the same root recursively, counting 50 + 500 + 10,000 = 10,550 entries; the settings file
// lies outside the root.
void BM_Baseline_ListEveryFolder(benchmark::State& state)
{
    for (auto _ : state) {
        int entries = 0;
        QDirIterator it(favorites().place.root, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++entries;
        }
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_Baseline_ListEveryFolder)->Unit(benchmark::kMillisecond);

void BM_FirstOpeningOfTheFavoritesMenu(benchmark::State& state)
{
    for (auto _ : state) {
        // A fresh Tree per iteration makes every timed opening a first one, with the Tree's own
        // construction included.
        Tree tree;
        tree.model->LoadFavorites();
        benchmark::DoNotOptimize(tree.menu.actions().size());
    }
}
BENCHMARK(BM_FirstOpeningOfTheFavoritesMenu)->Unit(benchmark::kMillisecond);

void BM_EveryFolderReadAndItsMenuBuilt(benchmark::State& state)
{
    // Declared outside the loop, so the last iteration's count can be checked afterwards.
    int folders = 0;
    for (auto _ : state) {
        Tree tree;
        tree.model->LoadFavorites();
        folders = tree.readAll(tree.model->root());
        benchmark::DoNotOptimize(folders);
    }
    // Expects 550, the fixture's own count.
    if (folders != favorites().folders)
        state.SkipWithError("not every folder was read");
    state.counters["folders"] = folders;
    state.counters["favorites"] = favorites().shortcuts;
}
BENCHMARK(BM_EveryFolderReadAndItsMenuBuilt)->Unit(benchmark::kMillisecond);

void BM_MonitorOnTheWholeTree(benchmark::State& state)
{
    for (auto _ : state) {
        platform::FolderMonitor monitor;
        // Sets the folder before turning the monitor on.
        monitor.setFolder(favorites().place.root);
        monitor.setActive(true);
        benchmark::DoNotOptimize(monitor.watchedFolders().size());
    }
}
BENCHMARK(BM_MonitorOnTheWholeTree)->Unit(benchmark::kMillisecond);

void BM_ExportEveryFavorite(benchmark::State& state)
{
    std::size_t links = 0;
    for (auto _ : state) {
        // Times the whole round trip: reading the tree, writing HTML, then parsing it back to
        // count links.
        const std::string html = core::WriteBookmarksHtml(platform::readFavoritesTree(favorites().place));
        links = core::CountBookmarkLinks(core::ReadBookmarksHtml(html));
    }
    if (links != std::size_t(favorites().shortcuts))
        state.SkipWithError("the export lost favorites");
}
// Three fixed iterations.
BENCHMARK(BM_ExportEveryFavorite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportEveryFavoriteIntoAnEmptyFolder(benchmark::State& state)
{
    // Reads the tree once, outside the loop, so only the import is timed.
    const core::BookmarkNode tree = platform::readFavoritesTree(favorites().place);
    int written = 0;
    for (auto _ : state) {
        // A new empty folder each iteration, deleted when the iteration ends.
        QTemporaryDir into;
        platform::FavoritesPlace place;
        place.root = into.path() + "/Favorites/";
        place.linksName = "Links";
        written = platform::importBookmarks(tree, place).links;
    }
    if (written != favorites().shortcuts)
        state.SkipWithError("the import lost favorites");
}
BENCHMARK(BM_ImportEveryFavoriteIntoAnEmptyFolder)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Runs offscreen unless a platform is already set, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before any widget, since every Tree builds a QMenu and a QToolBar.
    QApplication app(argc, argv);
    favorites();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
