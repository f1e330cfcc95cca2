// Where the user's keys and clicks go, with engine pages in the real main window.
#include "engine_fixture.h"

#include "support/browser_window.h"
#include "support/window_parts.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/app/main_window.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/content/popup_blocker.h"
#include "core/app/settings_keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

// Records the keys typed into the document (not the modifier keys of a shortcut), and asks for
// the focus when it has loaded.
const QByteArray kKeyLogger = titled("Keys", "<input id='field' autofocus>"
                                             "<script>var keys = '';"
                                             " addEventListener('keydown', function(e) {"
                                             "   if (e.key.length == 1 && !e.ctrlKey || e.key == 'Enter') keys += e.key; }, true);"
                                             " addEventListener('load', function() { window.focus(); });</script>");

// The link covers the whole viewport, so any point in the view is on it; each middle auxclick is
// counted and put into the title on a timeout after the handler, and the title becomes "ready"
// only after two animation frames, which is what the test waits for before moving the pointer.
const QByteArray kLinks = titled("Links", "<a href='/middle' style='display:block;position:fixed;left:0;top:0;"
                                          "width:100%;height:100%'>middle</a>"
                                          "<script>var clicks = 0;"
                                          " addEventListener('auxclick', function(e) { if (e.button == 1) ++clicks;"
                                          " setTimeout(function() { document.title = 'middle clicks ' + clicks; }); });"
                                          " requestAnimationFrame(function() { requestAnimationFrame("
                                          " function() { document.title = 'ready'; }); });</script>");

// Shows and activates the real main window, because keys and clicks are sent to its native window
// and go wherever its focus is.
class InputEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.start());
        m_server.route("/keys", HttpTestServer::Response {200, "text/html; charset=utf-8", kKeyLogger, {}, 0});
        m_server.route("/typed", HttpTestServer::Response {200, "text/html; charset=utf-8", titled("Typed"), {}, 0});
        // A link over the whole page; the page tells of each middle click it receives.
        m_server.route("/links", HttpTestServer::Response {200, "text/html; charset=utf-8", kLinks, {}, 0});
        m_server.route("/middle", HttpTestServer::Response {200, "text/html; charset=utf-8", titled("Middle"), {}, 0});
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nActionWhenExit=2\n"));
        m_window = &m_browser.build();
        ASSERT_TRUE(m_browser.waitForInitialisation(kTimeoutMs));
        m_window->resize(1000, 700);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    void TearDown() override { m_browser.destroyWindow(); }

    ui::PageManager& pages() { return test::part<ui::PageManager>(*m_window); }
    // Events go to the native window rather than to a chosen widget, so they follow the window's
    // own focus and hit testing.
    QWindow* top() { return m_window->windowHandle(); }

    // The page that is not among those given, once it has loaded the title.
    ui::TfrmPage* newPageLoaded(const QList<ui::TfrmPage*>& before, const QString& title)
    {
        ui::TfrmPage* found = nullptr;
        waitFor([&] {
            for (ui::TfrmPage* page : pages().pages()) {
                if (!before.contains(page) && page->WB()->LocationName() == title && !page->WB()->Busy())
                    found = page;
            }
            return found != nullptr;
        });
        return found;
    }

    // What the key logger of the page has recorded.
    static QString keysOf(ui::TfrmPage* page)
    {
        // If the script gives no answer within the timeout, "(no answer)" comes back, so a
        // comparison with an empty log fails instead of passing.
        std::optional<QString> keys;
        static_cast<ui::WebEngineControl*>(page->WB())->page()->runJavaScript(
            QStringLiteral("keys"), [&](const QVariant& value) { keys = value.toString(); });
        waitFor([&] { return keys.has_value(); });
        return keys.value_or(QStringLiteral("(no answer)"));
    }

    // Types the text as the keyboard does: into whatever has the focus.
    void type(const QString& text)
    {
        // Characters outside Latin-1 become 0 through toLatin1; the addresses typed here are plain
        // ASCII.
        for (const QChar c : text)
            QTest::keyClick(top(), c.toLatin1());
    }

    void click(QWidget* widget, QPoint at)
    {
        // The point is mapped from the widget into window coordinates and clicked on the native
        // window, so the click goes through the window's normal dispatch.
        QTest::mouseClick(top(), Qt::LeftButton, {}, widget->mapTo(m_window, at));
    }

    HttpTestServer m_server;
    test::TestBrowser m_browser {factory()};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

