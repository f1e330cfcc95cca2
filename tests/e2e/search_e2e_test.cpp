// Web search in the real program, typed on a display of its own: the keywords typed into the
// search bar go to the search host the settings name (here a local server), and are remembered.
#include "program_on_display.h"

#include <gtest/gtest.h>

namespace {

using pelto::test::HttpTestServer;
using pelto::test::waitUntil;

class SearchEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        m_server.route("/start", QByteArray("<html><head><title>Start</title></head><body>start</body></html>"));
        m_server.route("/search", QByteArray("<html><head><title>Results</title></head><body>results</body></html>"));
    }

    // The paths with query of every request for the search page.
    QList<QByteArray> searches() const
    {
        QList<QByteArray> found;
        for (const HttpTestServer::Request& request : m_server.requests()) {
            if (request.path.startsWith("/search?"))
                found << request.path;
        }
        return found;
    }

};

TEST_F(SearchEndToEnd, KeywordsTypedInTheSearchBarOpenTheSearchHostsAddress)
{
    startProgram("StartsWithHomePage=no\nSearchServer=127.0.0.1:" + QByteArray::number(m_server.port())
                     + "\nSearchLang=23\nSearchEncode=6\n",
                 m_server.url("/start").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/start") == 1; }, 60000));
    ASSERT_TRUE(findWindow());
    const QString window = mainWindow();

    // Alt+S puts the keyboard into the search box; the keywords, then Enter.
    m_display.run("xdotool", {"windowactivate", "--sync", window, "key", "--delay", "150", "alt+s"});
    m_display.run("xdotool", {"windowactivate", "--sync", window, "type", "--delay", "80", "pelto & e2e"});
    m_display.run("xdotool", {"windowactivate", "--sync", window, "key", "Return"});
    ASSERT_TRUE(waitUntil([&] { return !searches().isEmpty(); }, 60000));
    EXPECT_EQ(searches(), QList<QByteArray> {"/search?hl=fr&ie=utf-8&oe=utf-8&q=pelto+%26+e2e"});
    EXPECT_TRUE(waitUntil([&] { return fileText("keywords.dat") == "pelto & e2e\r\n"; }, 20000))
        << fileText("keywords.dat").toStdString();
}

}  // namespace
