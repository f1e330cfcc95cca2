// The history store on a temporary database: visits, titles, orders, expiry and completions,
// and the files it finds that it cannot use as they are (damaged, cut short, not a database,
// from a newer version, locked), none of which may be lost.
#include "platform/history_store.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using pelto::core::HistoryEntry;
using pelto::core::HistoryOrder;
using pelto::platform::HistoryStore;

namespace {

constexpr std::int64_t kNow = 1715770800;  // a Wednesday, 11:00
constexpr std::int64_t kDay = 86400;

std::vector<std::string> urlsOf(const pelto::core::HistoryList& list)
{
    std::vector<std::string> urls;
    for (const HistoryEntry& entry : list.entries)
        urls.push_back(std::string(entry.url));
    return urls;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

class HistoryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath("history.sqlite"); }
    std::string stdPath() const { return path().toStdString(); }

    // A database of `count` visits made and closed by the store itself.
    void makeDatabase(int count)
    {
        HistoryStore store(stdPath());
        ASSERT_TRUE(store.open(kNow));
        for (int i = 0; i < count; ++i) {
            const std::string url = "http://site" + std::to_string(i % 50) + ".example/page/" + std::to_string(i);
            ASSERT_TRUE(store.recordVisit(url, kNow - i));
            store.setTitle(url, "A page with a title long enough to fill the file " + std::to_string(i), kNow - i);
        }
    }

    QTemporaryDir m_dir;
};

TEST_F(HistoryStoreTest, KeepsOneEntryPerAddressInBothOrders)
{
    {
        HistoryStore store(stdPath());
        EXPECT_EQ(store.status(), HistoryStore::Status::Closed);
        EXPECT_FALSE(QFile::exists(path()));  // nothing is made before the first use
        ASSERT_TRUE(store.open(kNow));
        EXPECT_TRUE(store.recordVisit("http://b.example/", kNow - 300));
        EXPECT_TRUE(store.recordVisit("https://a.example/x", kNow - 200));
        EXPECT_TRUE(store.recordVisit("http://c.example/", kNow - 100));
        EXPECT_TRUE(store.recordVisit("http://b.example/", kNow));  // a visit again moves it up
        EXPECT_TRUE(store.setTitle("http://b.example/", "Bee", kNow));
        EXPECT_FALSE(store.setTitle("http://nowhere.example/", "Never visited", kNow));
        EXPECT_FALSE(store.setTitle("http://c.example/", "", kNow));
        // Only web addresses, and none too long to keep.
        EXPECT_FALSE(store.recordVisit("about:blank", kNow));
        EXPECT_FALSE(store.recordVisit("file:///etc/hosts", kNow));
        EXPECT_FALSE(store.recordVisit("data:text/html,hi", kNow));
        EXPECT_FALSE(store.recordVisit("http://long.example/" + std::string(9000, 'x'), kNow));
        EXPECT_EQ(store.problem(), HistoryStore::Problem::None);
    }
    // Another run reads what this one kept.
    HistoryStore store(stdPath());
    ASSERT_TRUE(store.open(kNow));
    const pelto::core::HistoryList list = store.entries(HistoryOrder::ByLastVisit, kNow);
    const std::vector<HistoryEntry>& recent = list.entries;
    EXPECT_EQ(urlsOf(list), (std::vector<std::string> {"http://b.example/", "http://c.example/", "https://a.example/x"}));
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].title, "Bee");
    EXPECT_EQ(recent[0].visits, 2);
    EXPECT_EQ(recent[0].lastVisit, kNow);
    EXPECT_EQ(recent[0].expires, kNow + 20 * kDay);
    EXPECT_EQ(recent[1].title, "");
    EXPECT_EQ(urlsOf(store.entries(HistoryOrder::ByAddress, kNow)),
              (std::vector<std::string> {"http://b.example/", "http://c.example/", "https://a.example/x"}));
    EXPECT_EQ(urlsOf(store.entries(HistoryOrder::ByLastVisit, kNow, kNow - 150)),
              (std::vector<std::string> {"http://b.example/", "http://c.example/"}));
}