// Each round starts in a page whose field takes every key, opens a new page one of three ways, and
// types an address while the new page (the same key logger, which asks for focus on load)
// finishes; the text must land in the address box, neither page's log may gain a key, and Enter
// must send the new page there.
TEST_F(InputEngine, AfterNewTheTypedAddressGoesIntoTheBoxNotIntoTheLoadingPage)
{
    const QString logger = m_server.url("/keys").toString();
    auto ctrlN = [&] { QTest::keyClick(top(), Qt::Key_N, Qt::ControlModifier); };
    auto newButton = [&] {
        auto* button = test::part<ui::StandardButtons>(*m_window).button(QStringLiteral("bNew"));
        ASSERT_NE(button, nullptr);
        click(button, QPoint(6, button->height() / 2));
    };
    auto fileNewCurrent = [&] {
        QMenuBar* bar = m_window->menuBar();
        auto* file = bar->findChild<QMenu*>(QStringLiteral("mFile"));
        auto* newMenu = file->findChild<QMenu*>(QStringLiteral("mNew"));
        // Each menu level is clicked open and awaited before the next click, since an item's
        // geometry is only usable once its menu is shown.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file->menuAction()).center());
        ASSERT_TRUE(waitFor([&] { return file->isVisible(); }));
        QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(newMenu->menuAction()).center());
        ASSERT_TRUE(waitFor([&] { return newMenu->isVisible(); }));
        QAction* current = nullptr;
        for (QAction* item : newMenu->actions())
            if (item->objectName() == "actNewCurrent")
                current = item;
        ASSERT_NE(current, nullptr);
        QTest::mouseClick(newMenu, Qt::LeftButton, {}, newMenu->actionGeometry(current).center());
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Ctrl+N", ctrlN}, {"New button", newButton}, {"File > New > Current Page", fileNewCurrent}};

    // The round number goes into the query, so each round types a different address.
    int round = 0;
    for (const auto& [name, openNew] : ways) {
        SCOPED_TRACE(name);
        ++round;
        // The user works in a page that wants every key.
        pages().OpenInNewPage(logger.toStdString());
        ui::TfrmPage* start = newPageLoaded({}, "Keys");
        ASSERT_NE(start, nullptr);
        const QList<ui::TfrmPage*> before = pages().pages();

        openNew();
        // The new page shows the current one again and finishes loading while the user types.
        ui::TfrmPage* fresh = newPageLoaded(before, "Keys");
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(pages().activePage(), fresh);
        const QString typed = m_server.url("/typed").toString() + QString("?%1").arg(round);
        type(typed);
        EXPECT_EQ(test::part<ui::AddressBar>(*m_window).box().currentText(), typed);
        // An empty log shows that none of the typed keys reached the new page's document.
        EXPECT_EQ(keysOf(fresh), QString());
        QTest::keyClick(top(), Qt::Key_Return);
        EXPECT_TRUE(waitFor([&] { return fresh->WB()->LocationURL() == typed && !fresh->WB()->Busy(); }))
            << fresh->WB()->LocationURL().toStdString();
        EXPECT_EQ(keysOf(start), QString());

        // Every page is closed and the count must reach zero, so the next round starts with no
        // pages.
        for (ui::TfrmPage* page : pages().pages())
            page->close();
        ASSERT_TRUE(waitFor([&] { return pages().pageCount() == 0; }));
    }
}

// With middle-click opening turned off, a middle click on a link must reach the page's own handler
// and nothing else: no new page, no request for the link, no blocked popup, no navigation.
TEST_F(InputEngine, WithMiddleClickOpeningOffAMiddleClickOnALinkIsThePagesOwn)
{
    m_browser.settings().store().WriteSetting(core::key::EnableMOpen, "no");
    m_window->ApplySettings();
    pages().OpenInNewPage(m_server.url("/links").toString().toStdString());
    ui::TfrmPage* page = newPageLoaded({}, "ready");
    ASSERT_NE(page, nullptr);
    // The view's focus proxy is the widget that takes its input; point (40, 40) in it lies on the
    // full-page link.
    QWidget* input = static_cast<ui::WebEngineControl*>(page->WB())->view()->focusProxy();
    const QPoint onLink = input->mapTo(m_window, QPoint(40, 40));
    QTest::mouseMove(top(), onLink);
    // The status text naming /middle shows the pointer is over the link before any button is
    // pressed.
    ASSERT_TRUE(waitFor([&] { return page->StatusText.contains("/middle"); })) << page->StatusText.toStdString();

    // Press and release carry delays of 20 and 80 ms.
    QTest::mousePress(top(), Qt::MiddleButton, {}, onLink, 20);
    QTest::mouseRelease(top(), Qt::MiddleButton, {}, onLink, 80);
    // The page has handled the click, and whatever the engine made of it, when its title says so.
    ASSERT_TRUE(waitFor([&] { return page->WB()->LocationName() == "middle clicks 1"; }))
        << page->WB()->LocationName().toStdString();
    EXPECT_EQ(pages().pageCount(), 1);
    EXPECT_EQ(m_server.requestCount("/middle"), 0);
    // The popup blocker's counter reads "0 " when nothing was blocked.
    EXPECT_EQ(test::part<ui::PopupBlocker>(*m_window).counterText(), "0 ");
    EXPECT_EQ(page->WB()->LocationURL(), m_server.url("/links").toString());
}

}  // namespace
