#pragma once
// The real program on a display of its own with a window manager, on a temporary home and a local
// server: the fixture the end-to-end suites that drive the program with the keyboard share.
#include "support/http_test_server.h"
#include "support/managed_display.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pelto::test {

class ProgramOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        makeUserFolders(m_home.path());
        ASSERT_TRUE(m_server.start());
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

    static constexpr const char* kQuietStart =
        "ShowTips=no\nTipVersion=2.0\nShowDonations=no\nDonateVerion=800200101\nDFlag=ok\n";

    // Starts the display, writes the settings section with the lines and starts the program on
    // the address. Skips the test when the display cannot start; the caller returns when
    // IsSkipped() or HasFatalFailure().
    void startProgram(const QByteArray& settingsLines, const QString& address)
    {
        const QString missing = m_display.start();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        QDir().mkpath(dataFile(""));
        QFile ini(dataFile("pbrowser.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // A user who has seen the tips and the donation appeal; the lines given come first, so
        // they win over these.
        ini.write("[Pelto Browser Settings]\n" + settingsLines + "\n" + kQuietStart);
        ini.close();
        m_browser.setProcessEnvironment(environment());
        m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_browser.start(m_binary, {address});
        ASSERT_TRUE(m_browser.waitForStarted(10000));
    }

    QString dataFile(const QString& name) const { return m_home.path() + "/data/Pelto Browser/" + name; }

    QByteArray fileText(const QString& name) const
    {
        QFile file(dataFile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = m_display.environment(programEnvironment(m_home.path(), true));
        for (auto it = m_environmentOverrides.begin(); it != m_environmentOverrides.end(); ++it)
            env.insert(it.key(), it.value());
        return env;
    }

    // Keys as the user types them, into a window of the program (the main window when none is named).
    void type(const QStringList& keys) { type(mainWindow(), keys); }
    void type(const QString& window, const QStringList& keys)
    {
        m_display.run("xdotool", QStringList {"windowactivate", "--sync", window, "key", "--delay", "150"} + keys);
    }

    // The program's main window as the display has it now. The toolkit may give the window a new
    // window of the display once its first page view comes, so a window found early can be gone.
    QString mainWindow()
    {
        if (const QString now = m_display.windowOf(m_browser.processId()); !now.isEmpty())
            m_window = now;
        return m_window;
    }

    // The program's main window, once it is there.
    bool findWindow()
    {
        return waitUntil([&] { return !(m_window = m_display.windowOf(m_browser.processId())).isEmpty(); });
    }

    // The shown window of that title, once it is there; empty when it does not come.
    QString windowNamed(const QString& title)
    {
        QString found;
        waitUntil([&] {
            found = m_display.run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed();
            return !found.isEmpty();
        }, 20000);
        return found.section('\n', 0, 0);
    }

    // A later start that hands its address to the running copy.
    void handOver(const QString& address)
    {
        m_later.setProcessEnvironment(environment());
        m_later.start(m_binary, {address});
        ASSERT_TRUE(waitUntil([&] { return m_later.state() == QProcess::NotRunning; }));
    }

    QTemporaryDir m_home;
    HttpTestServer m_server;
    ManagedDisplay m_display;
    QProcess m_browser;
    QProcess m_later;
    QString m_window;
    // The program started: the built one, or a link to it in a program folder of the test's own.
    QString m_binary = QStringLiteral(PELTO_BROWSER_BINARY);
    // Variables the program gets on top of the fixture's own.
    QHash<QString, QString> m_environmentOverrides;
};

}  // namespace pelto::test
