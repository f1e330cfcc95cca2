// The content switches, the Flash filter, the connection and auto refresh on the real engine in
// the real main window, against local servers: what reaches the server, and what does not.
#include "engine_fixture.h"

#include "support/browser_window.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/engine/program_network.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <QAction>
#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

// An HTTP proxy on 127.0.0.1 for one test: it keeps the request lines it was sent and answers
// every request itself with a page titled "Through proxy" (it never connects anywhere).
class TestProxy : public QObject {
public:
    bool start()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_pending[socket] += socket->readAll();
                    const QByteArray& data = m_pending[socket];
                    if (!data.contains("\r\n\r\n"))
                        return;
                    requestLines << QString::fromLatin1(data.left(data.indexOf("\r\n")));
                    m_pending.remove(socket);
                    const QByteArray body = titled("Through proxy");
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    quint16 port() const { return m_server.serverPort(); }

    QStringList requestLines;

private:
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

class ContentEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.start());
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nActionWhenExit=2\n"));
    }
    void TearDown() override
    {
        m_browser.destroyWindow();
        // The profile, the proxy and the offline state outlive the window: leave them as found.
        factory().setRequestRules({});
        ui::SetProgramOffline(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    ui::TfrmPeltoBrowser& createWindow(const QByteArray& settings = {})
    {
        if (!settings.isEmpty()) {
            EXPECT_TRUE(m_browser.appendSettings(settings));
        }
        m_window = &m_browser.create(kTimeoutMs);
        return *m_window;
    }
    ui::TfrmPage* openPage(const QString& address)
    {
        ui::PageManager& pages = test::part<ui::PageManager>(*m_window);
        pages.OpenInNewPage(address.toStdString());
        return pages.activePage();
    }
    static bool waitForTitle(ui::TfrmPage* page, const QString& title)
    {
        return waitFor([&] { return page->WB()->LocationName() == title && !page->WB()->Busy(); });
    }
    void trigger(const char* name) { m_window->findChild<QAction*>(QString::fromLatin1(name))->trigger(); }

    HttpTestServer m_server;
    test::TestBrowser m_browser {factory()};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

HttpTestServer::Response png()
{
    // A 1 x 1 picture is enough: only whether it is asked for counts.
    static const QByteArray bytes = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    return {200, "image/png", bytes, {}, 0};
}

TEST_F(ContentEngine, WithPicturesOffNoPictureRequestReachesTheServer)
{
    m_server.route("/pic.png", png());
    m_server.route("/background.png", png());
    // The script runs after the pictures were asked for: its request shows the page got that far.
    m_server.route("/pictures", titled("Pictures", "<div style=\"width:50px;height:50px;background:url('/background.png')\">"
                                                   "</div><img src='/pic.png'>"
                                                   "<script>onload = () => fetch('/done');</script>"));
    m_server.route("/done", QByteArray("ok"));
    createWindow("ShowPictures=no\n");
    ui::TfrmPage* page = openPage(m_server.url("/pictures").toString());
    ASSERT_TRUE(waitForTitle(page, "Pictures"));
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("/done") == 1; }));
    EXPECT_EQ(m_server.requestCount("/pic.png"), 0);
    EXPECT_EQ(m_server.requestCount("/background.png"), 0);

    // Switched on again, the next load asks for them.
    trigger("actAllowPictures");
    page->WB()->Refresh();
    EXPECT_TRUE(waitFor([&] { return m_server.requestCount("/done") == 2; }));
    // The engine may also fetch the pictures of the page it shows as the switch comes on.
    EXPECT_GE(m_server.requestCount("/pic.png"), 1);
}

