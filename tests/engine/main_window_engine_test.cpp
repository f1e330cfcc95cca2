// The main window with engine pages: what the active page shows on the window, site icons,
// script-opened windows, a lost renderer and the close with pages still loading.
#include "engine_fixture.h"

#include "support/browser_window.h"
#include "support/window_parts.h"
#include "support/next_modal.h"
#include "ui/base/action_registry.h"
#include "ui/app/main_window.h"
#include "ui/pages/status_bar.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/navigation/travel_menus.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/content/popup_blocker.h"
#include "ui/pages/site_icon_fetcher.h"
#include "ui/tabs/tab_bar.h"
#include "ui/engine/web_control.h"
#include "ui/tabs/window_commands.h"

#include "core/pages/tab_layout.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <signal.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include <gtest/gtest.h>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

const QString kTitleSuffix = QStringLiteral(" - Pelto Browser");

QByteArray pngOf(const QColor& colour)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

HttpTestServer::Response page(const QByteArray& title, const QByteArray& body = {}, int delayMs = 0)
{
    return HttpTestServer::Response {200, "text/html; charset=utf-8", titled(title, body), {}, delayMs};
}

QColor centreColour(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// How often the page's own icon client (not the engine) asked the server for the site icon.
int iconFetches(const HttpTestServer& server)
{
    int count = 0;
    for (const HttpTestServer::Request& request : server.requests()) {
        if (request.path == "/favicon.ico" && request.headers.value("user-agent").startsWith("Pelto Browser"))
            ++count;
    }
    return count;
}

class MainWindowEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.start());
        // Exits ask nothing unless a test says so.
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nActionWhenExit=2\n" + m_extraSettings));
    }

    // More settings lines for the window a test is about to create.
    void appendSettings(const QByteArray& lines) { ASSERT_TRUE(m_browser.appendSettings(lines)); }
    void TearDown() override
    {
        // Every page goes before the shared engine profile does.
        m_browser.destroyWindow();
    }

    ui::TfrmPeltoBrowser& createWindow()
    {
        m_window = &m_browser.create(kTimeoutMs);
        return *m_window;
    }

    // Opens the address in a new page and returns that page.
    ui::TfrmPage* openPage(const QString& address)
    {
        ui::PageManager& pages = test::part<ui::PageManager>(*m_window);
        const QList<ui::TfrmPage*> before = pages.pages();
        pages.OpenInNewPage(address.toStdString());
        for (ui::TfrmPage* page : pages.pages()) {
            if (!before.contains(page))
                return page;
        }
        return nullptr;
    }

    static bool waitForLoaded(ui::TfrmPage* page, const QString& title)
    {
        return waitFor([&] { return page->WB()->LocationName() == title && !page->WB()->Busy(); });
    }

    QString caption() const { return m_window->windowTitle(); }
    QString addressText() const { return test::part<ui::AddressBar>(*m_window).box().currentText(); }
    ui::PageStatusBar& status() const { return test::part<ui::PageStatusBar>(*m_window); }

    QString fileText() const { return m_browser.settingsText(); }

    QByteArray m_extraSettings;  // more settings lines, set before SetUp runs
    HttpTestServer m_server;
    test::TestBrowser m_browser {factory()};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(MainWindowEngine, ActivePageShowsItsTitleStatusProgressAddressAndSiteKind)
{
    // A script that keeps the load going for a while, so that the progress bar moves.
    m_server.route("/slow.js", HttpTestServer::Response {200, "text/javascript", "var slow = 1;", {}, 600});
    m_server.route("/pic.png", HttpTestServer::Response {200, "image/png", pngOf(Qt::green), {}, 0});
    m_server.route("/fish", page("Fish &amp; Chips",
                                 "<a href='/b?x=1&amp;y=2' style='display:block;position:fixed;left:0;top:0;"
                                 "width:200px;height:200px'>b</a><img src='/pic.png'><script src='/slow.js'></script>"));
    m_server.route("/b", page("B"));
    ui::TfrmPeltoBrowser& window = createWindow();
    const QString address = m_server.url("/fish").toString();

    ui::TfrmPage* first = openPage(address);
    ASSERT_NE(first, nullptr);
    int highestProgress = 0;
    ASSERT_TRUE(waitFor([&] {
        highestProgress = std::max(highestProgress, status().progressValue());
        return first->WB()->LocationName() == "Fish & Chips" && !first->WB()->Busy();
    }));
    EXPECT_EQ(caption(), "Fish & Chips" + kTitleSuffix);
    EXPECT_TRUE(waitFor([&] { return status().statusText() == "  Done"; })) << status().statusText().toStdString();
    EXPECT_GT(highestProgress, 0);
    EXPECT_EQ(status().progressValue(), 0);
    EXPECT_EQ(addressText(), address);
    EXPECT_TRUE(status().ordinaryPictureShown());
    EXPECT_FALSE(status().securePictureShown());
    // With the content switches as they come, pages show pictures.
    auto* control = static_cast<ui::WebEngineControl*>(first->WB());
    EXPECT_EQ(m_server.requestCount("/pic.png"), 1) << "download options " << control->downloadOptions();

    // The hovered link, with its ampersand shown once although the page keeps it doubled. The
    // move puts the real pointer there, and the display reports no motion when the pointer is
    // already in that place (as a previous run may have left it): it comes from off the link.
    QTest::mouseMove(control->view()->focusProxy(), QPoint(300, 300));
    QTest::mouseMove(control->view()->focusProxy(), QPoint(20, 20));
    const QString link = m_server.url("/b?x=1&y=2").toString();
    EXPECT_TRUE(waitFor([&] { return status().statusText() == "  " + link; }))
        << status().statusText().toStdString();
    EXPECT_EQ(first->StatusText, "  " + QString(link).replace("&", "&&"));

    // A second page takes the display; activating the first gives it back.
    ui::TfrmPage* second = openPage(m_server.url("/b").toString());
    ASSERT_TRUE(waitForLoaded(second, "B"));
    EXPECT_TRUE(waitFor([&] { return caption() == "B" + kTitleSuffix; })) << caption().toStdString();
    EXPECT_EQ(addressText(), m_server.url("/b").toString());
    test::part<ui::PageManager>(window).activatePage(first);
    EXPECT_EQ(caption(), "Fish & Chips" + kTitleSuffix);
    EXPECT_EQ(addressText(), address);
}

