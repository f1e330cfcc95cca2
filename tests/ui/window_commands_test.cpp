#include "core/app/general_settings.h"
#include "core/app/settings_keys.h"
#include "platform/settings_file.h"
#include "support/browser_window.h"
#include "support/window_parts.h"
#include "support/fake_page_host.h"
#include "support/fake_web_control.h"
#include "support/temp_env.h"
#include "ui/app/main_window.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/base/action_registry.h"
#include "ui/tabs/close_checked_dialog.h"
#include "ui/tabs/mdi_control_bar.h"
#include "ui/tabs/tab_bar.h"
#include "ui/tabs/tab_menu.h"
#include "ui/tabs/url_drop_target.h"
#include "ui/tabs/window_commands.h"

#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <QCoreApplication>
#include <QMdiArea>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

// Lets the posted close requests run, and the deletions they lead to.
void runPosted()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Window commands on a page list of pages with fake controls, whose questions a test answers.
class WindowCommandsTest : public ::testing::Test {
protected:
    // Opens count pages, each on its own address; the last one is active.
    QList<ui::TfrmPage*> openPages(int count)
    {
        QList<ui::TfrmPage*> pages;
        for (int i = 0; i < count; ++i) {
            ui::TfrmPage* page = m_pages.CreatePage(false, true);
            ui::NavigatePage(page, QString("http://127.0.0.1:9/%1").arg(i));
            test::FakePageHost::control(page)->url = QString("http://127.0.0.1:9/%1").arg(i);
            pages << page;
        }
        return pages;
    }

    int pageCount() const { return m_pages.pageCount(); }
    // The command cleared the display itself once the pages it closed had gone.
    bool displayClearedLast() const
    {
        return m_pages.calls.lastIndexOf("clearPageDisplay") > m_pages.calls.lastIndexOf("pageDestroyed");
    }

    test::FakePageHost m_pages;
    core::GeneralSettings m_settings;
    QWidget m_menuParent;
    ui::TabMenu m_tabMenu {m_pages, &m_menuParent};
    QStringList m_questions;
    bool m_answer = true;
    ui::WindowCommands m_commands {m_pages, m_pages.area(), m_settings, m_tabMenu, [this](const ui::ShownMessage& message) {
                                       m_questions << message.text();
                                       return m_answer;
                                   }};
};

TEST_F(WindowCommandsTest, CloseAllAsksAndNoChangesNothing)
{
    const QList<ui::TfrmPage*> pages = openPages(3);
    m_tabMenu.setPage(pages[1]);
    m_answer = false;
    m_commands.closeAll();
    EXPECT_EQ(m_questions, QStringList {"Are you sure you want to close all browser windows?"});
    EXPECT_EQ(pageCount(), 3);
    EXPECT_EQ(m_tabMenu.page(), pages[1]);

    m_answer = true;
    m_commands.closeAll();
    EXPECT_EQ(pageCount(), 0);
    EXPECT_EQ(m_tabMenu.page(), nullptr);
    EXPECT_FALSE(m_pages.closingInBulk());
    EXPECT_TRUE(displayClearedLast());
}

TEST_F(WindowCommandsTest, CloseAllWithoutConfirmationAndCloseExceptKeepsTheCurrentPage)
{
    m_settings.ConfirmCloseAll = false;
    openPages(2);
    m_commands.closeAll();
    EXPECT_TRUE(m_questions.isEmpty());
    EXPECT_EQ(pageCount(), 0);

    const QList<ui::TfrmPage*> pages = openPages(4);
    m_pages.activatePage(pages[1]);
    m_commands.closeAllExceptCurrent();
    EXPECT_EQ(m_questions.size(), 1);
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(m_pages.activePage(), pages[1]);
}

