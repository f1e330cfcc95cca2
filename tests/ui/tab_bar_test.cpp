#include "support/fake_web_control.h"
#include "ui/base/applied_settings.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/pages/page_pictures.h"
#include "ui/tabs/tab_bar.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace pelto;
using ui::TabBar;
using ui::TfrmPage;
using ui::TTabButton;

namespace {

// A window with a page area and an 800-wide tab bar above it, pages on fake controls made by a
// real page manager.
class TabBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_settings.setOpenMax(false);
        m_settings.setPopupForeground(true);
        m_window.resize(800, 600);
        m_area = new QMdiArea(&m_window);
        m_area->setGeometry(0, 100, 800, 500);
        ui::PageManager::Services services;
        services.area = m_area;
        services.mainWindow = &m_window;
        services.settings = &m_settings;
        services.factory = &m_controls;
        services.pictures = &m_pictures;
        m_pages = std::make_unique<ui::PageManager>(services);
        m_bar = new TabBar(*m_pages, m_settings.settings(), m_pictures, &m_window);
        // What the main window passes on to the bar, and what the bar asks of the address box.
        QObject::connect(m_pages.get(), &ui::PageManager::pageCountChanged, m_bar, &TabBar::syncTabs);
        QObject::connect(m_pages.get(), &ui::PageManager::tabChangedSignal, m_bar, &TabBar::updateTab);
        QObject::connect(m_bar, &TabBar::showAddressRequested, m_bar,
                         [this](const QString& address) { m_address = address; });
        m_bar->resize(800, m_bar->height());
        m_window.show();
    }

    void TearDown() override
    {
        // The pages report their end to the manager and so to the bar: they go first.
        delete m_area;
        m_pages.reset();
    }

    QList<TfrmPage*> openPages(int count)
    {
        QList<TfrmPage*> pages;
        for (int i = 0; i < count; ++i)
            pages << m_pages->CreatePage(false, true);
        return pages;
    }

    // Runs the posted close requests and the deletions they lead to.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<TfrmPage*> pagesInSlotOrder() const
    {
        QList<TfrmPage*> pages;
        for (TTabButton* tab : m_bar->tabsInSlotOrder())
            pages << tab->page();
        return pages;
    }

    static QPoint centre(const QWidget* widget) { return widget->rect().center(); }

    // Changes one switch of the applied settings, as an apply would.
    void setSwitch(bool core::GeneralSettings::*field, bool on)
    {
        core::GeneralSettings changed = m_settings.settings();
        changed.*field = on;
        m_settings.replace(changed);
    }

    QWidget m_window;
    QMdiArea* m_area = nullptr;
    ui::AppliedSettings m_settings;
    QString m_address;  // what the bar asked the address box to show last
    test::FakeWebControlFactory m_controls;
    ui::PagePictures m_pictures;
    std::unique_ptr<ui::PageManager> m_pages;
    TabBar* m_bar = nullptr;
};

TEST_F(TabBarTest, TabsFollowThePagesAndCloseTheGapsTheyLeave)
{
    EXPECT_EQ(m_bar->objectName(), "tbtTabs");
    const QList<TfrmPage*> pages = openPages(3);
    QList<TTabButton*> tabs = m_bar->tabsInSlotOrder();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0]->geometry(), QRect(1, 0, 160, 22));
    EXPECT_TRUE(tabs[0]->isVisible());
    EXPECT_EQ(m_bar->height(), 22);
    EXPECT_EQ(pagesInSlotOrder(), pages);

    pages[1]->close();
    settle();
    tabs = m_bar->tabsInSlotOrder();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[1]->page(), pages[2]);
    EXPECT_EQ(tabs[1]->TabSlot(), 1);
    EXPECT_EQ(pages[2]->TabButton.slot, 1);
    EXPECT_EQ(tabs[1]->geometry(), QRect(162, 0, 160, 22));
    EXPECT_EQ(m_bar->pageAt(QPoint(200, 10)), pages[2]);
    EXPECT_EQ(m_bar->pageAt(QPoint(600, 10)), nullptr);

    // 20 tabs on 800 take two rows of 60-wide tabs.
    openPages(18);
    EXPECT_EQ(m_bar->height(), 45);
    EXPECT_EQ(m_bar->tabsInSlotOrder().last()->geometry(), QRect(367, 23, 60, 22));
    m_bar->resize(1000, m_bar->height());
    EXPECT_EQ(m_bar->tabsInSlotOrder().last()->geometry(), QRect(187, 23, 61, 22));
}

TEST_F(TabBarTest, ClickActivatesThePageAndOnlyTheActiveTabIsDown)
{
    const QList<TfrmPage*> pages = openPages(3);
    TTabButton* first = m_bar->tabOf(pages[0]);
    ASSERT_EQ(m_pages->activePage(), pages[2]);
    EXPECT_TRUE(m_bar->tabOf(pages[2])->isChecked());
    pages[0]->PageAddress = "http://127.0.0.1:9/first";

    QTest::mouseClick(first, Qt::LeftButton, {}, centre(first));
    EXPECT_EQ(m_pages->activePage(), pages[0]);
    EXPECT_EQ(m_address, "http://127.0.0.1:9/first");
    for (TTabButton* tab : m_bar->tabsInSlotOrder())
        EXPECT_EQ(tab->isChecked(), tab == first);

    // Activation from elsewhere moves the down tab too.
    m_pages->activatePage(pages[1]);
    EXPECT_TRUE(m_bar->tabOf(pages[1])->isChecked());
    EXPECT_FALSE(first->isChecked());

    // Ctrl+click closes the page without activating it.
    QTest::mouseClick(m_bar->tabOf(pages[2]), Qt::LeftButton, Qt::ControlModifier, centre(first));
    EXPECT_EQ(m_pages->activePage(), pages[1]);
    settle();
    EXPECT_EQ(m_pages->pageCount(), 2);
    EXPECT_EQ(m_bar->tabsInSlotOrder().size(), 2);
}