TEST_F(MainWindowEngine, SiteIconIsFetchedOncePerHost)
{
    HttpTestServer other;
    ASSERT_TRUE(other.start());
    for (HttpTestServer* server : {&m_server, &other}) {
        server->route("/a", page("A"));
        server->route("/b", page("B"));
    }
    m_server.route("/favicon.ico", HttpTestServer::Response {200, "image/png", pngOf(Qt::red), {}, 0});
    other.route("/favicon.ico", HttpTestServer::Response {200, "image/png", pngOf(Qt::blue), {}, 0});
    createWindow();

    ui::TfrmPage* tab = openPage(m_server.url("/a").toString());
    ASSERT_TRUE(waitForLoaded(tab, "A"));
    ASSERT_TRUE(waitFor([&] { return tab->TabButton.hasSiteIcon; }));
    EXPECT_EQ(centreColour(tab->TabButton.siteIcon), QColor(Qt::red));
    EXPECT_EQ(iconFetches(m_server), 1);

    // A page asks for its icon as its navigation completes, or not at all: whether a request
    // runs right after that moment tells which.
    QStringList fetchedFor;
    QObject::connect(tab->WB(), &ui::WebControl::NavigateComplete2, tab, [&](bool topLevel, const QUrl& address) {
        if (topLevel && tab->auHTTPGet().isRunning())
            fetchedFor << address.toString();
    });

    // Another page of the same host keeps the icon it has.
    ui::NavigatePage(tab, m_server.url("/b").toString());
    ASSERT_TRUE(waitForLoaded(tab, "B"));
    EXPECT_EQ(fetchedFor, QStringList());
    EXPECT_EQ(iconFetches(m_server), 1);
    EXPECT_TRUE(tab->TabButton.hasSiteIcon);

    // Another host (the port is part of it) has an icon of its own.
    ui::NavigatePage(tab, other.url("/a").toString());
    ASSERT_TRUE(waitForLoaded(tab, "A"));
    ASSERT_TRUE(waitFor([&] { return iconFetches(other) == 1 && tab->TabButton.hasSiteIcon; }));
    EXPECT_EQ(centreColour(tab->TabButton.siteIcon), QColor(Qt::blue));
    EXPECT_EQ(iconFetches(m_server), 1);

    // A host name without a dot has no icon address, so nothing is fetched for it; coming
    // back to the first host fetches its icon once more.
    ui::NavigatePage(tab, QString("http://localhost:%1/a").arg(m_server.port()));
    ASSERT_TRUE(waitFor([&] { return tab->WB()->LocationURL().startsWith("http://localhost:") && !tab->WB()->Busy(); }));
    EXPECT_EQ(iconFetches(m_server), 1);
    ui::NavigatePage(tab, m_server.url("/b").toString());
    ASSERT_TRUE(waitForLoaded(tab, "B"));
    ASSERT_TRUE(waitFor([&] { return iconFetches(m_server) == 2 && tab->TabButton.hasSiteIcon; }));
    EXPECT_EQ(centreColour(tab->TabButton.siteIcon), QColor(Qt::red));
    EXPECT_EQ(fetchedFor, (QStringList {other.url("/a").toString(), m_server.url("/b").toString()}));
    EXPECT_EQ(iconFetches(m_server) + iconFetches(other), 3);
}

