/*
 * Drives the real main window through its tray, display-mode, mail, editor and update-check paths,
 * and checks both what the user sees and what ends up in the stored settings. Each test calls
 * start(), which writes the settings, decides whether a notification area exists, builds the
 * window and waits for it to initialise. Looping tests destroy the window at the end of each pass,
 * so every case starts afresh. Commands are found by object name through the window's action
 * registry or clicked in its menus, while m_controls records each web control's navigations and
 * saves. UpdateChecks points the update site at a local HTTP server whose version answer each test
 * picks.
 */
#include "support/browser_window.h"
#include "support/fake_web_control.h"
#include "support/http_test_server.h"
#include "support/next_modal.h"
#include "support/temp_env.h"
#include "support/window_parts.h"

#include "platform/key_store.h"
#include "platform/settings_file.h"
#include "ui/app/main_window.h"
#include "ui/custom/toolbar_docks.h"
#include "ui/base/action_registry.h"
#include "ui/pages/page.h"
#include "ui/pages/page_manager.h"
#include "ui/system/tray_icon.h"
#include "ui/system/update_check.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace pelto;

namespace {

class SystemIntegration : public ::testing::Test {
protected:
    // Every test writes its settings file into this folder before building, so an empty path would
    // make the whole fixture meaningless.
    void SetUp() override { ASSERT_FALSE(m_browser.folder().isEmpty()); }

    ui::TfrmPeltoBrowser& start(const QByteArray& settings, bool trayAvailable = true,
                                std::vector<std::string> pages = {})
    {
        // The two fixed lines always come first and the case's own settings are appended after
        // them; pages lists what the window opens at start.
        EXPECT_TRUE(m_browser.writeSettings("StartsWithHomePage=no\nActionWhenExit=2\n" + settings));
        // Tray availability is set before build, so the window is made knowing whether it can hide
        // into a notification area.
        m_browser.setTrayAvailable(trayAvailable);
        ui::TfrmPeltoBrowser& window = m_browser.build(std::move(pages));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions
        // returning void and this one returns the window.
        EXPECT_TRUE(m_browser.waitForInitialisation(10000));
        return window;
    }

    QAction* action(ui::TfrmPeltoBrowser& window, const char* name)
    {
        return test::part<ui::ActionRegistry>(window).action(name);
    }

    // Returns an empty string for a key that was never stored, so tests can compare directly with
    // values such as "yes" or "no".
    QString setting(const char* key) { return QString::fromStdString(m_browser.settings().store().ReadSetting(key, "")); }

