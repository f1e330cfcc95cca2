// The home pages through the real main window on fake controls: the Home button's drop-down of
// the extra home pages and the pages a start opens.
#include "core/app/action_ids.h"
#include "support/browser_window.h"
#include "support/menu_reading.h"
#include "support/fake_web_control.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/base/action_registry.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace pelto;
using test::menuItem;
using test::menuTexts;

namespace {

class HomePagesTest : public ::testing::Test {
protected:
    ui::TfrmPeltoBrowser& create(const QByteArray& settings, std::vector<std::string> commandLine = {})
    {
        EXPECT_TRUE(m_browser.writeSettings(settings));
        return m_browser.create(10000, std::move(commandLine));
    }
    ui::PageManager& pages() { return test::part<ui::PageManager>(m_browser.window()); }
    QToolButton* homeButton() { return test::part<ui::StandardButtons>(m_browser.window()).button("bHome"); }

    // Where each page was sent, oldest page first (a page sent home shows "about:blank").
    QStringList navigations() const
    {
        QStringList all;
        for (const auto& control : m_controls.controls) {
            if (control)
                all << control->navigations.join(' ');
        }
        return all;
    }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(HomePagesTest, HomeDropDownListsTheExtraPagesLastFirstAndOpensThem)
{
    ASSERT_TRUE(m_browser.writeFile("homepages.dat", "http://127.0.0.1:9/a\r\nhttp://127.0.0.1:9/b\nTom & Jerry\r\n"));
    create("StartsWithHomePage=no\n");
    QMenu* menu = homeButton()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(homeButton()->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(menuTexts(menu),
              (QStringList {"Tom && Jerry", "http://127.0.0.1:9/b", "http://127.0.0.1:9/a", "-", "Open All Home Pages"}));

    // With the drop-down open, the user picks an item with the keyboard.
    const auto choose = [&](int row) {
        menu->popup(homeButton()->mapToGlobal(QPoint(0, homeButton()->height())));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(menu->actions().at(row));
        QTest::keyClick(menu, Qt::Key_Return);
    };
    choose(1);
    EXPECT_EQ(pages().pageCount(), 1);
    // Open All: the main home page, then the extra ones with the first line in front.
    choose(4);
    EXPECT_EQ(navigations(), (QStringList {"http://127.0.0.1:9/b", "about:blank", "Tom & Jerry", "http://127.0.0.1:9/b",
                                           "http://127.0.0.1:9/a"}));
}

TEST_F(HomePagesTest, HomeDropDownFollowsTheFileAndItsSwitch)
{
    ASSERT_TRUE(m_browser.writeFile("homepages.dat", "http://127.0.0.1:9/a\r\n"));
    create("StartsWithHomePage=no\nEnableOpenAllHome=no\n");
    ASSERT_NE(homeButton()->menu(), nullptr);
    EXPECT_EQ(menuTexts(homeButton()->menu()), QStringList {"http://127.0.0.1:9/a"});

    m_browser.destroyWindow();
    ASSERT_TRUE(m_browser.writeFile("homepages.dat", ""));
    create("StartsWithHomePage=no\n");
    EXPECT_EQ(homeButton()->menu(), nullptr);
    EXPECT_NE(homeButton()->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(HomePagesTest, StartOpensTheHomePagesAsTheSettingsSay)
{
    const QByteArray threePages = "http://127.0.0.1:9/a\r\nhttp://127.0.0.1:9/b\r\nhttp://127.0.0.1:9/c\r\n";
    struct Case {
        const char* settings;
        QByteArray homePages;
        std::vector<std::string> commandLine;
        QStringList opened;
        std::string_view arranged;  // the window command that ran after, if any
        bool maximized;
    };
    const Case cases[] = {
        // Only the main home page: one page, not arranged.
        {"StartsWithHomePage=yes\nStartsWithExtraHomePage=no\nStartupMode=0\nOpenMax=no\n", threePages, {},
         {"about:blank"}, {}, false},
        // The extra ones with StartupMode 0 open maximised, even with OpenMax off.
        {"StartsWithHomePage=no\nStartsWithExtraHomePage=yes\nStartupMode=0\nOpenMax=no\n", threePages, {},
         {"http://127.0.0.1:9/c", "http://127.0.0.1:9/b", "http://127.0.0.1:9/a"}, {}, true},
        {"StartsWithHomePage=yes\nStartsWithExtraHomePage=yes\nStartupMode=3\nOpenMax=no\n", "http://127.0.0.1:9/a\r\n", {},
         {"about:blank", "http://127.0.0.1:9/a"}, core::act::actCascade, false},
        {"StartsWithHomePage=no\nStartsWithExtraHomePage=yes\nStartupMode=2\nOpenMax=no\n", threePages, {},
         {"http://127.0.0.1:9/c", "http://127.0.0.1:9/b", "http://127.0.0.1:9/a"}, core::act::actTileVertically, false},
        // A page from the command line: no home page at all.
        {"StartsWithHomePage=yes\nStartsWithExtraHomePage=yes\nStartupMode=3\nOpenMax=no\n", threePages, {"http://127.0.0.1:9/x"},
         {"http://127.0.0.1:9/x"}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        m_browser.destroyWindow();
        m_controls.controls.clear();
        ASSERT_TRUE(m_browser.writeFile("homepages.dat", c.homePages));
        ASSERT_TRUE(m_browser.writeSettings(c.settings));
        // The commands are watched from before the start runs.
        ui::TfrmPeltoBrowser& window = m_browser.build(c.commandLine);
        auto& actions = test::part<ui::ActionRegistry>(window);
        QSignalSpy cascaded(actions.action(core::act::actCascade), &QAction::triggered);
        QSignalSpy tiledVertically(actions.action(core::act::actTileVertically), &QAction::triggered);
        QSignalSpy tiledHorizontally(actions.action(core::act::actTileHorizontally), &QAction::triggered);
        ASSERT_TRUE(m_browser.waitForInitialisation(10000));
        EXPECT_EQ(navigations(), c.opened);
        EXPECT_EQ(cascaded.count(), c.arranged == core::act::actCascade ? 1 : 0);
        EXPECT_EQ(tiledVertically.count(), c.arranged == core::act::actTileVertically ? 1 : 0);
        EXPECT_EQ(tiledHorizontally.count(), 0);
        for (ui::TfrmPage* page : pages().pages())
            EXPECT_EQ(page->IsMaximized, c.maximized) << page->PageAddress.toStdString();
    }
}

}  // namespace