TEST_F(MainWindowEngine, ScriptWindowTakesTheAskedClientSizeAboveTheLimit)
{
    struct Case {
        const char* name;
        const char* features;
        std::optional<int> width;  // none: the request is ignored
        std::optional<int> height;
    };
    const Case cases[] = {
        {"both", "width=500,height=400", 500, 400},
        {"narrow", "width=150,height=400", std::nullopt, 400},
        {"low", "width=420,height=150", 420, std::nullopt},
    };
    for (const Case& c : cases) {
        m_server.route(QString("/opener-%1").arg(c.name),
                       page("Opener", QByteArray("<script>window.onload = function() { window.open('/target?")
                                          + c.name + "', '', '" + c.features + "'); };</script>"));
    }
    m_server.route("/target", page("Target"));
    // The windows open on load, with no click of the user's: the popup blocker stays out of it.
    appendSettings("StopAutoPopup=no\n");
    ui::TfrmPeltoBrowser& window = createWindow();

    // An ignored value leaves the dimension a page made for a new window starts with.
    QPointer<ui::TfrmPage> fresh = test::part<ui::PageManager>(window).CreatePage(true, true);
    const QSize start(fresh->clientWidth(), fresh->clientHeight());
    EXPECT_FALSE(start.isEmpty()) << "a new page starts with no room for its document: " << start.width() << "x"
                                  << start.height();
    fresh->close();
    ASSERT_TRUE(waitFor([&] { return fresh.isNull(); }));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = m_server.url(QString("/target?%1").arg(c.name)).toString();
        const int before = test::part<ui::PageManager>(window).pageCount();
        openPage(m_server.url(QString("/opener-%1").arg(c.name)).toString());
        ui::TfrmPage* opened = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (ui::TfrmPage* each : test::part<ui::PageManager>(window).pages()) {
                if (each->WB()->LocationURL() == target && !each->WB()->Busy())
                    opened = each;
            }
            return opened != nullptr;
        }));
        EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), before + 2);
        ASSERT_TRUE(waitForLoaded(opened, "Target"));
        // The control fills the client area it was given.
        ASSERT_TRUE(waitFor([&] { return opened->WB()->widget()->size() == opened->contentsRect().size(); }));
        // A page a script placed is not maximised, whatever "OpenMax" says.
        EXPECT_FALSE(opened->IsMaximized);
        EXPECT_TRUE(opened->ScriptPlaced);
        EXPECT_EQ(opened->clientWidth(), c.width.value_or(start.width()));
        EXPECT_EQ(opened->clientHeight(), c.height.value_or(start.height()));
    }
}

