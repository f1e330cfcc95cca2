// The history panel in the real program, driven with the keyboard on a display of its own: three
// pages visited on the local server are listed by site and by visit order today, and a search by
// a word of a title finds its page. Each list is read the way the user reads it: by walking it
// with the keys and opening the entry, which the server then sees asked for again.
#include "program_on_display.h"

#include <sqlite3.h>

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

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

class HistoryEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        for (const auto& [path, title] : {std::pair {"/a", "Page Alpha"}, {"/b", "Page Beta"}, {"/c", "Page Gamma"}})
            m_server.route(path, page(title));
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
        return waitUntil([&] { return m_display.run("xdotool", {"getwindowname", mainWindow()}).startsWith(title); }, 30000);
    }

    // Waits until the server has been asked for the path that many times.
    bool asked(const char* path, int times) { return waitUntil([&] { return m_server.requestCount(path) == times; }, 30000); }

};

TEST_F(HistoryEndToEnd, ThreeVisitedPagesAreListedBySiteByVisitTodayAndFoundByATitleWord)
{
    startProgram("StartsWithHomePage=no\nHistoryView=1\n", m_server.url("/a").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(visitedBefore("/a"));
    handOver(m_server.url("/b").toString());
    ASSERT_TRUE(visitedBefore("/b"));
    handOver(m_server.url("/c").toString());
    ASSERT_TRUE(waitUntil([&] { return titledVisits() == 3; }, 60000)) << titledVisits();
    ASSERT_TRUE(findWindow());

    // View, History: the panel opens by site, the keys in its list. The site's folder opens and
    // its first page, /a, opens in the page in front.
    ASSERT_TRUE(showing("Page Gamma"));
    type({"alt+v", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return", "Right", "Down", "Return"});
    ASSERT_TRUE(asked("/a", 2));
    ASSERT_TRUE(showing("Page Alpha"));

    // The loaded page took the keys: the panel closed and opened again has them back. Up past the
    // Clear and Search buttons to the View button, up to its last view, "By Order Visited Today";
    // back down to the list, whose second entry is the page visited before the last: /c.
    type({"alt+v", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return", "alt+v", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return", "shift+Tab", "shift+Tab", "shift+Tab", "space", "Up",
          "Return", "Tab", "Tab", "Tab", "Down", "Return"});
    ASSERT_TRUE(asked("/c", 2));
    EXPECT_EQ(m_server.requestCount("/b"), 1);
    ASSERT_TRUE(showing("Page Gamma"));

    // The search: up past the Clear button to Search; a word of /b's title finds it alone.
    type({"alt+v", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return", "alt+v", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return", "shift+Tab", "shift+Tab", "space", "B", "e", "t", "a", "Return", "Tab", "Tab",
          "Return"});
    ASSERT_TRUE(asked("/b", 2));
    EXPECT_EQ(m_server.requestCount("/a"), 2);
    EXPECT_EQ(m_server.requestCount("/c"), 2);
}

}  // namespace
