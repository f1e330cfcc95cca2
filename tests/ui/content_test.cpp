// The content switches, the connection and auto refresh through the main window's menus, with
// pages on fake web controls: what each choice hands the pages, the engine's request rules and
// the program's own network client.
#include "core/app/settings_keys.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/http_test_server.h"
#include "support/menu_reading.h"
#include "support/next_modal.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/content/connection.h"
#include "ui/engine/program_network.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

constexpr quint32 kPictures = 0x10;

// A menu's items as the user reads them: "-" for a separator, " (off)" after a disabled item and
// " (checked)" after a checked one.
QStringList readMenu(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* item : menu->actions()) {
        if (!item->isVisible())
            continue;
        QString text = item->isSeparator() ? QStringLiteral("-") : item->text();
        if (!item->isSeparator() && !item->isEnabled())
            text += QStringLiteral(" (off)");
        if (item->isChecked())
            text += QStringLiteral(" (checked)");
        texts << text;
    }
    return texts;
}
constexpr quint32 kDefaultFlags = 0x70;

class ContentMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nOpenMax=no\n"));
    }
    void TearDown() override
    {
        // The connection is process-wide: the next test starts online and without a proxy.
        ui::SetProgramOffline(false);
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    }

    ui::TfrmPeltoBrowser& create()
    {
        m_window = &m_browser.build();
        EXPECT_TRUE(m_browser.waitForInitialisation(5000));
        m_window->resize(1000, 700);
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        return *m_window;
    }

    ui::PageManager& pages() { return test::part<ui::PageManager>(*m_window); }
    test::FakeWebControl* controlOf(ui::TfrmPage* page) { return static_cast<test::FakeWebControl*>(page->WB()); }
    ui::TfrmPage* openPage(const QString& address)
    {
        pages().OpenInNewPage(address.toStdString());
        ui::TfrmPage* page = pages().activePage();
        controlOf(page)->url = address;
        return page;
    }
    std::string stored(std::string_view key) { return m_browser.settings().store().ReadSetting(key, "(none)"); }

    // Opens the menu bar's menu and the submenus on the way with the mouse and clicks the item.
    // Returns the texts of the menu the item is in, as they were when it opened.
    QStringList choose(const QStringList& path)
    {
        QMenuBar* bar = m_window->menuBar();
        QAction* header = nullptr;
        for (QAction* each : bar->actions()) {
            if (each->text().remove('&') == path.first())
                header = each;
        }
        EXPECT_NE(header, nullptr) << path.first().toStdString();
        if (!header)
            return {};
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(header).center());
        QMenu* menu = header->menu();
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        for (int i = 1; i + 1 < path.size(); ++i) {
            QAction* opener = test::menuItem(menu, path[i]);
            EXPECT_NE(opener, nullptr) << path[i].toStdString();
            if (!opener)
                return {};
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(opener).center());
            menu = opener->menu();
            EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }));
        }
        const QStringList texts = readMenu(menu);
        QAction* item = test::menuItem(menu, path.last());
        EXPECT_NE(item, nullptr) << path.last().toStdString();
        if (item)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        return texts;
    }
    QAction* action(const char* name) { return m_window->findChild<QAction*>(QString::fromLatin1(name)); }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(ContentMenus, SwitchesFromTheToolsMenuReachPagesAndRequestsWithoutReloading)
{
    create();
    ui::TfrmPage* page = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    EXPECT_EQ(controlOf(page)->downloadOptions, kDefaultFlags);

    choose({"Tools", "Allow Pictures"});
    EXPECT_EQ(stored(core::key::ShowPictures), "no");
    EXPECT_EQ(controlOf(page)->downloadOptions, kDefaultFlags & ~kPictures);
    EXPECT_TRUE(m_controls.requestRules.blockImages);
    EXPECT_FALSE(action("actAllowPictures")->isChecked());

    // ActiveX's three options come and go together.
    choose({"Tools", "Enable ActiveX"});
    EXPECT_EQ(controlOf(page)->downloadOptions, 0x40000660u);
    choose({"Tools", "Enable ActiveX"});
    EXPECT_EQ(controlOf(page)->downloadOptions, kDefaultFlags & ~kPictures);

    choose({"Tools", "Allow Videos"});
    EXPECT_TRUE(m_controls.requestRules.blockMedia);

    // Flash leaves the download options alone and turns the filter on.
    choose({"Tools", "Allow Flash Animations"});
    EXPECT_EQ(stored(core::key::AllowFlash), "no");
    EXPECT_TRUE(m_controls.requestRules.flashFilter);
    EXPECT_EQ(controlOf(page)->downloadOptions, kDefaultFlags & ~kPictures & ~0x20u);
    EXPECT_EQ(controlOf(page)->refreshCount, 0);  // a toggle reloads nothing

    // A page made now gets the switches as they are.
    ui::TfrmPage* later = openPage(QStringLiteral("http://127.0.0.1:9/b"));
    EXPECT_EQ(controlOf(later)->downloadOptions, 0x40u);
}

