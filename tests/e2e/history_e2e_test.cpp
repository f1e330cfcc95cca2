// The history panel in the real program, driven with the keyboard on a display of its own: three
// pages visited on the local server are listed by site and by visit order today, and a search by
// a word of a title finds its page. Each list is read the way the user reads it: by walking it
// with the keys and opening the entry, which the server then sees asked for again.
#include "support/http_test_server.h"
#include "support/managed_display.h"
#include "support/temp_env.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pelto::test::ManagedDisplay;
using pelto::test::waitUntil;

// A page that takes its title once it has loaded: the title comes after the load's end, and with
// that end the keyboard focus that a loaded page takes, so a test that sees the title knows the
// focus has moved.
QByteArray page(const char* title)
{
    return QByteArray("<html><head><title>Opening</title><script>addEventListener('load', function () {"
                      " setTimeout(function () { document.title = '")
        + title + "'; }, 0); });</script></head><body>" + title + "</body></html>";
}

class HistoryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        pelto::test::makeUserFolders(m_home.path());
        ASSERT_TRUE(m_server.start());
        for (const auto& [path, title] : {std::pair {"/a", "Page Alpha"}, {"/b", "Page Beta"}, {"/c", "Page Gamma"}})
            m_server.route(path, page(title));
    }

    void TearDown() override
    {
        for (QProcess* process : {&m_later, &m_browser}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QString dataFile(const QString& name) const { return m_home.path() + "/data/Pelto Browser/" + name; }

    QProcessEnvironment environment() const
    {
        return m_display.environment(pelto::test::programEnvironment(m_home.path(), true));
    }

    // Keys as the user types them, into the program's window.
    void type(const QStringList& keys)
    {
        m_display.run("xdotool", QStringList {"windowactivate", "--sync", m_window, "key", "--delay", "150"} + keys);
    }

    void handOver(const QString& address)
    {
        m_later.setProcessEnvironment(environment());
        m_later.start(PELTO_BROWSER_BINARY, {address});
        ASSERT_TRUE(waitUntil([&] { return m_later.state() == QProcess::NotRunning; }));
    }

    // A number the history file gives for the query (-1 when it gives none); read as any other
    // program would read the file.
    qint64 query(const QByteArray& sql) const
    {
        sqlite3* db = nullptr;
        qint64 value = -1;
        if (sqlite3_open_v2(dataFile("history.sqlite").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
                value = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    // How many visited pages the history holds with their own title.
    qint64 titledVisits() const { return query("SELECT count(*) FROM history WHERE title LIKE 'Page %'"); }

    // Waits until the page's visit is recorded and the clock has gone past its second, so that
    // the next visit is later by the history's clock.
    bool visitedBefore(const char* path)
    {
        const QByteArray sql = "SELECT last_visit FROM history WHERE url = '" + m_server.url(path).toEncoded() + "'";
        qint64 visit = -1;
        return waitUntil([&] { return (visit = query(sql)) > 0; }, 30000)
            && waitUntil([&] { return QDateTime::currentSecsSinceEpoch() > visit; }, 5000);
    }

    // Waits until the page in front shows the title (its load has ended, and the keyboard focus
    // has gone to it).
    bool showing(const QString& title)
    {
        return waitUntil([&] { return m_display.run("xdotool", {"getwindowname", m_window}).startsWith(title); }, 30000);
    }

    // Waits until the server has been asked for the path that many times.
    bool asked(const char* path, int times) { return waitUntil([&] { return m_server.requestCount(path) == times; }, 30000); }

    QTemporaryDir m_home;
    pelto::test::HttpTestServer m_server;
    ManagedDisplay m_display;
    QProcess m_browser;
    QProcess m_later;
    QString m_window;
};

TEST_F(HistoryEndToEnd, ThreeVisitedPagesAreListedBySiteByVisitTodayAndFoundByATitleWord)
{
    const QString missing = m_display.start();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QDir().mkpath(dataFile(""));
    {
        QFile ini(dataFile("pbrowser.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Pelto Browser Settings]\nStartsWithHomePage=no\nHistoryView=1\n");
    }
    m_browser.setProcessEnvironment(environment());
    m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browser.start(PELTO_BROWSER_BINARY, {m_server.url("/a").toString()});
    ASSERT_TRUE(m_browser.waitForStarted(10000));
    ASSERT_TRUE(visitedBefore("/a"));
    handOver(m_server.url("/b").toString());
    ASSERT_TRUE(visitedBefore("/b"));
    handOver(m_server.url("/c").toString());
    ASSERT_TRUE(waitUntil([&] { return titledVisits() == 3; }, 60000)) << titledVisits();
    ASSERT_TRUE(waitUntil([&] { return !(m_window = m_display.windowOf(m_browser.processId())).isEmpty(); }));

    // View, History: the panel opens by site, the keys in its list. The site's folder opens and
    // its first page, /a, opens in the page in front.
    ASSERT_TRUE(showing("Page Gamma"));
    type({"alt+v", "Down", "Down", "Return", "Right", "Down", "Return"});
    ASSERT_TRUE(asked("/a", 2));
    ASSERT_TRUE(showing("Page Alpha"));

    // The loaded page took the keys: the panel closed and opened again has them back. Up to the
    // View button, up to its last view, "By Order Visited Today"; back down to the list, whose second
    // entry is the page visited before the last: /c.
    type({"alt+v", "Down", "Down", "Return", "alt+v", "Down", "Down", "Return", "shift+Tab", "shift+Tab", "space", "Up", "Return", "Tab", "Tab",
          "Down", "Return"});
    ASSERT_TRUE(asked("/c", 2));
    EXPECT_EQ(m_server.requestCount("/b"), 1);
    ASSERT_TRUE(showing("Page Gamma"));

    // The search: a word of /b's title finds it alone.
    type({"alt+v", "Down", "Down", "Return", "alt+v", "Down", "Down", "Return", "shift+Tab", "space", "B", "e", "t", "a", "Return", "Tab", "Tab",
          "Return"});
    ASSERT_TRUE(asked("/b", 2));
    EXPECT_EQ(m_server.requestCount("/a"), 2);
    EXPECT_EQ(m_server.requestCount("/c"), 2);
}

}  // namespace
