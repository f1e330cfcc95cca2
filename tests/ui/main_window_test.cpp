#include "core/app/pending_opens.h"
#include "support/browser_window.h"
#include "support/window_parts.h"
#include "ui/navigation/address_bar.h"
#include "ui/navigation/address_box.h"
#include "core/app/settings_keys.h"
#include "support/fake_web_control.h"
#include "ui/base/action_registry.h"
#include "ui/input/focus_filter.h"
#include "ui/navigation/address_bar.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "platform/key_store.h"
#include "platform/settings_file.h"
#include "ui/app/main_window.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

class MainWindowLifecycle : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_browser.folder().isEmpty()); }

    ui::TfrmPeltoBrowser* create(std::vector<std::string> commandLineTexts = {})
    {
        return &m_browser.build(std::move(commandLineTexts));
    }

    static void waitForInitialisation(ui::TfrmPeltoBrowser& window)
    {
        ASSERT_TRUE(test::waitForInitialisation(window, 5000));
    }

    QString fileText() const { return m_browser.settingsText(); }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};

    // What each page was sent to, in creation order.
    QStringList navigations() const
    {
        QStringList all;
        for (const auto& control : m_controls.controls)
            if (control)
                all << control->navigations.join(' ');
        return all;
    }
};

TEST_F(MainWindowLifecycle, FirstStartWritesDefaultsAndMarksTheRunAtTheEndOfInitialisation)
{
    auto window = create();
    EXPECT_FALSE(QFile::exists(m_browser.iniPath()));  // nothing reaches the disk before the deferred step
    waitForInitialisation(*window);

    const QString text = fileText();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QString& line :
         {QString("ProperlyClosed=no"), QString("VersionInfo=8.02 build 101"), QString("Maximized=yes"),
          QString("Left=%1").arg(screen.width() / 10), QString("Top=%1").arg(screen.height() / 10),
          QString("Width=%1").arg(screen.width() - 2 * (screen.width() / 10)),
          QString("Height=%1").arg(screen.height() - 2 * (screen.height() / 10)), QString("ConfirmCloseAll=yes"),
          QString("ActionWhenExit=0"), QString("KPSound=%1/kpp.wav").arg(m_browser.folder()), QString("Skin=Nexos")})
        EXPECT_TRUE(text.contains(line + "\n")) << line.toStdString();
    // The general settings are recorded in the order they are read.
    EXPECT_LT(text.indexOf("ConfirmCloseAll="), text.indexOf("ConfirmCloseExcept="));
    EXPECT_LT(text.indexOf("EnableRecentPages="), text.indexOf("WebPageAutoComplete="));
    EXPECT_LT(text.indexOf("SearchPage="), text.indexOf("Proxy="));
}

TEST_F(MainWindowLifecycle, OrderlyCloseMarksTheRunAndWritesTheSettingsBack)
{
    auto window = create();
    waitForInitialisation(*window);
    m_browser.settings().store().WriteSetting(core::key::Skin, "Mine");
    QSignalSpy closed(window, &ui::TfrmPeltoBrowser::closed);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(test::part<ui::PageManager>(*window).isExiting());
    EXPECT_FALSE(m_browser.settings().store().isOpen());
    const QString text = fileText();
    EXPECT_TRUE(text.contains("ProperlyClosed=yes\n"));
    EXPECT_TRUE(text.contains("Skin=Mine\n"));
}

TEST_F(MainWindowLifecycle, StoredBoundsAreUsedOnlyWhenSensible)
{
    ASSERT_TRUE(m_browser.writeSettings("Left=20\nTop=30\nWidth=299\nHeight=400\nMaximized=no\n"));
    auto window = create();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window->pos(), QPoint(20, 30));
    EXPECT_EQ(window->size(), QSize(screen.width() - 2 * (screen.width() / 10), 400));
    EXPECT_FALSE(window->isMaximized());
}

