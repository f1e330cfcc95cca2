// Page windows in the real main window with engine pages: what a page looks like after it
// leaves its own maximised state, minimised pages as icons, and the cascade.
#include "engine_fixture.h"

#include "support/browser_window.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/tabs/mdi_control_bar.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/tabs/tab_bar.h"
#include "ui/tabs/tab_menu.h"

#include <QAction>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

class PageWindowsEngine : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(m_server.start());
        m_server.route("/page", HttpTestServer::Response {200, "text/html; charset=utf-8", titled("Window Page"), {}, 0});
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nActionWhenExit=2\nOpenMax=no\n"));
        m_window = &m_browser.build();
        ASSERT_TRUE(m_browser.waitForInitialisation(kTimeoutMs));
        m_window->resize(1000, 760);
        m_window->show();
    }
    void TearDown() override { m_browser.destroyWindow(); }

    ui::PageManager& manager() { return test::part<ui::PageManager>(*m_window); }

    // Opens count pages on the test page and waits until each shows its title.
    QList<ui::TfrmPage*> openPages(int count)
    {
        QList<ui::TfrmPage*> opened;
        for (int i = 0; i < count; ++i) {
            const QList<ui::TfrmPage*> before = manager().pages();
            manager().OpenInNewPage(m_server.url("/page").toString().toStdString());
            for (ui::TfrmPage* page : manager().pages()) {
                if (!before.contains(page))
                    opened << page;
            }
        }
        for (ui::TfrmPage* page : opened)
            EXPECT_TRUE(waitFor([&] { return page->windowTitle() == "Window Page" && !page->WB()->Busy(); }));
        return opened;
    }

    // A click on a button of the window-control bar, once its command is enabled.
    void clickBar(const char* name)
    {
        QToolButton* button = test::part<ui::MdiControlBar>(*m_window).button(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(waitFor([&] { return button->isEnabled() && button->isVisible(); })) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Chooses an entry of the Windows menu with the mouse, as the user does.
    void chooseFromWindowsMenu(const char* actionName)
    {
        auto* menu = m_window->findChild<QMenu*>("mWindows");
        ASSERT_NE(menu, nullptr);
        QMenuBar* bar = m_window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
        QAction* action = m_window->findChild<QAction*>(actionName);
        ASSERT_NE(action, nullptr) << actionName;
        ASSERT_TRUE(waitFor([&] { return action->isEnabled(); })) << actionName;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));
    }

    // Right-clicks the page's tab and chooses the entry of the tab menu.
    void chooseFromTabMenu(ui::TfrmPage* page, const char* actionName)
    {
        QMenu* menu = test::part<ui::TabMenu>(*m_window).menu();
        QAction* action = m_window->findChild<QAction*>(actionName);
        ASSERT_NE(action, nullptr) << actionName;
        bool chosen = false;
        // The tab menu runs its own event loop: the choice is made from inside it.
        QObject guard;
        QObject::connect(menu, &QMenu::aboutToShow, &guard, [&] {
            QTimer::singleShot(0, menu, [&] {
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                chosen = true;
            });
        });
        ui::TTabButton* tab = test::part<ui::TabBar>(*m_window).tabOf(page);
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab, Qt::RightButton, {}, tab->rect().center());
        ASSERT_TRUE(waitFor([&] { return chosen && !menu->isVisible(); }));
    }

    void clickTab(ui::TfrmPage* page)
    {
        ui::TTabButton* tab = test::part<ui::TabBar>(*m_window).tabOf(page);
        ASSERT_NE(tab, nullptr);
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
    }

    // The page's title bar as drawn: empty when the page has none.
    static QImage titleBar(ui::TfrmPage* page)
    {
        const int height = page->contentsMargins().top();
        if (height <= 0)
            return {};
        return page->grab(QRect(0, 0, page->width(), height)).toImage();
    }

    QRect pageArea() const { return QRect(QPoint(0, 0), test::part<QMdiArea>(*m_window).viewport()->size()); }

    HttpTestServer m_server;
    test::TestBrowser m_browser {factory()};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

// After Maximize All, a page that comes back with Cascade or with the window-control bar's
// Restore paints the same title bar (caption, icon, buttons) as before it was maximised.
TEST_F(PageWindowsEngine, PagesBackFromTheirMaximisedStatePaintTheirTitleBars)
{
    const QList<ui::TfrmPage*> pages = openPages(2);
    ASSERT_EQ(pages.size(), 2);
    ui::TfrmPage* front = manager().activePage();
    ui::TfrmPage* back = pages.first() == front ? pages.last() : pages.first();

    // Fresh pages that were never maximised, cascaded: how their title bars look.
    clickBar("btnCascade");
    QHash<ui::TfrmPage*, QImage> expected;
    for (ui::TfrmPage* page : pages) {
        expected[page] = titleBar(page);
        ASSERT_FALSE(expected[page].isNull());
    }
    const QRect frontPlace = front->geometry();

    const auto maximiseAllAndLookAround = [&] {
        clickBar("btnMaxAll");
        ASSERT_TRUE(waitFor([&] { return front->IsMaximized && back->IsMaximized; }));
        // The user looks at the other page and comes back before going on.
        clickTab(back);
        clickTab(front);
        ASSERT_EQ(manager().activePage(), front);
        for (ui::TfrmPage* page : pages)
            EXPECT_EQ(page->contentsMargins().top(), 0);  // frameless while maximised
    };
    // Drawn at once, as the first paint after the command puts it on the screen: the title bar
    // is not painted again on its own later.
    const auto looksAsBefore = [&](ui::TfrmPage* page) { return titleBar(page) == expected[page]; };

    maximiseAllAndLookAround();
    clickBar("btnCascade");
    for (ui::TfrmPage* page : pages) {
        EXPECT_FALSE(page->IsMaximized);
        EXPECT_TRUE(looksAsBefore(page)) << (page == front ? "front" : "back");
    }
    EXPECT_EQ(front->geometry(), frontPlace);

    maximiseAllAndLookAround();
    clickBar("btnRestore");
    ASSERT_TRUE(waitFor([&] { return !front->IsMaximized; }));
    EXPECT_EQ(front->geometry(), frontPlace);
    EXPECT_TRUE(looksAsBefore(front));
}

