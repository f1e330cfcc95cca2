// The main window driven as the user drives it: keys, clicks, double clicks and wheel turns on
// its real widgets, with pages on fake web controls.
#include "core/app/settings_keys.h"
#include "support/browser_window.h"
#include "support/window_parts.h"
#include "support/fake_web_control.h"
#include "support/input_log.h"
#include "support/menu_reading.h"
#include "ui/base/action_registry.h"
#include "ui/app/main_window.h"
#include "ui/collections/recent_pages_controller.h"
#include "core/app/action_table.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/tabs/tab_bar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pelto;

namespace {

class MainWindowInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nOpenMax=no\n"));
        m_window = &m_browser.build();
        ASSERT_TRUE(m_browser.waitForInitialisation(5000));
        m_window->resize(1000, 700);
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    ui::PageManager& pages() { return test::part<ui::PageManager>(*m_window); }
    QWindow* top() { return m_window->windowHandle(); }
    QPoint inWindow(QWidget* widget, QPoint at) { return widget->mapTo(m_window, at); }
    void click(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(top(), Qt::LeftButton, modifiers, inWindow(widget, at));
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(top(), Qt::Key(key), modifiers);
    }
    QToolButton* button(const char* name) { return test::part<ui::StandardButtons>(*m_window).button(QString::fromLatin1(name)); }
    test::FakeWebControl* controlOf(ui::TfrmPage* page) { return static_cast<test::FakeWebControl*>(page->WB()); }
    QLineEdit* addressEdit() { return test::part<ui::AddressBar>(*m_window).box().lineEdit(); }

    // A page opened at the address, as the user's own page.
    ui::TfrmPage* openPage(const QString& address)
    {
        pages().OpenInNewPage(address.toStdString());
        return pages().activePage();
    }
    ui::TfrmPage* newestPage(const QList<ui::TfrmPage*>& before)
    {
        for (ui::TfrmPage* page : pages().pages())
            if (!before.contains(page))
                return page;
        return nullptr;
    }
    void setDefaultNewPage(int kind)
    {
        m_browser.settings().store().WriteSetting(core::key::DefaultNewPage, std::to_string(kind));
        m_window->ApplySettings();
    }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(MainWindowInput, NewOpensTheDefaultKindOfPageAndLeavesTheAddressReadyToBeTypedOver)
{
    const QString current = QStringLiteral("http://127.0.0.1:9/current");
    struct Case {
        int defaultNewPage;
        const char* item;          // the New menu's bold item
        const char* navigatedTo;   // what the new page was sent to ("" for none)
        int goHome;
    } const cases[] = {
        {0, "actNewBlank", "about:blank", 0},
        {1, "actNewCurrent", "http://127.0.0.1:9/current", 0},
        {2, "actNewHomepage", "about:blank", 1},
    };
    ui::TfrmPage* first = openPage(current);
    QToolButton* bNew = button("bNew");
    ASSERT_NE(bNew, nullptr);
    ASSERT_NE(bNew->menu(), nullptr);
    QStringList family;
    for (QAction* item : bNew->menu()->actions())
        family << (item->isSeparator() ? QString("-") : item->objectName());
    EXPECT_EQ(family, (QStringList {"actNewBlank", "actNewCurrent", "actNewHomepage", "-", "actNewClipboard"}));

    for (const Case& c : cases) {
        setDefaultNewPage(c.defaultNewPage);
        for (const char* how : {"Ctrl+N", "bNew"}) {
            SCOPED_TRACE(std::to_string(c.defaultNewPage) + " " + how);
            pages().activatePage(first);
            first->WB()->widget()->setFocus();
            const QList<ui::TfrmPage*> before = pages().pages();
            if (how == std::string("bNew"))
                click(bNew, QPoint(6, bNew->height() / 2));
            else
                key(Qt::Key_N, Qt::ControlModifier);
            ui::TfrmPage* made = newestPage(before);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(pages().pageCount(), before.size() + 1);
            EXPECT_EQ(pages().activePage(), made);
            EXPECT_EQ(controlOf(made)->navigations.join(' '), QString(c.navigatedTo));
            EXPECT_EQ(controlOf(made)->goHomeCount, c.goHome);
            for (QAction* item : bNew->menu()->actions()) {
                if (!item->isSeparator()) {
                    EXPECT_EQ(item->font().bold(), item->objectName() == c.item) << item->objectName().toStdString();
                }
            }
            // What the user types next replaces the whole address.
            EXPECT_EQ(QApplication::focusWidget(), &test::part<ui::AddressBar>(*m_window).box());
            EXPECT_TRUE(test::part<ui::AddressBar>(*m_window).addressEditing());
            EXPECT_EQ(addressEdit()->selectedText(), addressEdit()->text());
            test::part<ui::AddressBar>(*m_window).stopAddressEditing();
        }
    }

    // With the current page as the default but no page to copy, New makes a blank page.
    setDefaultNewPage(1);
    for (ui::TfrmPage* page : pages().pages())
        page->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages().pageCount() == 0; }));
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(pages().pageCount(), 1);
    EXPECT_EQ(controlOf(pages().activePage())->navigations, QStringList {"about:blank"});
}

