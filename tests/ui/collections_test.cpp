// The page collections through the real main window on fake controls: the "Open Recent" menu,
// the recovery question after a crash, the exit prompt and the Back and Forward drop-downs.
#include "core/app/settings_keys.h"
#include "support/browser_window.h"
#include "support/menu_reading.h"
#include "support/window_parts.h"
#include "support/fake_web_control.h"
#include "support/next_modal.h"
#include "ui/base/action_registry.h"
#include "ui/app/main_window.h"
#include "ui/collections/recent_pages_controller.h"
#include "ui/navigation/travel_menus.h"
#include "ui/navigation/standard_buttons.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace pelto;
using test::menuItem;
using test::menuTexts;
using test::FakeWebControl;
using test::NextModal;
using test::pressKeyIn;

namespace {

const QString kRecover = "Pelto Browser did not shutdown properly last time. Do you want to recover all opened pages?";
const QString kClearRecent = "Are you sure you want to clear recently opened page list?";

class Collections : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nOpenMax=no\n")); }

    void writeFile(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(m_browser.writeFile(name, bytes)); }
    QByteArray fileBytes(const QString& name) const { return m_browser.fileBytes(name); }

    ui::TfrmPeltoBrowser& create() { return m_browser.create(10000); }

    // A page sent to the address, whose document has the title.
    ui::TfrmPage* openPage(const QString& address, const QString& title)
    {
        ui::PageManager& pages = test::part<ui::PageManager>(m_browser.window());
        const QList<ui::TfrmPage*> before = pages.pages();
        pages.OpenInNewPage(address.toStdString());
        emit m_controls.last()->TitleChange(title);
        for (ui::TfrmPage* page : pages.pages()) {
            if (!before.contains(page))
                return page;
        }
        return nullptr;
    }

    static FakeWebControl* controlOf(ui::TfrmPage* page) { return static_cast<FakeWebControl*>(page->WB()); }

    // Where each page was sent, oldest page first, from the control made first on.
    QStringList navigations(int first = 0) const
    {
        QStringList all;
        for (const auto& control : m_controls.controls.mid(first)) {
            if (control)
                all << control->navigations.join(' ');
        }
        return all;
    }

    QMenu& recentMenu() { return *test::part<ui::RecentPages>(m_browser.window()).menu(); }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(Collections, EnterOnTheRecoveryQuestionBringsThePagesBackAndNoLeavesNone)
{
    const QByteArray saved = "http://127.0.0.1:9/a\r\nhttp://127.0.0.1:9/b\r\nhttp://127.0.0.1:9/c\r\n";
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        QStringList reopened;
    };
    const Case cases[] = {
        {"Enter", [](QWidget* box) { pressKeyIn(box, Qt::Key_Return); },
         {"http://127.0.0.1:9/c", "http://127.0.0.1:9/b", "http://127.0.0.1:9/a"}},
        {"No", [](QWidget* box) {
             QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_browser.destroyWindow();
        m_controls.controls.clear();
        writeFile("pages.dat", saved);
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nProperlyClosed=no\n"));
        QString asked;
        NextModal answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            asked = box->text();
            EXPECT_EQ(box->windowTitle(), "Pelto Browser");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            c.answer(box);
        });
        create();
        EXPECT_EQ(answer.seen(), 1);
        EXPECT_EQ(asked, kRecover);
        // The last line opens first, so that the first saved page ends up in front.
        EXPECT_EQ(navigations(), c.reopened);
        if (c.reopened.isEmpty()) {
            EXPECT_EQ(fileBytes("pages.dat"), QByteArray());
        }
    }
}

