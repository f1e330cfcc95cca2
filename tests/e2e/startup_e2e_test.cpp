// The real program, started as a user would: first start, second starts, the one-shot modes,
// the window under a window manager and the end of the program.
#include "support/http_test_server.h"
#include "support/managed_display.h"
#include "support/temp_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using pelto::test::ManagedDisplay;
using pelto::test::waitUntil;

class BrowserStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        pelto::test::makeUserFolders(m_home.path());
        ASSERT_TRUE(m_http.start());
        for (const char* name : {"/a", "/b", "/c"})
            m_http.route(name, QByteArray("<html><head><title>Page ") + name + "</title></head><body>" + name
                                   + "</body></html>");
    }

    void TearDown() override
    {
        for (auto& process : m_running) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    QProcessEnvironment environment(bool withDisplay) const
    {
        QProcessEnvironment env = pelto::test::programEnvironment(m_home.path(), withDisplay);
        if (!m_quickBackend.isEmpty())
            env.insert("QT_QUICK_BACKEND", m_quickBackend);
        return m_display && withDisplay ? m_display->environment(env) : env;
    }

    // Runs the program to its end, in the folder given; returns its exit code (-1 when it did
    // not end in time). The test's event loop runs meanwhile (the HTTP server answers).
    int runToEnd(const QStringList& arguments, bool withDisplay, int timeoutMs = 15000, QByteArray* errors = nullptr,
                 const QString& folder = {})
    {
        QProcess process;
        process.setProcessEnvironment(environment(withDisplay));
        process.setWorkingDirectory(folder);
        process.start(PELTO_BROWSER_BINARY, arguments);
        if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, timeoutMs)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        if (errors)
            *errors = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QProcess* startRunningCopy(const QStringList& arguments = {}, const QString& folder = {})
    {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment(true));
        process->setWorkingDirectory(folder);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(PELTO_BROWSER_BINARY, arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        m_running.push_back(std::move(process));
        return m_running.back().get();
    }

    QString iniPath() const { return m_home.path() + "/data/Pelto Browser/pbrowser.ini"; }
    QString pagesPath() const { return m_home.path() + "/data/Pelto Browser/pages.dat"; }
    QString url(const char* path) const { return m_http.url(path).toString(); }

    // Ends the running copy the orderly way (a kill request).
    static void endInOrder(QProcess* process)
    {
        ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return process->state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0);
    }
    QString keyStorePath() const { return m_home.path() + "/config/Pelto Browser/keystore.reg"; }

    static QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Waits until the file holds every text.
    static bool waitForText(const QString& path, const QStringList& texts, int timeoutMs = 30000)
    {
        return waitUntil([&] {
            const QString text = read(path);
            return std::all_of(texts.begin(), texts.end(), [&](const QString& t) { return text.contains(t); });
        }, timeoutMs);
    }
    static bool waitForText(const QString& path, const QString& text, int timeoutMs = 30000)
    {
        return waitForText(path, QStringList {text}, timeoutMs);
    }

    void windowIsMaximisedAcrossStartsAndMinimising();

    QTemporaryDir m_home;
    pelto::test::HttpTestServer m_http;
    // Empty: the program chooses how its pages draw (without a graphics card, not through OpenGL).
    QString m_quickBackend;
    std::unique_ptr<ManagedDisplay> m_display;
    std::vector<std::unique_ptr<QProcess>> m_running;
};

TEST_F(BrowserStartup, HomePageModeWritesTheStartPageAndNeedsNoDisplay)
{
    EXPECT_EQ(runToEnd({"-homepage", "http://127.0.0.1:9/start"}, false), 0);
    EXPECT_TRUE(read(keyStorePath()).contains("\"Start Page\"=\"http://127.0.0.1:9/start\""));
    EXPECT_FALSE(QFile::exists(iniPath()));

    // A file named from the starting folder is stored by its whole name: later starts run in a
    // folder of their own.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile page(folder.filePath("start.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_EQ(runToEnd({"-homepage", "start.html"}, false, 15000, nullptr, folder.path()), 0);
    EXPECT_TRUE(read(keyStorePath()).contains("\"Start Page\"=\"" + folder.filePath("start.html") + "\""))
        << read(keyStorePath()).toStdString();
}

TEST_F(BrowserStartup, WithoutADisplayItSaysSoAndFails)
{
    QByteArray errors;
    EXPECT_EQ(runToEnd({}, false, 15000, &errors), 1);
    EXPECT_TRUE(errors.contains("display")) << errors.constData();
}

