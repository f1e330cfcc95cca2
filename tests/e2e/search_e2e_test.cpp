// Web search in the real program, typed on a display of its own: the keywords typed into the
// search bar go to the search host the settings name (here a local server), and are remembered.
#include "support/http_test_server.h"
#include "support/managed_display.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pelto::test::HttpTestServer;
using pelto::test::ManagedDisplay;
using pelto::test::waitUntil;

class SearchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        pelto::test::makeUserFolders(m_home.path());
        ASSERT_TRUE(m_server.start());
        m_server.route("/start", QByteArray("<html><head><title>Start</title></head><body>start</body></html>"));
        m_server.route("/search", QByteArray("<html><head><title>Results</title></head><body>results</body></html>"));
    }

    void TearDown() override
    {
        if (m_browser.state() != QProcess::NotRunning) {
            m_browser.kill();
            m_browser.waitForFinished(5000);
        }
    }

    QString dataFile(const QString& name) const { return m_home.path() + "/data/Pelto Browser/" + name; }

    QByteArray fileText(const QString& name) const
    {
        QFile file(dataFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The paths with query of every request for the search page.
    QList<QByteArray> searches() const
    {
        QList<QByteArray> found;
        for (const HttpTestServer::Request& request : m_server.requests()) {
            if (request.path.startsWith("/search?"))
                found << request.path;
        }
        return found;
    }

    QTemporaryDir m_home;
    HttpTestServer m_server;
    ManagedDisplay m_display;
    QProcess m_browser;
};

TEST_F(SearchEndToEnd, KeywordsTypedInTheSearchBarOpenTheSearchHostsAddress)
{
    const QString missing = m_display.start();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QDir().mkpath(dataFile(""));
    {
        QFile ini(dataFile("pbrowser.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Pelto Browser Settings]\nStartsWithHomePage=no\nSearchServer=127.0.0.1:"
                  + QByteArray::number(m_server.port()) + "\nSearchLang=23\nSearchEncode=6\n");
    }
    m_browser.setProcessEnvironment(m_display.environment(pelto::test::programEnvironment(m_home.path(), true)));
    m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browser.start(PELTO_BROWSER_BINARY, {m_server.url("/start").toString()});
    ASSERT_TRUE(m_browser.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/start") == 1; }, 60000));
    QString window;
    ASSERT_TRUE(waitUntil([&] { return !(window = m_display.windowOf(m_browser.processId())).isEmpty(); }));

    // Alt+S puts the keyboard into the search box; the keywords, then Enter.
    m_display.run("xdotool", {"windowactivate", "--sync", window, "key", "--delay", "150", "alt+s"});
    m_display.run("xdotool", {"windowactivate", "--sync", window, "type", "--delay", "80", "pelto & e2e"});
    m_display.run("xdotool", {"windowactivate", "--sync", window, "key", "Return"});
    ASSERT_TRUE(waitUntil([&] { return !searches().isEmpty(); }, 60000));
    EXPECT_EQ(searches(), QList<QByteArray> {"/search?hl=fr&ie=utf-8&oe=utf-8&q=pelto+%26+e2e"});
    EXPECT_TRUE(waitUntil([&] { return fileText("keywords.dat") == "pelto & e2e\r\n"; }, 20000))
        << fileText("keywords.dat").toStdString();
}

}  // namespace