TEST_F(Collections, ClosedPagesAreOfferedNewestFirstAndOpenFromTheMenu)
{
    ui::TfrmPeltoBrowser& window = create();
    // Nothing recorded yet, and a file with a title but no address, list nothing.
    EXPECT_EQ(menuTexts(&recentMenu()), QStringList {"[Empty] (off)"});
    writeFile("recents.dat", "Lonely title\r\n");
    test::part<ui::RecentPages>(window).RefreshRecentMenu(true, false);
    EXPECT_EQ(menuTexts(&recentMenu()), QStringList {"[Empty] (off)"});
    EXPECT_TRUE(recentMenu().menuAction()->isVisible());

    const QString longTitle(60, QChar('x'));
    openPage("http://127.0.0.1:9/one", "Tom & Jerry")->close();
    openPage("http://127.0.0.1:9/two", longTitle)->close();
    openPage("http://127.0.0.1:9/three", "")->close();  // listed under its address
    EXPECT_EQ(menuTexts(&recentMenu()),
              (QStringList {"Open All Recently Opened Pages", "-", "http://127.0.0.1:9/three",
                            QString(50, QChar('x')) + "...", "Tom && Jerry", "-", "Clear Recently Opened Page List"}));
    EXPECT_EQ(fileBytes("recents.dat"), "Tom & Jerry\r\nhttp://127.0.0.1:9/one\r\n" + longTitle.toLatin1()
                                            + "\r\nhttp://127.0.0.1:9/two\r\nhttp://127.0.0.1:9/three\r\n"
                                              "http://127.0.0.1:9/three\r\n");
    EXPECT_EQ(menuItem(&recentMenu(), "Tom && Jerry")->toolTip(), "http://127.0.0.1:9/one");

    // With no page open an item opens a page; with one open it replaces the page's address.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed pages go
    ASSERT_EQ(test::part<ui::PageManager>(window).pageCount(), 0);
    menuItem(&recentMenu(), "Tom && Jerry")->trigger();
    ASSERT_EQ(test::part<ui::PageManager>(window).pageCount(), 1);
    ui::TfrmPage* page = test::part<ui::PageManager>(window).activePage();
    menuItem(&recentMenu(), "http://127.0.0.1:9/three")->trigger();
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 1);
    EXPECT_EQ(controlOf(page)->navigations, (QStringList {"http://127.0.0.1:9/one", "http://127.0.0.1:9/three"}));

    // Open All makes a page for every entry, newest first.
    const int before = int(m_controls.controls.size());
    menuItem(&recentMenu(), "Open All Recently Opened Pages")->trigger();
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 4);
    EXPECT_EQ(navigations(before),
              (QStringList {"http://127.0.0.1:9/three", "http://127.0.0.1:9/two", "http://127.0.0.1:9/one"}));
}

