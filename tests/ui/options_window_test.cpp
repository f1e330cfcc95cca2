// The options dialog through the real main window: the menus that open it on their pages, and
// OK with what the window takes over (the settings file, the Go button, the proxy).
#include "core/app/settings_keys.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/collections/home_pages_controller.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/app/main_window.h"
#include "ui/engine/browsing_data.h"
#include "ui/engine/program_network.h"
#include "ui/options/options_dialog.h"
#include "ui/system/tray_icon.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkProxy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace pelto;

namespace {

class OptionsInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nOpenMax=no\nShowTips=no\n"
                                            "TipVersion=2.0\nShowDonations=no\n"));
    }
    void TearDown() override { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }

    void create()
    {
        m_window = &m_browser.build();
        ASSERT_TRUE(m_browser.waitForInitialisation(5000));
        m_window->resize(1000, 700);
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }

    // Clicks through the menu with the mouse: the menu bar's header, the submenus, the item.
    void choose(QMenu* menu, const QStringList& path)
    {
        for (int i = 0; i < path.size(); ++i) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
            QAction* item = test::menuItem(menu, path[i]);
            ASSERT_NE(item, nullptr) << path[i].toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
            menu = item->menu();
        }
    }
    void chooseFromMenuBar(const QString& header, const QStringList& path)
    {
        QMenuBar* bar = m_window->menuBar();
        for (QAction* each : bar->actions()) {
            if (each->text().remove('&') == header) {
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(each).center());
                choose(each->menu(), path);
                return;
            }
        }
        FAIL() << header.toStdString();
    }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(OptionsInWindow, ToolsMenuOpensTheDialogAndOkAppliesAndWritesTheFile)
{
    ASSERT_TRUE(m_browser.writeFile("proxies.dat", "127.0.0.1:3128\r\n"));
    create();
    auto* go = m_window->findChild<QToolButton*>(QStringLiteral("bGo"));
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(go->isVisible());
    int category = -1;
    test::NextModal dialog([&](QWidget* shown) {
        auto* options = qobject_cast<ui::TfrmOptions*>(shown);
        ASSERT_NE(options, nullptr);
        category = options->category();
        auto* list = options->findChild<QListWidget*>(QStringLiteral("lvOptions"));
        // Miscellaneous: the Go button goes; Proxy Servers: the listed proxy is chosen.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(13)).center());
        auto* showGo = options->findChild<QCheckBox*>(QStringLiteral("cbShowGoBtn"));
        QTest::mouseClick(showGo, Qt::LeftButton, {}, QPoint(6, showGo->height() / 2));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(10)).center());
        auto* proxies = options->findChild<QTreeWidget*>(QStringLiteral("lvProxy"));
        proxies->topLevelItem(0)->setCheckState(0, Qt::Checked);
        test::pressKeyIn(options, Qt::Key_Return);
    });
    chooseFromMenuBar(QStringLiteral("Tools"), {QStringLiteral("Pelto Browser Options...")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.seen() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(category, 0);
    const QString file = m_browser.settingsText();
    EXPECT_TRUE(file.contains("\nOButton1=no\n")) << file.toStdString();
    EXPECT_TRUE(file.contains("\nProxy=127.0.0.1:3128\n"));
    EXPECT_FALSE(go->isVisible());
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), 3128);
    // The proxy menu was rebuilt with its check mark on the chosen server.
    auto* proxyMenu = m_window->menuBar()->findChild<QMenu*>(QStringLiteral("mProxy"));
    QAction* entry = test::menuItem(proxyMenu, QStringLiteral("127.0.0.1:3128"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isChecked());
}

TEST_F(OptionsInWindow, ApplyHidesTheSplitterAndTheHomeMenuFollowsItsList)
{
    create();
    QWidget* side = m_window->findChild<QWidget*>(QStringLiteral("pnlSide"));
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->isVisible());  // the side bar is closed and its splitter hidden
    QMenu* home = test::part<ui::HomePages>(*m_window).menu();
    ASSERT_NE(home, nullptr);
    bool sideShownAfterApply = false;
    QStringList homeItems;
    test::NextModal dialog([&](QWidget* shown) {
        auto* options = qobject_cast<ui::TfrmOptions*>(shown);
        ASSERT_NE(options, nullptr);
        auto* edit = options->findChild<QLineEdit*>(QStringLiteral("edtHomepages"));
        QTest::keyClicks(edit, "http://127.0.0.1/extra");
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("btnAddHomePage")), Qt::LeftButton);
        homeItems = test::menuTexts(home);
        options->setCategory(13);
        auto* hide = options->findChild<QCheckBox*>(QStringLiteral("cbHideSplitter"));
        QTest::mouseClick(hide, Qt::LeftButton, {}, QPoint(6, hide->height() / 2));
        QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("btnApply")), Qt::LeftButton);
        sideShownAfterApply = side->isVisible();
        test::pressKeyIn(options, Qt::Key_Escape);
    });
    chooseFromMenuBar(QStringLiteral("Tools"), {QStringLiteral("Pelto Browser Options...")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.seen() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(homeItems.contains(QStringLiteral("http://127.0.0.1/extra"))) << homeItems.join('|').toStdString();
    EXPECT_TRUE(sideShownAfterApply);
    EXPECT_TRUE(side->isVisible());
    EXPECT_TRUE(m_browser.settingsText().contains("\nHideSplitter=no\n"));
    EXPECT_EQ(m_browser.fileBytes("homepages.dat"), "http://127.0.0.1/extra\r\n");
}

TEST_F(OptionsInWindow, ARecentPageDeletedInTheDialogStaysDeletedWhenAnotherCloses)
{
    ASSERT_TRUE(m_browser.writeFile("recents.dat", "One\r\nhttp://127.0.0.1:9/one\r\nTwo\r\nhttp://127.0.0.1:9/two\r\n"));
    create();
    test::NextModal dialog([&](QWidget* shown) {
        auto* list = shown->findChild<QListWidget*>(QStringLiteral("lvRecentPages"));
        qobject_cast<ui::TfrmOptions*>(shown)->setCategory(5);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("btnDeleteRecent")), Qt::LeftButton);
        test::pressKeyIn(shown, Qt::Key_Escape);
    });
    chooseFromMenuBar(QStringLiteral("Tools"), {QStringLiteral("Pelto Browser Options...")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.seen() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(m_browser.fileBytes("recents.dat"), "One\r\nhttp://127.0.0.1:9/one\r\n");

    ui::PageManager& pages = test::part<ui::PageManager>(*m_window);
    pages.OpenInNewPage("http://127.0.0.1:9/three");
    emit m_controls.last()->TitleChange(QStringLiteral("Three"));
    pages.activePage()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pages.pageCount() == 0; }));
    EXPECT_EQ(m_browser.fileBytes("recents.dat"),
              "One\r\nhttp://127.0.0.1:9/one\r\nThree\r\nhttp://127.0.0.1:9/three\r\n");
}