TEST_F(MainWindowInput, FromClipboardFollowsWhatTheClipboardHolds)
{
    QToolButton* bNew = button("bNew");
    ASSERT_NE(bNew, nullptr);
    QMenu* menu = bNew->menu();
    ASSERT_NE(menu, nullptr);
    // Opens the New button's menu with the mouse on its arrow and acts inside the menu's own
    // event loop; the menu closes after.
    auto inMenu = [&](const std::function<void()>& act) {
        bool done = false;
        const auto shown = QObject::connect(menu, &QMenu::aboutToShow, menu, [&] {
            QTimer::singleShot(0, menu, [&] {
                act();
                menu->hide();
                done = true;
            });
        });
        click(bNew, QPoint(bNew->width() - 3, bNew->height() / 2));
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }));
        QObject::disconnect(shown);
    };
    auto itemText = [&] {
        QString text;
        inMenu([&] { text = test::menuTexts(menu).filter("From Clipboard").value(0); });
        return text;
    };

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(itemText(), "From Clipboard (off)");

    QGuiApplication::clipboard()->setText(QStringLiteral("http://127.0.0.1:9/copied"));
    EXPECT_EQ(itemText(), "From Clipboard");
    const QList<ui::TfrmPage*> before = pages().pages();
    inMenu([&] {
        QAction* item = test::menuItem(menu, "From Clipboard");
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    });
    ui::TfrmPage* made = newestPage(before);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(controlOf(made)->navigations, QStringList {"http://127.0.0.1:9/copied"});

    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(itemText(), "From Clipboard (off)");
}

TEST_F(MainWindowInput, TheAddressBoxKeepsTheWidthOfTheWindowBesideTheOtherBars)
{
    // The search bar has a row of its own (with the Links bar), so the address box is not
    // squeezed to its smallest width.
    QComboBox& box = test::part<ui::AddressBar>(*m_window).box();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.width() > m_window->width() * 3 / 4; }))
        << box.width() << " of " << m_window->width();
    auto* search = m_window->findChild<QToolBar*>("tbtSearchBar");
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->isVisible());
    EXPECT_GT(search->mapTo(m_window, QPoint()).y(), box.mapTo(m_window, QPoint()).y());
}

TEST_F(MainWindowInput, DoubleClickOnTheEmptyTabBarOpensANewPage)
{
    m_browser.settings().store().WriteSetting(core::key::LDbClickClose, "no");
    m_window->ApplySettings();
    ui::TfrmPage* first = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    ui::TabBar& bar = test::part<ui::TabBar>(*m_window);
    QWidget* tab = bar.tabOf(first);
    ASSERT_NE(tab, nullptr);

    // A double click on a tab only activates its page.
    QTest::mouseDClick(top(), Qt::LeftButton, {}, inWindow(tab, tab->rect().center()));
    EXPECT_EQ(pages().pageCount(), 1);

    const QPoint empty(tab->geometry().right() + 40, tab->geometry().center().y());
    ASSERT_EQ(bar.childAt(empty), nullptr);
    QTest::mouseDClick(top(), Qt::LeftButton, {}, inWindow(&bar, empty));
    ASSERT_EQ(pages().pageCount(), 2);
    EXPECT_NE(pages().activePage(), first);
}

TEST_F(MainWindowInput, HomeWithShiftOpensANewPageAndStopAndRefreshNeedAnAddress)
{
    ui::TfrmPage* page = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    test::FakeWebControl* control = controlOf(page);
    QToolButton* home = button("bHome");

    click(home, home->rect().center());
    EXPECT_EQ(pages().pageCount(), 1);
    EXPECT_EQ(control->goHomeCount, 1);
    click(home, home->rect().center(), Qt::ShiftModifier);
    ASSERT_EQ(pages().pageCount(), 2);
    ui::TfrmPage* homePage = pages().activePage();
    EXPECT_NE(homePage, page);
    EXPECT_EQ(controlOf(homePage)->goHomeCount, 1);
    EXPECT_EQ(control->goHomeCount, 1);

    // A page without an address: Stop and Refresh are enabled but do nothing; with one they act.
    pages().activatePage(page);
    page->WB()->widget()->setFocus();
    ASSERT_TRUE(control->url.isEmpty());
    test::part<ui::ActionRegistry>(*m_window).updateAll();
    EXPECT_TRUE(test::part<ui::ActionRegistry>(*m_window).action("actStop")->isEnabled());
    EXPECT_TRUE(test::part<ui::ActionRegistry>(*m_window).action("actRefresh")->isEnabled());
    key(Qt::Key_Escape);
    key(Qt::Key_F5);
    EXPECT_EQ(control->stopCount, 0);
    EXPECT_EQ(control->refreshCount, 0);
    control->url = QStringLiteral("http://127.0.0.1:9/a");
    key(Qt::Key_Escape);
    key(Qt::Key_F5);
    EXPECT_EQ(control->stopCount, 1);
    EXPECT_EQ(control->refreshCount, 1);
}