TEST_F(ContentEngine, FlashFilterRefusesFlashFilesAndLetsTheirScriptThrough)
{
    m_server.route("/movie.swf", HttpTestServer::Response {200, "application/x-shockwave-flash", "FWS", {}, 0});
    m_server.route("/swfobject.js", HttpTestServer::Response {200, "text/javascript", "window.swfobject = 1;", {}, 0});
    m_server.route("/flash", titled("Flash", "<script src='/swfobject.js'></script>"
                                             "<object data='/movie.swf' type='application/x-shockwave-flash'></object>"
                                             "<script>fetch('/movie.SWF?x=1').then(() => document.title = 'fetched',"
                                             " () => document.title = window.swfobject ? 'refused' : 'no script');"
                                             "</script>"));
    createWindow("AllowFlash=no\n");
    ui::TfrmPage* page = openPage(m_server.url("/flash").toString());
    ASSERT_TRUE(waitForTitle(page, "refused"));
    EXPECT_EQ(m_server.requestCount("/swfobject.js"), 1);
    EXPECT_EQ(m_server.requestCount("/movie.swf"), 0);
    EXPECT_EQ(m_server.requestCount("/movie.SWF"), 0);

    // "Allow Flash Animations" from the menu lets them through again.
    trigger("actAllowFlash");
    page->WB()->Refresh();
    ASSERT_TRUE(waitForTitle(page, "fetched"));
    EXPECT_GE(m_server.requestCount("/movie.SWF"), 1);
}

TEST_F(ContentEngine, ChosenProxySeesThePageRequests)
{
    TestProxy proxy;
    ASSERT_TRUE(proxy.start());
    const QByteArray entry = "127.0.0.1:" + QByteArray::number(proxy.port());
    ASSERT_TRUE(m_browser.writeFile("proxies.dat", entry + "\r\n"));
    createWindow("Proxy=" + entry + "\n");
    // A name that is no loopback address: the engine sends local addresses around any proxy.
    // ".test" names are never looked up; only the proxy on 127.0.0.1 is reached.
    const QString address = QStringLiteral("http://pelto.test/through");
    ui::TfrmPage* page = openPage(address);
    // The engine takes a new proxy up with a short delay: a load before it may fail.
    ASSERT_TRUE(waitFor([&] {
        if (page->WB()->LocationName() == "Through proxy")
            return true;
        if (!page->WB()->Busy())
            page->WB()->Navigate2(address);
        return false;
    }));
    EXPECT_TRUE(proxy.requestLines.contains("GET http://pelto.test/through HTTP/1.1")) << proxy.requestLines.join('|').toStdString();
}

TEST_F(ContentEngine, OfflineRefusesPageRequestsAndLocalFilesStillOpen)
{
    m_server.route("/online", titled("Online"));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile local(folder.filePath("local.html"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.write(titled("Local"));
    local.close();
    createWindow();
    trigger("actOffline");
    const QString online = m_server.url("/online").toString();

    // The refused page says why, under its own address.
    ui::TfrmPage* page = openPage(online);
    ASSERT_TRUE(waitForTitle(page, "Working offline"));
    EXPECT_EQ(page->WB()->LocationURL(), online);
    // A local file opens.
    page->WB()->Navigate2(QUrl::fromLocalFile(local.fileName()).toString());
    ASSERT_TRUE(waitForTitle(page, "Local"));
    EXPECT_EQ(m_server.requestCount("/online"), 0);

    // Back online, Refresh loads the page that was refused.
    page->WB()->Navigate2(online);
    ASSERT_TRUE(waitForTitle(page, "Working offline"));
    trigger("actOffline");
    page->WB()->Refresh();
    ASSERT_TRUE(waitForTitle(page, "Online"));
    EXPECT_EQ(m_server.requestCount("/online"), 1);
    EXPECT_EQ(page->WB()->LocationURL(), online);
}

TEST_F(ContentEngine, AutoRefreshReloadsThePageAtTheInterval)
{
    m_server.route("/refreshed", titled("Refreshed"));
    createWindow();
    ui::TfrmPage* page = openPage(m_server.url("/refreshed").toString());
    ASSERT_TRUE(waitForTitle(page, "Refreshed"));
    ASSERT_EQ(m_server.requestCount("/refreshed"), 1);
    QElapsedTimer clock;
    clock.start();
    trigger("actAR10S");
    ASSERT_TRUE(waitFor([&] { return m_server.requestCount("/refreshed") == 2; }));
    EXPECT_GE(clock.elapsed(), 9000);  // one full interval after the choice
}

}  // namespace
