// Privacy cleaning through the real window and engine: Clear All Records from the Clear Records menu
// empties every record (a cookie the engine holds included) and says so, the history panel's
// own button clears the history after its question, and the exit cleaning runs after the exit
// has written the closed pages.
#include "engine_fixture.h"

#include "core/app/action_ids.h"
#include "core/collections/recent_pages.h"
#include "platform/typed_addresses_store.h"
#include "support/browser_window.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/engine/browsing_data.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/sidebar/history_panel.h"
#include "ui/sidebar/visited_history.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

#include <optional>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

constexpr std::string_view kPasswordsKey = "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\IntelliForms\\SPW";

class PrivacyEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.start());
        HttpTestServer::Response set {200, "text/html; charset=utf-8", titled("Set"), {}, 0};
        set.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("kept=1; Max-Age=3600; Path=/"));
        m_server.route("/set", set);
        m_server.route("/check", titled("Check"));
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nActionWhenExit=2\n"));
        m_data = ui::MakeProfileBrowsingData(factory().profile());
        m_browser.setBrowsingData(m_data.get());
    }
    void TearDown() override
    {
        m_browser.destroyWindow();
        // The shared profile keeps nothing for the next test.
        factory().profile()->cookieStore()->deleteAllCookies();
    }

    QString address(const QString& path) const { return m_server.url(path).toString(); }

    // Opens the address in a new page and waits for the page's title.
    ui::TfrmPage* open(ui::TfrmPeltoBrowser& window, const QString& path, const QString& title)
    {
        ui::PageManager& pages = test::part<ui::PageManager>(window);
        pages.OpenInNewPage(address(path).toStdString());
        ui::TfrmPage* page = pages.activePage();
        EXPECT_TRUE(page && waitFor([&] { return page->WB()->LocationName() == title && !page->WB()->Busy(); }));
        return page;
    }

    // The cookie header of the last request for the path.
    QByteArray lastCookie(const QString& path) const
    {
        QByteArray cookie = "<none>";
        for (const HttpTestServer::Request& request : m_server.requests()) {
            if (request.path.startsWith(path.toUtf8()))
                cookie = request.headers.value("cookie");
        }
        return cookie;
    }

    HttpTestServer m_server;
    test::TestBrowser m_browser {factory()};
    std::unique_ptr<ui::BrowsingData> m_data;
};