TEST_F(MainWindowInput, AKeyWhoseActionIsDisabledReachesTheFocusedWidget)
{
    // No page: Refresh and Close are disabled, and their keys are the box's to handle.
    addressEdit()->setFocus();
    test::InputLog log(&test::part<ui::AddressBar>(*m_window).box());
    ASSERT_FALSE(test::part<ui::ActionRegistry>(*m_window).action("actRefresh")->isEnabled());
    key(Qt::Key_F5);
    key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(log.keys, (QList<int> {Qt::Key_F5, Qt::Key_F4}));
    EXPECT_EQ(pages().pageCount(), 0);
}

TEST_F(MainWindowInput, WheelOverTheTopBarsLeavesTheFocusAndElsewhereGivesItToThePage)
{
    ui::TfrmPage* page = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    QWidget* view = page->WB()->widget();
    QMenuBar* menus = m_window->menuBar();
    QWidget* over[] = {&test::part<ui::AddressBar>(*m_window).box(), button("bNew"), button("bHome"), menus};
    auto turnWheelOver = [&](QWidget* widget) {
        const QPointF local = QRectF(widget->rect()).center();
        QWheelEvent wheel(local, widget->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(widget, &wheel);
    };
    for (QWidget* widget : over) {
        SCOPED_TRACE(widget->objectName().toStdString());
        addressEdit()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &test::part<ui::AddressBar>(*m_window).box());
        turnWheelOver(widget);
        EXPECT_EQ(QApplication::focusWidget(), &test::part<ui::AddressBar>(*m_window).box());
    }
    turnWheelOver(&test::part<ui::TabBar>(*m_window));
    EXPECT_TRUE(QApplication::focusWidget() == view || view->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(MainWindowInput, APageTakingTheFocusWhileTheUserTypesGivesItBackWithTheSelection)
{
    ui::TfrmPage* page = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    test::part<ui::AddressBar>(*m_window).box().setFocus();
    addressEdit()->setText(QStringLiteral("http://127.0.0.1:9/typed"));
    addressEdit()->setSelection(7, 9);
    test::part<ui::AddressBar>(*m_window).startAddressEditing();

    page->WB()->widget()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &test::part<ui::AddressBar>(*m_window).box(); }));
    EXPECT_EQ(addressEdit()->selectedText(), "127.0.0.1");
    key(Qt::Key_X);
    EXPECT_EQ(addressEdit()->text(), "http://x:9/typed");
}

TEST_F(MainWindowInput, GoButtonFollowsItsSettingAtOnceAndOpenIsTheGoMenusDefault)
{
    auto* go = m_window->findChild<QToolButton*>(QStringLiteral("bGo"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->isVisible());
    const int boxWidth = test::part<ui::AddressBar>(*m_window).box().width();
    m_browser.settings().store().WriteSetting(core::key::OButton1, "no");
    m_window->ApplySettings();
    // The bar lays itself out again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return go->isHidden(); }));
    EXPECT_GT(test::part<ui::AddressBar>(*m_window).box().width(), boxWidth);  // the box takes the room
    m_browser.settings().store().WriteSetting(core::key::OButton1, "yes");
    m_window->ApplySettings();
    EXPECT_TRUE(QTest::qWaitFor([&] { return go->isVisible(); }));
    EXPECT_EQ(test::part<ui::AddressBar>(*m_window).box().width(), boxWidth);

    for (QAction* item : test::part<ui::AddressBar>(*m_window).goMenu().actions()) {
        if (!item->isSeparator()) {
            EXPECT_EQ(item->font().bold(), item->objectName() == "actOpenAddress") << item->objectName().toStdString();
        }
    }
}

// The menus and buttons name their commands by the action table's given names.
TEST_F(MainWindowInput, EveryMenuItemAndButtonIsAnActionOfTheTable)
{
    QStringList unknown;
    QStringList seen;
    auto check = [&](QAction* action) {
        if (!action || action->isSeparator())
            return;
        seen << action->objectName();
        if (!core::FindAction(action->objectName().toStdString()))
            unknown << action->objectName() + " (" + action->text() + ")";
    };
    // The features' own lists (recent pages, history) hold addresses, not commands.
    const QMenu* recent = test::part<ui::RecentPages>(*m_window).menu();
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (QMenu* sub = item->menu()) {
                if (sub != recent)
                    walk(sub);
            } else {
                check(item);
            }
        }
    };
    for (QAction* header : m_window->menuBar()->actions())
        walk(header->menu());
    for (QToolButton* b : m_window->findChildren<QToolButton*>()) {
        if (b->defaultAction() && !b->objectName().startsWith("qt_"))
            check(b->defaultAction());
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(", ").toStdString();
    for (const char* name : {"actNew", "actNewCurrent", "actOpenAddress", "actHome", "actCloseAll"})
        EXPECT_TRUE(seen.contains(name)) << name;
}

}  // namespace