TEST_F(BrowserStartup, RegistrationSwitchEndsAFirstStartWithoutAWindow)
{
    EXPECT_EQ(runToEnd({"/REGSERVER"}, false), 0);
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(BrowserStartup, SecondStartsHandOverAndTheFirstEndsInOrder)
{
    QProcess* first = startRunningCopy({url("/a")});
    ASSERT_TRUE(waitForText(pagesPath(), url("/a") + "\r\n"));

    EXPECT_EQ(runToEnd({url("/b")}, true), 0);
    EXPECT_TRUE(waitForText(pagesPath(), url("/b") + "\r\n"));
    EXPECT_EQ(runToEnd({}, false), 0);               // a later start needs no display of its own
    EXPECT_EQ(runToEnd({"/REGSERVER"}, false), 0);   // handed over as text, not acted on
    EXPECT_TRUE(waitForText(pagesPath(), "/REGSERVER\r\n"));
    EXPECT_EQ(runToEnd({"-homepage", "http://127.0.0.1:9/h"}, false), 0);
    EXPECT_TRUE(read(keyStorePath()).contains("http://127.0.0.1:9/h"));
    EXPECT_EQ(first->state(), QProcess::Running);

    endInOrder(first);
    const QString ini = read(iniPath());
    EXPECT_TRUE(ini.contains("ProperlyClosed=yes")) << ini.toStdString();
}

TEST_F(BrowserStartup, EachAddressAndFileOpensInItsOwnPageFilesNamedFromTheStartingFolder)
{
    QTemporaryDir firstFolder;
    QTemporaryDir laterFolder;
    for (const QString& file : {firstFolder.filePath("here.html"), laterFolder.filePath("here.html")}) {
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><title>here</title><body>here</body></html>");
    }

    QProcess* first = startRunningCopy({url("/a"), "here.html"}, firstFolder.path());
    ASSERT_TRUE(waitForText(pagesPath(), {url("/a") + "\r\n", "file://" + firstFolder.filePath("here.html") + "\r\n"}))
        << read(pagesPath()).toStdString();

    // A later start from another folder: its relative file is its own, not the running copy's.
    EXPECT_EQ(runToEnd({url("/b"), url("/c"), "here.html"}, true, 15000, nullptr, laterFolder.path()), 0);
    EXPECT_TRUE(waitForText(pagesPath(), {url("/b") + "\r\n", url("/c") + "\r\n",
                                          "file://" + laterFolder.filePath("here.html") + "\r\n"}))
        << read(pagesPath()).toStdString();
    EXPECT_EQ(m_http.requestCount("/b"), 1);
    EXPECT_EQ(m_http.requestCount("/c"), 1);
    endInOrder(first);
}

TEST_F(BrowserStartup, UnderAWindowManagerTheWindowIsMaximisedAndComesBackSoFromMinimised)
{
    windowIsMaximisedAcrossStartsAndMinimising();
}

// Views drawing through OpenGL make the toolkit recreate the window's native window, which must
// not cost the window its maximised state.
TEST_F(BrowserStartup, DrawingThroughOpenGLTheWindowStaysMaximised)
{
    m_quickBackend = "rhi";
    windowIsMaximisedAcrossStartsAndMinimising();
}

void BrowserStartup::windowIsMaximisedAcrossStartsAndMinimising()
{
    m_display = std::make_unique<ManagedDisplay>();
    const QString missing = m_display->start();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();

    // A first start is maximised, also once its first page shows.
    QProcess* first = startRunningCopy({url("/a")});
    ASSERT_TRUE(waitUntil([&] { return m_http.requestCount("/a") == 1; }, 60000));
    QString window;
    EXPECT_TRUE(waitUntil([&] {
        window = m_display->windowOf(first->processId());
        return !window.isEmpty() && ManagedDisplay::maximized(m_display->state(window));
    })) << m_display->state(window).toStdString();

    // Minimised, a later start brings it back maximised.
    m_display->run("xdotool", {"windowminimize", QString::number(window.toULongLong(nullptr, 16))});
    ASSERT_TRUE(waitUntil([&] { return m_display->state(window).contains("_NET_WM_STATE_HIDDEN"); }));
    EXPECT_EQ(runToEnd({url("/b")}, true), 0);
    EXPECT_TRUE(waitUntil([&] { return ManagedDisplay::maximized(m_display->state(window)); }))
        << m_display->state(window).toStdString();
    endInOrder(first);
    EXPECT_TRUE(read(iniPath()).contains("Maximized=yes\n")) << read(iniPath()).toStdString();

    // And so is the next start.
    QProcess* next = startRunningCopy({url("/c")});
    ASSERT_TRUE(waitUntil([&] { return m_http.requestCount("/c") == 1; }, 60000));
    EXPECT_TRUE(waitUntil([&] {
        window = m_display->windowOf(next->processId());
        return !window.isEmpty() && ManagedDisplay::maximized(m_display->state(window));
    })) << m_display->state(window).toStdString();
    endInOrder(next);
}

TEST_F(BrowserStartup, ACopyThatCrashedDoesNotBlockTheNextStart)
{
    QProcess* crashed = startRunningCopy();
    ASSERT_TRUE(waitForText(iniPath(), "ProperlyClosed=no"));
    crashed->kill();
    crashed->waitForFinished(5000);

    QFile::remove(iniPath());
    QProcess* next = startRunningCopy();
    ASSERT_TRUE(waitForText(iniPath(), "ProperlyClosed=no"));  // it ran as the first copy
    EXPECT_EQ(runToEnd({"http://127.0.0.1:9/"}, true), 0);
    EXPECT_EQ(next->state(), QProcess::Running);
}

}  // namespace
