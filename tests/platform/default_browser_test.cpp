// The program as the desktop's web browser, checked as the desktop reads it (xdg-mime): a list
// full of other programs' lines, a missing one, a read-only one and junk.
#include "platform/default_browser.h"
#include "platform/key_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using pelto::core::AssociationGroup;
using pelto::platform::kReplacedHandlersKey;
using pelto::platform::MemoryKeyStore;
using pelto::platform::XdgDefaultBrowser;

namespace {

class DefaultBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        QDir().mkpath(applications());
        QDir().mkpath(m_home.filePath("config"));
        // Other programs the list names, as the desktop finds them.
        for (const char* name : {"other-browser.desktop", "viewer.desktop", "mail.desktop"})
            write(applications() + "/" + name, "[Desktop Entry]\nType=Application\nName=Other\nExec=true %u\n");
    }

    QString applications() const { return m_home.filePath("data/applications"); }
    QString list() const { return m_home.filePath("config/mimeapps.list"); }
    XdgDefaultBrowser browser() { return XdgDefaultBrowser(m_keys, "/opt/pelto browser/pelto-browser", applications(), list()); }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // What the desktop opens the type with.
    QString query(const QString& type) const
    {
        QProcess xdg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_DATA_DIRS", m_home.filePath("system"));
        env.insert("XDG_CONFIG_DIRS", m_home.filePath("system"));
        env.remove("XDG_CURRENT_DESKTOP");
        env.remove("DESKTOP_SESSION");
        env.remove("KDE_FULL_SESSION");
        env.remove("GNOME_DESKTOP_SESSION_ID");
        xdg.setProcessEnvironment(env);
        xdg.start("xdg-mime", {"query", "default", type});
        xdg.waitForFinished(10000);
        return QString::fromUtf8(xdg.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir m_home;
    MemoryKeyStore m_keys;
};

TEST_F(DefaultBrowserTest, RegisteringChangesOnlyItsLinesAndRestoringGivesBackTheHandlerBefore)
{
    if (QStandardPaths::findExecutable("xdg-mime").isEmpty())
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    const QByteArray before =
        "# kept: the user's own note\n"
        "[Added Associations]\n"
        "text/html=viewer.desktop;\n"
        "x-scheme-handler/http=other-browser.desktop;\n"
        "\n"
        "[Default Applications]\n"
        "text/html=other-browser.desktop;viewer.desktop;\n"
        "x-scheme-handler/mailto=mail.desktop;\n"
        "x-scheme-handler/http=other-browser.desktop;\n"
        "# kept too\n"
        "[Removed Associations]\n"
        "text/html=pelto-browser.desktop;\n";
    write(list(), before);
    XdgDefaultBrowser own = browser();
    ASSERT_FALSE(own.IsDefaultBrowser());

    ASSERT_TRUE(own.RegisterAsDefaultBrowser());
    EXPECT_TRUE(own.IsDefaultBrowser());
    for (const char* type : {"text/html", "application/xhtml+xml", "message/rfc822", "application/x-mswinurl",
                             "x-scheme-handler/http", "x-scheme-handler/https", "x-scheme-handler/ftp"})
        EXPECT_EQ(query(type), "pelto-browser.desktop") << type;
    EXPECT_EQ(query("x-scheme-handler/mailto"), "mail.desktop");
    // Every other line is still there, unchanged.
    const QByteArray after = read(list());
    for (const QByteArray& line : before.split('\n')) {
        if (!line.startsWith("text/html=other") && !line.startsWith("x-scheme-handler/http=")) {
            EXPECT_TRUE(after.contains(line + "\n")) << line.toStdString();
        }
    }
    EXPECT_TRUE(read(own.desktopEntryPath()).contains("Exec=\"/opt/pelto browser/pelto-browser\" %U\n"));
    // Registering again changes nothing.
    ASSERT_TRUE(own.RegisterAsDefaultBrowser());
    EXPECT_EQ(read(list()), after);

    ASSERT_TRUE(own.RestoreAssociation(AssociationGroup::HTM));
    EXPECT_FALSE(own.IsAssociated(AssociationGroup::HTM));
    EXPECT_FALSE(own.IsDefaultBrowser());
    EXPECT_EQ(query("text/html"), "other-browser.desktop");
    EXPECT_FALSE(read(list()).contains("application/xhtml+xml="));  // it had no handler before
    ASSERT_TRUE(own.RestoreAssociation(AssociationGroup::HTTP));
    EXPECT_EQ(query("x-scheme-handler/http"), "other-browser.desktop");
    EXPECT_FALSE(m_keys.readString(kReplacedHandlersKey, "text/html"));
    EXPECT_TRUE(own.IsAssociated(AssociationGroup::HTTPS));
}

TEST_F(DefaultBrowserTest, AMissingListIsMadeAReadOnlyOneIsLeftAlone)
{
    XdgDefaultBrowser own = browser();
    ASSERT_TRUE(own.RegisterAsDefaultBrowser());
    EXPECT_TRUE(own.IsDefaultBrowser());

    const QByteArray junk = QByteArray(1, '\0') + "\xff\xfe[Default Applications\nnot=a=list\n\x01";
    write(list(), junk);
    QFile::setPermissions(list(), QFile::ReadOwner);
    EXPECT_FALSE(own.IsDefaultBrowser());
    EXPECT_FALSE(own.RegisterAsDefaultBrowser());
    EXPECT_EQ(read(list()), junk);

    QFile::setPermissions(list(), QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(own.RegisterAsDefaultBrowser());
    EXPECT_TRUE(own.IsDefaultBrowser());
    EXPECT_TRUE(read(list()).startsWith(junk));
}

}  // namespace
