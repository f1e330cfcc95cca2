// The program and the desktop around it: the tray icon, the display modes, mail and the update
// check, with the real binary under its own display.
#include "program_on_display.h"

#include <QRegularExpression>

#include <csignal>

using namespace pelto::test;

namespace {

class DesktopE2E : public ProgramOnDisplay {
protected:
    void TearDown() override
    {
        if (m_trayHost.state() != QProcess::NotRunning) {
            m_trayHost.kill();
            m_trayHost.waitForFinished(5000);
        }
        ProgramOnDisplay::TearDown();
    }

    // A notification area on the display, as a desktop panel gives one.
    bool startTrayHost()
    {
        m_trayHost.setProcessEnvironment(m_display.environment(QProcessEnvironment::systemEnvironment()));
        m_trayHost.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32"});
        if (!m_trayHost.waitForStarted(10000))
            return false;
        return waitUntil([&] { return !m_display.run("xdotool", {"search", "--class", "trayer"}).trimmed().isEmpty(); });
    }

    bool ended(int timeoutMs = 30000)
    {
        return waitUntil([&] { return m_browser.state() == QProcess::NotRunning; }, timeoutMs);
    }

    // The main window's position and size. Entering or leaving a display mode makes the window
    // frameless or framed again, which gives it a new window of the display: look it up each time.
    QString mainGeometry() { return geometry(mainWindow()); }

    // The window's position and size as the display has it: "x,y wxh".
    QString geometry(const QString& window) const
    {
        const QString text = m_display.run("xdotool", {"getwindowgeometry", window});
        const QRegularExpressionMatch position = QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(text);
        const QRegularExpressionMatch size = QRegularExpression("Geometry: (\\d+x\\d+)").match(text);
        return position.captured(1) + "," + position.captured(2) + " " + size.captured(1);
    }

    // The start has run its course: the settings file marks the run as not yet properly closed.
    bool initialised()
    {
        return waitUntil([&] { return fileText("pbrowser.ini").contains("ProperlyClosed=no"); });
    }

    bool mainWindowShown() const
    {
        const QStringList shown = m_display.run("xdotool", {"search", "--onlyvisible", "--pid",
                                                            QString::number(m_browser.processId())})
                                      .split('\n', Qt::SkipEmptyParts);
        return shown.contains(m_window);
    }

    // Starts the program on a page beside a tray host, and closes its window into the tray.
    void closeToTray()
    {
        if (!m_display.start().isEmpty())
            GTEST_SKIP() << "no display";
        ASSERT_TRUE(startTrayHost()) << "no tray host: trayer is installed by scripts/deps test";
        m_server.route("/a", "<title>A</title><p>a</p>");
        startProgram("ActionWhenExit=1\n", m_server.url("/a").toString());
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(findWindow());
        ASSERT_TRUE(initialised());
        type({"alt+F4"});
        ASSERT_TRUE(waitUntil([&] { return !mainWindowShown(); }, 20000));
    }

    QProcess m_trayHost;
};

TEST_F(DesktopE2E, WithATrayClosingHidesAndTheTrayMenuExitsInOrder)
{
    closeToTray();
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(m_browser.state(), QProcess::Running);

    // The icon is the program's small window inside the tray.
    QString icon;
    ASSERT_TRUE(waitUntil([&] {
        for (const QString& window : m_display.run("xdotool", {"search", "--pid", QString::number(m_browser.processId())})
                                         .split('\n', Qt::SkipEmptyParts)) {
            const QStringList size = geometry(window).section(' ', 1).split('x');
            if (size.size() == 2 && size[0].toInt() > 0 && size[0].toInt() <= 64 && size[1].toInt() <= 64
                && m_display.run("xwininfo", {"-id", window}).contains("IsViewable")) {
                icon = window;
                return true;
            }
        }
        return false;
    }, 20000));
    m_display.run("xdotool", {"mousemove", "--window", icon, "4", "4", "click", "3"});
    // The menu's last item is Exit.
    ASSERT_TRUE(waitUntil([&] {
        const QStringList shown =
            m_display.run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(m_browser.processId())})
                .split('\n', Qt::SkipEmptyParts);
        return shown.size() > (shown.contains(icon) ? 1 : 0);
    }, 10000));
    m_display.run("xdotool", {"key", "--delay", "150", "Up", "Return"});
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_browser.exitCode(), 0);
    EXPECT_TRUE(fileText("pbrowser.ini").contains("ProperlyClosed=yes"));
    EXPECT_TRUE(fileText("pages.dat").contains("/a"));
}

