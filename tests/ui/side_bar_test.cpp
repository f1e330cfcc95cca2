// The side bar frame through the real main window on fake controls: the panel commands on the
// button bar, the View menu and the title strips, the splitter dragged and folded with the mouse,
// the hide rule, the start-up, and a panel that has no content.
#include "core/app/action_ids.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/sidebar/side_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pelto;
using test::menuTexts;

namespace {

class SideBarTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_browser.writeSettings(kSettings)); }

    ui::TfrmPeltoBrowser& create(const QByteArray& extra = {})
    {
        if (!extra.isEmpty()) {
            EXPECT_TRUE(m_browser.writeSettings(kSettings + extra));
        }
        ui::TfrmPeltoBrowser& window = m_browser.create(10000);
        window.resize(1000, 700);
        QCoreApplication::processEvents();
        return window;
    }

    ui::SideBar& sideBar() { return test::part<ui::SideBar>(m_browser.window()); }
    QSplitter& splitter() { return *sideBar().splitter(); }
    QWidget& column() { return *sideBar().column(); }
    int columnWidth() { return column().isVisible() ? splitter().sizes().value(0) : 0; }
    QString setting(const char* key) { return QString::fromStdString(m_browser.settings().store().ReadSetting(key, "?")); }
    QToolButton* button(const char* name)
    {
        return test::part<ui::StandardButtons>(m_browser.window()).button(QString::fromLatin1(name));
    }
    QToolButton* titleStrip(const char* name) { return m_browser.window().findChild<QToolButton*>(name); }
    QAction* command(std::string_view name) { return test::part<ui::ActionRegistry>(m_browser.window()).action(name); }
    QMenu* viewMenu() { return m_browser.window().menuBar()->findChild<QMenu*>("mView"); }

    // Drags the splitter's handle so that the column would be `width` wide.
    void dragTo(int width)
    {
        QSplitterHandle* handle = splitter().handle(1);
        const QPoint grip(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        const QPoint to(width - handle->x() + grip.x(), grip.y());
        QTest::mouseMove(handle, (grip + to) / 2);
        QTest::mouseMove(handle, to);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    }

    static inline const QByteArray kSettings = "StartsWithHomePage=no\nOpenMax=no\nMaximized=no\n";
    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(SideBarTest, TheHistoryButtonOpensAndClosesTheSideBarAtItsWidth)
{
    create("SideWidth=230\n");
    EXPECT_FALSE(column().isVisible());
    EXPECT_FALSE(splitter().handle(1)->isVisible());
    QTest::mouseClick(button("bHistory"), Qt::LeftButton);
    EXPECT_TRUE(column().isVisible());
    EXPECT_EQ(columnWidth(), 230);
    EXPECT_TRUE(command(core::act::actHistoryBand)->isChecked());
    EXPECT_TRUE(titleStrip("lsbHistory")->font().bold());
    EXPECT_EQ(setting("SideBar"), "yes");
    EXPECT_EQ(setting("HistoryBand"), "yes");
    EXPECT_EQ(setting("FavoritesBand"), "no");

    // Its own title strip closes it; with the splitter hidden by default, nothing stays.
    QTest::mouseClick(titleStrip("lsbHistory"), Qt::LeftButton);
    EXPECT_FALSE(column().isVisible());
    EXPECT_FALSE(splitter().handle(1)->isVisible());
    EXPECT_FALSE(command(core::act::actHistoryBand)->isChecked());
    EXPECT_EQ(setting("SideBar"), "no");
    EXPECT_EQ(setting("HistoryBand"), "yes");  // remembered for the next opening

    // The View menu opens it again, at the same width.
    QAction* item = test::menuItem(viewMenu(), "History");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(columnWidth(), 230);
    EXPECT_TRUE(command(core::act::actHistoryBand)->isChecked());
}

TEST_F(SideBarTest, WithTheSplitterKeptTheClosedSideBarLeavesItAtTheLeftEdge)
{
    create("HideSplitter=no\n");
    // Closed at start, the folded splitter shows so that the column can be dragged open.
    EXPECT_TRUE(column().isVisible());
    EXPECT_EQ(columnWidth(), 1);
    EXPECT_TRUE(splitter().handle(1)->isVisible());
    QTest::mouseClick(button("bHistory"), Qt::LeftButton);
    EXPECT_EQ(columnWidth(), 200);
    QTest::mouseClick(button("bHistory"), Qt::LeftButton);
    EXPECT_TRUE(splitter().handle(1)->isVisible());
    EXPECT_EQ(columnWidth(), 1);
    EXPECT_FALSE(command(core::act::actHistoryBand)->isChecked());

    // The splitter's fold button (a double click) opens the remembered panel and folds it again.
    QTest::mouseDClick(splitter().handle(1), Qt::LeftButton);
    EXPECT_EQ(columnWidth(), 200);
    EXPECT_TRUE(command(core::act::actHistoryBand)->isChecked());
    QTest::mouseDClick(splitter().handle(1), Qt::LeftButton);
    EXPECT_EQ(columnWidth(), 1);
    EXPECT_EQ(setting("SideBar"), "no");
}

TEST_F(SideBarTest, DraggingTheSplitterKeepsTheNarrowestWidthAndClosesAtTheEdge)
{
    ui::TfrmPeltoBrowser& window = create();
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    pages.OpenInNewPage("http://127.0.0.1:9/a");
    ui::TfrmPage* page = pages.activePage();
    ASSERT_NE(page, nullptr);
    page->MaximizePage();
    QTest::mouseClick(button("bHistory"), Qt::LeftButton);
    ASSERT_EQ(columnWidth(), 200);

    dragTo(50);  // refused: the column stays at the narrowest open width
    EXPECT_EQ(columnWidth(), 70);
    EXPECT_EQ(setting("SideWidth"), "70");
    dragTo(260);
    EXPECT_EQ(columnWidth(), 260);
    EXPECT_EQ(setting("SideWidth"), "260");
    // The maximised page follows the page area.
    EXPECT_EQ(page->width(), test::part<QMdiArea>(window).viewport()->width());
    EXPECT_TRUE(command(core::act::actHistoryBand)->isChecked());

    dragTo(0);  // to the left edge: the side bar closes, its width stays as it was
    EXPECT_FALSE(column().isVisible());
    EXPECT_EQ(setting("SideBar"), "no");
    EXPECT_EQ(setting("SideWidth"), "260");
    EXPECT_FALSE(command(core::act::actHistoryBand)->isChecked());
    EXPECT_EQ(page->width(), test::part<QMdiArea>(window).viewport()->width());
}

TEST_F(SideBarTest, APanelWithoutContentHasNoCommandUntilItGetsSome)
{
    create();
    // Nobody has given the favorites or search panel anything yet.
    for (const char* name : {"bSearch", "bFavorites"})
        EXPECT_FALSE(button(name)->isVisible()) << name;
    EXPECT_TRUE(button("bHistory")->isVisible());
    EXPECT_EQ(menuTexts(viewMenu()).mid(0, 2), (QStringList {"History", "-"}));
    EXPECT_FALSE(command(core::act::actFavoritesBand)->isEnabled());
    EXPECT_FALSE(m_browser.window().findChild<QWidget*>("pnlFavorites")->isVisibleTo(&column()));

    auto* favorites = new QLabel("the favorites tree");
    sideBar().setPanelContent(core::SidePanel::Favorites, favorites);
    QCoreApplication::processEvents();  // the button bar lays itself out again
    EXPECT_TRUE(button("bFavorites")->isVisible());
    EXPECT_EQ(menuTexts(viewMenu()).mid(0, 3), (QStringList {"Favorites", "History", "-"}));

    // Favorites open, then History switches panels without closing the side bar.
    QTest::mouseClick(button("bFavorites"), Qt::LeftButton);
    EXPECT_TRUE(favorites->isVisible());
    EXPECT_TRUE(command(core::act::actFavoritesBand)->isChecked());
    QTest::mouseClick(titleStrip("lsbHistory"), Qt::LeftButton);
    EXPECT_FALSE(favorites->isVisible());
    EXPECT_TRUE(column().isVisible());
    EXPECT_TRUE(command(core::act::actHistoryBand)->isChecked());
    EXPECT_FALSE(command(core::act::actFavoritesBand)->isChecked());
    EXPECT_EQ(setting("FavoritesBand"), "no");
    EXPECT_EQ(setting("HistoryBand"), "yes");
    // The folded favorites panel keeps its strip above the open history panel.
    EXPECT_TRUE(titleStrip("lsbFavorites")->isVisible());
    EXPECT_LT(titleStrip("lsbFavorites")->mapTo(&column(), QPoint()).y(),
              titleStrip("lsbHistory")->mapTo(&column(), QPoint()).y());
    EXPECT_FALSE(titleStrip("lsbFavorites")->font().bold());

    // Favorites again, then its own button closes the side bar, and opens it again.
    QTest::mouseClick(titleStrip("lsbFavorites"), Qt::LeftButton);
    QTest::mouseClick(button("bFavorites"), Qt::LeftButton);
    EXPECT_FALSE(column().isVisible());
    QTest::mouseClick(button("bFavorites"), Qt::LeftButton);
    EXPECT_TRUE(favorites->isVisible());
    EXPECT_EQ(columnWidth(), 200);
}

TEST_F(SideBarTest, TheStartOpensTheFavoritesPanelWhenItHasContentByThen)
{
    ASSERT_TRUE(m_browser.writeSettings(kSettings + "SideBar=yes\nFavoritesBand=yes\n"));
    m_browser.build();
    // The favorites feature gives its tree while the window is made, before the start-up step.
    auto* favorites = new QLabel("the favorites tree");
    sideBar().setPanelContent(core::SidePanel::Favorites, favorites);
    ASSERT_TRUE(m_browser.waitForInitialisation(10000));
    EXPECT_TRUE(favorites->isVisible());
    EXPECT_TRUE(command(core::act::actFavoritesBand)->isChecked());
    EXPECT_FALSE(command(core::act::actHistoryBand)->isChecked());
}

TEST_F(SideBarTest, TheStartOpensThePanelLastOpen)
{
    const struct {
        const char* name;
        QByteArray settings;
        bool open;
    } cases[] = {
        {"history", "SideBar=yes\nHistoryBand=yes\nSideWidth=180\n", true},
        // The favorites panel has no content here: the history panel stands in.
        {"favorites without content", "SideBar=yes\nFavoritesBand=yes\nSideWidth=180\n", true},
        {"closed", "SideBar=no\nHistoryBand=yes\n", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        m_browser.destroyWindow();
        create(each.settings);
        EXPECT_EQ(column().isVisible(), each.open);
        EXPECT_EQ(command(core::act::actHistoryBand)->isChecked(), each.open);
        if (each.open) {
            EXPECT_EQ(columnWidth(), 180);
            EXPECT_TRUE(m_browser.window().findChild<QWidget*>("VTHistory")->isVisible());
        }
    }
}

}  // namespace