TEST_F(PrivacyEngine, ClearAllFromTheToolsMenuEmptiesEveryRecord)
{
    for (int n = 0; n <= 30; ++n)
        m_browser.keys().writeString(platform::kTypedUrlsKey, "Url" + std::to_string(n),
                                     "http://127.0.0.1:9/typed" + std::to_string(n));
    m_browser.keys().writeString(kPasswordsKey, "site", "secret");
    core::RecentList recent;
    recent.add("Closed", "http://127.0.0.1:9/closed");
    ASSERT_TRUE(m_browser.writeFile("recents.dat", QByteArray::fromStdString(core::WriteRecentPages(recent))));
    ASSERT_TRUE(m_browser.writeFile("keywords.dat", "first words\r\nsecond words\r\n"));

    ui::TfrmPeltoBrowser& window = m_browser.create(kTimeoutMs);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(open(window, "/set", "Set"));
    ui::TfrmPage* page = open(window, "/check", "Check");
    ASSERT_TRUE(page);
    ASSERT_EQ(lastCookie("/check"), "kept=1");
    ui::VisitedHistory& history = test::part<ui::VisitedHistory>(window);
    ASSERT_EQ(history.entries(core::HistoryOrder::ByLastVisit).entries.size(), 2u);
    ASSERT_EQ(test::part<ui::AddressBar>(window).box().count(), 25);

    // Yes to the question, then OK to the notice.
    QStringList asked;
    QStringList told;
    std::optional<test::NextModal> notice;
    test::NextModal question([&](QWidget* dialog) {
        asked << static_cast<QMessageBox*>(dialog)->text();
        notice.emplace([&](QWidget* box) {
            told << static_cast<QMessageBox*>(box)->text();
            test::pressKeyIn(box, Qt::Key_Return);
        });
        test::pressKeyIn(dialog, Qt::Key_Return);
    });
    // The keys of the menus are driven end to end; here the submenu's item runs as its click would.
    auto* clearRecords = window.findChild<QMenu*>("mClearRecords");
    ASSERT_TRUE(clearRecords);
    EXPECT_EQ(test::menuTexts(clearRecords),
              (QStringList {"Clear Typed Address", "Clear Recent Pages", "Clear Auto-Complete Passwords", "Clear Cookies",
                            "Clear History of Visited Web Sites", "Clear Temporary Internet Files",
                            "Clear Search Keywords", "-", "Clear All Records"}));
    test::menuItem(clearRecords, "Clear All Records")->trigger();
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(asked, QStringList {"Are you sure you want to clear all records?"});
    EXPECT_EQ(told, QStringList {"All records have been cleared."});

    // Every typed address, whatever its number, and the box's list.
    EXPECT_TRUE(m_browser.keys().valueNames(platform::kTypedUrlsKey).empty());
    EXPECT_EQ(test::part<ui::AddressBar>(window).box().count(), 0);
    EXPECT_FALSE(m_browser.keys().keyExists(kPasswordsKey));
    EXPECT_TRUE(core::ReadRecentPages(m_browser.fileBytes("recents.dat").toStdString()).empty());
    EXPECT_TRUE(m_browser.fileBytes("keywords.dat").isEmpty());
    EXPECT_TRUE(history.entries(core::HistoryOrder::ByLastVisit).entries.empty());
    // The engine sends the cookie no more. Once its cache is empty the engine renews its network
    // connections at a moment nothing tells of, and a load under way just then can stall for
    // good; the user stops it and loads it again, and so does the test.
    const int checked = m_server.requestCount("/check");
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    pages.OpenInNewPage(address("/check?again").toStdString());
    ui::TfrmPage* again = pages.activePage();
    ASSERT_TRUE(again);
    const auto loaded = [&] { return again->WB()->LocationName() == "Check" && !again->WB()->Busy(); };
    bool ok = waitFor(loaded, kTimeoutMs / 3);
    for (int attempt = 0; attempt < 2 && !ok; ++attempt) {
        again->WB()->Stop();
        again->WB()->Navigate(m_server.url("/check?again"), {});
        ok = waitFor(loaded, kTimeoutMs / 3);
    }
    ASSERT_TRUE(ok);
    ASSERT_GT(m_server.requestCount("/check"), checked);
    EXPECT_EQ(lastCookie("/check"), "");
    // The pages that were open stay open.
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 3);
}

