#include "ui/base/action_registry.h"
#include "ui/base/applied_settings.h"
#include "ui/content/popup_blocker.h"
#include "ui/engine/web_control.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace pelto;
using ui::NewWindowAnswer;
using ui::NewWindowKind;

namespace {

// A blocker on a status bar of its own, with a widget that stands for the active page's view.
class PopupBlockerTest : public ::testing::Test {
protected:
    PopupBlockerTest()
    {
        core::GeneralSettings settings;
        settings.KPSound = "/program/kpp.wav";
        m_settings.replace(settings);
        ui::PopupBlocker::Services services;
        services.settings = &m_settings;
        services.statusBar = &m_statusBar;
        services.writeSwitch = [this](std::string_view key, bool on) { m_written << QString("%1=%2").arg(QString::fromUtf8(key.data(), int(key.size()))).arg(on); };
        services.insideActivePage = [this](const QObject* object) { return object == &m_pageView; };
        services.playSound = [this](const QString& file) { m_sounds << file; };
        m_blocker = std::make_unique<ui::PopupBlocker>(std::move(services));
        m_blocker->setClock([this] { return m_now; });
        m_blocker->attach(m_actions);
        m_pageView.resize(200, 200);
        m_otherWidget.resize(200, 200);
    }

    NewWindowAnswer ask(NewWindowKind kind = NewWindowKind::Window, bool userInitiated = false)
    {
        const ui::NewWindowRequest request(kind, QUrl("http://127.0.0.1:9/popup"), userInitiated);
        return m_blocker->decide(nullptr, request);
    }

    // Changes one switch of the applied settings, as an apply would.
    void setSwitch(bool core::GeneralSettings::*field, bool on)
    {
        core::GeneralSettings changed = m_settings.settings();
        changed.*field = on;
        m_settings.replace(changed);
    }