    test::FakeWebControlFactory m_controls;
    test::TestBrowser m_browser {m_controls};
};

TEST_F(SystemIntegration, CloseAndMinimiseFollowTheTrayKeys)
{
    enum class Outcome { Tray, Closed, Minimized };
    struct Case {
        const char* settings;
        bool trayAvailable;
        bool minimise;  // the minimise button, else the close button
        Outcome expected;
    };
    // Reading the table: closing goes to the tray only with the defaults and a notification area;
    // minimising goes there when MinimizeToTray=yes or ShowInTaskBar=no, but never without an
    // enabled icon or without a notification area.
    const Case cases[] = {
        {"", true, false, Outcome::Tray},  // the defaults close to the tray
        {"CloseToTray=no\n", true, false, Outcome::Closed},
        {"EnableTrayIcon=no\n", true, false, Outcome::Closed},
        // No notification area: a hidden window could never come back.
        {"", false, false, Outcome::Closed},
        {"", true, true, Outcome::Minimized},
        {"MinimizeToTray=yes\n", true, true, Outcome::Tray},
        {"ShowInTaskBar=no\n", true, true, Outcome::Tray},
        {"MinimizeToTray=yes\nEnableTrayIcon=no\n", true, true, Outcome::Minimized},
        {"MinimizeToTray=yes\n", false, true, Outcome::Minimized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.settings << " tray " << c.trayAvailable << " minimise " << c.minimise);
        ui::TfrmPeltoBrowser& window = start(c.settings, c.trayAvailable);
        // The spy is made after start, so it counts only this case's real closes.
        QSignalSpy closed(&window, &ui::TfrmPeltoBrowser::closed);
        if (c.minimise) {
            window.showMinimized();
            // Either state ends the wait, because the tray path hides the window while the plain
            // path only minimises it.
            ASSERT_TRUE(test::waitUntil([&] { return !window.isVisible() || window.isMinimized(); }, 5000));
            // The hide into the tray follows the state change.
            QCoreApplication::processEvents();
        } else {
            window.close();
        }
        ui::TrayIcon& tray = window.trayIcon();
        switch (c.expected) {
        case Outcome::Tray:
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(closed.count(), 0);
            EXPECT_TRUE(tray.icon().isVisible());
            break;
        case Outcome::Closed:
            EXPECT_EQ(closed.count(), 1);
            break;
        // A minimised window still reports itself visible; only a hidden one does not.
        case Outcome::Minimized:
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(closed.count(), 0);
            break;
        }
        // Without this the next case's start would find a window already built with the previous
        // settings.
        m_browser.destroyWindow();
    }
}

TEST_F(SystemIntegration, TrayMenuRestoresAndExitRunsTheWholeClose)
{
    // One page is opened so the final exit can be seen closing it.
    ui::TfrmPeltoBrowser& window = start("", true, {"http://127.0.0.1:9/a"});
    ui::TrayIcon& tray = window.trayIcon();
    QSignalSpy closed(&window, &ui::TfrmPeltoBrowser::closed);
    // With the default keys close only hides into the tray, so closed stays at zero until Exit.
    window.close();
    ASSERT_FALSE(window.isVisible());
    // Switching the icon off while in the tray keeps it until the window is back.
    m_browser.settings().store().WriteSetting("EnableTrayIcon", "no");
    // ApplySettings rereads the store; the icon must stay while the window is hidden, or nothing
    // could bring it back.
    window.ApplySettings();
    EXPECT_TRUE(tray.icon().isVisible());

    QMenu* menu = tray.menu();
    ASSERT_TRUE(menu);
    QStringList captions;
    for (QAction* item : menu->actions())
        captions << (item->isSeparator() ? QString("-") : item->text());
    EXPECT_EQ(captions.first(), "Show / Hide Pelto Browser");
    EXPECT_EQ(captions.last(), "Exit");
    // Once the window is back, the off switch takes effect and the icon goes.
    action(window, "actShowHide")->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(tray.icon().isVisible());

    // Switched on again so the next close hides rather than closing outright.
    m_browser.settings().store().WriteSetting("EnableTrayIcon", "yes");
    window.ApplySettings();
    window.close();
    ASSERT_FALSE(window.isVisible());
    // Exit from the hidden window runs the full close: one closed signal, no pages left and
    // ProperlyClosed=yes written.
    action(window, "actExit")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(test::part<ui::PageManager>(window).pageCount(), 0);
    EXPECT_TRUE(m_browser.settingsText().contains("ProperlyClosed=yes\n"));
}

TEST_F(SystemIntegration, DisplayModesTakeTheScreenByGeometry)
{
    // Explicit normal bounds, so the restore at the end can be compared exactly.
    ui::TfrmPeltoBrowser& window = start("Maximized=no\nLeft=40\nTop=50\nWidth=600\nHeight=400\n");
    const QRect normal = window.geometry();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect monitor = screen->geometry();
    const QRect work = screen->availableGeometry();
    // Keys go to the focused widget, falling back to the window when nothing has focus.
    QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
    QWidget* top = test::part<ui::ToolbarDocks>(window).dock(core::DockSide::Top);
    QWidget* bottom = test::part<ui::ToolbarDocks>(window).dock(core::DockSide::Bottom);

    QTest::keyClick(focus, Qt::Key_F11);
    // Full screen overhangs the monitor by one pixel left, right and bottom and two at the top: a
    // 0,0 1920×1080 monitor gives -1,-2 1922×1083.
    EXPECT_EQ(window.geometry(), QRect(monitor.left() - 1, monitor.top() - 2, monitor.width() + 2, monitor.height() + 3));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(setting("FullScreen"), "yes");
    EXPECT_TRUE(top->isHidden());  // the top panel hides until the mouse comes
    EXPECT_TRUE(bottom->isHidden());
    // The mouse at the top edge brings the top bars, below them sends them away again.
    QWidget* centre = window.centralWidget();
    // Points are given in window coordinates and mapped into the central widget, which receives
    // the moves; y=4 is the top edge.
    QTest::mouseMove(centre, centre->mapFrom(&window, QPoint(200, 4)));
    EXPECT_TRUE(test::waitUntil([&] { return !top->isHidden(); }, 5000));
    QTest::mouseMove(centre, centre->mapFrom(&window, QPoint(200, window.height() / 2)));
    EXPECT_TRUE(test::waitUntil([&] { return top->isHidden(); }, 5000));
    // Three pixels above the bottom edge brings the bottom dock back the same way.
    QTest::mouseMove(centre, centre->mapFrom(&window, QPoint(200, window.height() - 3)));
    EXPECT_TRUE(test::waitUntil([&] { return !bottom->isHidden(); }, 5000));

    // Full Desktop takes over directly; leaving it gives the maximised window (the state the
    // first mode had).
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_F12);
    // Full Desktop uses the same overhang but on the available work area, so panels of the desktop
    // stay uncovered.
    EXPECT_EQ(window.geometry(), QRect(work.left() - 1, work.top() - 2, work.width() + 2, work.height() + 3));
    // Entering one mode leaves the other: full screen unchecks and its key is stored as no.
    EXPECT_FALSE(action(window, "actFullScreen")->isChecked());
    EXPECT_EQ(setting("FullScreen"), "no");
    EXPECT_EQ(setting("FullDesktop"), "yes");
    // Bounds of a display mode are never taken for the user's.
    EXPECT_EQ(setting("Left"), "40");

