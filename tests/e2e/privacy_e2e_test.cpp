// Privacy cleaning and the default-browser question in the real program on a display of its own,
// driven with the keyboard: Clear All Records from the Tools menu empties the cookies the engine
// holds, its cache folder and the history, and so does the exit cleaning; a first start asks to
// become the default browser and registers the program as the desktop reads it.
#include "program_on_display.h"

#include <sqlite3.h>

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

using pelto::test::waitUntil;

class PrivacyEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        // A page that sets a cookie and loads a large script the cache keeps.
        pelto::test::HttpTestServer::Response set {200, "text/html; charset=utf-8",
                                                   "<html><head><title>Set</title><script src='/big.js'></script></head><body>set</body></html>",
                                                   {}, 0};
        set.headers << qMakePair(QByteArray("Set-Cookie"), QByteArray("kept=1; Max-Age=3600; Path=/"));
        m_server.route("/set", set);
        pelto::test::HttpTestServer::Response big {200, "text/javascript", QByteArray("// a large script\n").repeated(150000), {}, 0};
        big.headers << qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=86400"));
        m_server.route("/big.js", big);
        for (const char* path : {"/check", "/a", "/b"})
            m_server.route(path, QByteArray("<html><head><title>Page</title></head><body>page</body></html>"));
    }

    qint64 cacheBytes() const
    {
        qint64 total = 0;
        QDirIterator files(dataFile("engine"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            if (files.filePath().contains("Cache"))
                total += files.fileInfo().size();
        }
        return total;
    }

    QString files() const
    {
        QStringList all;
        QDirIterator each(dataFile(""), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (each.hasNext()) {
            each.next();
            all << each.filePath().mid(dataFile("").size()) + "=" + QString::number(each.fileInfo().size());
        }
        return all.join(' ');
    }

    qint64 historyRows() const
    {
        sqlite3* db = nullptr;
        qint64 rows = -1;
        if (sqlite3_open_v2(dataFile("history.sqlite").toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT count(*) FROM history", -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                rows = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }

    // The cookie header of the last request for /check; "<none>" before there was one.
    QByteArray lastCheckCookie() const
    {
        QByteArray cookie = "<none>";
        for (const auto& request : m_server.requests()) {
            if (request.path.startsWith("/check"))
                cookie = request.headers.value("cookie");
        }
        return cookie;
    }

    // Opens /check through a later start and waits for the request.
    void check()
    {
        const int before = m_server.requestCount("/check");
        handOver(m_server.url("/check").toString());
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/check") > before; }, 60000));
    }

    // Waits until the page has set its cookie and the cache holds the picture.
    void loadSet()
    {
        ASSERT_TRUE(findWindow());
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/big.js") == 1 && cacheBytes() > 1024 * 1024; }, 60000))
            << cacheBytes() << " " << m_server.requestCount("/big.js") << " " << files().toStdString();
        check();
        ASSERT_EQ(lastCheckCookie(), "kept=1");
    }

    void endInOrder()
    {
        ::kill(static_cast<pid_t>(m_browser.processId()), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return m_browser.state() == QProcess::NotRunning; }, 60000));
        ASSERT_EQ(m_browser.exitCode(), 0);
    }
};

TEST_F(PrivacyEndToEnd, ClearAllRecordsEmptiesCookiesCacheAndHistory)
{
    startProgram("StartsWithHomePage=no\nActionWhenExit=2\n", m_server.url("/set").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    loadSet();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return historyRows() == 2; }));
    const qint64 filled = cacheBytes();

    // Tools, down past the switches and Proxy to Clear Records, into it, up to its last (Clear All Records).
    type(QStringList {"alt+t"} + QStringList(11, QStringLiteral("Down")) + QStringList {"Right", "Up", "Return"});
    const QString question = windowNamed("Pelto Browser");
    ASSERT_FALSE(question.isEmpty());
    type(question, {"Return"});  // Yes
    const auto shown = [&] {
        return m_display.run("xdotool", {"search", "--onlyvisible", "--name", "^Pelto Browser$"}).trimmed();
    };
    ASSERT_TRUE(waitUntil([&] { return !shown().contains(question); }));
    const QString notice = windowNamed("Pelto Browser");
    ASSERT_FALSE(notice.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return cacheBytes() < filled / 2; }, 30000)) << filled << " -> " << cacheBytes();
    EXPECT_EQ(historyRows(), 0);
    type(notice, {"Return"});

    check();
    EXPECT_EQ(lastCheckCookie(), "");
}

TEST_F(PrivacyEndToEnd, TheExitCleaningEmptiesWhatIsChosen)
{
    startProgram("StartsWithHomePage=no\nActionWhenExit=2\nAlwaysClearWhenExit=yes\nClearCoockies=yes\nClearTemp=yes\n"
                 "ClearHistory=yes\n",
                 m_server.url("/set").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    loadSet();
    if (HasFatalFailure())
        return;
    const qint64 filled = cacheBytes();
    endInOrder();
    if (HasFatalFailure())
        return;
    EXPECT_LT(cacheBytes(), filled / 2);
    EXPECT_EQ(historyRows(), 0);

    m_browser.start(PELTO_BROWSER_BINARY, {m_server.url("/check").toString()});
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/check") == 2; }, 60000));
    EXPECT_EQ(lastCheckCookie(), "");
}

TEST_F(PrivacyEndToEnd, AFirstStartAsksAndRegistersTheProgramForTheDesktop)
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    QFile::remove(m_home.path() + "/config/mimeapps.list");
    startProgram("StartsWithHomePage=no\n", m_server.url("/check").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    // The question comes before the window and its page; Enter answers Yes.
    const QString question = windowNamed("Pelto Browser");
    ASSERT_FALSE(question.isEmpty());
    EXPECT_EQ(m_server.requestCount("/check"), 0);
    type(question, {"Return"});
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/check") == 1; }, 60000));

    QProcess xdg;
    xdg.setProcessEnvironment(environment());
    for (const char* type : {"x-scheme-handler/http", "x-scheme-handler/https", "text/html"}) {
        xdg.start("xdg-mime", {"query", "default", type});
        ASSERT_TRUE(xdg.waitForFinished(10000));
        EXPECT_EQ(xdg.readAllStandardOutput().trimmed(), "pelto-browser.desktop") << type;
    }

    // The menu entry's command, as the desktop runs it for two addresses: one page each.
    QFile entry(m_home.path() + "/data/applications/pelto-browser.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    QString exec;
    for (const QByteArray& line : entry.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            exec = QString::fromUtf8(line.mid(5));
    }
    ASSERT_TRUE(exec.endsWith(" %U")) << exec.toStdString();
    QStringList command = QProcess::splitCommand(exec.chopped(3));
    ASSERT_EQ(command.size(), 1);
    m_later.setProcessEnvironment(environment());
    m_later.start(command.first(), {m_server.url("/a").toString(), m_server.url("/b").toString()});
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") == 1 && m_server.requestCount("/b") == 1; }, 60000));
}

}  // namespace