TEST_F(MainWindowLifecycle, HandOversDuringStartOpenAfterTheCommandLine)
{
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=yes\n"));
    auto window = create({"first \"two words\"", "http://127.0.0.1:9/"});
    // Arrives before the deferred initialisation: held back.
    window->receiveHandOver({"  \"queued\"", "http://127.0.0.1:9/q"});
    window->receiveHandOver({});
    EXPECT_EQ(test::part<ui::PageManager>(*window).pageCount(), 0);
    waitForInitialisation(*window);
    // The command line's texts first, then the queued ones, a page each; no home page.
    EXPECT_EQ(navigations(),
              (QStringList {"first \"two words\"", "http://127.0.0.1:9/", "queued", "http://127.0.0.1:9/q"}));
    window->receiveHandOver({"later", "http://127.0.0.1:9/l"});
    EXPECT_EQ(navigations().mid(4), (QStringList {"later", "http://127.0.0.1:9/l"}));
}

TEST_F(MainWindowLifecycle, HandOverDuringTheCloseIsDropped)
{
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nActionWhenExit=2\n"));
    auto window = create({"http://127.0.0.1:9/"});
    waitForInitialisation(*window);
    ASSERT_EQ(test::part<ui::PageManager>(*window).pageCount(), 1);
    // Arrives while the close procedure lets the pages go (the first events it runs).
    bool arrivedWhileExiting = false;
    QTimer::singleShot(0, window, [&] {
        arrivedWhileExiting = test::part<ui::PageManager>(*window).isExiting();
        window->receiveHandOver({"http://127.0.0.1:9/late"});
    });
    ASSERT_TRUE(window->close());
    EXPECT_TRUE(arrivedWhileExiting);
    EXPECT_EQ(test::part<ui::PageManager>(*window).pageCount(), 0);
    EXPECT_EQ(m_controls.controls.size(), 1);
}

TEST_F(MainWindowLifecycle, HomePageOpensWhenNothingElseDid)
{
    auto window = create();
    waitForInitialisation(*window);
    ASSERT_EQ(test::part<ui::PageManager>(*window).pageCount(), 1);
    EXPECT_EQ(navigations(), QStringList {"about:blank"});  // the fake's start page

    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nActionWhenExit=2\n"));
    test::FakeWebControlFactory others;
    platform::SettingsFile settings;
    settings.OpenSettings(m_browser.iniPath());
    core::PendingOpens pending;
    ui::AppContext context;
    context.settings = &settings;
    context.keyStore = &m_browser.keys();
    context.pendingOpens = &pending;
    context.webControls = &others;
    ui::TfrmPeltoBrowser second(context);
    waitForInitialisation(second);
    EXPECT_EQ(test::part<ui::PageManager>(second).pageCount(), 0);
}