TEST_F(WindowCommandsTest, BulkCloseLastsUntilItsClosesHaveRun)
{
    // Pages closed at once and pages whose close is posted: each goes inside the bulk close,
    // which has ended when its end is told.
    m_settings.ConfirmCloseAll = false;
    QList<bool> bulkWhileGoing;
    QList<bool> bulkAtTheEnd;
    QObject::connect(&m_commands, &ui::WindowCommands::bulkCloseFinished, &m_commands,
                     [&] { bulkAtTheEnd << m_pages.closingInBulk(); });
    const std::function<void()> commands[] = {
        [&] { m_commands.closeAll(); },
        [&] { m_commands.closePages(m_pages.pages()); },
    };
    for (const auto& command : commands) {
        for (ui::TfrmPage* page : openPages(2))
            QObject::connect(page, &QObject::destroyed, &m_commands, [&] { bulkWhileGoing << m_pages.closingInBulk(); });
        command();
        EXPECT_EQ(pageCount(), 0);
    }
    EXPECT_EQ(bulkWhileGoing, QList<bool>(4, true));
    EXPECT_EQ(bulkAtTheEnd, QList<bool>(2, false));
}

TEST_F(WindowCommandsTest, NextAndPreviousFollowTabSlotsAndWrap)
{
    const QList<ui::TfrmPage*> pages = openPages(3);
    ASSERT_EQ(m_pages.activePage(), pages[2]);
    m_commands.nextPage();
    EXPECT_EQ(m_pages.activePage(), pages[0]);
    m_commands.previousPage();
    EXPECT_EQ(m_pages.activePage(), pages[2]);
    m_commands.previousPage();
    EXPECT_EQ(m_pages.activePage(), pages[1]);
}

TEST_F(WindowCommandsTest, RefreshAllSkipsPagesWithoutAnAddressAndStopAllStopsEvery)
{
    openPages(2);
    m_pages.CreatePage(false, true);
    m_commands.refreshAll();
    m_commands.stopAll();
    const auto& controls = m_pages.factory.controls;
    ASSERT_EQ(controls.size(), 3);
    EXPECT_EQ(controls[0]->refreshCount, 1);
    EXPECT_EQ(controls[1]->refreshCount, 1);
    EXPECT_EQ(controls[2]->refreshCount, 0);
    for (const auto& control : controls)
        EXPECT_EQ(control->stopCount, 1);
}

TEST_F(WindowCommandsTest, ArrangingRestoresMaximisedPagesFirst)
{
    const QList<ui::TfrmPage*> pages = openPages(2);
    pages[0]->MaximizePage();
    ASSERT_TRUE(pages[0]->IsMaximized);
    m_commands.tileVertically();
    EXPECT_FALSE(pages[0]->IsMaximized);
    const QSize area = m_pages.pageAreaSize();
    QList<QRect> bounds {pages[0]->geometry(), pages[1]->geometry()};
    EXPECT_TRUE(bounds.contains(QRect(0, 0, area.width() / 2, area.height())));

    m_commands.maximizeAll();
    EXPECT_TRUE(pages[0]->IsMaximized && pages[1]->IsMaximized);
    m_commands.cascade();
    EXPECT_FALSE(pages[0]->IsMaximized || pages[1]->IsMaximized);

    m_commands.minimizeAll();
    EXPECT_TRUE(pages[0]->isMinimized() && pages[1]->isMinimized());
    m_commands.restoreAll();
    EXPECT_FALSE(pages[0]->isMinimized() || pages[1]->isMinimized());
}

TEST_F(WindowCommandsTest, CloseExceptThisKeepsTheRightClickedPageAndAsksItsOwnQuestion)
{
    const QList<ui::TfrmPage*> pages = openPages(4);
    ASSERT_EQ(m_pages.activePage(), pages[3]);
    m_tabMenu.setPage(pages[1]);
    QSignalSpy finished(&m_commands, &ui::WindowCommands::bulkCloseFinished);

    m_answer = false;
    m_commands.closeAllExceptThis();
    EXPECT_EQ(pageCount(), 4);
    EXPECT_EQ(finished.count(), 0);

    m_answer = true;
    m_commands.closeAllExceptThis();
    EXPECT_EQ(m_questions.last(),
              "Are you sure you want to close all browser windows except the window you selected?");
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(m_pages.pages().first(), pages[1]);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(m_pages.closingInBulk());
}

