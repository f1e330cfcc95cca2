// What the engine asks the user, answered by scripted prompts: where downloads go, logins,
// certificate problems, script dialogs and permissions.
#include "engine_fixture.h"

#include "ui/engine/downloads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include <gtest/gtest.h>

using namespace pelto;
using namespace pelto::enginetest;
using pelto::test::HttpTestServer;

namespace {

using EnginePromptsTest = EngineTest;

// The first request for /report.bin is answered with a path in a temporary folder, so the file
// must arrive there under the chosen name and that folder must become the controller's last
// folder; the second is answered with an empty path, which must cancel the download and leave no
// file and no second finished signal.
TEST_F(EnginePromptsTest, DownloadLandsWhereThePromptChoseAndCancelLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui::DownloadController& downloads = factory().downloads();
    // The assertions read the finished signal's arguments as the file name, whether it succeeded,
    // and the status message, in that order.
    QSignalSpy finished(&downloads, &ui::DownloadController::finished);
    QSignalSpy folders(&downloads, &ui::DownloadController::lastFolderChanged);
    QList<QWebEngineDownloadRequest::DownloadState> states;
    // The lambda records each request's state when it sees it, so the second entry being cancelled
    // shows the request was refused on arrival; it captures locals by reference, hence the
    // disconnect at the end.
    auto watch = QObject::connect(factory().profile(), &QWebEngineProfile::downloadRequested,
                                  [&](QWebEngineDownloadRequest* d) { states << d->state(); });

    Shown page;
    // The page is on /a first, so the test can show afterwards that a download does not move it.
    ASSERT_TRUE(page.open(url("/a")));

    prompts().downloadPath = dir.filePath("chosen.bin");
    page.control->Navigate2(url("/report.bin"));
    ASSERT_TRUE(waitFor([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished.at(0).at(0).toString(), "chosen.bin");
    EXPECT_TRUE(finished.at(0).at(1).toBool());
    EXPECT_EQ(finished.at(0).at(2).toString(), "Download finished: chosen.bin");
    EXPECT_EQ(prompts().downloadsAsked, QStringList {"report.bin"});
    QFile saved(dir.filePath("chosen.bin"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), downloadBody());
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders.at(0).at(0).toString(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(downloads.lastFolder(), QFileInfo(dir.path()).absoluteFilePath());
    // The page stays where it was.
    EXPECT_EQ(page.control->LocationURL(), url("/a"));

    QTemporaryDir emptyDir;
    // An empty path is how the scripted prompt declines a download.
    prompts().downloadPath.clear();
    page.control->Navigate2(url("/report.bin"));
    // A cancelled download raises no finished signal, so the wait is on the recorded request
    // states instead.
    ASSERT_TRUE(waitFor([&] { return states.size() == 2; }));
    EXPECT_EQ(states.at(1), QWebEngineDownloadRequest::DownloadCancelled);
    EXPECT_EQ(prompts().downloadsAsked.size(), 2);
    // A full navigation gives any late finished signal or stray file time to appear before the
    // counts and folders are checked.
    ASSERT_TRUE(page.open(url("/b")));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_TRUE(QDir(emptyDir.path()).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList {"chosen.bin"});
    QObject::disconnect(watch);
}

// Each half uses a fresh control; realmsAsked is reset only in SetUp, so the second half expects
// both realms in the order they were asked.
TEST_F(EnginePromptsTest, HttpAuthenticationAsksAndCancelSendsNoLogin)
{
    {
        Shown page;
        prompts().credentials.reset();
        ASSERT_TRUE(page.open(url("/cancel/auth")));
        EXPECT_TRUE(page.waitForTitle("Denied"));
        EXPECT_EQ(prompts().realmsAsked, QStringList {"Pelto Other"});
        // No recorded request to the cancelled path may carry an authorization header, whatever
        // else the engine retried.
        for (const HttpTestServer::Request& request : server().requests()) {
            if (request.path == "/cancel/auth") {
                EXPECT_FALSE(request.headers.contains("authorization"));
            }
        }
    }
    {
        Shown page;
        prompts().credentials = std::make_pair(QString("user"), QString("secret"));
        ASSERT_TRUE(page.open(url("/ok/auth")));
        EXPECT_TRUE(page.waitForTitle("Welcome"));
        EXPECT_EQ(prompts().realmsAsked, QStringList({"Pelto Other", "Pelto Test"}));
    }
}

// Three controls in turn: a refused certificate, an accepted one, then a third that must not be
// asked at all.
TEST_F(EnginePromptsTest, CertificateProblemsOpenOnlyWhenAcceptedAndShowInTheLock)
{
    TlsTestServer tls;
    ASSERT_TRUE(tls.start());
    {
        Shown page;
        prompts().certificateAnswer = false;
        // open succeeds even when the load fails, because it waits only for a DocumentComplete
        // event, whatever its flag; the failure shows as "Document:0".
        ASSERT_TRUE(page.open(tls.url()));
        EXPECT_TRUE(page.recorder.events.contains("Document:0"));
        EXPECT_NE(page.control->LocationName(), "Secure");
        ASSERT_EQ(prompts().certificatesAsked.size(), 1);
        EXPECT_FALSE(prompts().certificatesAsked.first().isEmpty());
    }
    {
        Shown page;
        prompts().certificateAnswer = true;
        ASSERT_TRUE(page.open(tls.url()));
        EXPECT_TRUE(page.waitForTitle("Secure"));
        EXPECT_EQ(prompts().certificatesAsked.size(), 2);
        // Only the last lock event counts; earlier ones come from the load's earlier states.
        EXPECT_EQ(page.recorder.matching("Lock:").last(), QString("Lock:%1").arg(ui::kSecureLockMixed));
    }
    {
        // The exception holds for the profile: another page opens the site without asking and
        // shows the same lock.
        Shown page;
        // certificateAnswer is still true from the scope before, so the unchanged count of 2, not
        // the answer, is what shows no question was asked.
        ASSERT_TRUE(page.open(tls.url()));
        EXPECT_TRUE(page.waitForTitle("Secure"));
        EXPECT_EQ(prompts().certificatesAsked.size(), 2);
        EXPECT_EQ(page.recorder.matching("Lock:").last(), QString("Lock:%1").arg(ui::kSecureLockMixed));
    }
}

// Each page runs one script dialog as it loads and then sets its title from the answer; the prompt
// case records "message|default".
TEST_F(EnginePromptsTest, ScriptDialogsAreAnsweredByThePrompts)
{
    struct Case {
        QString path;
        std::function<void(ScriptedPrompts&)> arrange;
        QString title;
        QString message;
    };
    const QList<Case> cases {
        {"/confirm", [](ScriptedPrompts& p) { p.confirmAnswer = true; }, "yes", "Go on?"},
        {"/confirm", [](ScriptedPrompts& p) { p.confirmAnswer = false; }, "no", "Go on?"},
        {"/prompt", [](ScriptedPrompts& p) { p.promptAnswer = QString("Pelto"); }, "name:Pelto", "Your name?|guest"},
        {"/prompt", [](ScriptedPrompts& p) { p.promptAnswer.reset(); }, "cancelled", "Your name?|guest"},
        {"/alert", [](ScriptedPrompts&) {}, "after alert", "Hi"},
    };
    for (const Case& c : cases) {
        // Answers are reset and arranged before the control is created, because the dialog comes
        // during the first load.
        prompts().reset();
        c.arrange(prompts());
        Shown page;
        page.control->Navigate2(url(c.path));
        // The title names the failing case in the output.
        EXPECT_TRUE(page.waitForTitle(c.title)) << c.title.toStdString();
        EXPECT_EQ(prompts().messages, QStringList {c.message});
    }
}

// A refused notification permission must be asked once, described as "show notifications", and the
// page must see it denied.
TEST_F(EnginePromptsTest, PermissionRequestsAskAndStayDeniedOnNo)
{
    Shown page;
    prompts().permissionAnswer = false;
    page.control->Navigate2(url("/notify"));
    EXPECT_TRUE(page.waitForTitle("perm:denied"));
    EXPECT_EQ(prompts().permissionsAsked, QStringList {"show notifications"});
}

}  // namespace
