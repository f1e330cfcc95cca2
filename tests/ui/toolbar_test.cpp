// The bars through the real main window on fake controls: the docks and the stored layout, the
// show/hide and lock commands, dragging with the mouse, the button sets and their dialog, and the
// band host with a band of the test's own.
#include "core/app/action_ids.h"
#include "core/custom/toolbar_layout.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/custom/band_host.h"
#include "ui/custom/toolbar_docks.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/tabs/mdi_control_bar.h"
#include "ui/tabs/tab_bar.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pelto;
using core::DockSide;

namespace {

// A band of the test's own: it records the controls it is bound to.
class TestBand : public ui::ToolbarBand {
public:
    // Keeps only pointers to the test's list and counter, so both must outlive every band the
    // factory makes; the test declares them before the window is built.
    explicit TestBand(QList<ui::WebControl*>* binds, int* unloads)
        : m_face(new QLabel(QStringLiteral("test band")))
        , m_binds(binds)
        , m_unloads(unloads)
    {
    }
    // Hands out the same label on every call, so the host always places that one widget.
    QWidget* widget() override { return m_face; }
    // Appends every bind in order and keeps repeats, so the last entry is the latest bind and a
    // second bind of the same control still makes the list grow.
    void bind(ui::WebControl* control) override { m_binds->append(control); }
    // Counts calls rather than recording them; the band host test expects exactly one by the time
    // the window is closed.
    void unload() override { ++*m_unloads; }

private:
    QLabel* m_face;  // belongs to its bar once placed
    // Not owned: it points at a list in the test body.
    QList<ui::WebControl*>* m_binds;
    int* m_unloads;
};

// Each test builds the real main window through the test browser on a settings file of the base
// keys plus its own lines, then checks the result either in the live settings store or in the text
// written to the file.
class ToolbarTest : public ::testing::Test {
protected:
    // The extra lines are appended after the base keys, so a test can only add keys to the base
    // settings. A failed write is reported but the window is still built.
    ui::TfrmPeltoBrowser& create(const QByteArray& extra = {})
    {
        EXPECT_TRUE(m_browser.writeSettings(kSettings + extra));
        ui::TfrmPeltoBrowser& window = m_browser.create(10000);
        window.resize(1000, 700);
        // Lets queued layout work run, so docks and bars have their sizes before a test measures
        // them.
        QCoreApplication::processEvents();
        return window;
    }
    // Builds the window again on the settings file the last one left.
    void reopen()
    {
        // Writes no settings first, so the window starts from whatever the previous close stored.
        m_browser.create(10000).resize(1000, 700);
        QCoreApplication::processEvents();
    }
    // Closes the window the way the user does, which stores the layout, and reads the file.
    void closeWindow()
    {
        // Closing through close() before the window is destroyed takes the user's path, which
        // stores the layout; destroying alone would skip it.
        m_browser.window().close();
        m_browser.destroyWindow();
    }
    ui::ToolbarDocks& docks() { return test::part<ui::ToolbarDocks>(m_browser.window()); }
    ui::StandardButtons& buttons() { return test::part<ui::StandardButtons>(m_browser.window()); }
    QAction* command(std::string_view name) { return test::part<ui::ActionRegistry>(m_browser.window()).action(name); }
    QString setting(const QString& key)
    {
        // The "(none)" default tells a missing key apart from one stored with an empty value.
        return QString::fromStdString(m_browser.settings().store().ReadSetting(key.toStdString(), "(none)"));
    }
    // The file's line of a key, or nothing.
    QString fileValue(const QString& key)
    {
        // The key is matched together with its '=', so "Button1" does not match a "Button10=..."
        // line. With duplicate keys the first line in the file wins.
        for (const QString& line : m_browser.settingsText().split('\n')) {
            if (line.startsWith(key + '='))
                return line.mid(key.size() + 1);
        }
        return QStringLiteral("(none)");
    }
    // Which dock holds the bar of the tag, and where it stands in it.
    std::optional<DockSide> dockOf(int tag) { return docks().dockOf(docks().bar(tag)->content()); }
    QMenu* viewMenu() { return m_browser.window().menuBar()->findChild<QMenu*>("mView"); }

