// Page groups in the real program, driven with the keyboard on a display of its own: a group made
// of the open pages brings them all back after they were closed.
#include "program_on_display.h"

#include <gtest/gtest.h>

namespace {

using pelto::test::waitUntil;

class GroupsEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        for (const char* name : {"/a", "/b", "/c"})
            m_server.route(name, QByteArray("<html><head><title>Page ") + name + "</title></head><body>" + name
                                     + "</body></html>");
    }

    int requests() const
    {
        return m_server.requestCount("/a") + m_server.requestCount("/b") + m_server.requestCount("/c");
    }

};

TEST_F(GroupsEndToEnd, AGroupOfTheOpenPagesBringsThemBackAfterCloseAll)
{
    startProgram("StartsWithHomePage=no\nConfirmCloseAll=no\n", m_server.url("/a").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") == 1; }, 60000));
    handOver(m_server.url("/b").toString());
    handOver(m_server.url("/c").toString());
    ASSERT_TRUE(waitUntil([&] {
        const QByteArray saved = fileText("pages.dat");
        return saved.contains("/a\r\n") && saved.contains("/b\r\n") && saved.contains("/c\r\n");
    }, 60000)) << fileText("pages.dat").toStdString();
    ASSERT_TRUE(findWindow());

    // Groups, Create New Group..., and OK on the proposed name with every page checked.
    type({"alt+g", "Return"});
    const QString dialog = windowNamed("Create Group");
    ASSERT_FALSE(dialog.isEmpty());
    type(dialog, {"Return"});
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