    // Triggering the checked command leaves Full Desktop, restoring the frame and the docks.
    action(window, "actFullDesktop")->trigger();
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(top->isHidden());
    EXPECT_EQ(setting("FullDesktop"), "no");
    // Leaving returns the state from before the first mode, which was maximised, so the bounds are
    // at least not the stored normal ones.
    EXPECT_TRUE(window.isMaximized() || window.geometry() != normal);

    // From the normal state, leaving gives the normal bounds back.
    window.showNormal();
    // A round trip from the normal state: two triggers enter and leave full screen, and the exact
    // normal bounds must come back.
    window.setGeometry(normal);
    action(window, "actFullScreen")->trigger();
    action(window, "actFullScreen")->trigger();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), normal);
}

TEST_F(SystemIntegration, StoredDisplayModeIsEnteredAtStart)
{
    // A stored FullDesktop=yes makes start enter the mode, checked and with the work-area
    // overhang.
    ui::TfrmPeltoBrowser& window = start("FullDesktop=yes\n");
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(action(window, "actFullDesktop")->isChecked());
    EXPECT_EQ(window.geometry(), QRect(work.left() - 1, work.top() - 2, work.width() + 2, work.height() + 3));
}

TEST_F(SystemIntegration, WebMailOpensAPageAndSendALinkNeedsAnAddress)
{
    // With ProgramEMailClient=no the mail command opens the stored address as a page instead of
    // running a program.
    ui::TfrmPeltoBrowser& window = start("ProgramEMailClient=no\nEMailClient=http://127.0.0.1:9/mail\n");
    EXPECT_TRUE(action(window, "actMail")->isVisible());
    // updateAll recomputes enabled states; before any page exists Send Link stays off.
    test::part<ui::ActionRegistry>(window).updateAll();
    EXPECT_FALSE(action(window, "actSendLink")->isEnabled());
    action(window, "actMail")->trigger();
    // The mail command made exactly one control, which navigated only to the mail address.
    ASSERT_EQ(m_controls.controls.size(), 1);
    EXPECT_EQ(m_controls.controls[0]->navigations, QStringList {"http://127.0.0.1:9/mail"});
    // A blank page still leaves Send Link off; only a real address enables it.
    m_controls.controls[0]->url = "about:blank";
    test::part<ui::ActionRegistry>(window).updateAll();
    EXPECT_FALSE(action(window, "actSendLink")->isEnabled());
    m_controls.controls[0]->url = "http://127.0.0.1:9/mail";
    test::part<ui::ActionRegistry>(window).updateAll();
    EXPECT_TRUE(action(window, "actSendLink")->isEnabled());
}