TEST_F(MainWindowEngine, KilledRendererLeavesTheOtherPageWorkingAndRefreshLoadsItAgain)
{
    m_server.route("/a", page("A"));
    m_server.route("/b", page("B"));
    m_server.route("/c", page("C"));
    ui::TfrmPeltoBrowser& window = createWindow();

    // Two sites, so that the engine gives the pages renderers of their own.
    ui::TfrmPage* survivor = openPage(m_server.url("/a").toString());
    ASSERT_TRUE(waitForLoaded(survivor, "A"));
    const QString lostAddress = QString("http://localhost:%1/b").arg(m_server.port());
    ui::TfrmPage* victim = openPage(lostAddress);
    ASSERT_TRUE(waitForLoaded(victim, "B"));
    ASSERT_EQ(test::part<ui::PageManager>(window).pages().value(0), victim);
    auto* lost = static_cast<ui::WebEngineControl*>(victim->WB());
    auto* kept = static_cast<ui::WebEngineControl*>(survivor->WB());
    const qint64 pid = lost->page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_NE(pid, kept->page()->renderProcessPid());
    const int requestsBefore = m_server.requestCount("/b");

    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(waitFor([&] { return caption() == "This page stopped working" + kTitleSuffix; }))
        << caption().toStdString();
    // The stand-in page is no address of its own: the box keeps the lost one.
    EXPECT_EQ(addressText(), lostAddress);

    ui::NavigatePage(survivor, m_server.url("/c").toString());
    ASSERT_TRUE(waitForLoaded(survivor, "C"));
    test::part<ui::PageManager>(window).activatePage(survivor);
    EXPECT_EQ(caption(), "C" + kTitleSuffix);
    EXPECT_EQ(addressText(), m_server.url("/c").toString());

    test::part<ui::PageManager>(window).activatePage(victim);
    test::part<ui::ActionRegistry>(window).action("actRefresh")->trigger();
    ASSERT_TRUE(waitForLoaded(victim, "B"));
    EXPECT_EQ(m_server.requestCount("/b"), requestsBefore + 1);
    EXPECT_TRUE(waitFor([&] { return caption() == "B" + kTitleSuffix; })) << caption().toStdString();
    EXPECT_EQ(addressText(), lostAddress);
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 2);
}

TEST_F(MainWindowEngine, ARendererSharedByPagesOfOneSiteTakesThemAllAndF5BringsEachBack)
{
    m_server.route("/a", page("A"));
    m_server.route("/b", page("B"));
    ui::TfrmPeltoBrowser& window = createWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    ui::TfrmPage* first = openPage(m_server.url("/a").toString());
    ASSERT_TRUE(waitForLoaded(first, "A"));
    ui::TfrmPage* second = openPage(m_server.url("/b").toString());
    ASSERT_TRUE(waitForLoaded(second, "B"));
    auto engineOf = [](ui::TfrmPage* page) { return static_cast<ui::WebEngineControl*>(page->WB())->page(); };
    // The pages of one site share their renderer.
    const qint64 pid = engineOf(first)->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(engineOf(second)->renderProcessPid(), pid);

    ASSERT_EQ(::kill(pid_t(pid), SIGKILL), 0);
    for (ui::TfrmPage* lost : {first, second})
        ASSERT_TRUE(waitForLoaded(lost, "This page stopped working")) << lost->WB()->LocationName().toStdString();

    for (auto [lost, path, title] : {std::tuple {first, "/a", "A"}, std::tuple {second, "/b", "B"}}) {
        const int requestsBefore = m_server.requestCount(path);
        test::part<ui::PageManager>(window).activatePage(lost);
        QTest::keyClick(window.windowHandle(), Qt::Key_F5);
        ASSERT_TRUE(waitForLoaded(lost, title)) << path;
        EXPECT_EQ(m_server.requestCount(path), requestsBefore + 1) << path;
        EXPECT_TRUE(waitFor([&] { return caption() == title + kTitleSuffix; })) << caption().toStdString();
    }
}

TEST_F(MainWindowEngine, CloseWithPagesStillLoadingEndsWithNoPageAndAProperClose)
{
    m_server.route("/a", page("A"));
    m_server.route("/b", page("B"));
    // Answers long after the close's own wait would have given up.
    m_server.route("/hang", page("Hang", {}, 60000));
    ui::TfrmPeltoBrowser& window = createWindow();

    QList<QPointer<ui::TfrmPage>> pages;
    for (const char* path : {"/a", "/b"}) {
        pages << openPage(m_server.url(path).toString());
        ASSERT_TRUE(waitForLoaded(pages.last(), path == QString("/a") ? "A" : "B"));
    }
    pages << openPage(m_server.url("/hang").toString());
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("/hang") == 1; }));
    ASSERT_TRUE(pages.last()->WB()->Busy());
    ASSERT_EQ(test::part<ui::PageManager>(window).pageCount(), 3);

    QSignalSpy closed(&window, &ui::TfrmPeltoBrowser::closed);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(closed.count(), 1);
    // The pages were gone before the bounded wait gave up, and went all the way.
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 0);
    for (const QPointer<ui::TfrmPage>& each : pages)
        EXPECT_TRUE(each.isNull());
    EXPECT_TRUE(fileText().contains("ProperlyClosed=yes\n")) << fileText().toStdString();
}