    // Presses 3 pixels in from the grip's left edge at half its height, then moves about halfway
    // to the target before moving onto it. With the press at (3,10) and the target at (200,40) in
    // grip coordinates, the first move lands near (101,25).
    void drag(QWidget* grip, QPoint globalTarget)
    {
        const QPoint start(3, grip->height() / 2);
        QTest::mousePress(grip, Qt::LeftButton, {}, start);
        QTest::mouseMove(grip, grip->mapFromGlobal(globalTarget) / 2 + start / 2);
        QTest::mouseMove(grip, grip->mapFromGlobal(globalTarget));
        QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFromGlobal(globalTarget));
    }

    // Base keys every window starts from, so it does not start on the home page and neither it nor
    // its pages open maximised.
    static inline const QByteArray kSettings = "StartsWithHomePage=no\nOpenMax=no\nMaximized=no\n";
    test::FakeWebControlFactory m_controls;
    // Declared after the control factory it is given, so the factory is built first and destroyed
    // last.
    test::TestBrowser m_browser {m_controls};
};

TEST_F(ToolbarTest, EveryBarStandsInItsDockAndAFreshStartStoresTheFirstRunLayout)
{
    ui::TfrmPeltoBrowser& window = create();
    // Streaming the tag names the failing bar when one of these checks fails.
    for (const int tag : {core::bar::MainMenu, core::bar::WindowControl, core::bar::Buttons, core::bar::Address,
                          core::bar::Search})
        EXPECT_EQ(dockOf(tag), DockSide::Top) << tag;
    EXPECT_EQ(dockOf(core::bar::Tabs), DockSide::Bottom);
    EXPECT_EQ(dockOf(core::bar::Status), DockSide::Bottom);
    EXPECT_FALSE(docks().bar(core::bar::Links)->isVisible());
    // The window-control bar at the right end of the menu bar's row.
    ui::DockedBar* control = docks().bar(core::bar::WindowControl);
    // The window-control bar ends flush with the top dock's right edge: right() is width minus
    // one.
    EXPECT_EQ(control->geometry().right(), docks().dock(DockSide::Top)->width() - 1);
    EXPECT_EQ(control->y(), docks().bar(core::bar::MainMenu)->y());
    // The page area lies between the two docks.
    EXPECT_LT(docks().dock(DockSide::Top)->geometry().bottom(), window.centralWidget()->height() / 2);
    EXPECT_EQ(docks().dock(DockSide::Bottom)->geometry().bottom(), window.centralWidget()->height() - 1);
    // A fresh start writes the first-run layout into the store at once, before any close.
    EXPECT_EQ(setting("BandVersion"), "8.0");
    EXPECT_EQ(setting("TTBTAG1"), "1");
    // The outside bands are not installed: their commands are hidden, their keys left alone.
    for (const std::string_view name : {core::act::actRoboFormBar, core::act::actGoogle, core::act::actYahoo})
        EXPECT_FALSE(test::menuTexts(viewMenu()).contains(command(name)->text()));
}