// Minimised from its own maximised state by any of the three commands, a page shows as an icon
// with its title bar inside the page area; its tab brings it back maximised and Restore All
// brings it back with its frame.
TEST_F(PageWindowsEngine, MinimisedMaximisedPagesShowAsIconsAndComeBack)
{
    const QList<ui::TfrmPage*> pages = openPages(4);
    ASSERT_EQ(pages.size(), 4);
    QRect area = pageArea();
    const auto isIcon = [&](ui::TfrmPage* page) {
        return page->isMinimized() && page->isVisible() && page->contentsMargins().top() > 0
            && page->height() >= page->contentsMargins().top() && page->width() > 0
            && area.contains(page->geometry());
    };

    QHash<ui::TfrmPage*, QRect> placed;
    for (ui::TfrmPage* page : pages)
        placed[page] = page->geometry();
    clickBar("btnMaxAll");
    ASSERT_TRUE(waitFor([&] { return std::all_of(pages.begin(), pages.end(), [](auto* p) { return p->IsMaximized; }); }));

    // The window-control bar's Minimize, the tab menu's Minimize, then Minimize All for the rest.
    ui::TfrmPage* first = manager().activePage();
    clickBar("btnMinimize");
    ASSERT_TRUE(waitFor([&] { return first->isMinimized(); }));
    EXPECT_TRUE(isIcon(first));
    ui::TfrmPage* second = pages.first() == first ? pages.last() : pages.first();
    chooseFromTabMenu(second, "actCMinimize");
    ASSERT_TRUE(waitFor([&] { return second->isMinimized(); }));
    EXPECT_TRUE(isIcon(second));
    chooseFromWindowsMenu("actMinimizeAll");
    ASSERT_TRUE(waitFor([&] { return std::all_of(pages.begin(), pages.end(), [](auto* p) { return p->isMinimized(); }); }));

    // Arranged, every icon can be seen and none covers another.
    chooseFromWindowsMenu("actArrangeIcons");
    for (ui::TfrmPage* page : pages) {
        EXPECT_TRUE(isIcon(page));
        EXPECT_TRUE(page->IsMaximized);
        for (ui::TfrmPage* other : pages)
            EXPECT_TRUE(page == other || !page->geometry().intersects(other->geometry()));
    }

    // Icons stay icons when the page area changes size.
    const QSize before = test::part<QMdiArea>(*m_window).viewport()->size();
    m_window->resize(m_window->width() - 40, m_window->height() - 30);
    ASSERT_TRUE(waitFor([&] { return test::part<QMdiArea>(*m_window).viewport()->size() != before; }));
    area = pageArea();
    for (ui::TfrmPage* page : pages)
        EXPECT_TRUE(isIcon(page));

    // Its tab brings a page back into its maximised state, covering the page area.
    clickTab(second);
    ASSERT_TRUE(waitFor([&] { return !second->isMinimized(); }));
    EXPECT_TRUE(second->IsMaximized);
    EXPECT_EQ(second->geometry(), area);
    EXPECT_EQ(second->contentsMargins().top(), 0);

    // Restore All brings every page back in the normal state, with its frame, where it was.
    chooseFromWindowsMenu("actRestoreAll");
    for (ui::TfrmPage* page : pages) {
        ASSERT_TRUE(waitFor([&] { return !page->isMinimized() && !page->IsMaximized; }));
        EXPECT_GT(page->contentsMargins().top(), 0);
        EXPECT_EQ(page->geometry(), placed[page]);
    }
}

// However many pages there are, the cascade keeps every page inside the page area, each title
// bar in sight below the one behind it, and the current page in front.
TEST_F(PageWindowsEngine, CascadedPagesStayInsideThePageArea)
{
    const QList<ui::TfrmPage*> pages = openPages(12);
    ASSERT_EQ(pages.size(), 12);
    ui::TfrmPage* current = manager().activePage();
    clickBar("btnMaxAll");
    ASSERT_TRUE(waitFor([&] { return current->IsMaximized; }));
    chooseFromWindowsMenu("actCascade");

    const QRect area = pageArea();
    QList<int> tops;
    for (ui::TfrmPage* page : pages) {
        EXPECT_FALSE(page->IsMaximized);
        EXPECT_TRUE(area.contains(page->geometry())) << page->geometry().x() << "," << page->geometry().y() << " "
                                                     << page->width() << "x" << page->height();
        tops << page->y();
    }
    EXPECT_EQ(manager().activePage(), current);
    QWidget* atCorner = test::part<QMdiArea>(*m_window).viewport()->childAt(current->geometry().bottomRight() - QPoint(2, 2));
    EXPECT_TRUE(atCorner == current || current->isAncestorOf(atCorner));
    // Each page's title bar shows: no two pages start at the same place.
    for (ui::TfrmPage* page : pages) {
        for (ui::TfrmPage* other : pages)
            EXPECT_TRUE(page == other || page->pos() != other->pos());
    }
}

}  // namespace
