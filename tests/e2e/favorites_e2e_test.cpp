// Favorites in the real program, driven with the keyboard on a display of its own: Ctrl+D adds
// the current page with our dialog, and the Favorites menu then lists it and opens it.
#include "support/http_test_server.h"
#include "support/managed_display.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using pelto::test::ManagedDisplay;
using pelto::test::waitUntil;

class FavoritesEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        pelto::test::makeUserFolders(m_home.path());
        ASSERT_TRUE(m_server.start());
        m_server.route("/kept", QByteArray("<html><head><title>Kept Page</title></head><body>kept</body></html>"));
        m_server.route("/other", QByteArray("<html><head><title>Other</title></head><body>other</body></html>"));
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

    QByteArray fileText(const QString& name) const
    {
        QFile file(dataFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QProcessEnvironment environment() const
    {
        return m_display.environment(pelto::test::programEnvironment(m_home.path(), true));
    }

    // Keys as the user types them, into a window of the program.
    void type(const QString& window, const QStringList& keys)
    {
        m_display.run("xdotool", QStringList {"windowactivate", "--sync", window, "key", "--delay", "150"} + keys);
    }

    // The shown window of that title, once it is there.
    QString windowNamed(const QString& title)
    {
        QString found;
        waitUntil([&] {
            found = m_display.run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed();
            return !found.isEmpty();
        }, 20000);
        return found.section('\n', 0, 0);
    }

    QTemporaryDir m_home;
    pelto::test::HttpTestServer m_server;
    ManagedDisplay m_display;
    QProcess m_browser;
    QProcess m_later;
};

TEST_F(FavoritesEndToEnd, CtrlDAddsThePageWhichTheFavoritesMenuThenOpens)
{
    const QString missing = m_display.start();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QDir().mkpath(dataFile(""));
    {
        QFile ini(dataFile("pbrowser.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Pelto Browser Settings]\nStartsWithHomePage=no\nActionWhenExit=2\n");
    }
    m_browser.setProcessEnvironment(environment());
    m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browser.start(PELTO_BROWSER_BINARY, {m_server.url("/kept").toString()});
    ASSERT_TRUE(m_browser.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/kept") == 1; }, 60000));
    // The first start made the Favorites folder with its Links folder.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(dataFile("Favorites/Links")).isDir(); }, 20000));
    QString window;
    ASSERT_TRUE(waitUntil([&] { return !(window = m_display.windowOf(m_browser.processId())).isEmpty(); }));
    // The page has its title, which the dialog proposes as the name.
    ASSERT_TRUE(waitUntil([&] {
        return m_display.run("xdotool", {"getwindowname", window}).contains("Kept Page");
    }, 30000));

    type(window, {"ctrl+d"});
    const QString dialog = windowNamed("Add Favorite");
    ASSERT_FALSE(dialog.isEmpty());
    type(dialog, {"Return"});
    ASSERT_TRUE(waitUntil([&] { return !fileText("Favorites/Kept Page.url").isEmpty(); }, 20000));
    EXPECT_EQ(fileText("Favorites/Kept Page.url"), "[InternetShortcut]\nURL=" + m_server.url("/kept").toEncoded() + "\n");

    // Another page in front; then Favorites, up to its last item (the new favorite), Return.
    m_later.setProcessEnvironment(environment());
    m_later.start(PELTO_BROWSER_BINARY, {m_server.url("/other").toString()});
    ASSERT_TRUE(waitUntil([&] { return m_later.state() == QProcess::NotRunning; }));
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/other") == 1; }, 60000));
    ASSERT_TRUE(waitUntil([&] {
        return m_display.run("xdotool", {"getwindowname", window}).contains("Other");
    }, 30000));
    type(window, {"alt+a", "Up", "Return"});
    EXPECT_TRUE(waitUntil([&] { return m_server.requestCount("/kept") == 2; }, 60000)) << m_server.requestCount("/kept");
}

}  // namespace