// The engine's records clear in their own time, and the user may close the dialog before.
TEST_F(OptionsInWindow, ClosingTheDialogWhileTheEngineClearsShowsNothingAfterwards)
{
    struct HeldBrowsingData : ui::BrowsingData {
        void clearCookies(std::function<void()> done) override { held.push_back(std::move(done)); }
        void clearCache(std::function<void()> done) override { held.push_back(std::move(done)); }
        void clearVisitedLinks() override {}
        bool downloading() const override { return false; }
        std::vector<std::function<void()>> held;
    } engine;
    m_browser.setBrowsingData(&engine);
    create();
    test::NextModal dialog([&](QWidget* shown) {
        qobject_cast<ui::TfrmOptions*>(shown)->setCategory(11);
        shown->findChild<QCheckBox*>(QStringLiteral("chbClearCookies"))->setChecked(true);
        test::NextModal question([](QWidget* asked) { test::pressKeyIn(asked, Qt::Key_Return); });
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("btnClearChecked")), Qt::LeftButton);
        EXPECT_EQ(question.seen(), 1);
        test::pressKeyIn(shown, Qt::Key_Escape);
    });
    chooseFromMenuBar(QStringLiteral("Tools"), {QStringLiteral("Pelto Browser Options...")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.seen() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
    ASSERT_EQ(engine.held.size(), 1u);

    // The cookies are through after the dialog has gone: the clearing ends without a word.
    test::NextModal notice([](QWidget* shown) { test::pressKeyIn(shown, Qt::Key_Return); });
    std::exchange(engine.held, {}).front()();
    EXPECT_EQ(notice.seen(), 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(OptionsInWindow, OtherCommandsOpenTheirPages)
{
    create();
    const auto openedOn = [&](const std::function<void()>& open) {
        int category = -1;
        test::NextModal dialog([&](QWidget* shown) {
            if (auto* options = qobject_cast<ui::TfrmOptions*>(shown))
                category = options->category();
            test::pressKeyIn(shown, Qt::Key_Escape);
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.seen() == 1; }));
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
        return category;
    };
    const std::string before = m_browser.settingsText().toStdString();
    EXPECT_EQ(openedOn([&] { chooseFromMenuBar(QStringLiteral("Tools"), {"Proxy", "Customize..."}); }), 10);
    EXPECT_EQ(openedOn([&] { chooseFromMenuBar(QStringLiteral("Tools"), {"Internet Options..."}); }), 10);
    EXPECT_EQ(openedOn([&] {
        QMenu* tray = m_window->trayIcon().menu();
        tray->popup(m_window->geometry().center());
        choose(tray, {QStringLiteral("Customize Tray Icon...")});
    }), 7);
    EXPECT_EQ(openedOn([&] {
        QMenu* tray = m_window->trayIcon().menu();
        tray->popup(m_window->geometry().center());
        choose(tray, {QStringLiteral("Pelto Browser Options...")});
    }), 0);
    EXPECT_EQ(openedOn([&] {
        chooseFromMenuBar(QStringLiteral("View"), {QStringLiteral("Search")});
        QToolBar* bar = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            bar = m_window->findChild<QToolBar*>(QStringLiteral("tbxSearchTop"));
            return bar && bar->isVisible();
        }));
        QAction* options = nullptr;
        for (QAction* each : bar->actions()) {
            if (each->objectName() == QLatin1String("actSearchOptions"))
                options = each;
        }
        ASSERT_NE(options, nullptr);
        QTest::mouseClick(bar->widgetForAction(options), Qt::LeftButton);
    }), 12);
    EXPECT_EQ(m_browser.settingsText().toStdString(), before);
}

}  // namespace
