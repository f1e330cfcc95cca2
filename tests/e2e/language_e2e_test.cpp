// Interface languages in the real program on a display of its own: with the shipped German file
// in use the menus answer to their German access keys, and a language file of junk still lets
// the program start and end in order.
#include "program_on_display.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace {

using pelto::test::waitUntil;

class LanguageEndToEnd : public pelto::test::ProgramOnDisplay {
protected:
    void SetUp() override
    {
        ProgramOnDisplay::SetUp();
        m_server.route("/a", QByteArray("<html><head><title>Seite</title></head><body>a</body></html>"));
    }

    // The access letter the shipped file gives a command's caption.
    static QString accessLetter(const QString& file, const QString& key)
    {
        QFile lng(QFileInfo(QStringLiteral(PELTO_BROWSER_BINARY)).path() + "/Lang/" + file);
        if (!lng.open(QIODevice::ReadOnly))
            return {};
        const QRegularExpression line("^" + key + "=([^\\r\\n]*)", QRegularExpression::MultilineOption);
        const QString caption = line.match(QString::fromUtf8(lng.readAll())).captured(1);
        const qsizetype amp = caption.indexOf('&');
        return amp >= 0 && amp + 1 < caption.size() ? caption.mid(amp + 1, 1).toLower() : QString();
    }

    void endInOrder()
    {
        ::kill(static_cast<pid_t>(m_browser.processId()), SIGTERM);
        ASSERT_TRUE(waitUntil([&] { return m_browser.state() == QProcess::NotRunning; }, 60000));
        EXPECT_EQ(m_browser.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(m_browser.exitCode(), 0);
    }
};

TEST_F(LanguageEndToEnd, WithTheGermanFileTheToolsMenuAnswersToItsGermanKey)
{
    const QString tools = accessLetter(QStringLiteral("ger.lng"), QStringLiteral("actMTools_C"));
    ASSERT_FALSE(tools.isEmpty()) << "the shipped German file gives Tools an access key";
    ASSERT_NE(tools, accessLetter(QStringLiteral("eng.lng"), QStringLiteral("actMTools_C")));
    startProgram("StartsWithHomePage=no\nActionWhenExit=2\nLangFile=ger.lng\n", m_server.url("/a").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(findWindow());
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") >= 1; }, 60000));

    // Tools by its German key, down to Clear Records, into it, up to its last item (Clear All
    // Records): the question comes, in the file's words; No keeps everything.
    type(QStringList {"alt+" + tools} + QStringList(11, QStringLiteral("Down")) + QStringList {"Right", "Up", "Return"});
    const QString question = windowNamed("Pelto Browser");
    ASSERT_FALSE(question.isEmpty());
    type(question, {"Escape"});
    endInOrder();
}

TEST_F(LanguageEndToEnd, AFileOfJunkStillStartsAndEndsInOrder)
{
    // A program folder of the test's own: the program itself, linked, and a Lang folder of junk.
    QTemporaryDir program(QDir(QFileInfo(QStringLiteral(PELTO_BROWSER_BINARY)).path()).filePath("../e2e-lang-XXXXXX"));
    ASSERT_TRUE(program.isValid());
    const QString binary = program.filePath(QStringLiteral("pelto-browser"));
    ASSERT_EQ(::link(PELTO_BROWSER_BINARY, binary.toLocal8Bit().constData()), 0);
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("Lang")));
    QByteArray junk(1 << 16, '\0');
    for (char& byte : junk)
        byte = char(QRandomGenerator::global()->bounded(256));
    junk += "\n[TfrmPeltoBrowser]\nactMTools_C=" + QByteArray(2 << 20, 'x') + "\nbtnNoSuchThing_C=&&&\n";
    for (int i = 0; i < 100000; ++i)
        junk += "actNothing" + QByteArray::number(i) + "_C=%s%s&\n";
    junk += "[Messages]\nscfmCloseAll=%s %d %s %% & %\nsNoKeywords=\n";
    QFile file(program.filePath(QStringLiteral("Lang/junk.lng")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(junk);
    file.close();
    m_binary = binary;

    startProgram("StartsWithHomePage=no\nActionWhenExit=2\nLangFile=junk.lng\n", m_server.url("/a").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(findWindow());
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount("/a") >= 1; }, 60000));
    endInOrder();
}

}  // namespace