// Mail goes to the desktop's mail program; when the desktop has none, the user is told.
TEST_F(SystemIntegration, NewMessageWithoutAMailProgramSaysSoAndWithOneHandsTheDesktopTheAddress)
{
    // The desktop's own tools, as the test plays them: "xdg-mime" names the handler the file
    // "handler" holds, "xdg-open" notes what it was given.
    QTemporaryDir tools;
    ASSERT_TRUE(tools.isValid());
    const auto script = [&](const QString& name, const QByteArray& body) {
        QFile file(tools.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    // xdg-mime prints the handler file, prints nothing while it is missing, and always exits 0, so
    // only empty output marks "no handler".
    script("xdg-mime", "cat \"$(dirname \"$0\")/handler\" 2>/dev/null\nexit 0\n");
    // Writing to a .part file and then moving it means "opened" appears only once complete, which
    // the later existence wait relies on.
    script("xdg-open", "printf '%s' \"$1\" > \"$(dirname \"$0\")/opened.part\"\n"
                       "mv \"$(dirname \"$0\")/opened.part\" \"$(dirname \"$0\")/opened\"\n");
    // The original values are kept so the end of the test can put them back.
    const QByteArray path = qgetenv("PATH");
    const QByteArray configDirs = qgetenv("XDG_CONFIG_DIRS");
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    // The tools folder goes first on PATH so its scripts are found ahead of the system's.
    qputenv("PATH", tools.path().toUtf8() + ":" + path);
    QTemporaryDir system;  // no mimeapps.list of the machine's own either
    qputenv("XDG_CONFIG_DIRS", system.path().toUtf8());
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());

    ui::TfrmPeltoBrowser& window = start("");
    // Shown and exposed, because the menus are opened by real mouse clicks.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Opens Tools, finds the submenu whose menu is named mMail, opens it, then clicks
    // actNewMessage inside it.
    const auto newMessage = [&] {
        QMenuBar* bar = window.menuBar();
        QMenu* tools = bar->findChild<QMenu*>(QStringLiteral("mTools"), Qt::FindDirectChildrenOnly);
        ASSERT_TRUE(tools);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(tools->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return tools->isVisible(); }));
        QAction* mail = nullptr;
        for (QAction* item : tools->actions())
            if (item->menu() && item->menu()->objectName() == QLatin1String("mMail"))
                mail = item;
        ASSERT_TRUE(mail);
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(mail).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return mail->menu()->isVisible(); }));
        QAction* item = action(window, "actNewMessage");
        QTest::mouseClick(mail->menu(), Qt::LeftButton, {}, mail->menu()->actionGeometry(item).center());
    };

    QString told;
    {
        // The handler reads the message box text and presses Return; the block scope ends its
        // watch once the warning is seen.
        test::NextModal warning([&](QWidget* dialog) {
            told = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
            test::pressKeyIn(dialog, Qt::Key_Return);
        });
        newMessage();
        ASSERT_TRUE(QTest::qWaitFor([&] { return warning.seen() == 1; }));
    }
    EXPECT_EQ(told, "No e-mail program could be started. Set one up on this desktop, or choose one on the "
                    "Email Client page of the Pelto Browser options.");
    // With no handler nothing is passed to xdg-open.
    EXPECT_FALSE(QFile::exists(tools.filePath("opened")));

    QFile handler(tools.filePath("handler"));
    ASSERT_TRUE(handler.open(QIODevice::WriteOnly));
    // Now xdg-mime names a handler, so a new message hands a bare "mailto:" to xdg-open and shows
    // no dialog.
    handler.write("mail.desktop\n");
    handler.close();
    newMessage();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(tools.filePath("opened")); }, 10000));
    QFile opened(tools.filePath("opened"));
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(opened.readAll(), "mailto:");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    qputenv("PATH", path);
    // A variable that was empty before the test is unset rather than set to an empty value.
    for (const auto& [name, value] : {std::pair {"XDG_CONFIG_DIRS", configDirs}, std::pair {"XDG_DATA_DIRS", dataDirs}}) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
}