TEST_F(WindowCommandsTest, CloseCheckedClosesTheChosenPagesOnceAndClearsTheDisplayWhenNoneIsLeft)
{
    const QList<ui::TfrmPage*> pages = openPages(3);
    QSignalSpy finished(&m_commands, &ui::WindowCommands::bulkCloseFinished);
    QList<QList<ui::TfrmPage*>> offered;
    std::optional<QList<ui::TfrmPage*>> choice;
    m_commands.setChoosePages([&](const QList<ui::TfrmPage*>& list) {
        offered << list;
        return choice;
    });

    // Cancel changes nothing; OK with nothing checked closes nothing but still ends as a bulk close.
    m_commands.closeChecked();
    choice = QList<ui::TfrmPage*> {};
    m_commands.closeChecked();
    EXPECT_EQ(pageCount(), 3);
    EXPECT_EQ(finished.count(), 1);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].first(), pages[2]);  // the current page first

    choice = QList<ui::TfrmPage*> {pages[0], pages[2]};
    m_commands.closeChecked();
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(m_pages.pages().first(), pages[1]);
    EXPECT_FALSE(displayClearedLast());

    choice = QList<ui::TfrmPage*> {pages[1]};
    m_commands.closeChecked();
    EXPECT_EQ(pageCount(), 0);
    EXPECT_TRUE(displayClearedLast());
    EXPECT_EQ(finished.count(), 3);
}

TEST_F(WindowCommandsTest, CloseCheckedDialogListsEveryPageCheckedAndClicksToggleOnce)
{
    const QList<ui::TfrmPage*> pages = openPages(3);
    const auto& controls = m_pages.factory.controls;
    controls[0]->title = "First Page";
    controls[1]->title = "about:blank";
    pages[0]->setWindowTitle("First Page");
    ui::TfrmCloseChecked dialog(m_pages.pages(), m_pages.pagePictures());
    EXPECT_EQ(dialog.size(), QSize(448, 408));
    QListWidget* list = dialog.list();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "http://127.0.0.1:9/2");  // no title yet: the address
    EXPECT_EQ(list->item(1)->text(), "http://127.0.0.1:9/1");  // "about:blank" is no title
    EXPECT_EQ(list->item(2)->text(), "First Page");
    EXPECT_EQ(dialog.checkedPages(), m_pages.pages());

    dialog.show();
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 60, row.center().y()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 6, row.center().y()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 6, row.center().y()));
    EXPECT_EQ(dialog.checkedPages(), (QList<ui::TfrmPage*> {pages[2], pages[0]}));
    dialog.invertSelection();
    EXPECT_EQ(dialog.checkedPages(), QList<ui::TfrmPage*> {pages[1]});
    dialog.selectAll();
    EXPECT_EQ(dialog.checkedPages().size(), 3);

    // A page that closes while the dialog is open is not handed back.
    pages[0]->close();
    runPosted();
    EXPECT_EQ(dialog.checkedPages(), (QList<ui::TfrmPage*> {pages[2], pages[1]}));
}

// A main window with pages on fake controls: the commands as the window's buttons, menus and
// tab bar reach them.
class WindowCommandsInWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nOpenMax=no\n"));
        m_window = &m_browser.build();
        m_window->resize(1000, 800);
    }

    void TearDown() override { m_browser.destroyWindow(); }

    // Opens count pages, each on its own address; the last one is active.
    QList<ui::TfrmPage*> openPages(int count)
    {
        QList<ui::TfrmPage*> pages;
        for (int i = 0; i < count; ++i) {
            ui::TfrmPage* page = test::part<ui::PageManager>(*m_window).CreatePage(false, true);
            ui::NavigatePage(page, QString("http://127.0.0.1:9/%1").arg(i));
            m_controls.last()->url = QString("http://127.0.0.1:9/%1").arg(i);
            pages << page;
        }
        return pages;
    }

    int pageCount() { return test::part<ui::PageManager>(*m_window).pageCount(); }
    // What the window system delivers for a double click: press, release, double click, release.
    static void doubleClick(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton);
        QTest::mouseDClick(widget, Qt::LeftButton);
        QTest::mouseRelease(widget, Qt::LeftButton);
    }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(WindowCommandsInWindowTest, WindowControlButtonsActOnTheMaximisedPageAndADoubleClickRunsTwice)
{
    const QList<ui::TfrmPage*> pages = openPages(3);
    ui::ActionRegistry& actions = test::part<ui::ActionRegistry>(*m_window);
    ui::MdiControlBar& bar = test::part<ui::MdiControlBar>(*m_window);
    m_window->show();
    actions.updateAll();
    EXPECT_FALSE(actions.action("actSysClose")->isEnabled());

    pages[1]->MaximizePage();
    actions.updateAll();
    EXPECT_TRUE(actions.action("actSysClose")->isEnabled());
    pages[1]->IsClosing = true;
    actions.updateAll();
    EXPECT_FALSE(actions.action("actSysClose")->isEnabled());
    pages[1]->IsClosing = false;

    test::part<ui::WindowCommands>(*m_window).sysRestore();
    runPosted();
    EXPECT_FALSE(pages[1]->IsMaximized);
    pages[0]->MaximizePage();
    test::part<ui::WindowCommands>(*m_window).sysMinimize();
    runPosted();
    EXPECT_TRUE(pages[0]->isMinimized());
    actions.updateAll();
    EXPECT_FALSE(actions.action("actSysMinimize")->isEnabled());  // minimised no longer counts

    // Next: a double click moves two pages on.
    test::part<ui::PageManager>(*m_window).activatePage(pages[2]);
    actions.updateAll();
    QToolButton* next = bar.button("btnNext");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->size(), QSize(21, 22));
    doubleClick(next);
    EXPECT_EQ(test::part<ui::PageManager>(*m_window).activePage(), pages[1]);

    // Close All Except the Current, double-clicked, keeps the current page.
    m_browser.settings().store().WriteSetting(core::key::ConfirmCloseExcept, "no");
    m_window->ApplySettings();
    doubleClick(bar.button("btnOne"));
    runPosted();
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(test::part<ui::PageManager>(*m_window).activePage(), pages[1]);
}

