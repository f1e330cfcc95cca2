// The small dialogs through the real main window: the start's tips and appeal by their keys,
// Open a Link from its key, and each dialog's own rules.
#include "core/app/settings_keys.h"
#include "core/dialogs/minor_dialogs.h"
#include "platform/typed_addresses_store.h"
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/next_modal.h"
#include "support/temp_env.h"
#include "support/window_parts.h"
#include "ui/app/main_window.h"
#include "ui/dialogs/minor_dialogs.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

template <typename T>
T* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

TEST(MinorDialogsAtStart, TheKeysDecideWhatTheStartShows)
{
    test::FakeWebControlFactory controls;
    test::TestBrowser browser(controls);
    ASSERT_TRUE(browser.writeSettings("StartsWithHomePage=no\n"));
    struct Start {
        QStringList shown;
        bool switchBothOff;  // the user turns both switches off before the next start
    } const starts[] = {
        {{QStringLiteral("frmTips")}, false},
        {{QStringLiteral("frmTips"), QStringLiteral("frmDonate")}, true},
        {{}, false},
    };
    for (const Start& start : starts) {
        browser.create(5000);
        if (!start.shown.isEmpty()) {
            ASSERT_TRUE(test::waitUntil([&] { return browser.startDialogs().size() == start.shown.size(); }, 5000));
        } else {
            // The start is over once its last step (the command line) ran; nothing came up.
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(browser.startDialogs(), start.shown);
        if (start.switchBothOff) {
            browser.settings().store().WriteSetting(core::key::ShowTips, "no");
            browser.settings().store().WriteSetting(core::key::ShowDonations, "no");
        }
        ASSERT_TRUE(browser.settings().FlushSettings());
        browser.destroyWindow();
        browser.clearStartDialogs();
    }
}

class MinorDialogsInWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nMaximized=no\nShowTips=no\nTipVersion=2.0\n"));
        m_window = &m_browser.create(5000);
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    }
    ui::PageManager& pages() { return test::part<ui::PageManager>(*m_window); }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
    ui::TfrmPeltoBrowser* m_window = nullptr;
};