TEST_F(SystemIntegration, EditorsMenuListsTheDesktopsHtmlEditors)
{
    // Entries go into the isolated data folder, and XDG_DATA_DIRS points at an empty folder so the
    // machine's own entries stay out.
    const QString applications = test::isolatedRoot() + "/data/applications/";
    QDir().mkpath(applications);
    QTemporaryDir system;
    qputenv("XDG_DATA_DIRS", system.path().toUtf8());
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(applications + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\n" + text);
    };
    // Of the five entries only Ed and the nested Quill are expected; the other ed command line,
    // the one that also takes http links, and this browser's own entry are left out.
    write("ed.desktop", "Name=Ed\nExec=ed %F\nMimeType=text/html;\n");
    write("ed2.desktop", "Name=Ed again\nExec=/usr/bin/ed --new %F\nMimeType=text/html;\n");
    write("web.desktop", "Name=Web\nExec=web %u\nMimeType=text/html;x-scheme-handler/http;\n");
    write("pelto-browser.desktop", "Name=Pelto\nExec=pelto-browser %u\nMimeType=text/html;\n");
    QDir().mkpath(applications + "sub");
    write("sub/quill.desktop", "Name=Quill\nExec=quill %f\nMimeType=text/html;\n");

    ui::TfrmPeltoBrowser& window = start("");
    QMenu* editors = window.findChild<QMenu*>("mEditors");
    ASSERT_TRUE(editors);
    QStringList names;
    for (QAction* item : editors->actions())
        names << item->text() + "=" + item->objectName();
    // The nested entry's object name uses a dash for the folder slash: sub/quill.desktop becomes
    // sub-quill.desktop.
    EXPECT_EQ(names, (QStringList {"Ed=ed.desktop", "Quill=sub-quill.desktop"}));
    EXPECT_TRUE(action(window, "actEditors")->isEnabled());
    // The files are removed and XDG_DATA_DIRS is unset rather than restored.
    for (const char* name : {"ed.desktop", "ed2.desktop", "web.desktop", "pelto-browser.desktop", "sub/quill.desktop"})
        QFile::remove(applications + name);
    qunsetenv("XDG_DATA_DIRS");
}

