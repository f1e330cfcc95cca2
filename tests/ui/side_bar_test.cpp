// The side bar frame through the real main window on fake controls: the panel commands on the
// button bar, the View menu and the title strips, the splitter dragged and folded with the mouse,
// the hide rule, the start-up, and a panel that has no content.
#include "core/app/action_ids.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/sidebar/side_bar.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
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

TEST_F(SideBarTest, EachPanelHasItsCommandAndSwitchingKeepsTheSideBarOpen)
{
    create();
    for (const char* name : {"bSearch", "bFavorites", "bHistory"})
        EXPECT_TRUE(button(name)->isVisible()) << name;
    const QStringList view = menuTexts(viewMenu());
    EXPECT_EQ(view.mid(view.indexOf("Search"), 4), (QStringList {"Search", "Favorites", "History", "-"}));
    auto panelShown = [this](const char* name) {
        auto* widget = m_browser.window().findChild<QWidget*>(name);
        return widget && widget->isVisible();
    };

    // Favorites open (the tree is made as the panel first shows), then History switches panels
    // without closing the side bar.
    EXPECT_EQ(m_browser.window().findChild<QWidget*>("VTFavorites"), nullptr);
    QTest::mouseClick(button("bFavorites"), Qt::LeftButton);
    EXPECT_TRUE(panelShown("VTFavorites"));
    EXPECT_TRUE(command(core::act::actFavoritesBand)->isChecked());
    QTest::mouseClick(titleStrip("lsbHistory"), Qt::LeftButton);
    EXPECT_FALSE(panelShown("VTFavorites"));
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

    // Search, by its title strip, folds the other two below it.
    QTest::mouseClick(titleStrip("lsbSearch"), Qt::LeftButton);
    EXPECT_TRUE(panelShown("cbNSearch"));
    EXPECT_TRUE(command(core::act::actSearchBand)->isChecked());
    EXPECT_EQ(setting("SearchBand"), "yes");

    // Favorites again, then its own button closes the side bar, and opens it again.
    QTest::mouseClick(titleStrip("lsbFavorites"), Qt::LeftButton);
    QTest::mouseClick(button("bFavorites"), Qt::LeftButton);
    EXPECT_FALSE(column().isVisible());
    QTest::mouseClick(button("bFavorites"), Qt::LeftButton);
    EXPECT_TRUE(panelShown("VTFavorites"));
    EXPECT_EQ(columnWidth(), 200);
}

TEST_F(SideBarTest, TheSearchPanelsOwnButtonsResetTheFormAndClearTheKeywords)
{
    {
        QFile keywords(m_browser.folder() + "/keywords.dat");
        ASSERT_TRUE(keywords.open(QIODevice::WriteOnly));
        keywords.write("alpha\nbeta\n");
    }
    create();
    QTest::mouseClick(button("bSearch"), Qt::LeftButton);
    auto* box = m_browser.window().findChild<QComboBox*>("cbNSearch");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, "gamma");
    ASSERT_EQ(box->currentText(), "gamma");

    auto* bar = m_browser.window().findChild<QToolBar*>("tbxSearchTop");
    ASSERT_NE(bar, nullptr);
    auto buttonOf = [bar](std::string_view name) {
        return qobject_cast<QToolButton*>(bar->widgetForAction(
            test::part<ui::ActionRegistry>(*qobject_cast<ui::TfrmPeltoBrowser*>(bar->window())).action(name)));
    };
    QTest::mouseClick(buttonOf(core::act::actResetSearch), Qt::LeftButton);
    EXPECT_EQ(box->currentText(), "");

    // The question's default answer clears the list.
    test::NextModal yes([](QWidget* dialog) { test::pressKeyIn(dialog, Qt::Key_Return); });
    QTest::mouseClick(buttonOf(core::act::actClearSearchKeywords), Qt::LeftButton);
    EXPECT_EQ(yes.seen(), 1);
    QFile keywords(m_browser.folder() + "/keywords.dat");
    ASSERT_TRUE(keywords.open(QIODevice::ReadOnly));
    EXPECT_EQ(keywords.readAll(), QByteArray());
}

TEST_F(SideBarTest, TheStartOpensThePanelLastOpen)
{
    const struct {
        const char* name;
        QByteArray settings;
        std::string_view command;  // empty: the side bar stays closed
        const char* content;
    } cases[] = {
        {"history", "SideBar=yes\nHistoryBand=yes\nSideWidth=180\n", core::act::actHistoryBand, "VTHistory"},
        {"favorites", "SideBar=yes\nFavoritesBand=yes\nSideWidth=180\n", core::act::actFavoritesBand, "VTFavorites"},
        {"search", "SideBar=yes\nSearchBand=yes\nSideWidth=180\n", core::act::actSearchBand, "cbNSearch"},
        {"closed", "SideBar=no\nHistoryBand=yes\n", {}, nullptr},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        m_browser.destroyWindow();
        create(each.settings);
        EXPECT_EQ(column().isVisible(), !each.command.empty());
        for (const std::string_view band :
             {core::act::actSearchBand, core::act::actFavoritesBand, core::act::actHistoryBand})
            EXPECT_EQ(command(band)->isChecked(), band == each.command) << band;
        if (each.content) {
            EXPECT_EQ(columnWidth(), 180);
            auto* content = m_browser.window().findChild<QWidget*>(each.content);
            ASSERT_NE(content, nullptr);
            EXPECT_TRUE(content->isVisible());
        }
    }
}

}  // namespace