TEST_F(ToolbarTest, StoredLayoutsComeBackAndAreWrittenBackUnchanged)
{
    // A stored layout, appended to the base keys, and the dock each listed bar is expected in.
    struct Case {
        const char* what;
        QByteArray layout;
        QList<std::pair<int, DockSide>> docksOf;
    };
    const Case cases[] = {
        {"the status bar in the top dock, the search bar hidden",
         "SearchBar=no\nBandVersion=8.0\n"
         "TTBTAG0=8\nTTBROW0=0\nTTBPOS0=0\nTTBTAG1=0\nTTBROW1=1\nTTBPOS1=0\nTTBTAG2=1\nTTBROW2=1\nTTBPOS2=700\n"
         "TTBTAG3=2\nTTBROW3=2\nTTBPOS3=0\nTTBTAG4=3\nTTBROW4=3\nTTBPOS4=0\n"
         "BTBTAG0=7\nBTBROW0=0\nBTBPOS0=0\n",
         {{core::bar::Status, DockSide::Top}, {core::bar::Tabs, DockSide::Bottom}}},
        {"the button bar and the address bar at the bottom",
         "BandVersion=8.0\n"
         "TTBTAG0=0\nTTBROW0=0\nTTBPOS0=0\nTTBTAG1=1\nTTBROW1=0\nTTBPOS1=600\nTTBTAG2=4\nTTBROW2=1\nTTBPOS2=0\n"
         "BTBTAG0=7\nBTBROW0=0\nBTBPOS0=0\nBTBTAG1=2\nBTBROW1=1\nBTBPOS1=40\nBTBTAG2=3\nBTBROW2=1\nBTBPOS2=400\n"
         "BTBTAG3=8\nBTBROW3=4\nBTBPOS3=0\n",
         {{core::bar::Buttons, DockSide::Bottom}, {core::bar::Address, DockSide::Bottom}, {core::bar::Search, DockSide::Top}}},
    };
    // Each case writes its own settings file in create, so one case's stored layout does not carry
    // into the next.
    for (const Case& c : cases) {
        create(c.layout);
        for (const auto& [tag, dock] : c.docksOf)
            EXPECT_EQ(dockOf(tag), dock) << c.what << " " << tag;
        closeWindow();
        // Every key of the case must be found in the rewritten file with the same value. For
        // example, "TTBPOS2=700" splits at its first '=' into the key TTBPOS2 and the value 700.
        for (const QByteArray& line : c.layout.split('\n')) {
            if (line.isEmpty())
                continue;
            const QString key = QString::fromLatin1(line.left(line.indexOf('=')));
            EXPECT_EQ(fileValue(key), QString::fromLatin1(line.mid(line.indexOf('=') + 1))) << c.what << " " << line.constData();
        }
    }
}

TEST_F(ToolbarTest, BarsAreDraggedBetweenDocksUnlessLockedAndTheLockIsKept)
{
    create();
    ui::DockedBar* status = docks().bar(core::bar::Status);
    ui::BarDock* top = docks().dock(DockSide::Top);
    // Taken before the drag, so the new row the status bar gets must be one past it.
    const int lastRow = top->rows().last().row;
    // Let go just below the top dock's last row: a new row of its own.
    drag(status->grip(), top->mapToGlobal(QPoint(200, top->height() + 4)));
    EXPECT_EQ(dockOf(core::bar::Status), DockSide::Top);
    EXPECT_EQ(docks().arrangement().place(core::bar::Status)->row, lastRow + 1);
    // Its left edge where the grip, grabbed 3 pixels in, was let go.
    EXPECT_EQ(docks().arrangement().place(core::bar::Status)->pos, 200 - 3);

    // Locking through the command stores the key at once, before any close.
    command(core::act::actLockToolbars)->trigger();
    EXPECT_EQ(setting("LockToolbars"), "yes");
    ui::DockedBar* buttonsBar = docks().bar(core::bar::Buttons);
    EXPECT_FALSE(buttonsBar->grip()->isVisible());
    const core::BarPlace before = *docks().arrangement().place(core::bar::Buttons);
    // With the grip hidden, the drag starts on the bar's content; the bar's place must come out
    // equal to the place recorded before the drag.
    drag(buttonsBar->content(), docks().dock(DockSide::Bottom)->mapToGlobal(QPoint(10, 2)));
    EXPECT_EQ(*docks().arrangement().place(core::bar::Buttons), before);

    closeWindow();
    // Both the lock and the status bar's new place survive a close and reopen.
    EXPECT_EQ(fileValue("LockToolbars"), "yes");
    reopen();
    EXPECT_TRUE(command(core::act::actLockToolbars)->isChecked());
    EXPECT_TRUE(docks().locked());
    EXPECT_EQ(dockOf(core::bar::Status), DockSide::Top);
}