// Drags data onto the window the way the window system delivers it.
void dropOnWindow(QWidget& window, QPoint at, const QMimeData& data)
{
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
}

class PagesBehindEngine : public MainWindowEngine {
protected:
    void SetUp() override
    {
        m_extraSettings = "PopupForeground=no\n";
        MainWindowEngine::SetUp();
    }
};

TEST_F(PagesBehindEngine, PageOpenedBehindLoadsWithoutEverComingToTheFront)
{
    m_server.route("/front", page("Front"));
    m_server.route("/behind", page("Behind"));
    ui::TfrmPeltoBrowser& window = createWindow();
    ui::TfrmPage* front = openPage(m_server.url("/front").toString());
    ASSERT_TRUE(waitForLoaded(front, "Front"));
    test::part<ui::PageManager>(window).activatePage(front);

    // The window's caption and the pressed tab show the front page all along.
    QStringList captions;
    QList<ui::TfrmPage*> firstPages;
    QObject guard;
    QObject::connect(&window, &QWidget::windowTitleChanged, &guard, [&](const QString& title) { captions << title; });
    QObject::connect(&test::part<QMdiArea>(window), &QMdiArea::subWindowActivated, &guard,
                     [&] { firstPages << test::part<ui::PageManager>(window).activePage(); });
    ui::TfrmPage* behind = openPage(m_server.url("/behind").toString());
    ASSERT_NE(behind, nullptr);
    ASSERT_TRUE(waitForLoaded(behind, "Behind"));
    for (const QString& shown : captions)
        EXPECT_EQ(shown.toStdString(), ("Front" + kTitleSuffix).toStdString());
    EXPECT_FALSE(firstPages.contains(behind));
    EXPECT_EQ(test::part<ui::PageManager>(window).activePage(), front);
    EXPECT_EQ(test::part<ui::PageManager>(window).pages().last(), behind);
    EXPECT_EQ(caption(), "Front" + kTitleSuffix);
    EXPECT_GE(behind->x(), 0);  // back in the page area, behind the front page
    EXPECT_TRUE(test::part<ui::TabBar>(window).tabOf(front)->isChecked());
    EXPECT_FALSE(test::part<ui::TabBar>(window).tabOf(behind)->isChecked());
}

TEST_F(MainWindowEngine, DroppedAddressReplacesTheTabsPageOrOpensANewOne)
{
    m_server.route("/a", page("A"));
    m_server.route("/dropped", page("Dropped"));
    m_server.route("/new", page("New"));
    ui::TfrmPeltoBrowser& window = createWindow();
    ui::TfrmPage* first = openPage(m_server.url("/a").toString());
    ASSERT_TRUE(waitForLoaded(first, "A"));

    ui::TabBar& tabs = test::part<ui::TabBar>(window);
    QMimeData link;
    link.setUrls({m_server.url("/dropped")});
    dropOnWindow(window, tabs.mapTo(&window, tabs.tabOf(first)->geometry().center()), link);
    EXPECT_TRUE(waitForLoaded(first, "Dropped"));
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 1);

    QMimeData text;
    text.setText(m_server.url("/new").toString());
    QWidget& area = test::part<QMdiArea>(window);
    dropOnWindow(window, area.mapTo(&window, QPoint(area.width() / 2, area.height() - 4)), text);
    ASSERT_EQ(test::part<ui::PageManager>(window).pageCount(), 2);
    EXPECT_TRUE(waitForLoaded(test::part<ui::PageManager>(window).pages().last() == first ? test::part<ui::PageManager>(window).pages().first()
                                                                           : test::part<ui::PageManager>(window).pages().last(),
                              "New"));
}