TEST_F(ContentMenus, AppliedSettingsReloadPagesOnlyWhenADownloadSwitchChanged)
{
    ASSERT_TRUE(m_browser.appendSettings("ShowPictures=Yes\nAllowFlash=no\n"));
    create();
    // "Yes" is not "yes": pictures are off, and so is Flash, from the start.
    EXPECT_FALSE(action("actAllowPictures")->isChecked());
    EXPECT_TRUE(m_controls.requestRules.blockImages);
    EXPECT_TRUE(m_controls.requestRules.flashFilter);
    ui::TfrmPage* shown = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    ui::TfrmPage* empty = pages().CreatePage(false, true);
    ASSERT_NE(empty, shown);

    core::SettingsStore& store = m_browser.settings().store();
    store.WriteSetting(core::key::AllowFlash, "yes");
    m_window->ApplySettings();
    EXPECT_FALSE(m_controls.requestRules.flashFilter);
    EXPECT_EQ(controlOf(shown)->refreshCount, 0);

    store.WriteSetting(core::key::ShowPictures, "yes");
    m_window->ApplySettings();
    EXPECT_TRUE(action("actAllowPictures")->isChecked());
    EXPECT_FALSE(m_controls.requestRules.blockImages);
    EXPECT_EQ(controlOf(shown)->refreshCount, 1);
    EXPECT_EQ(controlOf(empty)->refreshCount, 0);
}

TEST_F(ContentMenus, AutoRefreshMenusSetThePagesTimersAndShowTheirChoice)
{
    create();
    EXPECT_FALSE(action("actAR30S")->isEnabled());  // no page
    ui::TfrmPage* first = openPage(QStringLiteral("http://127.0.0.1:9/a"));
    ui::TfrmPage* second = openPage(QStringLiteral("http://127.0.0.1:9/b"));
    const QStringList fresh = choose({"Navigation", "Auto Refresh the Current", "Disabled"});
    EXPECT_EQ(fresh.value(0), "Disabled (checked)") << fresh.join('|').toStdString();

    choose({"Navigation", "Auto Refresh All Windows", "Every 30 Seconds"});
    for (ui::TfrmPage* page : {first, second}) {
        EXPECT_TRUE(page->tmrRefresh()->isActive());
        EXPECT_EQ(page->tmrRefresh()->interval(), 30000);
    }
    // The current page is the second; "Disabled" there leaves the first refreshing.
    const QStringList shown = choose({"Navigation", "Auto Refresh the Current", "Disabled"});
    EXPECT_TRUE(shown.contains("Every 30 Seconds (checked)")) << shown.join('|').toStdString();
    EXPECT_FALSE(second->tmrRefresh()->isActive());
    EXPECT_TRUE(first->tmrRefresh()->isActive());

    // Each tick reloads the page's address; a page without one waits for it.
    QMetaObject::invokeMethod(first->tmrRefresh(), "timeout");
    EXPECT_EQ(controlOf(first)->refreshCount, 1);
    controlOf(first)->url.clear();
    QMetaObject::invokeMethod(first->tmrRefresh(), "timeout");
    EXPECT_EQ(controlOf(first)->refreshCount, 1);
    EXPECT_TRUE(first->tmrRefresh()->isActive());
}