    std::int64_t m_now = 1000;  // the blocker's clock, in milliseconds
    ui::AppliedSettings m_settings;
    QStatusBar m_statusBar;
    QWidget m_owner;
    ui::ActionRegistry m_actions {&m_owner};
    QWidget m_pageView;
    QWidget m_otherWidget;
    QStringList m_written;
    QStringList m_sounds;
    std::unique_ptr<ui::PopupBlocker> m_blocker;
};

TEST_F(PopupBlockerTest, UnaskedWindowsAreCountedAnnouncedAndRefused)
{
    EXPECT_EQ(m_blocker->counter()->text(), "0 ");
    EXPECT_EQ(ask(), NewWindowAnswer::Refuse);
    EXPECT_EQ(ask(NewWindowKind::ForegroundTab, true), NewWindowAnswer::Refuse);  // no click of the user's seen
    EXPECT_EQ(m_blocker->counter()->text(), "2 ");
    EXPECT_EQ(m_sounds, (QStringList {"/program/kpp.wav", "/program/kpp.wav"}));
    EXPECT_FALSE(m_blocker->volumePicture()->isHidden());
    EXPECT_TRUE(m_blocker->mutePicture()->isHidden());

    // Silent with the sound switched off, and the mute picture shows.
    m_actions.action("actKPPlaySound")->trigger();
    EXPECT_FALSE(m_settings.settings().KPPlaySound);
    EXPECT_EQ(m_written.last(), "KPPlaySound=0");
    EXPECT_EQ(ask(), NewWindowAnswer::Refuse);
    EXPECT_EQ(m_sounds.size(), 2);
    EXPECT_TRUE(m_blocker->volumePicture()->isHidden());
    EXPECT_FALSE(m_blocker->mutePicture()->isHidden());

    // A double click on the counter sets it back.
    QTest::mouseDClick(m_blocker->counter(), Qt::LeftButton);
    EXPECT_EQ(m_blocker->counter()->text(), "0 ");
}

TEST_F(PopupBlockerTest, OneClickLetsOneWindowThroughAndTheContextMenuItsOwn)
{
    m_blocker->OpenUserClickWindow();
    EXPECT_EQ(ask(), NewWindowAnswer::Open);
    EXPECT_EQ(ask(), NewWindowAnswer::Refuse);  // the click is used up

    // A choice in the page's context menu: the click on the menu item does not end it.
    m_blocker->contextMenuShown();
    EXPECT_EQ(ask(), NewWindowAnswer::Open);

    // The context menu's grace ends with the next press outside it.
    m_blocker->contextMenuShown();
    QTest::mousePress(&m_otherWidget, Qt::LeftButton);
    EXPECT_EQ(ask(), NewWindowAnswer::Refuse);

    // The blocker switched off lets everything through, and writes its setting.
    m_actions.action("actBlock")->trigger();
    EXPECT_FALSE(m_settings.settings().StopAutoPopup);
    EXPECT_EQ(m_written.last(), "StopAutoPopup=0");
    EXPECT_EQ(ask(), NewWindowAnswer::Open);
    EXPECT_EQ(m_blocker->counter()->text(), "2 ");
}

TEST_F(PopupBlockerTest, UserClickWindowLastsThreeHundredMillisecondsFromTheLastClick)
{
    struct Case {
        QList<int> clicksAt;
        int askedAt;
        NewWindowAnswer expected;
    };
    const Case cases[] = {
        {{0}, 299, NewWindowAnswer::Open},
        {{0}, 300, NewWindowAnswer::Refuse},
        {{0, 200}, 499, NewWindowAnswer::Open},
        {{0, 200}, 500, NewWindowAnswer::Refuse},
    };
    for (const Case& c : cases) {
        const std::int64_t start = m_now + 10000;
        for (int at : c.clicksAt) {
            m_now = start + at;
            m_blocker->OpenUserClickWindow();
        }
        m_now = start + c.askedAt;
        EXPECT_EQ(ask(), c.expected) << "clicks at " << c.clicksAt.first() << ".." << c.clicksAt.last()
                                     << ", asked at " << c.askedAt;
    }
}

TEST_F(PopupBlockerTest, UTimerClosesTheWindowOnlyWhenTheClockSaysSo)
{
    auto* uTimer = m_blocker->findChild<QTimer*>("uTimer");
    ASSERT_NE(uTimer, nullptr);
    QSignalSpy fired(uTimer, &QTimer::timeout);

    // The timer wakes while the clock has not moved: the window stays open.
    m_blocker->OpenUserClickWindow();
    m_blocker->contextMenuShown();
    ASSERT_TRUE(fired.wait(5000));
    EXPECT_TRUE(m_blocker->userClickWindowOpen());
    EXPECT_TRUE(uTimer->isActive());

    // Once the time is up, the next wake closes it and ends the context menu's grace with it.
    m_now += 300;
    ASSERT_TRUE(fired.wait(5000));
    EXPECT_FALSE(uTimer->isActive());
    EXPECT_EQ(ask(), NewWindowAnswer::Refuse);
}

TEST_F(PopupBlockerTest, MiddleClickedLinksOpenBehindOrInFrontAsTheSwitchesSay)
{
    struct Case {
        bool enableMOpen;
        bool openBehind;
        NewWindowAnswer expected;
    } cases[] = {
        {true, true, NewWindowAnswer::OpenBehind},
        {true, false, NewWindowAnswer::OpenInFront},
        {false, true, NewWindowAnswer::Refuse},
    };
    for (const Case& c : cases) {
        setSwitch(&core::GeneralSettings::EnableMOpen, c.enableMOpen);
        setSwitch(&core::GeneralSettings::sMOpenBackG, c.openBehind);
        QTest::mousePress(&m_pageView, Qt::MiddleButton);
        QTest::mouseRelease(&m_pageView, Qt::MiddleButton);
        EXPECT_EQ(ask(NewWindowKind::BackgroundTab, true), c.expected) << c.enableMOpen << c.openBehind;
    }
    EXPECT_EQ(m_blocker->counter()->text(), "0 ");  // none of them was a popup
    // A middle click elsewhere, or a script's request after a middle click, is no link the user chose.
    QTest::mousePress(&m_otherWidget, Qt::MiddleButton);
    EXPECT_EQ(ask(NewWindowKind::BackgroundTab, true), NewWindowAnswer::Refuse);
    QTest::mousePress(&m_pageView, Qt::MiddleButton);
    EXPECT_EQ(ask(NewWindowKind::Window, false), NewWindowAnswer::Refuse);
    // The link's request comes within a second of the click, or it is not the click's.
    QTest::mousePress(&m_pageView, Qt::MiddleButton);
    m_now += 1001;
    EXPECT_EQ(ask(NewWindowKind::BackgroundTab, true), NewWindowAnswer::Refuse);
}

}  // namespace
