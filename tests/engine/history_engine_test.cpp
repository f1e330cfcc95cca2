// The visited pages with engine pages: each document enters the history under its own title,
// whatever order the engine reports the address and the title in.
#include "engine_fixture.h"

#include "core/app/action_ids.h"
#include "support/browser_window.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/engine/web_control.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/sidebar/history_panel.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

// Uses its own server, not the run's shared one, and only writes the settings; each test creates
// the window itself.
class HistoryEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.start());
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nActionWhenExit=2\n"));
    }
    void TearDown() override { m_browser.destroyWindow(); }

    QString address(const QString& path) const { return m_server.url(path).toString(); }

    // Sends the page there and waits until the document is complete at that address.
    static bool load(ui::TfrmPage* page, const QString& address)
    {
        ui::NavigatePage(page, address);
        // The address must be in the exact form LocationURL reports, or the wait runs to its
        // timeout.
        return waitFor([&] { return page->WB()->LocationURL() == address && !page->WB()->Busy(); });
    }

    HttpTestServer m_server;
    test::TestBrowser m_browser {factory()};
};

// Four documents: titled, untitled, titled, and a fragment of the titled one; the untitled one is
// listed by its address and the fragment as a second "Gamma page" entry.
TEST_F(HistoryEngine, EachDocumentEntersTheHistoryUnderItsOwnTitle)
{
    m_server.route("/alpha", titled("Alpha page"));
    m_server.route("/untitled", QByteArray("<html><body>No title here</body></html>"));
    m_server.route("/gamma", titled("Gamma page", "<p id='part'>part</p>"));
    ui::TfrmPeltoBrowser& window = m_browser.create(kTimeoutMs);
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    pages.OpenInNewPage(address("/alpha").toStdString());
    ui::TfrmPage* page = pages.activePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->WB()->LocationName() == "Alpha page" && !page->WB()->Busy(); }));
    ASSERT_TRUE(load(page, address("/untitled")));
    ASSERT_TRUE(load(page, address("/gamma")));
    // The fragment navigation starts only once the page has taken the Gamma title.
    ASSERT_TRUE(waitFor([&] { return page->windowTitle() == "Gamma page"; }));
    ASSERT_TRUE(load(page, address("/gamma#part")));

    // The button shows the history panel; the action switches it to the visited-pages view that is
    // read below.
    QTest::mouseClick(test::part<ui::StandardButtons>(window).button("bHistory"), Qt::LeftButton);
    test::part<ui::ActionRegistry>(window).action(core::act::actByVisited)->trigger();
    const QAbstractItemModel* model = test::part<ui::HistoryPanel>(window).tree()->model();
    QStringList listed;
    for (int row = 0; row < model->rowCount(); ++row)
        listed << model->index(row, 0).data().toString();
    // Sorted, so only which entries exist is checked, not the order the panel lists them in.
    listed.sort();
    EXPECT_EQ(listed, (QStringList {"Alpha page", "Gamma page", "Gamma page", address("/untitled")}));
}

}  // namespace
