#include "platform/favorites_folder.h"
#include "platform/folder_monitor.h"
#include "platform/key_store.h"
#include "support/temp_env.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelto;
using pelto::core::BookmarkNode;

namespace {

bool writeAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList listed(const QString& folder)
{
    QStringList names;
    for (const platform::FavoritesEntry& entry : platform::listFavoritesFolder(folder).value_or(std::vector<platform::FavoritesEntry> {}))
        names << entry.fileName + (entry.folder ? "/" : "");
    names.sort();
    return names;
}

BookmarkNode entry(const char* title, const char* address)
{
    BookmarkNode node;
    node.title = title;
    node.address = address;
    return node;
}

BookmarkNode folder(const char* title, std::vector<BookmarkNode> children, bool toolbar = false)
{
    BookmarkNode node;
    node.folder = true;
    node.title = title;
    node.toolbar = toolbar;
    node.children = std::move(children);
    return node;
}

class FavoritesFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_place.root = m_dir.path() + "/Favorites/";
        m_place.linksName = "Links";
    }
    QString path(const QString& relative) const { return m_place.root + relative; }

    QTemporaryDir m_dir;
    platform::FavoritesPlace m_place;
};

}  // namespace

TEST_F(FavoritesFolder, TheFirstStartMakesTheFolderWithTheLinksFolderTheKeyStoreNames)
{
    platform::MemoryKeyStore keys;
    EXPECT_EQ(platform::favoritesPlace(m_dir.path() + "/", keys).linksName, "Links");
    keys.writeString(platform::kToolbarKey, platform::kLinksFolderValue, "");
    EXPECT_EQ(platform::favoritesPlace(m_dir.path() + "/", keys).linksName, "Links");
    keys.writeString(platform::kToolbarKey, platform::kLinksFolderValue, "Quick Links");
    const platform::FavoritesPlace place = platform::favoritesPlace(m_dir.path() + "/", keys);
    EXPECT_EQ(place.root, m_dir.path() + "/Favorites/");
    EXPECT_EQ(place.linksPath(), m_dir.path() + "/Favorites/Quick Links");

    ASSERT_TRUE(platform::ensureFavoritesFolder(place));
    EXPECT_TRUE(QFileInfo(place.linksPath()).isDir());
    // Later starts leave the folder as the user keeps it, without a Links folder too.
    ASSERT_TRUE(QDir(place.linksPath()).removeRecursively());
    ASSERT_TRUE(platform::ensureFavoritesFolder(place));
    EXPECT_FALSE(QFileInfo::exists(place.linksPath()));
}

TEST_F(FavoritesFolder, FoldersAndShortcutsAreListedAndTheirAddressesRead)
{
    writeAll(path("Mail.url"), "[InternetShortcut]\r\nURL=http://127.0.0.1/mail\r\n");
    writeAll(path("UPPER.URL"), "[InternetShortcut]\nURL=http://127.0.0.1/upper\n");
    writeAll(path(".hidden.url"), "[InternetShortcut]\nURL=http://127.0.0.1/hidden\n");
    writeAll(path("link.lnk"), "not shown");
    writeAll(path("notes.txt"), "not shown");
    static constexpr char kBinary[] = "\x00\xFF\xFE[InternetShortcut]\x00URL=\x00http://127.0.0.1/hidden-in-binary";
    writeAll(path("Binary.url"), QByteArray(kBinary, sizeof kBinary - 1));
    writeAll(path("Western.url"), "[InternetShortcut]\nURL=http://127.0.0.1/caf\xE9\n");
    QDir().mkpath(path("Folder.url"));  // a folder whatever its name
    QDir().mkpath(path(".hidden folder"));
    QByteArray huge = "[InternetShortcut]\nURL=http://127.0.0.1/huge\n";
    huge += QByteArray(int(platform::kMaxShortcutBytes), 'x');
    writeAll(path("Huge.url"), huge);

    EXPECT_EQ(listed(m_place.root), (QStringList {".hidden folder/", ".hidden.url", "Binary.url", "Folder.url/", "Huge.url",
                                                  "Mail.url", "UPPER.URL", "Western.url"}));
    EXPECT_EQ(platform::readShortcutAddress(path("Mail.url")), "http://127.0.0.1/mail");
    EXPECT_EQ(platform::readShortcutAddress(path("Binary.url")), "");
    EXPECT_EQ(platform::readShortcutAddress(path("Huge.url")), "");
    EXPECT_EQ(platform::readShortcutAddress(path("Missing.url")), "");
    EXPECT_EQ(platform::readShortcutAddress(path("Western.url")), QString::fromUtf8("http://127.0.0.1/caf\u00e9"));
    EXPECT_FALSE(platform::listFavoritesFolder(path("Missing")).has_value());

    // Writing keeps the other lines; a folder in the way is no shortcut to write.
    writeAll(path("Kept.url"), "[InternetShortcut]\r\nURL=http://old/\r\nIconIndex=3\r\n[Extra]\r\nA=1\r\n");
    ASSERT_TRUE(platform::WriteInternetShortcut(path("Kept.url"), "http://127.0.0.1/new"));
    EXPECT_EQ(readAll(path("Kept.url")), "[InternetShortcut]\nURL=http://127.0.0.1/new\nIconIndex=3\n[Extra]\nA=1\n");
    EXPECT_FALSE(platform::WriteInternetShortcut(path("Folder.url"), "http://127.0.0.1/x"));
}