TEST_F(MainWindowLifecycle, PageActionsFollowThePageCountAndCloseTakesEveryPage)
{
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nActionWhenExit=2\n"));
    auto window = create();
    waitForInitialisation(*window);
    QAction* close = test::part<ui::ActionRegistry>(*window).action("actClose");
    QAction* refresh = test::part<ui::ActionRegistry>(*window).action("actRefresh");
    EXPECT_FALSE(close->isEnabled());
    EXPECT_FALSE(refresh->isEnabled());
    for (int i = 0; i < 3; ++i)
        test::part<ui::PageManager>(*window).OpenInNewPage("http://127.0.0.1:9/" + std::to_string(i));
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(refresh->isEnabled());

    close->trigger();
    for (int i = 0; i < 100 && test::part<ui::PageManager>(*window).pageCount() != 2; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(test::part<ui::PageManager>(*window).pageCount(), 2);
    window->close();
    EXPECT_EQ(test::part<ui::PageManager>(*window).pageCount(), 0);
    EXPECT_TRUE(fileText().contains("ProperlyClosed=yes\n"));
    // The last page's close emptied the display.
    EXPECT_EQ(window->windowTitle(), "Pelto Browser");
}

// Applied settings reach every open page's control, and a page showing an address reloads when
// a content switch changed; a page made afterwards starts with the same options.
TEST_F(MainWindowLifecycle, ContentSwitchesReachEveryOpenPageAndTheNextOne)
{
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\n"));
    auto window = create();
    waitForInitialisation(*window);
    ui::PageManager& pages = test::part<ui::PageManager>(*window);
    pages.CreatePage(false, true);
    pages.CreatePage(false, true);
    ASSERT_EQ(m_controls.controls.size(), 2);
    m_controls.controls[0]->url = "http://127.0.0.1:9/a";  // the other page shows no address
    for (const auto& control : m_controls.controls) {
        EXPECT_EQ(control->downloadOptions, 0x70u);
        EXPECT_TRUE(control->formsAutoComplete);
    }

    core::SettingsStore& store = m_browser.settings().store();
    store.WriteSetting(core::key::ShowPictures, "no");
    store.WriteSetting(core::key::WebPageAutoComplete, "no");
    window->ApplySettings();
    for (const auto& control : m_controls.controls) {
        EXPECT_EQ(control->downloadOptions, 0x60u);  // pictures are no longer fetched
        EXPECT_FALSE(control->formsAutoComplete);
    }
    EXPECT_EQ(m_controls.controls[0]->refreshCount, 1);
    EXPECT_EQ(m_controls.controls[1]->refreshCount, 0);
    // Applied again unchanged, nothing reloads.
    window->ApplySettings();
    EXPECT_EQ(m_controls.controls[0]->refreshCount, 1);

    pages.CreatePage(false, true);
    ASSERT_EQ(m_controls.controls.size(), 3);
    EXPECT_EQ(m_controls.last()->downloadOptions, 0x60u);
    EXPECT_FALSE(m_controls.last()->formsAutoComplete);
}

TEST_F(MainWindowLifecycle, FocusFilterKeepsTheAddressBoxAndTheActivePage)
{
    ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nOpenMax=no\n"));
    auto window = create();
    waitForInitialisation(*window);
    ui::PageManager& pages = test::part<ui::PageManager>(*window);
    ui::TfrmPage* first = pages.CreatePage(false, true);
    ui::TfrmPage* second = pages.CreatePage(false, true);
    ASSERT_EQ(pages.activePage(), second);
    QWidget* activeView = second->WB()->widget();
    QWidget* backgroundView = first->WB()->widget();
    ui::FocusFilter& filter = test::part<ui::FocusFilter>(*window);

    // A background page may not take the focus from the active one.
    EXPECT_TRUE(filter.filterMove(activeView, backgroundView));
    // The active page itself, and other widgets, may.
    EXPECT_FALSE(filter.filterMove(backgroundView, activeView));
    EXPECT_FALSE(filter.filterMove(activeView, test::part<ui::AddressBar>(*window).box().lineEdit()));

    // While the user types an address no page may take the focus.
    test::part<ui::AddressBar>(*window).startAddressEditing();
    EXPECT_TRUE(filter.filterMove(test::part<ui::AddressBar>(*window).box().lineEdit(), activeView));
    EXPECT_FALSE(filter.filterMove(nullptr, test::part<ui::AddressBar>(*window).box().lineEdit()));

    // A page that insists wins after 31 refusals within the quiet period.
    int refused = filter.preventedCount();
    while (filter.filterMove(test::part<ui::AddressBar>(*window).box().lineEdit(), activeView))
        ++refused;
    EXPECT_EQ(refused, 31);
}

TEST_F(MainWindowLifecycle, ApplySettingsTakesChangedValues)
{
    auto window = create();
    waitForInitialisation(*window);
    EXPECT_TRUE(test::part<ui::PageManager>(*window).settings().ConfirmCloseAll);
    m_browser.settings().store().WriteSetting(core::key::ConfirmCloseAll, "Yes");  // only "yes" is on
    m_browser.settings().store().WriteSetting(core::key::StartupMode, "2");
    window->ApplySettings();
    EXPECT_FALSE(test::part<ui::PageManager>(*window).settings().ConfirmCloseAll);
    EXPECT_EQ(test::part<ui::PageManager>(*window).settings().StartupMode, 2);
}

}  // namespace
