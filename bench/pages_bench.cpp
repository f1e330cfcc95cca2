// Creating 50 pages and closing them all, beside the same number of bare engine views in a
// plain page area, both on one engine profile in this process; and 200 pages loading from a
// local server, switched through one by one and closed with Close All while some still load,
// beside 200 bare views treated alike.
#include "support/window_parts.h"
#include "core/app/pending_opens.h"
#include "platform/key_store.h"
#include "platform/settings_file.h"
#include "support/http_test_server.h"
#include "support/temp_env.h"
#include "ui/app/app_context.h"
#include "ui/app/main_window.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/tabs/tab_bar.h"
#include "ui/engine/user_prompts.h"
#include "ui/engine/webengine_factory.h"
#include "ui/tabs/window_commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

using namespace pelto;

namespace {

constexpr int kPages = 50;

// Answers nothing: the benchmark pages never ask.
class SilentPrompts : public ui::UserPrompts {
public:
    QString chooseDownloadPath(const QString&, const QString&) override { return {}; }
    std::optional<std::pair<QString, QString>> askCredentials(const QUrl&, const QString&, bool) override { return {}; }
    bool askCertificateException(const QUrl&, const QString&) override { return false; }
    bool askPermission(const QUrl&, const QString&) override { return false; }
    void alert(const QUrl&, const QString&) override {}
    bool confirm(const QUrl&, const QString&) override { return false; }
    std::optional<QString> prompt(const QUrl&, const QString&, const QString&) override { return {}; }
};

struct Program {
    QTemporaryDir dir;
    platform::SettingsFile settings;
    platform::MemoryKeyStore keys;
    core::PendingOpens pending;
    SilentPrompts prompts;
    std::unique_ptr<ui::WebEngineControlFactory> factory;
    std::unique_ptr<ui::TfrmPeltoBrowser> window;