TEST_F(Collections, ClearingTheRecentPagesAsksFirst)
{
    create();
    openPage("http://127.0.0.1:9/one", "One")->close();
    const QByteArray recorded = fileBytes("recents.dat");
    ASSERT_EQ(recorded, "One\r\nhttp://127.0.0.1:9/one\r\n");

    QStringList asked;
    {
        NextModal no([&](QWidget* box) {
            asked << static_cast<QMessageBox*>(box)->text();
            QTest::mouseClick(static_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
        });
        menuItem(&recentMenu(), "Clear Recently Opened Page List")->trigger();
        EXPECT_EQ(no.seen(), 1);
    }
    EXPECT_EQ(fileBytes("recents.dat"), recorded);
    EXPECT_TRUE(menuItem(&recentMenu(), "One"));

    // Enter answers Yes.
    NextModal yes([&](QWidget* box) {
        asked << static_cast<QMessageBox*>(box)->text();
        pressKeyIn(box, Qt::Key_Return);
    });
    menuItem(&recentMenu(), "Clear Recently Opened Page List")->trigger();
    EXPECT_EQ(asked, (QStringList {kClearRecent, kClearRecent}));
    EXPECT_EQ(fileBytes("recents.dat"), QByteArray());
    EXPECT_EQ(menuTexts(&recentMenu()), QStringList {"[Empty] (off)"});
}

TEST_F(Collections, RecentMenuFollowsItsSwitches)
{
    struct Case {
        const char* settings;
        bool shown;
        QStringList items;  // after one page closed
    };
    const Case cases[] = {
        {"EnableOpenAllRecent=no\n", true, {"One", "-", "Clear Recently Opened Page List"}},
        {"EnableClearRecent=no\n", true, {"Open All Recently Opened Pages", "-", "One"}},
        {"EnableRecentPages=no\n", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        m_browser.destroyWindow();
        QFile::remove(m_browser.filePath("recents.dat"));
        ASSERT_TRUE(m_browser.writeSettings(QByteArray("StartsWithHomePage=no\n") + c.settings));
        create();
        EXPECT_EQ(recentMenu().menuAction()->isVisible(), c.shown);
        openPage("http://127.0.0.1:9/one", "One")->close();
        EXPECT_EQ(menuTexts(&recentMenu()), c.items);
        // Switched off, nothing is recorded on disk either.
        EXPECT_EQ(QFile::exists(m_browser.filePath("recents.dat")), c.shown);
    }
}

TEST_F(Collections, ExitPromptStoresTheChoiceAndKeepsTheWindowPositionUnrecorded)
{
    struct Case {
        const char* radio;
        const char* button;
        bool closes;
        const char* actionWhenExit;
        QByteArray pages;
    };
    const QByteArray open = "http://127.0.0.1:9/b\r\nhttp://127.0.0.1:9/a\r\n";
    const Case cases[] = {
        {"chbExitDirectly", "btnYes", true, "2", open},
        {"chbSaveExit", "btnNo", true, "1", ""},
        {"chbPromptExit", "btnYes", true, "0", open},
        {"chbSaveExit", "btnCancel", false, "0", "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.radio) + " " + c.button);
        m_browser.destroyWindow();
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nActionWhenExit=0\n"));
        QFile::remove(m_browser.filePath("pages.dat"));
        ui::TfrmPeltoBrowser& window = create();
        // A settings file without the window's position: the prompt must not record one.
        core::SettingsStore& store = m_browser.settings().store();
        std::string text = store.serialize();
        for (const char* key : {"Left=", "Top="}) {
            const size_t at = text.find(std::string("\n") + key);
            ASSERT_NE(at, std::string::npos);
            text.erase(at + 1, text.find('\n', at + 1) - at);
        }
        store.open(text);
        ASSERT_FALSE(store.settingExists(core::key::Left));
        openPage("http://127.0.0.1:9/a", "A");
        openPage("http://127.0.0.1:9/b", "B");
        // Keeps pages.dat as the test wrote it until the prompt decides.
        writeFile("pages.dat", "untouched");

        NextModal answer([&](QWidget* prompt) {
            EXPECT_EQ(prompt->objectName(), "frmExit");
            EXPECT_FALSE(store.settingExists(core::key::Left));
            EXPECT_FALSE(store.settingExists(core::key::Top));
            auto* radio = prompt->findChild<QRadioButton*>(c.radio);
            ASSERT_NE(radio, nullptr);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            EXPECT_TRUE(radio->isChecked());
            QTest::mouseClick(prompt->findChild<QPushButton*>(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(window.close(), c.closes);
        EXPECT_EQ(answer.seen(), 1);
        EXPECT_EQ(fileBytes("pages.dat"), c.pages);
        if (c.closes) {
            EXPECT_TRUE(fileBytes("pbrowser.ini").contains(QByteArray("\nActionWhenExit=") + c.actionWhenExit + "\n"));
        } else {
            EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 2);
            EXPECT_EQ(store.ReadSetting(core::key::ActionWhenExit, "absent"), c.actionWhenExit);
            EXPECT_FALSE(store.settingExists(core::key::Left));
            EXPECT_FALSE(store.settingExists(core::key::Top));
        }
    }
}

TEST_F(Collections, BackAndForwardDropDownsListTheNearestSixteenSteps)
{
    ui::TfrmPeltoBrowser& window = create();
    ui::TfrmPage* page = openPage("http://127.0.0.1:9/a", "A");
    FakeWebControl* control = controlOf(page);
    for (int i = 1; i <= 20; ++i)
        control->back << QString("Back %1").arg(i);
    control->back[0] = "Fish & Chips, " + QString(40, QChar('y'));
    control->forward = QStringList {"Next"};
    emit control->CommandStateChange(2, true);
    emit control->CommandStateChange(1, true);

    QMenu* back = test::part<ui::TravelMenus>(window).backMenu();
    QToolButton* backButton = test::part<ui::StandardButtons>(window).button("bBack");
    ASSERT_NE(backButton, nullptr);
    EXPECT_EQ(backButton->menu(), back);
    const QList<QAction*> items = back->actions();
    ASSERT_EQ(items.size(), 16);
    // Shortened to 40 characters before the ampersand is doubled.
    EXPECT_EQ(items[0]->text(), "Fish && Chips, " + QString(26, QChar('y')) + "...");
    EXPECT_EQ(items[15]->text(), "Back 16");
    items[15]->trigger();
    items[0]->trigger();
    ASSERT_EQ(test::part<ui::TravelMenus>(window).forwardMenu()->actions().size(), 1);
    test::part<ui::TravelMenus>(window).forwardMenu()->actions()[0]->trigger();
    EXPECT_EQ(control->historyOffsets, (QList<int> {-16, -1, 1}));

    // A page that can go back with no title known gets a plain button.
    control->back.clear();
    emit control->CommandStateChange(2, true);
    EXPECT_TRUE(back->isEmpty());
    EXPECT_EQ(backButton->menu(), nullptr);
}

}  // namespace