// A page in its own maximised state keeps covering the page area as the window changes size;
// a page in the normal state keeps its place and size.
TEST_F(WindowCommandsInWindowTest, MaximisedPagesFollowThePageAreaThroughAResize)
{
    const QList<ui::TfrmPage*> pages = openPages(2);
    m_window->show();
    pages[1]->MaximizePage();
    runPosted();
    QWidget* viewport = test::part<QMdiArea>(*m_window).viewport();
    ASSERT_EQ(pages[1]->geometry(), viewport->rect());
    const QRect normal = pages[0]->geometry();

    for (const QSize size : {QSize(700, 500), QSize(1100, 850)}) {
        const QSize before = viewport->size();
        m_window->resize(size);
        ASSERT_TRUE(test::waitUntil([&] { return viewport->size() != before; }, 5000)) << size.width();
        EXPECT_EQ(pages[1]->geometry(), viewport->rect()) << size.width();
        EXPECT_EQ(pages[0]->geometry(), normal) << size.width();
    }
}

TEST_F(WindowCommandsInWindowTest, TabMenuCommandsActOnTheRightClickedPage)
{
    const QList<ui::TfrmPage*> pages = openPages(3);
    ui::TabMenu& menu = test::part<ui::TabMenu>(*m_window);
    QStringList entries;
    for (QAction* action : menu.menu()->actions())
        entries << (action->isSeparator() ? QString("-") : action->objectName());
    EXPECT_EQ(entries, (QStringList {"actCAddFavorites", "actCAddLinks", "actDummnyAddToGroup", "-", "actCloseAll", "actCCloseExcept", "actCloseChecked", "-", "actCDuplicate",
                                     "actCRefresh", "actMTabAutoRefresh", "-", "actCRestore", "actCMinimize", "actCMaximize", "-",
                                     "actCClose"}));

    // Nothing to act on: every command does nothing.
    menu.close();
    menu.duplicate();
    runPosted();
    EXPECT_EQ(pageCount(), 3);

    menu.setPage(pages[0]);
    ui::ActionRegistry& actions = test::part<ui::ActionRegistry>(*m_window);
    actions.updateAll();
    EXPECT_TRUE(actions.action("actCMaximize")->isEnabled());
    EXPECT_FALSE(actions.action("actCRestore")->isEnabled());
    menu.maximize();
    runPosted();
    EXPECT_TRUE(pages[0]->IsMaximized);
    actions.updateAll();
    EXPECT_FALSE(actions.action("actCMaximize")->isEnabled());
    EXPECT_TRUE(actions.action("actCRestore")->isEnabled());

    menu.refresh();
    EXPECT_EQ(m_controls.controls[0]->refreshCount, 1);
    menu.duplicate();
    ASSERT_EQ(pageCount(), 4);
    EXPECT_EQ(m_controls.controls.last()->navigations.last(), "http://127.0.0.1:9/0");

    menu.close();
    runPosted();
    EXPECT_EQ(pageCount(), 3);
    EXPECT_EQ(menu.page(), nullptr);
}

