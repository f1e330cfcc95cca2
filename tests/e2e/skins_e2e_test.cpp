// Skin files that are junk, in the real program on a display of its own: the program, run from a
// program folder whose skins are junk, starts, shows its page and ends in order.
#include "program_on_display.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>

namespace {

using pelto::test::waitUntil;

class SkinsEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        m_server.route("/a", QByteArray("<html><head><title>Page a</title></head><body>a</body></html>"));
        // The program's own folder, with the program in it (its folder is where it runs from).
        const QString folder = m_home.path() + "/program";
        ASSERT_TRUE(QDir().mkpath(folder + "/Skins"));
        m_program = folder + "/pelto-browser";
        std::error_code error;
        std::filesystem::create_hard_link(PELTO_BROWSER_BINARY, m_program.toStdString(), error);
        if (error) {
            ASSERT_TRUE(QFile::copy(PELTO_BROWSER_BINARY, m_program));
        }
        QByteArray junk(3000, '\0');
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 131 + 7) % 256);
        ASSERT_TRUE(write(folder + "/default.skn", junk));
        ASSERT_TRUE(write(folder + "/Skins/Junk.skn", junk));
    }

    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Runs the program with the stored skin until its page has loaded, then ends it the orderly
    // way; the settings file is written at that end.
    void runWithSkin(const QByteArray& skin)
    {
        const QString missing = m_display.start();
        if (!missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        QDir().mkpath(dataFile(""));
        ASSERT_TRUE(write(dataFile("pbrowser.ini"), "[Pelto Browser Settings]\nSkin=" + skin +
                                                        "\nStartsWithHomePage=no\nActionWhenExit=1\n" + kQuietStart));
        const int before = m_server.requestCount("/a");
        m_browser.setProcessEnvironment(environment());
        m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_browser.start(m_program, {m_server.url("/a").toString()});
        ASSERT_TRUE(m_browser.waitForStarted(10000));
        ASSERT_TRUE(findWindow());
        ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") > before; }, 60000));
        ::kill(static_cast<pid_t>(m_browser.processId()), SIGTERM);
        ASSERT_TRUE(m_browser.waitForFinished(30000));
        EXPECT_EQ(m_browser.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_browser.exitCode(), 0);
    }

    QString m_program;
};

TEST_F(SkinsEndToEnd, JunkSkinFilesStartAndEndInOrder)
{
    // A junk file of the Skins folder; then a missing one, which falls back on a junk default.skn.
    const struct {
        QByteArray skin;
        QByteArray stored;
    } runs[] = {{"Junk", "Skin=Junk\n"}, {"Gone", "Skin=Monai XP\n"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.skin.toStdString());
        runWithSkin(run.skin);
        if (IsSkipped() || HasFatalFailure())
            return;
        const QByteArray settings = fileText("pbrowser.ini");
        EXPECT_TRUE(settings.contains(run.stored)) << settings.toStdString();
        EXPECT_TRUE(settings.contains("ProperlyClosed=yes\n"));
    }
}

}  // namespace