TEST_F(MainWindowEngine, ManyPagesTakeRowsOfTabsSwitchAndCloseAllInOneGoWhileLoading)
{
    // Every tenth page answers slowly, so that Close All meets pages still loading.
    m_server.route("/p", [](const HttpTestServer::Request& request) {
        const QByteArray n = request.path.mid(request.path.indexOf('?') + 1);
        return HttpTestServer::Response {200, "text/html; charset=utf-8", titled("P" + n), {},
                                         n.endsWith('0') ? 20000 : 0};
    });
    appendSettings("ConfirmCloseAll=no\n");
    ui::TfrmPeltoBrowser& window = createWindow();
    window.resize(1000, 700);
    constexpr int kPages = 24;
    for (int i = 0; i < kPages; ++i)
        openPage(m_server.url(QString("/p?%1").arg(i)).toString());
    ui::PageManager& manager = test::part<ui::PageManager>(window);
    ASSERT_EQ(manager.pageCount(), kPages);

    // The bar takes as many rows as the layout asks for, and every slot is taken once.
    ui::TabBar& tabs = test::part<ui::TabBar>(window);
    const core::TabLayout layout = core::LayoutTabs(tabs.contentsRect().width(), kPages);
    ASSERT_GT(layout.rows, 1);  // more pages than one row holds
    EXPECT_EQ(tabs.height(), layout.height);
    QList<int> seenSlots;
    for (ui::TTabButton* tab : tabs.tabsInSlotOrder())
        seenSlots << tab->TabSlot();
    QList<int> expected;
    for (int i = 0; i < kPages; ++i)
        expected << i;
    EXPECT_EQ(seenSlots, expected);

    // Next Window walks through every page by slot and comes back to the start.
    ui::TfrmPage* start = manager.activePage();
    QSet<ui::TfrmPage*> visited;
    for (int i = 0; i < kPages; ++i) {
        test::part<ui::WindowCommands>(window).nextPage();
        visited.insert(manager.activePage());
    }
    EXPECT_EQ(visited.size(), kPages);
    EXPECT_EQ(manager.activePage(), start);

    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("/p") >= kPages / 2; }));
    int closing = 0;
    QObject guard;
    QObject::connect(&manager, &ui::PageManager::pageClosingSignal, &guard, [&] { ++closing; });
    QSignalSpy finished(&test::part<ui::WindowCommands>(window), &ui::WindowCommands::bulkCloseFinished);
    test::part<ui::WindowCommands>(window).closeAll();
    EXPECT_EQ(closing, kPages);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(manager.pageCount(), 0);
    EXPECT_EQ(tabs.tabsInSlotOrder().size(), 0);
    EXPECT_EQ(caption(), "Pelto Browser");
    EXPECT_FALSE(manager.closingInBulk());
}

TEST_F(MainWindowEngine, PopupsOnLoadAreBlockedWhileTheUsersLinksOpen)
{
    appendSettings("KPPlaySound=no\n");
    const QByteArray link = "style='display:block;position:fixed;left:0;width:300px;height:100px;";
    m_server.route("/opener", page("Opener", "<script>window.onload = function() { window.open('/popup'); };</script>"
                                             "<a id='blank' href='/target' target='_blank' " + link + " top:0'>new</a>"
                                             "<a id='mid' href='/middle' " + link + " top:150px'>mid</a>"));
    m_server.route("/popup", page("Popup"));
    m_server.route("/target", page("Target"));
    m_server.route("/middle", page("Middle"));
    ui::TfrmPeltoBrowser& window = createWindow();
    // The blocker's clock stands still: however long the engine takes between the user's click
    // and its request for the window, the click still counts.
    test::part<ui::PopupBlocker>(window).setClock([] { return std::int64_t(1000); });
    window.resize(1000, 800);
    window.show();
    ui::TfrmPage* opener = openPage(m_server.url("/opener").toString());
    ASSERT_TRUE(waitForLoaded(opener, "Opener"));
    test::part<ui::PageManager>(window).activatePage(opener);
    opener->MaximizePage();
    // The script's window is refused when asked for: once counted, nothing more comes of it.
    ASSERT_TRUE(waitFor([&] { return test::part<ui::PopupBlocker>(window).counterText() == "1 "; }));
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    EXPECT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(m_server.requestCount("/popup"), 0);
    EXPECT_EQ(test::part<ui::PopupBlocker>(window).counterText(), "1 ");

    // The user's click on a link with a new-window target opens it as a page.
    auto* view = static_cast<ui::WebEngineControl*>(opener->WB())->view();
    QWidget* input = view->focusProxy();
    // Through the window system, as the user's own click arrives.
    QWindow* top = window.windowHandle();
    const QPoint onLink = input->mapTo(&window, QPoint(40, 40));
    QTest::mouseMove(top, onLink);
    EXPECT_TRUE(waitFor([&] { return opener->StatusText.contains("/target"); })) << opener->StatusText.toStdString();
    QTest::mousePress(top, Qt::LeftButton, {}, onLink, 20);
    QTest::mouseRelease(top, Qt::LeftButton, {}, onLink, 80);
    ASSERT_TRUE(waitFor([&] { return pages.pageCount() == 2; }))
        << "blocked " << test::part<ui::PopupBlocker>(window).counterText().toStdString() << " status " << opener->StatusText.toStdString();
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("/target") == 1; }));

    // A middle click on a link opens it behind the current page.
    pages.activatePage(opener);
    const QPoint onMiddle = input->mapTo(&window, QPoint(40, 190));
    QTest::mouseMove(top, onMiddle);
    EXPECT_TRUE(waitFor([&] { return opener->StatusText.contains("/middle"); })) << opener->StatusText.toStdString();
    QTest::mousePress(top, Qt::MiddleButton, {}, onMiddle, 20);
    QTest::mouseRelease(top, Qt::MiddleButton, {}, onMiddle, 80);
    ASSERT_TRUE(waitFor([&] { return pages.pageCount() == 3; }));
    EXPECT_TRUE(waitFor([&] { return m_server.requestCount("/middle") == 1; }));
    EXPECT_EQ(pages.activePage(), opener);
    EXPECT_EQ(test::part<ui::PopupBlocker>(window).counterText(), "1 ");
}

