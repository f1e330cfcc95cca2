#pragma once

#include "core/sidebar/history_view.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pelto::platform {

// The visited pages: an SQLite database in the data folder with one row per address (title,
// last visit, last update, expiry, number of visits), opened on first use. A database that
// cannot be used as found is never deleted: a damaged one is set aside under another name and a
// new one started; one written by a newer version of the program, or held locked by another
// program, is left alone and the history is unavailable until the next start.
class HistoryStore {
public:
    // Version of the tables this program reads and writes (the database's user_version).
    static constexpr int kSchemaVersion = 1;
    // The expiry age when nothing else is set.
    static constexpr int kDefaultExpiryDays = 20;
    // How long a statement waits for a lock another program holds before giving up.
    static constexpr int kBusyTimeoutMs = 250;

    enum class Status {
        Closed,       // not opened yet
        Open,         // in use
        Unavailable,  // cannot be used in this run; see problem()
    };
    // What was wrong with the database as found.
    enum class Problem {
        None,
        Damaged,     // not a database, or damaged: set aside (setAsidePath) and a new one started
        Newer,       // made by a newer version of the program: left as it is
        Locked,      // another program holds it locked
        Unwritable,  // it cannot be made or written (no room, no permission)
    };

    // The database file's path (UTF-8). Nothing is opened yet.
    explicit HistoryStore(std::string path);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens the database, making it when missing, and drops the entries expired at `now`. True
    // when the history can be used; once unavailable, it stays so until the store is made again.
    bool open(std::int64_t now);
    Status status() const { return m_status; }
    // What went wrong, also when the store recovered from it (a damaged file set aside).
    Problem problem() const { return m_problem; }
    // Where a damaged database was moved; empty unless problem() is Damaged.
    const std::string& setAsidePath() const { return m_setAside; }
    const std::string& path() const { return m_path; }

    // Days an entry is kept after its last visit; from the next visit on.
    void setExpiryDays(int days);
    int expiryDays() const { return m_expiryDays; }

    // A completed visit of a web address (core::IsHistoryAddress; longer ones than
    // core::kMaxHistoryAddressLength are not kept): made or moved to `now`, its expiry renewed,
    // its visits counted. Its title stays until setTitle. False when nothing was written.
    bool recordVisit(std::string_view url, std::int64_t now);
    // The title of an address already kept; an empty title is ignored, a long one is cut.
    bool setTitle(std::string_view url, std::string_view title, std::int64_t now);

    // The entries not expired at `now` and last visited at or after visitedSince, in the order
    // asked for. Empty when the history is unavailable.
    core::HistoryList entries(core::HistoryOrder order, std::int64_t now,
                              std::int64_t visitedSince = std::numeric_limits<std::int64_t>::min());
    // The entries not expired at `now` whose title or address holds the text, without regard to
    // the case of ASCII letters (core::HistorySearchMatches), in the order asked for.
    core::HistoryList search(std::string_view text, core::HistoryOrder order, std::int64_t now);
    // Up to `limit` addresses for a text typed in the address box, best first (most visits,
    // then most recent): those whose core::HistoryMatchKey begins with the text's key. A text
    // whose key is empty finds nothing.
    std::vector<std::string> completions(std::string_view typed, std::size_t limit, std::int64_t now);
    // Removes the entries expired at `now`; gives how many went.
    int removeExpired(std::int64_t now);
    // Removes every entry and leaves nothing of them in the file or its log. Opens the store
    // first when needed; false when the history could not be emptied (it is unavailable, or a
    // write failed), so that no one reports a history cleared that is not.
    bool clear(std::int64_t now);

private:
    enum class Opened { Yes, Damaged, Failed };
    Opened openFile();
    bool setAside();
    void closeDatabase();
    // Turns a failed statement's code into the store's state: a damaged database is set aside
    // and replaced, anything else makes the history unavailable.
    void failed(int code);
    sqlite3_stmt* prepare(const char* sql);
    bool usable() const { return m_status == Status::Open && m_db; }
    // Reads the rows a bound statement gives into a list in the order asked for; whole: every
    // entry of the history.
    core::HistoryList read(sqlite3_stmt* statement, core::HistoryOrder order, bool whole);

    std::string m_path;
    std::string m_setAside;
    int m_expiryDays = kDefaultExpiryDays;
    Status m_status = Status::Closed;
    Problem m_problem = Problem::None;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_visit = nullptr;
    sqlite3_stmt* m_title = nullptr;
    sqlite3_stmt* m_all = nullptr;
    sqlite3_stmt* m_since = nullptr;
    sqlite3_stmt* m_search = nullptr;
    sqlite3_stmt* m_complete = nullptr;
    sqlite3_stmt* m_expire = nullptr;
    bool m_recovering = false;
    // The last whole read, in entries and in bytes of text.
    std::size_t m_lastRows = 0;
    std::size_t m_lastText = 0;
};

}  // namespace pelto::platform
