// The bars' layout in the real program on a display of its own: a fresh start stores the first-run
// layout at its orderly end, and a stored layout (with the status bar in the top dock, the search
// bar hidden and the bars locked) comes back and is written back unchanged.
#include "program_on_display.h"

#include <QList>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

using pelto::test::waitUntil;

class BarsEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        m_server.route("/a", QByteArray("<html><head><title>Page a</title></head><body>a</body></html>"));
    }

    // Runs the program until its window is up and its page loaded, then ends it the orderly way.
    void runOnce(const QByteArray& settings)
    {
        const int before = m_server.requestCount("/a");
        startProgram(settings, m_server.url("/a").toString());
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(findWindow());
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") > before; }, 60000));
        ::kill(static_cast<pid_t>(m_browser.processId()), SIGTERM);
        ASSERT_TRUE(m_browser.waitForFinished(30000));
    }

    // The value of a key in the settings file, or "(none)".
    QString stored(const QString& key) const
    {
        for (const QByteArray& line : fileText("pbrowser.ini").split('\n')) {
            if (line.startsWith(key.toLatin1() + '='))
                return QString::fromLatin1(line.mid(key.size() + 1)).trimmed();
        }
        return QStringLiteral("(none)");
    }

    static inline const QByteArray kBase = "StartsWithHomePage=no\nActionWhenExit=1\nOpenMax=no\n";
};

TEST_F(BarsEndToEnd, AFreshStartWritesTheFirstRunLayoutAtExit)
{
    runOnce(kBase);
    if (IsSkipped() || HasFatalFailure())
        return;
    EXPECT_EQ(stored("BandVersion"), "8.0");
    // The menu bar, then the window-control bar at the screen's width, then the button bar, the
    // address bar and the search bar; the tab bar and the status bar at the bottom.
    EXPECT_EQ(stored("TTBTAG0"), "0");
    EXPECT_EQ(stored("TTBTAG1"), "1");
    EXPECT_GE(stored("TTBPOS1").toInt(), 640);
    EXPECT_EQ(stored("TTBTAG4"), "4");
    EXPECT_EQ(stored("TTBTAG5"), "(none)");
    EXPECT_EQ(stored("BTBTAG0"), "7");
    EXPECT_EQ(stored("BTBTAG1"), "8");
    EXPECT_EQ(stored("LockToolbars"), "no");
}

TEST_F(BarsEndToEnd, AStoredLayoutComesBackAndIsWrittenBackUnchanged)
{
    const QList<QByteArray> layout = {
        "SearchBar=no",  "LockToolbars=yes", "BandVersion=8.0",
        "TTBTAG0=8",     "TTBROW0=0",        "TTBPOS0=0",
        "TTBTAG1=0",     "TTBROW1=1",        "TTBPOS1=0",
        "TTBTAG2=1",     "TTBROW2=1",        "TTBPOS2=560",
        "TTBTAG3=2",     "TTBROW3=2",        "TTBPOS3=0",
        "TTBTAG4=3",     "TTBROW4=3",        "TTBPOS4=0",
        "BTBTAG0=7",     "BTBROW0=0",        "BTBPOS0=0",
    };
    runOnce(kBase + layout.join('\n') + '\n');
    if (IsSkipped() || HasFatalFailure())
        return;
    for (const QByteArray& line : layout) {
        const QString key = QString::fromLatin1(line.left(line.indexOf('=')));
        EXPECT_EQ(stored(key), QString::fromLatin1(line.mid(line.indexOf('=') + 1))) << line.constData();
    }
    EXPECT_EQ(stored("TTBTAG5"), "(none)");
    EXPECT_EQ(stored("BTBTAG1"), "(none)");

}

}  // namespace