    Program()
    {
        QFile ini(dir.path() + "/pbrowser.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write("[Pelto Browser Settings]\nStartsWithHomePage=no\nConfirmCloseAll=no\nOpenMax=no\n");
        ini.close();
        settings.OpenSettings(dir.path() + "/pbrowser.ini");
        factory = std::make_unique<ui::WebEngineControlFactory>(dir.path() + "/engine/", keys, prompts);
        ui::AppContext context;
        context.settings = &settings;
        context.keyStore = &keys;
        context.pendingOpens = &pending;
        context.webControls = factory.get();
        context.programFolder = dir.path() + "/";
        context.dataFolder = dir.path() + "/";
        context.texturePages = true;  // as the program builds its window
        window = std::make_unique<ui::TfrmPeltoBrowser>(context);
        window->resize(1000, 700);
        while (!window->initialised())
            QCoreApplication::processEvents();
    }
    ~Program() { window.reset(); }
};

Program& program()
{
    static Program instance;
    return instance;
}

void BM_BareViewsInAPageArea(benchmark::State& state)
{
    QWebEngineProfile* profile = program().factory->profile();  // the profile the pages use
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    for (auto _ : state) {
        for (int i = 0; i < kPages; ++i) {
            auto* view = new QWebEngineView(profile);
            QMdiSubWindow* sub = area.addSubWindow(view);
            view->setUrl(QUrl("about:blank"));
            sub->show();
        }
        QCoreApplication::processEvents();
        for (QMdiSubWindow* sub : area.subWindowList())
            sub->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BareViewsInAPageArea)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CreateFiftyPagesThenCloseAll(benchmark::State& state)
{
    ui::TfrmPeltoBrowser& window = *program().window;
    window.show();
    for (auto _ : state) {
        for (int i = 0; i < kPages; ++i)
            ui::NavigatePage(test::part<ui::PageManager>(window).CreatePage(false, true), QStringLiteral("about:blank"));
        QCoreApplication::processEvents();
        test::part<ui::WindowCommands>(window).closeAll();
        if (test::part<ui::PageManager>(window).pageCount() != 0)
            state.SkipWithError("pages left after Close All");
    }
}
BENCHMARK(BM_CreateFiftyPagesThenCloseAll)->Unit(benchmark::kMillisecond)->Iterations(5);

// 200 pages from a local server, every tenth answering slowly: opened, visited one by one with
// Ctrl+Tab once the quick ones have their titles, then closed in one go by Close All while the
// slow ones still load. Beside it the same through a bare page area of 200 engine views.
// Counters: milliseconds per page to open, until the quick pages have their titles (counted from
// the first open), to switch to, and for Close All (the command, and until the last page object
// is gone).
constexpr int kManyPages = 200;
constexpr int kSlowEvery = 10;
constexpr int kSlowAnswerMs = 20000;

bool slowPage(int i) { return i % kSlowEvery == 0; }

bool startManyPagesServer(test::HttpTestServer& server)
{
    if (!server.start())
        return false;
    server.route("/p", [](const test::HttpTestServer::Request& request) {
        const QByteArray query = request.path.mid(request.path.indexOf('?') + 1);
        const int i = query.mid(query.indexOf('-') + 1).toInt();
        return test::HttpTestServer::Response {
            200, "text/html; charset=utf-8", "<html><head><title>P" + query + "</title></head><body>" + query + "</body></html>",
            {}, slowPage(i) ? kSlowAnswerMs : 0};
    });
    return true;
}

QString manyPagesTitle(int run, int i) { return QStringLiteral("P%1-%2").arg(run).arg(i); }

// How many of the quick pages show their titles.
int quickPagesTitled(const QStringList& titles, int run)
{
    const QSet<QString> shown(titles.begin(), titles.end());
    int titled = 0;
    for (int i = 0; i < kManyPages; ++i)
        titled += !slowPage(i) && shown.contains(manyPagesTitle(run, i));
    return titled;
}

constexpr int kQuickPages = kManyPages - kManyPages / kSlowEvery;

// Waits until every quick page shows its title; says how far it got when it runs out of time.
bool waitForQuickPages(benchmark::State& state, const std::function<QStringList()>& titles, int run)
{
    if (test::waitUntil([&] { return quickPagesTitled(titles(), run) == kQuickPages; }, 600000))
        return true;
    const QStringList shown = titles();
    const std::string why = QStringLiteral("%1 of %2 quick pages loaded; first titles: %3")
                                .arg(quickPagesTitled(shown, run))
                                .arg(kQuickPages)
                                .arg(shown.mid(0, 3).join(QStringLiteral(" | ")))
                                .toStdString();
    state.SkipWithError(why.c_str());
    return false;
}

double perPageMs(const QElapsedTimer& timer) { return double(timer.nsecsElapsed()) / 1e6 / kManyPages; }

void reportPerPage(benchmark::State& state, double open, double loaded, double switchTo, double closeCommand,
                   double closeGone)
{
    state.counters["open_ms_per_page"] = open;
    state.counters["quick_pages_loaded_ms_per_page"] = loaded;
    state.counters["switch_ms_per_page"] = switchTo;
    state.counters["close_all_command_ms_per_page"] = closeCommand;
    state.counters["close_all_gone_ms_per_page"] = closeGone;
}

void BM_TwoHundredLoadingPagesSwitchedThenClosedAll(benchmark::State& state)
{
    test::HttpTestServer server;
    if (!startManyPagesServer(server)) {
        state.SkipWithError("the local server did not start");
        return;
    }
    ui::TfrmPeltoBrowser& window = *program().window;
    window.show();
    window.activateWindow();
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    auto titles = [&pages] {
        QStringList shown;
        for (ui::TfrmPage* page : pages.pages())
            shown.append(page->windowTitle());
        return shown;
    };
    int run = 0;
    for (auto _ : state) {
        QElapsedTimer open;
        open.start();
        for (int i = 0; i < kManyPages; ++i)
            pages.OpenInNewPage(server.url(QString("/p?%1-%2").arg(run).arg(i)).toString().toStdString());
        QCoreApplication::processEvents();
        const double openMs = perPageMs(open);
        if (test::part<ui::TabBar>(window).tabsInSlotOrder().size() != kManyPages)
            state.SkipWithError("not every page has its tab");
        if (!waitForQuickPages(state, titles, run))
            break;
        const double loadedMs = perPageMs(open);

        // Ctrl+Tab as the user presses it, on the widget that has the keyboard.
        QElapsedTimer switching;
        switching.start();
        for (int i = 0; i < kManyPages; ++i) {
            ui::TfrmPage* before = pages.activePage();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
            QCoreApplication::processEvents();
            if (pages.activePage() == before) {
                state.SkipWithError("Ctrl+Tab did not switch the page");
                break;
            }
        }
        const double switchMs = perPageMs(switching);

        int gone = 0;
        for (ui::TfrmPage* page : pages.pages())
            QObject::connect(page, &QObject::destroyed, [&gone] { ++gone; });
        QElapsedTimer closing;
        closing.start();
        test::part<ui::WindowCommands>(window).closeAll();
        const double commandMs = perPageMs(closing);
        if (pages.pageCount() != 0)
            state.SkipWithError("pages left after Close All");
        if (!test::waitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return gone == kManyPages;
            }, 30000))
            state.SkipWithError("closed pages were not destroyed");
        reportPerPage(state, openMs, loadedMs, switchMs, commandMs, perPageMs(closing));
        ++run;
    }
}
BENCHMARK(BM_TwoHundredLoadingPagesSwitchedThenClosedAll)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same pages as maximised engine views in a bare page area on the browser's profile: the
// area's own next-window step, and its own close of every sub-window.
void BM_TwoHundredLoadingBareViewsSwitchedThenClosedAll(benchmark::State& state)
{
    test::HttpTestServer server;
    if (!startManyPagesServer(server)) {
        state.SkipWithError("the local server did not start");
        return;
    }
    QWebEngineProfile* profile = program().factory->profile();
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    QCoreApplication::processEvents();  // the viewport takes its size
    auto titles = [&area] {
        QStringList shown;
        for (QMdiSubWindow* sub : area.subWindowList())
            shown.append(static_cast<QWebEngineView*>(sub->widget())->title());
        return shown;
    };
    int run = 0;
    for (auto _ : state) {
        QElapsedTimer open;
        open.start();
        for (int i = 0; i < kManyPages; ++i) {
            auto* view = new QWebEngineView(profile);
            // Frameless over the whole area, as the browser's pages in their own maximised state.
            QMdiSubWindow* sub = area.addSubWindow(view, Qt::FramelessWindowHint);
            sub->setGeometry(QRect(QPoint(), area.viewport()->size()));
            view->setUrl(server.url(QString("/p?%1-%2").arg(run).arg(i)));
            sub->show();
        }
        QCoreApplication::processEvents();
        const double openMs = perPageMs(open);
        if (!waitForQuickPages(state, titles, run))
            break;
        const double loadedMs = perPageMs(open);

        QElapsedTimer switching;
        switching.start();
        for (int i = 0; i < kManyPages; ++i) {
            area.activateNextSubWindow();
            QCoreApplication::processEvents();
        }
        const double switchMs = perPageMs(switching);

        int gone = 0;
        for (QMdiSubWindow* sub : area.subWindowList())
            QObject::connect(sub, &QObject::destroyed, [&gone] { ++gone; });
        QElapsedTimer closing;
        closing.start();
        area.closeAllSubWindows();
        const double commandMs = perPageMs(closing);
        if (!test::waitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return gone == kManyPages;
            }, 30000))
            state.SkipWithError("closed views were not destroyed");
        reportPerPage(state, openMs, loadedMs, switchMs, commandMs, perPageMs(closing));
        ++run;
    }
}
BENCHMARK(BM_TwoHundredLoadingBareViewsSwitchedThenClosedAll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