TEST_F(ToolbarTest, ShowHideCommandsFollowTheBarsAndHiddenBarsStayOutOfTheLayout)
{
    create();
    struct Case {
        std::string_view action;
        int tag;
        const char* key;
    };
    const Case cases[] = {
        {core::act::actStandardButtons, core::bar::Buttons, "ButtonsBar"},
        {core::act::actAddressBar, core::bar::Address, "AddressBar"},
        {core::act::actTabsBar, core::bar::Tabs, "TabsBar"},
        {core::act::actStatusBar, core::bar::Status, "StatusBar"},
    };
    for (const Case& c : cases) {
        // Looked up in the View menu by the registry command's text, so both must carry the same
        // text for the toggle to be found.
        QAction* toggle = test::menuItem(viewMenu(), command(c.action)->text());
        ASSERT_NE(toggle, nullptr) << c.key;
        EXPECT_TRUE(toggle->isChecked());
        toggle->trigger();
        EXPECT_FALSE(docks().bar(c.tag)->isVisible()) << c.key;
        // Hiding writes the show key as "no" at once.
        EXPECT_EQ(setting(c.key), "no");
    }
    // The links bar starts hidden on a fresh layout, so triggering its command shows it.
    QAction* links = command(core::act::actLinksBar);
    links->trigger();
    EXPECT_TRUE(docks().bar(core::bar::Links)->isVisible());
    EXPECT_EQ(setting("Linksbar"), "yes");
    // The bar menu holds the same commands.
    EXPECT_TRUE(docks().barMenu()->actions().contains(links));
    closeWindow();
    // Both bottom bars were hidden, so the stored layout has no bottom-dock line at all.
    EXPECT_EQ(fileValue("BTBTAG0"), "(none)");
    EXPECT_EQ(fileValue("TTBTAG2"), "4");
    EXPECT_EQ(fileValue("TTBTAG3"), "5");
    reopen();
    EXPECT_FALSE(docks().bar(core::bar::Buttons)->isVisible());
    EXPECT_FALSE(command(core::act::actStandardButtons)->isChecked());
}

