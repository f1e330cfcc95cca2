// Page groups in the real program, driven with the keyboard on a display of its own: a group made
// of the open pages brings them all back after they were closed.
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

class GroupsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        pelto::test::makeUserFolders(m_home.path());
        ASSERT_TRUE(m_server.start());
        for (const char* name : {"/a", "/b", "/c"})
            m_server.route(name, QByteArray("<html><head><title>Page ") + name + "</title></head><body>" + name
                                     + "</body></html>");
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

    // Keys as the user types them, into the program's window.
    void type(const QStringList& keys)
    {
        m_display.run("xdotool", QStringList {"windowactivate", "--sync", m_window, "key", "--delay", "150"} + keys);
    }

    // A later start that hands its address to the running copy.
    void handOver(const QString& address)
    {
        m_later.setProcessEnvironment(environment());
        m_later.start(PELTO_BROWSER_BINARY, {address});
        ASSERT_TRUE(waitUntil([&] { return m_later.state() == QProcess::NotRunning; }));
    }

    int requests() const
    {
        return m_server.requestCount("/a") + m_server.requestCount("/b") + m_server.requestCount("/c");
    }

    QTemporaryDir m_home;
    pelto::test::HttpTestServer m_server;
    ManagedDisplay m_display;
    QProcess m_browser;
    QProcess m_later;
    QString m_window;
};

TEST_F(GroupsEndToEnd, AGroupOfTheOpenPagesBringsThemBackAfterCloseAll)
{
    const QString missing = m_display.start();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QDir().mkpath(dataFile(""));
    {
        QFile ini(dataFile("pbrowser.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Pelto Browser Settings]\nStartsWithHomePage=no\nConfirmCloseAll=no\n");
    }
    m_browser.setProcessEnvironment(environment());
    m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browser.start(PELTO_BROWSER_BINARY, {m_server.url("/a").toString()});
    ASSERT_TRUE(m_browser.waitForStarted(10000));
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") == 1; }, 60000));
    handOver(m_server.url("/b").toString());
    handOver(m_server.url("/c").toString());
    ASSERT_TRUE(waitUntil([&] {
        const QByteArray saved = fileText("pages.dat");
        return saved.contains("/a\r\n") && saved.contains("/b\r\n") && saved.contains("/c\r\n");
    }, 60000)) << fileText("pages.dat").toStdString();
    ASSERT_TRUE(waitUntil([&] { return !(m_window = m_display.windowOf(m_browser.processId())).isEmpty(); }));

    // Groups, Create New Group..., and OK on the proposed name with every page checked.
    type({"alt+g", "Return"});
    QString dialog;
    ASSERT_TRUE(waitUntil([&] {
        dialog = m_display.run("xdotool", {"search", "--onlyvisible", "--name", "^Create Group$"}).trimmed();
        return !dialog.isEmpty();
    }, 20000));
    m_display.run("xdotool", {"windowactivate", "--sync", dialog, "key", "Return"});
    ASSERT_TRUE(waitUntil([&] { return fileText("groups.dat").contains("LINK3="); }, 20000)) << fileText("groups.dat").toStdString();
    const QByteArray group = fileText("groups.dat");
    EXPECT_TRUE(group.startsWith("[Group 1]\n")) << group.toStdString();
    for (const char* page : {"/a\n", "/b\n", "/c\n"})
        EXPECT_TRUE(group.contains(page)) << group.toStdString();

    // Close All empties the saved pages once the last page has gone.
    type({"ctrl+shift+F4"});
    ASSERT_TRUE(waitUntil([&] { return fileText("pages.dat").isEmpty(); }, 20000)) << fileText("pages.dat").toStdString();
    ASSERT_EQ(requests(), 3);

    // Groups, up to the last item (the group), into its submenu: Open All Links in This Group.
    type({"alt+g", "Up", "Right", "Return"});
    EXPECT_TRUE(waitUntil([&] {
        return m_server.requestCount("/a") == 2 && m_server.requestCount("/b") == 2 && m_server.requestCount("/c") == 2;
    }, 60000)) << requests();
    EXPECT_TRUE(waitUntil([&] {
        const QByteArray saved = fileText("pages.dat");
        return saved.contains("/a\r\n") && saved.contains("/b\r\n") && saved.contains("/c\r\n");
    }, 60000)) << fileText("pages.dat").toStdString();
}

}  // namespace
