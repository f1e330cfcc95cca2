// Favorites in the real program, driven with the keyboard on a display of its own: Ctrl+D adds
// the current page with our dialog, and the Favorites menu then lists it and opens it.
#include "program_on_display.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using pelto::test::waitUntil;

class FavoritesEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        m_server.route("/kept", QByteArray("<html><head><title>Kept Page</title></head><body>kept</body></html>"));
        m_server.route("/other", QByteArray("<html><head><title>Other</title></head><body>other</body></html>"));
    }
};

TEST_F(FavoritesEndToEnd, CtrlDAddsThePageWhichTheFavoritesMenuThenOpens)
{
    startProgram("StartsWithHomePage=no\nActionWhenExit=2\n", m_server.url("/kept").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/kept") == 1; }, 60000));
    // The first start made the Favorites folder with its Links folder.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(dataFile("Favorites/Links")).isDir(); }, 20000));
    ASSERT_TRUE(findWindow());
    const QString window = mainWindow();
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
    handOver(m_server.url("/other").toString());
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/other") == 1; }, 60000));
    ASSERT_TRUE(waitUntil([&] {
        return m_display.run("xdotool", {"getwindowname", window}).contains("Other");
    }, 30000));
    type(window, {"alt+a", "Up", "Return"});
    EXPECT_TRUE(waitUntil([&] { return m_server.requestCount("/kept") == 2; }, 60000)) << m_server.requestCount("/kept");
}

}  // namespace