TEST_F(HistoryStoreTest, TheSearchTakesTheTextAsItIs)
{
    HistoryStore store(stdPath());
    ASSERT_TRUE(store.open(kNow));
    const struct {
        const char* url;
        const char* title;
    } pages[] = {
        {"http://a.example/", "News Today"},      {"https://b.example/NEWS/1", "Sport"},
        {"http://c.example/", "100% cotton"},     {"http://d.example/", "1000 cotton shirts"},
        {"http://e.example/a_b", "Underscore"},   {"http://f.example/axb", "No underscore"},
        {"http://g.example/", "Back\\slash"},
    };
    int n = 0;
    for (const auto& page : pages) {
        ASSERT_TRUE(store.recordVisit(page.url, kNow - 100 + n++));
        ASSERT_TRUE(store.setTitle(page.url, page.title, kNow));
    }
    const struct {
        const char* text;
        std::vector<std::string> found;  // most recent first
    } cases[] = {
        {"news", {"https://b.example/NEWS/1", "http://a.example/"}},
        {"0% c", {"http://c.example/"}},
        {"a_b", {"http://e.example/a_b"}},
        {"k\\s", {"http://g.example/"}},
        {"nothing", {}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(urlsOf(store.search(each.text, HistoryOrder::ByLastVisit, kNow)), each.found) << each.text;
}

TEST_F(HistoryStoreTest, ALongTitleIsCutBetweenCharacters)
{
    HistoryStore store(stdPath());
    ASSERT_TRUE(store.open(kNow));
    ASSERT_TRUE(store.recordVisit("http://a.example/", kNow));
    std::string title = "x";
    while (title.size() < 2000)
        title += "\xC3\xA4";  // an a with umlaut, two bytes each, the first at an odd offset
    ASSERT_TRUE(store.setTitle("http://a.example/", title, kNow));
    const std::string kept(store.entries(HistoryOrder::ByLastVisit, kNow).entries.at(0).title);
    EXPECT_EQ(kept.size(), pelto::core::kMaxHistoryTitleLength - 1);
    EXPECT_EQ(kept, title.substr(0, kept.size()));
}

TEST_F(HistoryStoreTest, EntriesExpireAfterTheirAge)
{
    {
        HistoryStore store(stdPath());
        store.setExpiryDays(5);
        ASSERT_TRUE(store.open(kNow - 10 * kDay));
        ASSERT_TRUE(store.recordVisit("http://old.example/", kNow - 10 * kDay));
        ASSERT_TRUE(store.recordVisit("http://recent.example/", kNow - 4 * kDay));
        // Listed until the moment it expires, not after.
        EXPECT_EQ(store.entries(HistoryOrder::ByLastVisit, kNow - 5 * kDay - 1).entries.size(), 2u);
        EXPECT_EQ(urlsOf(store.entries(HistoryOrder::ByLastVisit, kNow - 5 * kDay)),
                  (std::vector<std::string> {"http://recent.example/"}));
        EXPECT_TRUE(store.completions("old", 10, kNow).empty());
    }
    // The next run drops it from the file.
    HistoryStore store(stdPath());
    store.setExpiryDays(5);
    ASSERT_TRUE(store.open(kNow));
    EXPECT_EQ(store.removeExpired(kNow), 0);
    EXPECT_EQ(urlsOf(store.entries(HistoryOrder::ByAddress, kNow - 30 * kDay)),
              (std::vector<std::string> {"http://recent.example/"}));
}

TEST_F(HistoryStoreTest, CompletionsPutTheMostVisitedFirst)
{
    HistoryStore store(stdPath());
    ASSERT_TRUE(store.open(kNow));
    for (const char* url : {"http://www.example.com/", "https://example.org/", "https://example.org/",
                            "http://examine.example/", "http://other.example/example", "http://www.example.com/",
                            "http://www.example.com/", "http://wiki.example/"})
        ASSERT_TRUE(store.recordVisit(url, kNow));
    ASSERT_TRUE(store.recordVisit("http://exact.example/", kNow + 1));
    const std::vector<std::string> all = {"http://www.example.com/", "https://example.org/",
                                          "http://exact.example/", "http://examine.example/"};
    // The same matches whichever way the start of the address is typed.
    for (const char* typed : {"exa", "EXA", "www.exa", "http://exa", "https://www.Exa", "  exa "})
        EXPECT_EQ(store.completions(typed, 10, kNow), all) << typed;
    EXPECT_EQ(store.completions("example.", 10, kNow),
              (std::vector<std::string> {"http://www.example.com/", "https://example.org/"}));
    EXPECT_EQ(store.completions("exa", 2, kNow), (std::vector<std::string>(all.begin(), all.begin() + 2)));
    EXPECT_EQ(store.completions("w", 10, kNow), (std::vector<std::string> {"http://wiki.example/"}));
    for (const char* typed : {"", "   ", "http://", "www.", "nothing"})
        EXPECT_TRUE(store.completions(typed, 10, kNow).empty()) << typed;
}

// A file the store cannot use as found: what it must say, whether it goes on with a new file,
// and that the original bytes are still there afterwards.
TEST_F(HistoryStoreTest, AFileItCannotUseIsNeverLost)
{
    makeDatabase(3000);
    const QByteArray good = readAll(path());
    ASSERT_GT(good.size(), 100000);
    QByteArray newer = good;
    // The user_version of the file header, big-endian at offset 60.
    newer[60] = 0, newer[61] = 0, newer[62] = 0, newer[63] = 99;
    QByteArray damagedTable = good;
    for (int i = 8192; i < good.size() - 4096; i += 4096)
        damagedTable.replace(i + 8, 64, QByteArray(64, '\x5a'));

    const struct {
        const char* name;
        QByteArray bytes;
        HistoryStore::Problem problem;
        bool goesOn;  // the history works on with a file of its own
    } cases[] = {
        {"not a database", QByteArray("This is some text, not a database at all.\n").repeated(200), HistoryStore::Problem::Damaged, true},
        {"binary", QByteArray::fromHex("00ff13a7c0de").repeated(5000), HistoryStore::Problem::Damaged, true},
        {"cut short", good.left(good.size() / 2 + 100), HistoryStore::Problem::Damaged, true},
        {"damaged pages", damagedTable, HistoryStore::Problem::Damaged, true},
        {"newer", newer, HistoryStore::Problem::Newer, false},
        {"empty", QByteArray(), HistoryStore::Problem::None, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        QDir(m_dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_dir.path()));
        ASSERT_TRUE(writeAll(path(), each.bytes));
        HistoryStore store(stdPath());
        EXPECT_EQ(store.open(kNow), each.goesOn);
        EXPECT_EQ(store.problem(), each.problem);
        EXPECT_EQ(store.status(), each.goesOn ? HistoryStore::Status::Open : HistoryStore::Status::Unavailable);
        // A working history records; an unavailable one lists nothing and records nothing.
        EXPECT_EQ(store.recordVisit("http://after.example/", kNow), each.goesOn);
        EXPECT_EQ(store.entries(HistoryOrder::ByLastVisit, kNow).entries.size(), each.goesOn ? 1u : 0u);
        if (each.problem == HistoryStore::Problem::Damaged) {
            EXPECT_EQ(QString::fromStdString(store.setAsidePath()), path() + ".damaged");
            EXPECT_EQ(readAll(path() + ".damaged"), each.bytes);
        } else {
            EXPECT_TRUE(store.setAsidePath().empty());
            if (!each.goesOn) {
                EXPECT_EQ(readAll(path()), each.bytes);
            }
        }
    }
}

TEST_F(HistoryStoreTest, ASecondDamagedFileTakesANameOfItsOwn)
{
    ASSERT_TRUE(writeAll(path() + ".damaged", "the first one"));
    ASSERT_TRUE(writeAll(path(), QByteArray(5000, '\x01')));
    HistoryStore store(stdPath());
    ASSERT_TRUE(store.open(kNow));
    EXPECT_EQ(QString::fromStdString(store.setAsidePath()), path() + ".damaged-2");
    EXPECT_EQ(readAll(path() + ".damaged"), "the first one");
    EXPECT_EQ(readAll(path() + ".damaged-2"), QByteArray(5000, '\x01'));
}

TEST_F(HistoryStoreTest, ALockedFileLeavesTheHistoryUnavailableAndUntouched)
{
    makeDatabase(10);
    // Another program holds the file for itself.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(stdPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray before = readAll(path());
    {
        HistoryStore store(stdPath());
        EXPECT_FALSE(store.open(kNow));
        EXPECT_EQ(store.problem(), HistoryStore::Problem::Locked);
        EXPECT_FALSE(store.recordVisit("http://after.example/", kNow));
        EXPECT_TRUE(store.completions("after", 5, kNow).empty());
    }
    EXPECT_EQ(readAll(path()), before);
    EXPECT_FALSE(QFile::exists(path() + ".damaged"));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the other program lets go, the next run has its history back.
    HistoryStore store(stdPath());
    ASSERT_TRUE(store.open(kNow));
    EXPECT_EQ(store.entries(HistoryOrder::ByLastVisit, kNow).entries.size(), 10u);
}

TEST_F(HistoryStoreTest, AFolderThatCannotHoldTheFileLeavesTheHistoryUnavailable)
{
    HistoryStore store(m_dir.filePath("missing/folder/history.sqlite").toStdString());
    EXPECT_FALSE(store.open(kNow));
    EXPECT_EQ(store.problem(), HistoryStore::Problem::Unwritable);
    EXPECT_EQ(store.status(), HistoryStore::Status::Unavailable);
    EXPECT_FALSE(store.recordVisit("http://a.example/", kNow));
}

TEST_F(HistoryStoreTest, ClearingLeavesNoAddressInTheFilesAndSaysWhenItCannot)
{
    makeDatabase(200);
    {
        HistoryStore store(stdPath());
        ASSERT_TRUE(store.clear(kNow));
        EXPECT_TRUE(store.entries(HistoryOrder::ByLastVisit, kNow).entries.empty());
        // Still in use after clearing.
        EXPECT_TRUE(store.recordVisit("http://after.example/", kNow));
        ASSERT_TRUE(store.clear(kNow));
        // Neither the file nor its log keeps the text of what went.
        for (const QString& file : {path(), path() + "-wal"})
            EXPECT_FALSE(readAll(file).contains("site1.example")) << file.toStdString();
        EXPECT_FALSE(readAll(path()).contains("after.example"));
    }

    makeDatabase(5);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(stdPath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    HistoryStore locked(stdPath());
    EXPECT_FALSE(locked.clear(kNow));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

}  // namespace