TEST_F(FavoritesFolder, AnImportFillsFoldersAndTakesFreeNames)
{
    writeAll(path("Same.url"), "[InternetShortcut]\nURL=http://127.0.0.1/same\n");
    writeAll(path("Taken.url"), "[InternetShortcut]\nURL=http://127.0.0.1/other\n");
    writeAll(path("Work"), "a file where the folder would go");
    QDir().mkpath(path("Existing"));
    const BookmarkNode tree = folder(
        "", {entry("Same", "http://127.0.0.1/same"),
             entry("Taken", "http://127.0.0.1/taken"),
             entry("What? <Now>: \"yes\"", "http://127.0.0.1/what"),
             entry("???", "http://host.example.com/path"),
             entry("", "file:///local"),
             folder("Work", {entry("Inside", "http://127.0.0.1/inside")}),
             folder("Existing", {folder("", {entry("Deep", "http://127.0.0.1/deep")})}),
             folder("Bar", {entry("On the bar", "http://127.0.0.1/bar")}, true)});
    const platform::ImportCount count = platform::importBookmarks(tree, m_place);
    EXPECT_EQ(count.links, 7);
    EXPECT_EQ(count.failed, 0);
    EXPECT_EQ(listed(m_place.root), (QStringList {"Existing/", "Links/", "Same.url", "Taken (1).url", "Taken.url",
                                                  "Untitled.url", "What Now yes.url", "Work (1)/",
                                                  "host.example.com.url"}));
    EXPECT_EQ(listed(path("Existing")), (QStringList {"Untitled/"}));
    EXPECT_EQ(platform::readShortcutAddress(path("Existing/Untitled/Deep.url")), "http://127.0.0.1/deep");
    EXPECT_EQ(platform::readShortcutAddress(path("Links/On the bar.url")), "http://127.0.0.1/bar");
    EXPECT_EQ(platform::readShortcutAddress(path("Taken (1).url")), "http://127.0.0.1/taken");

    // Again: everything is there already.
    EXPECT_EQ(platform::importBookmarks(tree, m_place).links, 0);

    // The tree read back: in the shell's order, the Links folder as the toolbar.
    const BookmarkNode read = platform::readFavoritesTree(m_place);
    ASSERT_GE(read.children.size(), 2u);
    EXPECT_EQ(read.children[0].title, "Existing");
    EXPECT_EQ(read.children[1], folder("Links", {entry("On the bar", "http://127.0.0.1/bar")}, true));
}

TEST_F(FavoritesFolder, FileOperationsRefuseTakenNamesAndKeepTheSourceOnFailure)
{
    writeAll(path("A.url"), "a");
    writeAll(path("B.url"), "b");
    writeAll(path("Folder/Inner.url"), "inner");
    EXPECT_FALSE(platform::renameFavorite(path("A.url"), path("B.url")));
    EXPECT_EQ(readAll(path("B.url")), "b");
    EXPECT_TRUE(platform::renameFavorite(path("A.url"), path("C.url")));
    EXPECT_FALSE(platform::moveFavorite(path("C.url"), path("B.url")));
    EXPECT_TRUE(platform::copyFavorite(path("Folder"), path("Copy")));
    EXPECT_EQ(readAll(path("Copy/Inner.url")), "inner");
    EXPECT_EQ(readAll(path("Folder/Inner.url")), "inner");
    EXPECT_FALSE(platform::copyFavorite(path("Folder"), path("Copy")));
    EXPECT_TRUE(platform::moveFavorite(path("Copy"), path("Folder/Moved")));
    EXPECT_EQ(readAll(path("Folder/Moved/Inner.url")), "inner");
    EXPECT_FALSE(QFileInfo::exists(path("Copy")));
}

TEST(FolderMonitor, ReportsChangesAnywhereBelowOnlyWhileActive)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/Watched";
    QDir().mkpath(root + "/Sub");
    platform::FolderMonitor monitor;
    monitor.setSettleTime(10);
    QSignalSpy changed(&monitor, &platform::FolderMonitor::changed);
    monitor.setFolder(root);
    monitor.setActive(true);
    EXPECT_EQ(monitor.watchedFolders().size(), 2);

    // A folder made below is watched as soon as its making is reported.
    QDir().mkpath(root + "/Sub/New");
    ASSERT_TRUE(test::waitUntil([&] { return changed.count() == 1; }, 5000));
    EXPECT_EQ(monitor.watchedFolders().size(), 3);
    writeAll(root + "/Sub/New/Item.url", "x");
    ASSERT_TRUE(test::waitUntil([&] { return changed.count() == 2; }, 5000));

    // While inactive, nothing is reported, and what was missed is dropped.
    monitor.setActive(false);
    writeAll(root + "/Missed.url", "x");
    QDir().mkpath(root + "/Later");
    QCoreApplication::processEvents();
    monitor.setActive(true);
    monitor.dropPendingChanges();
    EXPECT_FALSE(monitor.reportPending());
    EXPECT_EQ(monitor.watchedFolders().size(), 4);
    // The next change is reported once, after it.
    writeAll(root + "/Later/Item.url", "x");
    ASSERT_TRUE(test::waitUntil([&] { return changed.count() == 3; }, 5000));
}