TEST_F(ToolbarTest, TheTabBarGrowsRowsInsideTheBottomDock)
{
    ui::TfrmPeltoBrowser& window = create();
    ui::BarDock* bottom = docks().dock(DockSide::Bottom);
    ui::TabBar& tabs = test::part<ui::TabBar>(window);
    ui::PageManager& pages = test::part<ui::PageManager>(window);
    pages.CreatePage(false, true);
    QCoreApplication::processEvents();
    // Measured after a single page and a pass of the event loop, as the height of one row.
    const int oneRow = tabs.height();
    for (int i = 0; i < 30; ++i)
        pages.CreatePage(false, true);
    // The dock follows the tab bar's height only after queued events, hence the waits of up to
    // three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(tabs.height() > oneRow, 3000);
    // The bottom dock is exactly as tall as the tab bar and the status bar together.
    QTRY_COMPARE_WITH_TIMEOUT(bottom->height(),
                              docks().bar(core::bar::Tabs)->height() + docks().bar(core::bar::Status)->height(), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(docks().bar(core::bar::Tabs)->height(), tabs.height(), 3000);
    // The tabs take the dock's whole width but the grip's.
    EXPECT_EQ(docks().bar(core::bar::Tabs)->width(), bottom->width());
}

TEST_F(ToolbarTest, TheCustomiseDialogStoresAndAppliesEveryChangeAtOnce)
{
    create();
    // A hidden button is prefixed with '!', so one list shows both the order and the visibility of
    // the buttons.
    const auto barNames = [this] {
        QStringList names;
        for (const core::ButtonSetItem& item : buttons().items())
            names << (item.visible ? "" : "!") + buttons().caption(item.tag);
        return names;
    };
    // Runs once the customise dialog is shown modally; seen() counts how many times that happened.
    test::NextModal dialog([&](QWidget* shown) {
        auto* list = shown->findChild<QListWidget*>("lvButtons");
        const QList<QListWidgetItem*> print = list->findItems("Print", Qt::MatchExactly);
        ASSERT_EQ(print.size(), 1);
        list->setCurrentItem(print.first());
        auto* up = shown->findChild<QPushButton*>("btnUp");
        // Clicks Up until Print heads the list, where the Up button is disabled.
        while (list->currentRow() > 0)
            QTest::mouseClick(up, Qt::LeftButton);
        EXPECT_FALSE(up->isEnabled());
        EXPECT_EQ(barNames().first(), "Print");
        // The moved order is already in the store while the dialog is still open.
        EXPECT_EQ(setting("Button0"), "15");
        // Unchecking Home hides it at once; Cancel keeps it so.
        QListWidgetItem* home = list->findItems("Home", Qt::MatchExactly).first();
        home->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(buttons().button("bHome")->isVisible());
        auto* others = shown->findChild<QListWidget*>("lvOthers");
        // Unchecking items 5 to 15 of the other-buttons list hides the whole window-control bar.
        // Checking item 6 again shows that bar with exactly one button.
        for (int i = 5; i < 16; ++i)
            others->item(i)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(docks().bar(core::bar::WindowControl)->isVisible());
        others->item(6)->setCheckState(Qt::Checked);
        EXPECT_TRUE(docks().bar(core::bar::WindowControl)->isVisible());
        int shownButtons = 0;
        for (QToolButton* each : docks().bar(core::bar::WindowControl)->content()->findChildren<QToolButton*>())
            shownButtons += each->isVisible() && each->width() == ui::MdiControlBar::kButtonWidth;
        EXPECT_EQ(shownButtons, 1);
        auto* otherText = shown->findChild<QComboBox*>("cbOTxtOptions");
        otherText->setCurrentIndex(1);
        // A programmatic setCurrentIndex does not emit activated, so the signal is emitted by
        // hand, as a user's choice would.
        emit otherText->activated(1);
        EXPECT_EQ(m_browser.window().findChild<QToolButton*>("bGo")->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Events are processed so the second page of the dialog is laid out before its button is
        // clicked.
        shown->findChild<QTabWidget*>()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        QTest::mouseClick(shown->findChild<QPushButton*>("btnInvert"), Qt::LeftButton);
        EXPECT_EQ(setting("OButton7"), "no");
        EXPECT_EQ(setting("OButton8"), "yes");
        // Cancel does not undo anything: each change was applied when it was made.
        QTest::mouseClick(shown->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    command(core::act::actCustomizeBtn)->trigger();
    ASSERT_EQ(dialog.seen(), 1);
    // After Cancel, Home stays hidden and its stored visibility stays "no".
    EXPECT_FALSE(buttons().button("bHome")->isVisible());
    EXPECT_EQ(setting("ButtonV6"), "no");  // Home, behind Print, Back, Forward, Up, Stop, Refresh

    test::NextModal reset([&](QWidget* shown) {
        auto* list = shown->findChild<QListWidget*>("lvButtons");
        EXPECT_EQ(list->item(0)->text(), "Print");
        // Reset puts the list back in its default order, with Back first; OK then applies it.
        QTest::mouseClick(shown->findChild<QPushButton*>("btnReset"), Qt::LeftButton);
        EXPECT_EQ(list->item(0)->text(), "Back");
        QTest::mouseClick(shown->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    });
    command(core::act::actCustomizeBtn)->trigger();
    ASSERT_EQ(reset.seen(), 1);
    EXPECT_EQ(barNames().first(), "Back");
    EXPECT_TRUE(buttons().button("bHome")->isVisible());

    // The stored set comes back at the next start.
    closeWindow();
    EXPECT_EQ(fileValue("BtnsVersion"), "8.0");
    EXPECT_EQ(fileValue("Button0"), "0");
}

TEST_F(ToolbarTest, DamagedButtonAndLayoutKeysStillGiveEveryBar)
{
    // Holds a repeated key, out-of-range and non-numeric values, and negative or huge rows and
    // positions.
    QByteArray lines = "BtnsVersion=8.0\nButton0=99\nButton1=24\nButton1=3\nButton3=zz\nButtonV1=maybe\n"
                       "OBtnsVersion=8.0\nOButton1=no\nOButton6=junk\n"
                       "BandVersion=8.0\nTTBTAG0=3\nTTBROW0=-4\nTTBPOS0=99999999999\nTTBTAG1=3\nTTBTAG2=12\n"
                       "BTBTAG0=0\nBTBROW0=1000\nBTBPOS0=-1\n";
    // Floods the file with 9,997 more top-dock entries whose tags cycle through 0 to 8.
    for (int n = 3; n < 10000; ++n)
        lines += "TTBTAG" + QByteArray::number(n) + "=" + QByteArray::number(n % 9) + "\n";
    create(lines);
    for (const int tag : {core::bar::MainMenu, core::bar::Buttons, core::bar::Address, core::bar::Search,
                          core::bar::Tabs, core::bar::Status})
        EXPECT_TRUE(docks().bar(tag)->isVisible()) << tag;
    EXPECT_FALSE(m_browser.window().findChild<QToolButton*>("bGo")->isVisible());
    closeWindow();
    // The rewritten layout is not a copy of the flood: neither of these entries is written back.
    EXPECT_EQ(fileValue("TTBTAG8"), "(none)");
    EXPECT_EQ(fileValue("TTBTAG9999"), "(none)");
    reopen();
    // A window rebuilt from the rewritten file still shows these bars.
    for (const int tag : {core::bar::MainMenu, core::bar::Address, core::bar::Status})
        EXPECT_TRUE(docks().bar(tag)->isVisible()) << tag;
}

TEST_F(ToolbarTest, TheBandHostBindsATestBandToTheActivePage)
{
    QList<ui::WebControl*> binds;
    int unloads = 0;
    // Only the Google tag gets a band. Every other tag gets nullptr and counts as not installed,
    // so the Yahoo command stays hidden even though its key is "yes".
    m_browser.setBandClasses([&](int tag) -> std::unique_ptr<ui::ToolbarBand> {
        if (tag != core::bar::Google)
            return nullptr;
        return std::make_unique<TestBand>(&binds, &unloads);
    });
    ui::TfrmPeltoBrowser& window = create("GoogleBar=yes\nYahooBar=yes\n");
    EXPECT_TRUE(docks().isShown(core::bar::Google));
    EXPECT_TRUE(command(core::act::actGoogle)->isVisible());
    EXPECT_FALSE(command(core::act::actYahoo)->isVisible());
    EXPECT_EQ(dockOf(core::bar::Google), DockSide::Top);

    ui::PageManager& pages = test::part<ui::PageManager>(window);
    ui::TfrmPage* first = pages.CreatePage(false, true);
    ui::TfrmPage* second = pages.CreatePage(false, true);
    // Binding to the active control happens after queued events, so the test waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(!binds.isEmpty() && binds.last() == pages.activeControl(), 3000);
    ui::WebControl* secondControl = pages.activeControl();
    pages.activatePage(first);
    QTRY_VERIFY_WITH_TIMEOUT(binds.last() != secondControl, 3000);
    EXPECT_EQ(binds.last(), pages.activeControl());
    (void)second;

    // A move to the other dock binds it again.
    const int before = binds.size();
    // The move binds the band again at once, so the list grows by exactly one without waiting.
    docks().moveBar(core::bar::Google, DockSide::Bottom, 5, 0);
    EXPECT_EQ(binds.size(), before + 1);
    // Hidden, it is bound no more; the key follows.
    command(core::act::actGoogle)->trigger();
    EXPECT_EQ(setting("GoogleBar"), "no");
    closeWindow();
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(fileValue("YahooBar"), "yes");
}

}  // namespace

namespace {

// The right button through the window, as the display brings it: its press comes with a menu
// event that the dock around the tab bar would answer with the bar menu.
TEST_F(ToolbarTest, TheRightButtonGivesATabItsOwnMenuAndTheBarsTheBarMenu)
{
    ui::TfrmPeltoBrowser& window = create();
    test::part<ui::PageManager>(window).OpenInNewPage("http://127.0.0.1:9/a");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto rightClick = [&](QWidget* target) {
        std::string shown;
        test::NextPopup look([&](QMenu* menu) {
            shown = menu->objectName().toStdString();
            menu->close();
        });
        // The click goes through the window handle rather than straight to the widget, so it
        // arrives the way the display delivers it, together with its context-menu event.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, target->mapTo(&window, target->rect().center()));
        // The popup opens from the event loop, so the test waits until the watcher has seen
        // exactly one menu.
        EXPECT_TRUE(QTest::qWaitFor([&] { return look.seen() == 1; }));
        return shown;
    };
    auto* tab = window.findChild<ui::TTabButton*>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(rightClick(tab), "tbxTabMenu");
    // A non-empty bar menu name keeps the next comparison from passing on two empty names.
    ASSERT_FALSE(docks().barMenu()->objectName().isEmpty());
    EXPECT_EQ(rightClick(window.findChild<QWidget*>("lblStatusText")), docks().barMenu()->objectName().toStdString());
}

}  // namespace