// Emptying the cache renews the engine's connections, which leaves a download or a page load
// under way stalled for good; the cache waits for them.
TEST_F(PrivacyEngine, ClearingTemporaryFilesWaitsForADownloadAndALoadingPage)
{
    const QByteArray body(1 << 20, 'x');
    HttpTestServer::Response slow {200, "application/octet-stream", body,
                                   {{"Content-Disposition", "attachment; filename=\"slow.bin\""}}, 0};
    slow.trickleMs = 300;
    m_server.route("/slow.bin", slow);
    m_server.route("/slowpage", HttpTestServer::Response {200, "text/html; charset=utf-8", titled("Slow page"), {}, 1500});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    prompts().downloadPath = folder.filePath("slow.bin");
    QPointer<QWebEngineDownloadRequest> download;
    const auto watch = QObject::connect(factory().profile(), &QWebEngineProfile::downloadRequested,
                                        [&](QWebEngineDownloadRequest* request) { download = request; });

    ui::TfrmPeltoBrowser& window = m_browser.create(kTimeoutMs);
    window.show();
    ui::TfrmPage* page = open(window, "/check", "Check");
    ASSERT_TRUE(page);
    page->WB()->Navigate2(address("/slow.bin"));
    ASSERT_TRUE(waitFor([&] { return download && download->receivedBytes() > 0; }));
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    pages.OpenInNewPage(address("/slowpage").toStdString());
    ui::TfrmPage* loading = pages.activePage();
    ASSERT_TRUE(loading);
    ASSERT_TRUE(waitFor([&] { return loading->WB()->Busy(); }));

    QStringList told;
    std::optional<test::NextModal> notice;
    test::NextModal question([&](QWidget* dialog) {
        notice.emplace([&](QWidget* box) {
            told << static_cast<QMessageBox*>(box)->text();
            test::pressKeyIn(box, Qt::Key_Return);
        });
        test::pressKeyIn(dialog, Qt::Key_Return);
    });
    test::menuItem(window.findChild<QMenu*>("mClearRecords"), "Clear Temporary Internet Files")->trigger();
    ASSERT_EQ(question.seen(), 1);
    // The notice comes once the download and the page are through, and neither was cut short.
    ASSERT_TRUE(waitFor([&] { return !told.isEmpty(); }));
    EXPECT_EQ(told, QStringList {"All temporary internet files have been deleted."});
    ASSERT_TRUE(download);
    EXPECT_EQ(download->state(), QWebEngineDownloadRequest::DownloadCompleted);
    QFile saved(folder.filePath("slow.bin"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.size(), body.size());
    EXPECT_TRUE(waitFor([&] { return loading->WB()->LocationName() == "Slow page" && !loading->WB()->Busy(); }));
    QObject::disconnect(watch);
}

TEST_F(PrivacyEngine, TheHistoryPanelsButtonAsksThenEmptiesTheHistory)
{
    ui::TfrmPeltoBrowser& window = m_browser.create(kTimeoutMs);
    window.show();
    ASSERT_TRUE(open(window, "/check", "Check"));
    QTest::mouseClick(test::part<ui::StandardButtons>(window).button("bHistory"), Qt::LeftButton);
    ui::HistoryPanel& panel = test::part<ui::HistoryPanel>(window);
    auto* clear = panel.findChild<QToolButton*>("bClearHistory");
    ASSERT_TRUE(clear);
    test::part<ui::ActionRegistry>(window).action(core::act::actByVisited)->trigger();
    ASSERT_TRUE(waitFor([&] { return panel.tree()->model()->rowCount() > 0; }));
    ASSERT_TRUE(clear->isVisible());

    for (const Qt::Key answer : {Qt::Key_N, Qt::Key_Return}) {
        test::NextModal question([&](QWidget* dialog) { test::pressKeyIn(dialog, answer); });
        QTest::mouseClick(clear, Qt::LeftButton);
        ASSERT_EQ(question.seen(), 1);
        const std::size_t left = test::part<ui::VisitedHistory>(window).entries(core::HistoryOrder::ByLastVisit).entries.size();
        EXPECT_EQ(left, answer == Qt::Key_N ? 1u : 0u);
    }
    // The panel shows the By Date view again, empty.
    EXPECT_EQ(panel.currentView(), core::HistoryView::ByDate);
    EXPECT_EQ(panel.tree()->model()->rowCount(), 0);

    // Searching hides the button; the plain views bring it back.
    test::part<ui::ActionRegistry>(window).action(core::act::actHSearch)->trigger();
    EXPECT_TRUE(waitFor([&] { return !clear->isVisible(); }));
    test::part<ui::ActionRegistry>(window).action(core::act::actByDate)->trigger();
    EXPECT_TRUE(waitFor([&] { return clear->isVisible(); }));
}

TEST_F(PrivacyEngine, TheExitCleansOnlyTheChosenRecordsAfterTheClosedPagesAreWritten)
{
    ASSERT_TRUE(m_browser.appendSettings("AlwaysClearWhenExit=yes\nClearRecent=yes\nClearCoockies=yes\n"));
    m_browser.keys().writeString(platform::kTypedUrlsKey, "Url1", "http://127.0.0.1:9/typed");
    ASSERT_TRUE(m_browser.writeFile("keywords.dat", "kept words\r\n"));
    ui::TfrmPeltoBrowser& window = m_browser.create(kTimeoutMs);
    window.show();
    ASSERT_TRUE(open(window, "/set", "Set"));
    ASSERT_TRUE(open(window, "/check", "Check"));

    QSignalSpy closed(&window, &ui::TfrmPeltoBrowser::closed);
    ASSERT_TRUE(window.close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(core::ReadRecentPages(m_browser.fileBytes("recents.dat").toStdString()).empty());
    // What was not chosen stays.
    EXPECT_EQ(m_browser.keys().readString(platform::kTypedUrlsKey, "Url1"), "http://127.0.0.1:9/typed");
    EXPECT_EQ(m_browser.fileBytes("keywords.dat"), "kept words\r\n");
    EXPECT_EQ(test::part<ui::VisitedHistory>(window).entries(core::HistoryOrder::ByLastVisit).entries.size(), 2u);
    // The cookies went before the close returned.
    Shown shown;
    ASSERT_TRUE(shown.open(address("/check")));
    EXPECT_EQ(lastCookie("/check"), "");
}

}  // namespace