TEST_F(MainWindowEngine, AfterACrashEnterOnTheQuestionBringsTheSavedPagesBack)
{
    for (const char* path : {"/a", "/b", "/c"})
        m_server.route(path, page(QByteArray(path).mid(1).toUpper()));
    QFile saved(m_browser.filePath("pages.dat"));
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    for (const char* path : {"/a", "/b", "/c"})
        saved.write(m_server.url(path).toString().toUtf8() + "\r\n");
    saved.close();
    appendSettings("ProperlyClosed=no\n");

    // Enter on the recovery question once it shows.
    QStringList asked;
    pelto::test::NextModal answer([&](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog))
            asked << box->text();
        pelto::test::pressKeyIn(dialog, Qt::Key_Return);
    });
    ui::TfrmPeltoBrowser& window = createWindow();
    EXPECT_EQ(asked, QStringList {"Pelto Browser did not shutdown properly last time. Do you want to recover all opened pages?"});
    ASSERT_EQ(test::part<ui::PageManager>(window).pageCount(), 3);
    EXPECT_TRUE(waitFor([&] {
        return m_server.requestCount("/a") == 1 && m_server.requestCount("/b") == 1 && m_server.requestCount("/c") == 1;
    }));
    // The page that was current comes back in front.
    EXPECT_TRUE(waitFor([&] { return caption() == "A" + kTitleSuffix; })) << caption().toStdString();
}

TEST_F(MainWindowEngine, TypedAddressOpensAndTheHistoryDropDownsListTheTitles)
{
    m_server.route("/one", page("One"));
    m_server.route("/two", page("Two"));
    ui::TfrmPeltoBrowser& window = createWindow();
    window.show();

    // Typed into the box with Enter, with no page open: a new page takes it.
    QComboBox& box = test::part<ui::AddressBar>(window).box();
    box.setFocus();
    box.lineEdit()->clear();
    QTest::keyClicks(box.lineEdit(), m_server.url("/one").toString());
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return test::part<ui::PageManager>(window).pageCount() == 1; }));
    ui::TfrmPage* page = test::part<ui::PageManager>(window).activePage();
    ASSERT_TRUE(waitForLoaded(page, "One"));

    // Then in the page in front.
    box.lineEdit()->selectAll();
    QTest::keyClicks(box.lineEdit(), m_server.url("/two").toString());
    QTest::keyClick(box.lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitForLoaded(page, "Two"));
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 1);

    QMenu* back = test::part<ui::TravelMenus>(window).backMenu();
    ASSERT_TRUE(waitFor([&] { return back->actions().size() == 1; }));
    EXPECT_EQ(back->actions().first()->text(), "One");
    back->actions().first()->trigger();
    ASSERT_TRUE(waitForLoaded(page, "One"));
    QMenu* forward = test::part<ui::TravelMenus>(window).forwardMenu();
    ASSERT_TRUE(waitFor([&] { return forward->actions().size() == 1; }));
    EXPECT_EQ(forward->actions().first()->text(), "Two");
    test::part<ui::ActionRegistry>(window).action("actForward")->trigger();
    EXPECT_TRUE(waitForLoaded(page, "Two"));
}

}  // namespace