TEST_F(MinorDialogsInWindow, CtrlLOpensATypedLinkAndRemembersIt)
{
    platform::TypedAddressesStore(m_browser.keys()).save({"http://127.0.0.1:9/older"});
    struct Case {
        bool inNewPage;
        const char* address;
        int pagesAfter;
    } const cases[] = {
        {false, "http://127.0.0.1:9/first", 1},   // no page yet: a new one
        {false, "http://127.0.0.1:9/second", 1},  // the current page
        {true, "http://127.0.0.1:9/third", 2},
    };
    for (const Case& c : cases) {
        test::NextModal dialog([&](QWidget* modal) {
            EXPECT_EQ(modal->objectName(), QStringLiteral("frmOpenLink"));
            auto* link = child<QComboBox>(modal, "cbLink");
            EXPECT_EQ(link->itemText(link->count() - 1), QStringLiteral("http://127.0.0.1:9/older"));
            auto* back = child<QCheckBox>(modal, "cbBack");
            EXPECT_FALSE(back->isEnabled());
            if (c.inNewPage) {
                QTest::mouseClick(child<QCheckBox>(modal, "cbNew"), Qt::LeftButton, {}, QPoint(4, 4));
                EXPECT_TRUE(back->isEnabled());
            }
            QTest::keyClicks(link->lineEdit(), QString::fromLatin1(c.address));
            QTest::keyClick(link->lineEdit(), Qt::Key_Return);
        });
        QTest::keyClick(m_window->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        ASSERT_EQ(dialog.seen(), 1);
        EXPECT_EQ(pages().pageCount(), c.pagesAfter);
        auto* control = static_cast<test::FakeWebControl*>(pages().activePage()->WB());
        ASSERT_FALSE(control->navigations.isEmpty());
        EXPECT_EQ(control->navigations.last(), QString::fromLatin1(c.address));
        EXPECT_EQ(platform::TypedAddressesStore(m_browser.keys()).load().front(), c.address);
    }
}

TEST_F(MinorDialogsInWindow, TipsWrapAndOnlyCloseStoresTheSwitch)
{
    core::SettingsStore& store = m_browser.settings().store();
    store.WriteSetting(core::key::LastTip, "25");
    store.WriteSetting(core::key::ShowTips, "yes");
    ui::TfrmTips tips(store, "eng.lng");
    EXPECT_EQ(tips.tipIndex(), 0);
    EXPECT_EQ(tips.shownTip().toStdString(), core::BuiltInTips()[0]);
    QTest::mouseClick(child<QPushButton>(&tips, "btnPrev"), Qt::LeftButton);
    EXPECT_EQ(tips.tipIndex(), 9);
    EXPECT_EQ(store.ReadSetting(core::key::LastTip, ""), "9");
    QTest::mouseClick(child<QPushButton>(&tips, "btnNext"), Qt::LeftButton);
    EXPECT_EQ(tips.tipIndex(), 0);

    auto* show = child<QCheckBox>(&tips, "cbShow");
    EXPECT_TRUE(show->isChecked());
    show->setChecked(false);
    tips.reject();  // closed another way: the switch is not stored
    EXPECT_EQ(store.ReadSetting(core::key::ShowTips, ""), "yes");
    QTest::mouseClick(child<QPushButton>(&tips, "btnClose"), Qt::LeftButton);
    EXPECT_EQ(store.ReadSetting(core::key::ShowTips, ""), "no");
}

TEST_F(MinorDialogsInWindow, DonateOpensTheDonationPageForTheChosenAmount)
{
    core::SettingsStore& store = m_browser.settings().store();
    QStringList opened;
    ui::TfrmDonate::Services services;
    services.store = &store;
    services.languageFile = "ger.lng";
    services.systemLanguage = 0x0407;
    services.donationPage = QStringLiteral("http://127.0.0.1:9/donate");
    services.openInNewPage = [&](const QString& address) { opened << address; };
    {
        ui::TfrmDonate donate(services);
        auto* amount = child<QComboBox>(&donate, "cbAmount");
        EXPECT_EQ(amount->currentText(), QStringLiteral("$15 USD"));
        EXPECT_EQ(amount->itemText(4), QStringLiteral("Paypal (Euros)..."));
        amount->setCurrentIndex(4);
        child<QCheckBox>(&donate, "cbShow")->setChecked(false);
        QTest::mouseClick(child<QPushButton>(&donate, "btnDonate"), Qt::LeftButton);
        EXPECT_EQ(donate.result(), QDialog::Accepted);
    }
    EXPECT_EQ(opened, QStringList{QStringLiteral("http://127.0.0.1:9/donate?amount=any&currency=EUR")});
    EXPECT_EQ(store.ReadSetting(core::key::ShowDonations, ""), "no");

    services.languageFile = "chs.lng";
    ui::TfrmDonate chinese(services);
    EXPECT_FALSE(child<QPushButton>(&chinese, "btnDonate")->isEnabled());
    EXPECT_FALSE(child<QWidget>(&chinese, "pnlCN")->isHidden());
    EXPECT_TRUE(child<QWidget>(&chinese, "mmDonate")->isHidden());
    EXPECT_EQ(child<QComboBox>(&chinese, "cbAmount")->itemText(4), QStringLiteral("PayPal..."));
}

TEST(AboutForm, ClicksCloseItOnlyOnceTheStartIsOver)
{
    bool starting = true;
    ui::TfrmAbout about([&] { return starting; }, QPoint());
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(about.isVisible());
    starting = false;
    QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
    auto* version = about.findChild<QWidget*>(QStringLiteral("lblVersion"));
    EXPECT_EQ(version->geometry().right() + 1, about.width() - 20);
    EXPECT_EQ(version->y(), 9);
}

}  // namespace
