// The options dialog in the real program: opened from the Tools menu with the keyboard and closed
// with Enter, it writes the settings file again with every value the user had, unchanged.
#include "program_on_display.h"

#include "support/option_samples.h"

#include <QFile>

using namespace pelto::test;

namespace {

class OptionsE2E : public ProgramOnDisplay {};

TEST_F(OptionsE2E, EnterInTheOptionsDialogRewritesTheFileWithEveryValueUnchanged)
{
    // A button set of the program's version, so that the start keeps its stored choices (the
    // Go button's among them).
    QByteArray seeded = "OBtnsVersion=8.0\n";
    for (std::string_view key : pelto::core::OptionKeys())
        seeded += QByteArray::fromStdString(std::string(key) + "=" + OptionSample(key) + "\n");
    QDir().mkpath(dataFile(""));
    {
        QFile proxies(dataFile("proxies.dat"));
        ASSERT_TRUE(proxies.open(QIODevice::WriteOnly));
        proxies.write("127.0.0.1:3128\r\n");
    }
    startProgram(seeded, m_server.url("/").toString());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(findWindow());
    // The start writes the file once it is up; from then on only OK writes it.
    ASSERT_TRUE(waitUntil([&] { return fileText("pbrowser.ini").contains("ProperlyClosed=no"); }));
    ASSERT_TRUE(QFile::remove(dataFile("pbrowser.ini")));

    // Tools, then Up past its last item, "Internet Options...", to "Pelto Browser Options...".
    type({"alt+t", "Up", "Up", "Return"});
    const QString dialog = windowNamed("Pelto Browser Options");
    ASSERT_FALSE(dialog.isEmpty());
    type(dialog, {"Return"});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(dataFile("pbrowser.ini")); }));
    const QByteArray written = fileText("pbrowser.ini");
    for (std::string_view key : pelto::core::OptionKeys()) {
        const QByteArray line = QByteArray::fromStdString("\n" + std::string(key) + "=" + OptionSample(key) + "\n");
        EXPECT_TRUE(written.contains(line)) << line.trimmed().toStdString();
    }
}

}  // namespace