TEST_F(SystemIntegration, EditOpensTheLocalFileOrTheSavedPageInTheEditor)
{
    QTemporaryDir folder;
    const QString applications = test::isolatedRoot() + "/data/applications/";
    QDir().mkpath(applications);
    // Only the test's own entry can be found, making it the single editor.
    qputenv("XDG_DATA_DIRS", folder.path().toUtf8());
    // The editor writes the file it was given.
    const QString editor = folder.path() + "/editor.sh";
    QFile script(editor);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The editor script writes its first argument to editor.sh.out, which is how the test sees
    // what it was given.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile entry(applications + "test-editor.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Test Editor\nExec=" + editor.toUtf8() + " %f\nMimeType=text/html;\n");
    entry.close();
    const QString temporary = folder.path() + "/tmp";
    QDir().mkpath(temporary);
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporary.toUtf8());
    // The name the page title gives is already taken here, so the save must move on to the "[1]"
    // form.
    QFile taken(temporary + "/My-Page-.htm");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    // The space checks that a local path reaches the editor unchanged.
    const QString local = folder.path() + "/a b.htm";
    QFile localFile(local);
    ASSERT_TRUE(localFile.open(QIODevice::WriteOnly));
    localFile.close();

    ui::TfrmPeltoBrowser& window = start("", true, {"http://127.0.0.1:9/x"});
    ASSERT_EQ(m_controls.controls.size(), 1);
    test::FakeWebControl& control = *m_controls.controls[0];
    QMenu* editors = window.findChild<QMenu*>("mEditors");
    ASSERT_TRUE(editors);
    ASSERT_EQ(editors->actions().size(), 1);
    QAction* edit = editors->actions().first();
    // Waits up to ten seconds for the output, then reads and deletes it, so the next trigger's
    // result cannot be confused with this one.
    const auto edited = [&] {
        QFile out(editor + ".out");
        if (!test::waitUntil([&] { return out.exists(); }, 10000) || !out.open(QIODevice::ReadOnly))
            return QString();
        const QString text = QString::fromUtf8(out.readAll());
        out.remove();
        return text;
    };

    // A web page is saved in the temporary folder under its title, the name's "[n]" avoiding a taken one.
    control.url = "http://127.0.0.1:9/x";
    control.title = "My/Page:Home";
    edit->trigger();
    // The editor gets the same path the control was asked to save to.
    EXPECT_EQ(edited(), temporary + "/My-Page-[1].htm");
    ASSERT_EQ(control.saves.size(), 1);
    EXPECT_EQ(control.saves[0].first, temporary + "/My-Page-[1].htm");

    // A local file goes to the editor as it is, with nothing saved.
    control.url = QUrl::fromLocalFile(local).toString();
    edit->trigger();
    EXPECT_EQ(edited(), local);
    EXPECT_EQ(control.saves.size(), 1);

    // TMPDIR is restored, or unset if it was empty before.
    qputenv("TMPDIR", oldTemp);
    if (oldTemp.isEmpty())
        qunsetenv("TMPDIR");
    qunsetenv("XDG_DATA_DIRS");
    QFile::remove(applications + "test-editor.desktop");
}

TEST_F(SystemIntegration, ScriptDebuggerStaysOff)
{
    // Even with default settings, start writes "yes" to the script-debugger value under that key.
    start("");
    EXPECT_EQ(m_browser.keys().readString("HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main",
                                          "Disable Script Debugger"),
              "yes");
}

class UpdateChecks : public SystemIntegration {
protected:
    void SetUp() override
    {
        SystemIntegration::SetUp();
        // Each test gets its own running server; the update site points at its root.
        ASSERT_TRUE(m_server.start());
        qputenv("PELTO_UPDATE_SITE", m_server.url("").toString().toUtf8());
    }
    // Setting the no-update value keeps later tests from reaching a server that is gone.
    void TearDown() override { qputenv("PELTO_UPDATE_SITE", test::kNoUpdateSite); }

    void answer(const QByteArray& body, int delayMs = 0)
    {
        // Serves the chosen body for the version path, after delayMs when given.
        m_server.route("/update/version.htm", test::HttpTestServer::Response {200, "text/html", body, {}, delayMs});
    }

    test::HttpTestServer m_server;
};