TEST_F(ContentMenus, ProxySubmenuListsTheFileAndEachChoiceReachesTheNetworkClients)
{
    ASSERT_TRUE(m_browser.writeFile("proxies.dat", "b:2\r\nno colon\n:9\ra:1\r\n"));
    create();
    // The stored choice is absent: the system's setting, and the list still unread.
    QMenu* proxy = m_window->menuBar()->findChild<QMenu*>("mProxy");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->actions().size(), 4);

    const QStringList texts = choose({"Tools", "Proxy", "a:1"});
    EXPECT_EQ(texts, (QStringList {"Customize...", "-", "Internet Explorer Setting (checked)", "Connect Directly",
                                   "-", "b:2", "no colon", ":9", "a:1"}));
    EXPECT_EQ(stored(core::key::Proxy), "a:1");
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), "a");
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), 1);

    EXPECT_TRUE(choose({"Tools", "Proxy", "Connect Directly"}).contains("a:1 (checked)"));
    EXPECT_EQ(stored(core::key::Proxy), "CNTDIRECT");
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);

    // A line with no server to connect to: the pages' requests are refused rather than sent
    // around the proxy. A line without a port keeps the port in use.
    choose({"Tools", "Proxy", ":9"});
    EXPECT_TRUE(m_controls.requestRules.proxyUnusable);
    EXPECT_EQ(stored(core::key::Proxy), ":9");
    choose({"Tools", "Proxy", "no colon"});
    EXPECT_FALSE(m_controls.requestRules.proxyUnusable);
    EXPECT_EQ(QNetworkProxy::applicationProxy().hostName(), "no colon");
    EXPECT_EQ(QNetworkProxy::applicationProxy().port(), 9);

    test::NextModal answer([](QWidget* dialog) { test::pressKeyIn(dialog, Qt::Key_Return); });
    choose({"Tools", "Proxy", "Internet Explorer Setting"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return answer.seen() == 1; }));
    EXPECT_EQ(stored(core::key::Proxy), "");
    EXPECT_FALSE(m_controls.requestRules.proxyUnusable);
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

TEST_F(ContentMenus, WorkOfflineRefusesRequestsAndTheIndicatorShowsIt)
{
    test::HttpTestServer server;
    ASSERT_TRUE(server.start());
    server.route("/favicon.ico", QByteArray("x"));
    create();
    ui::Connection& connection = test::part<ui::Connection>(*m_window);
    EXPECT_TRUE(connection.onlinePicture()->isVisible());
    EXPECT_FALSE(connection.offlinePicture()->isVisible());

    choose({"File", "Work Offline"});
    EXPECT_TRUE(action("actOffline")->isChecked());
    EXPECT_TRUE(m_controls.requestRules.offline);
    EXPECT_TRUE(connection.offlinePicture()->isVisible());
    EXPECT_FALSE(connection.onlinePicture()->isVisible());
    EXPECT_EQ(connection.offlinePicture()->toolTip(), "Pelto Browser is currently working offline.");

    // The program's own client refuses too, and nothing reaches the server.
    QNetworkReply* reply = ui::ProgramNetwork().get(QNetworkRequest(server.url("/favicon.ico")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }));
    EXPECT_NE(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();

    QTest::mouseDClick(connection.offlinePicture(), Qt::LeftButton);
    EXPECT_FALSE(action("actOffline")->isChecked());
    EXPECT_FALSE(m_controls.requestRules.offline);
    EXPECT_TRUE(connection.onlinePicture()->isVisible());

    reply = ui::ProgramNetwork().get(QNetworkRequest(server.url("/favicon.ico")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError);
    reply->deleteLater();
    EXPECT_EQ(server.requestCount("/favicon.ico"), 1);
}

}  // namespace