TEST_F(WindowCommandsInWindowTest, DroppedAddressesReplaceTheTabsPageOrOpenANewOne)
{
    const QList<ui::TfrmPage*> pages = openPages(2);
    m_window->show();
    ui::TabBar& tabs = test::part<ui::TabBar>(*m_window);
    ui::UrlDropTarget& drops = test::part<ui::UrlDropTarget>(*m_window);
    const QPoint onFirstTab = tabs.mapTo(m_window, tabs.tabOf(pages[0])->geometry().center());
    const QPoint onEmptyBar = tabs.mapTo(m_window, QPoint(tabs.width() - 5, 5));
    const QPoint onPageArea = test::part<QMdiArea>(*m_window).mapTo(m_window, QPoint(5, test::part<QMdiArea>(*m_window).height() - 5));

    drops.dropAddress(onFirstTab, "http://127.0.0.1:9/dropped");
    EXPECT_EQ(pageCount(), 2);
    EXPECT_EQ(m_controls.controls[0]->navigations.last(), "http://127.0.0.1:9/dropped");
    drops.dropAddress(onEmptyBar, "http://127.0.0.1:9/bar");
    drops.dropAddress(onPageArea, "http://127.0.0.1:9/area");
    ASSERT_EQ(pageCount(), 4);
    EXPECT_EQ(m_controls.controls[2]->navigations.last(), "http://127.0.0.1:9/bar");
    EXPECT_EQ(m_controls.controls[3]->navigations.last(), "http://127.0.0.1:9/area");

    // What dragged data carries: an address list, a file, a text; anything else opens nothing.
    QMimeData links;
    links.setUrls({QUrl("http://127.0.0.1:9/link"), QUrl("http://127.0.0.1:9/other")});
    EXPECT_EQ(ui::UrlDropTarget::addressOf(links).value_or(""), "http://127.0.0.1:9/link");
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile("/tmp/page one.html")});
    EXPECT_EQ(ui::UrlDropTarget::addressOf(file).value_or(""), "/tmp/page one.html");
    QMimeData text;
    text.setText("  http://127.0.0.1:9/text\n");
    EXPECT_EQ(ui::UrlDropTarget::addressOf(text).value_or(""), "http://127.0.0.1:9/text");
    QMimeData script;
    script.setUrls({QUrl("javascript:alert(1)")});
    QMimeData words;
    words.setText("just some words");
    QMimeData binary;
    binary.setData("application/octet-stream", QByteArray("\0\1\2", 3));
    QMimeData empty;
    empty.setText("");
    for (const QMimeData* data : {&script, &words, &binary, &empty})
        EXPECT_FALSE(ui::UrlDropTarget::addressOf(*data).has_value());
}

TEST_F(WindowCommandsInWindowTest, BandsFollowOnlyThePageActiveWhenTheActivationTimerFires)
{
    const QList<ui::TfrmPage*> pages = openPages(2);
    ui::PageManager& manager = test::part<ui::PageManager>(*m_window);
    QSignalSpy handed(&manager, &ui::PageManager::bandPageChanged);
    ASSERT_TRUE(handed.wait(2000));
    test::part<ui::PageManager>(*m_window).activatePage(pages[0]);
    manager.activatePage(pages[1]);
    manager.activatePage(pages[0]);
    ASSERT_TRUE(handed.wait(2000));
    // Only the page active when the timer fired, once.
    ASSERT_EQ(handed.count(), 2);
    EXPECT_EQ(handed.last().first().value<ui::TfrmPage*>(), pages[0]);
    EXPECT_EQ(manager.bandPage(), pages[0]);

    // Another page comes and goes before the timer fires: the page active when it fires already
    // has the bands, so nothing is handed over.
    QSignalSpy fired(&manager.activationTimer(), &QTimer::timeout);
    manager.activatePage(pages[1]);
    manager.activatePage(pages[0]);
    ASSERT_TRUE(fired.wait(2000));
    EXPECT_EQ(handed.count(), 2);
    // Back from the tray, the bands are handed over again.
    manager.clearBandPage();
    manager.restartActivationTimer();
    EXPECT_TRUE(handed.wait(2000));
}

}  // namespace