TEST_F(UpdateChecks, CheckOnDemandShowsEachOutcome)
{
    struct Case {
        QByteArray body;
        const char* status;  // empty: the offer of a newer build
        const char* button;
        bool recorded;
    };
    // A newer answer ending in CRLF still counts; extra text after the line, "8.02", or an empty
    // body all fail and leave LastCheckNew alone.
    const Case cases[] = {
        {"800200102\r\n", "", "No", true},
        {"800200101", "You are using the latest version of Pelto Browser.", "OK", true},
        {"8.02", "Failed to download information of the new version.", "Close", false},
        {"", "Failed to download information of the new version.", "Close", false},
        {"800200102\r\nx", "Failed to download information of the new version.", "Close", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        // A recent check keeps the quiet one from running at start.
        ui::TfrmPeltoBrowser& window = start("LastCheckNew=" + QDate::currentDate().toString(Qt::ISODate).toUtf8() + "\n");
        m_browser.settings().store().WriteSetting("LastCheckNew", "1999-01-01");
        answer(c.body);
        QString status, cancel;
        bool yesShown = false;
        test::NextModal modal([&](QWidget* dialog) {
            auto* cancelButton = dialog->findChild<QPushButton*>("btnCancel");
            // The cancel button changes its caption once the answer is in, so this waits for the
            // result before reading it.
            ASSERT_TRUE(test::waitUntil([&] { return cancelButton->text() != "Cancel"; }, 10000));
            status = dialog->findChild<QLabel*>("pnlCover")->text();
            yesShown = dialog->findChild<QPushButton*>("btnYes")->isVisible();
            cancel = cancelButton->text();
            cancelButton->click();
        });
        action(window, "actCheckNew")->trigger();
        EXPECT_EQ(modal.seen(), 1);
        // An empty status means the offer, whose text is not compared; the Yes button must show
        // for the offer only.
        if (*c.status) {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_EQ(yesShown, !*c.status);
        EXPECT_EQ(cancel, c.button);
        EXPECT_EQ(setting("LastCheckNew") != "1999-01-01", c.recorded);
        if (c.recorded) {
            EXPECT_EQ(setting("LastCheckNew"), QDate::currentDate().toString(Qt::ISODate));
        }
        // Each check identifies itself with this user agent.
        EXPECT_EQ(m_server.requests().last().headers.value("user-agent"), "Pelto Browser Update");
        m_browser.destroyWindow();
    }
}

TEST_F(UpdateChecks, YesOpensTheDownloadPage)
{
    // No LastCheckNew is stored, so the quiet check runs at start and its newer answer opens the
    // offer.
    answer("800200102\n");
    test::NextModal modal([](QWidget* dialog) {
        auto* yes = dialog->findChild<QPushButton*>("btnYes");
        ASSERT_TRUE(test::waitUntil([&] { return yes->isVisible(); }, 10000));
        yes->click();
    });
    // No check yet: the quiet check runs at start and offers the download.
    ui::TfrmPeltoBrowser& window = start("");
    // Yes makes a new control that navigates to the server's download page.
    ASSERT_TRUE(test::waitUntil([&] { return modal.seen() == 1 && !m_controls.controls.empty(); }, 10000));
    EXPECT_EQ(m_controls.controls[0]->navigations, QStringList {m_server.url("/download.html").toString()});
    (void)window;
}

TEST_F(UpdateChecks, QuietCheckOfABadServerChangesNothing)
{
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"junk", "<html>no</html>"},
        {"too long", QByteArray(1 << 20, '1')},  // digits, but far too many to be an answer
        {"not newer", "800200101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer(c.body);
        // Counted before build, so the wait is for exactly one new request from this window.
        const int asked = m_server.requestCount("/update/version.htm");
        ui::TfrmPeltoBrowser& window = m_browser.build();
        ASSERT_TRUE(m_browser.waitForInitialisation(10000));
        ASSERT_TRUE(test::waitUntil([&] {
            return m_server.requestCount("/update/version.htm") == asked + 1 && !window.updateCheck().backgroundRunning();
        }, 20000));
        // Only the not-newer answer records today's date; junk and the oversized body leave it
        // unchanged, and no dialog appears.
        EXPECT_EQ(setting("LastCheckNew") == QDate::currentDate().toString(Qt::ISODate), c.body == "800200101");
        EXPECT_FALSE(QApplication::activeModalWidget());
        m_browser.destroyWindow();
    }
}

TEST_F(UpdateChecks, AServerThatNeverAnswersDoesNotHoldTheExit)
{
    // A ten-minute delay, so the answer never arrives while the test runs.
    answer("800200102", 600000);
    ui::TfrmPeltoBrowser& window = start("");
    ASSERT_TRUE(test::waitUntil([&] { return m_server.requestCount("/update/version.htm") == 1; }, 10000));
    QSignalSpy closed(&window, &ui::TfrmPeltoBrowser::closed);
    QElapsedTimer took;
    took.start();
    // Exit must finish within ten seconds despite the pending request, and no date starting with
    // "2" may have been written.
    action(window, "actExit")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_LT(took.elapsed(), 10000);
    EXPECT_FALSE(m_browser.settingsText().contains("LastCheckNew=2"));
}

}  // namespace