// The session's end reaches a program hidden in the tray as a plain termination signal.
TEST_F(DesktopE2E, TerminatedWhileInTheTrayItClosesInOrder)
{
    closeToTray();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_EQ(m_browser.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(m_browser.processId()), SIGTERM);
    ASSERT_TRUE(ended());
    EXPECT_EQ(m_browser.exitCode(), 0);
    EXPECT_TRUE(fileText("pbrowser.ini").contains("ProperlyClosed=yes"));
    EXPECT_TRUE(fileText("pages.dat").contains("/a"));
}

TEST_F(DesktopE2E, WithoutATrayClosingEndsTheProgram)
{
    startProgram("", "about:blank");
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(findWindow());
    ASSERT_TRUE(initialised());
    type({"alt+F4"});
    ASSERT_TRUE(ended());
    EXPECT_TRUE(fileText("pbrowser.ini").contains("ProperlyClosed=yes"));
}

TEST_F(DesktopE2E, FullScreenCoversTheMonitorAndComesBackAtTheNextStart)
{
    startProgram("Maximized=no\nLeft=100\nTop=100\nWidth=700\nHeight=500\n", "about:blank");
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(findWindow());
    ASSERT_TRUE(initialised());
    type({"F11"});
    // The display is 1280 x 1024: one pixel over each side, two above and one below.
    const QString covering = "-1,-2 1282x1027";
    EXPECT_TRUE(waitUntil([&] { return mainGeometry() == covering; }, 20000)) << mainGeometry().toStdString();
    ::kill(static_cast<pid_t>(m_browser.processId()), SIGTERM);
    ASSERT_TRUE(ended());
    EXPECT_TRUE(fileText("pbrowser.ini").contains("FullScreen=yes"));
    // The bounds of the mode are not taken for the user's.
    EXPECT_TRUE(fileText("pbrowser.ini").contains("Left=100"));

    m_browser.start(PELTO_BROWSER_BINARY, {"about:blank"});
    ASSERT_TRUE(m_browser.waitForStarted(10000));
    ASSERT_TRUE(findWindow());
    EXPECT_TRUE(waitUntil([&] { return mainGeometry() == covering; }, 20000)) << mainGeometry().toStdString();
    type({"F11"});
    EXPECT_TRUE(waitUntil([&] { return mainGeometry().endsWith(" 700x500"); }, 20000)) << mainGeometry().toStdString();
}

TEST_F(DesktopE2E, UpdateCheckOffersTheNewBuildAndYesOpensTheDownloadPage)
{
    m_server.route("/update/version.htm", QByteArray("800200102\r\n"));
    m_server.route("/download.html", "<title>Download</title><p>download</p>");
    m_environmentOverrides.insert("PELTO_UPDATE_SITE", m_server.url("").toString());
    startProgram("", "about:blank");
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString dialog = windowNamed("Check for New Version");
    ASSERT_FALSE(dialog.isEmpty());
    type(dialog, {"Return"});
    EXPECT_TRUE(waitUntil([&] { return m_server.requestCount("/download.html") > 0; }));
    EXPECT_EQ(m_server.requests().first().headers.value("user-agent"), "Pelto Browser Update");
}

TEST_F(DesktopE2E, SendALinkHandsTheDesktopsMailHandlerTheEncodedAddress)
{
    // A mail handler of the test's own: it writes the address it gets.
    const QString home = m_home.path();
    const QString mailer = home + "/mailer.sh";
    QFile script(mailer);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QDir().mkpath(home + "/data/applications");
    QFile entry(home + "/data/applications/test-mailer.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Mailer\nExec=" + mailer.toUtf8()
                + " %u\nMimeType=x-scheme-handler/mailto;\n");
    entry.close();
    // Beside the list the test home has, which makes the program the browser.
    QFile list(home + "/config/mimeapps.list");
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write("x-scheme-handler/mailto=test-mailer.desktop\n");
    list.close();

    m_server.route("/r", "<title>R&amp;D #1</title><p>r</p>");
    const QString address = m_server.url("/r").toString() + "?a=1&b=2#top";
    startProgram("", address);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(findWindow());
    ASSERT_TRUE(waitUntil([&] { return m_display.run("xdotool", {"getwindowname", mainWindow()}).contains("R&D"); }));
    // Tools, down past the switches, Proxy and Clear Records to Mail, into it, down to "Send a Link...".
    type(QStringList {"alt+t"} + QStringList(12, QStringLiteral("Down")) + QStringList {"Right", "Down", "Return"});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(mailer + ".out"); }));
    QFile out(mailer + ".out");
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QString encoded = QString(QUrl::toPercentEncoding(address));
    EXPECT_EQ(QString::fromUtf8(out.readAll()), "mailto:?BODY=" + encoded + "&SUBJECT=R%26D%20%231");
}

}  // namespace