TEST_F(TabBarTest, MiddleAndDoubleClicksCloseOnlyWhenSwitchedOn)
{
    const QList<TfrmPage*> pages = openPages(2);
    setSwitch(&core::GeneralSettings::MClickClose, false);
    setSwitch(&core::GeneralSettings::LDbClickClose, false);
    TTabButton* first = m_bar->tabOf(pages[0]);
    QTest::mouseClick(first, Qt::MiddleButton, {}, centre(first));
    // A double click is a click followed by the double-click event: it only activates the page.
    QTest::mouseClick(first, Qt::LeftButton, {}, centre(first));
    QTest::mouseDClick(first, Qt::LeftButton, {}, centre(first));
    settle();
    EXPECT_EQ(m_pages->pageCount(), 2);
    EXPECT_EQ(m_pages->activePage(), pages[0]);

    // A middle button let go outside the tab is no click.
    QTest::mousePress(first, Qt::MiddleButton, {}, centre(first));
    QTest::mouseRelease(first, Qt::MiddleButton, {}, QPoint(-5, 5));
    setSwitch(&core::GeneralSettings::MClickClose, true);
    settle();
    EXPECT_EQ(m_pages->pageCount(), 2);

    QTest::mouseClick(first, Qt::MiddleButton, {}, centre(first));
    settle();
    EXPECT_EQ(m_pages->pages(), QList<TfrmPage*> {pages[1]});

    setSwitch(&core::GeneralSettings::LDbClickClose, true);
    TTabButton* second = m_bar->tabOf(pages[1]);
    QTest::mouseDClick(second, Qt::LeftButton, {}, centre(second));
    settle();
    EXPECT_EQ(m_pages->pageCount(), 0);
    EXPECT_TRUE(m_bar->tabsInSlotOrder().isEmpty());
}

TEST_F(TabBarTest, RightClickShowsTheTabPressedOnlyWhileTheMenuIsOpen)
{
    const QList<TfrmPage*> pages = openPages(2);
    TTabButton* first = m_bar->tabOf(pages[0]);
    bool pressedDuringMenu = false;
    TfrmPage* menuPage = nullptr;
    QObject::connect(m_bar, &TabBar::tabMenuRequested, m_bar, [&](TfrmPage* page, QPoint) {
        pressedDuringMenu = first->isDown();
        menuPage = page;
    });
    QTest::mouseClick(first, Qt::RightButton, {}, centre(first));
    EXPECT_TRUE(pressedDuringMenu);
    EXPECT_EQ(menuPage, pages[0]);
    EXPECT_FALSE(first->isDown());
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(m_pages->activePage(), pages[1]);
}

TEST_F(TabBarTest, CaptionWithAnAmpersandShowsTheAmpersand)
{
    const QList<TfrmPage*> pages = openPages(2);
    emit m_controls.controls[0]->TitleChange("Tom & Jerry");
    TTabButton* tab = m_bar->tabOf(pages[0]);
    EXPECT_EQ(tab->text(), "Tom && Jerry");
    EXPECT_EQ(tab->toolTip(), "Tom & Jerry");
}

TEST_F(TabBarTest, DraggingATabMovesItAndRenumbersTheOthers)
{
    const QList<TfrmPage*> pages = openPages(4);
    TTabButton* dragged = m_bar->tabOf(pages[0]);
    const QPoint start = centre(dragged);

    // Below the threshold nothing starts.
    QTest::mousePress(dragged, Qt::LeftButton, {}, start);
    QTest::mouseMove(dragged, start + QPoint(3, 3));
    EXPECT_EQ(m_bar->dragSource(), -1);

    // Over the right half of the third tab: the marker stands after it.
    const QPoint overThird = dragged->mapFrom(m_bar, QPoint(2 * 161 + 1 + 120, 10));
    QTest::mouseMove(dragged, start + QPoint(10, 0));
    EXPECT_EQ(m_bar->dragSource(), 0);
    QTest::mouseMove(dragged, overThird);
    EXPECT_EQ(m_bar->dropMarker(), QPoint(3 * 161, 0));
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, overThird);

    EXPECT_EQ(pagesInSlotOrder(), (QList<TfrmPage*> {pages[1], pages[2], pages[0], pages[3]}));
    EXPECT_EQ(dragged->geometry(), QRect(2 * 161 + 1, 0, 160, 22));
    EXPECT_EQ(pages[1]->TabButton.slot, 0);
    EXPECT_EQ(pages[0]->TabButton.slot, 2);
    EXPECT_EQ(m_bar->dragSource(), -1);
    EXPECT_EQ(m_bar->dropMarker(), QPoint(-1, -1));
    EXPECT_EQ(m_pages->activePage(), pages[3]);  // a drag is no click

    // Dropped just right of itself, or let go outside the bar, a tab stays.
    const QPoint here = centre(dragged);
    QTest::mousePress(dragged, Qt::LeftButton, {}, here);
    QTest::mouseMove(dragged, here + QPoint(30, 0));
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, here + QPoint(30, 0));
    QTest::mousePress(dragged, Qt::LeftButton, {}, here);
    QTest::mouseMove(dragged, dragged->mapFrom(m_bar, QPoint(5, 10)));
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, dragged->mapFrom(m_bar, QPoint(5, 300)));
    EXPECT_EQ(pagesInSlotOrder(), (QList<TfrmPage*> {pages[1], pages[2], pages[0], pages[3]}));
    EXPECT_EQ(m_bar->dropMarker(), QPoint(-1, -1));
}

}  // namespace
