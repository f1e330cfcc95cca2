#include "platform/history_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pelto::platform {

namespace {

constexpr std::int64_t kDaySeconds = 86400;
constexpr int kMaxExpiryDays = 999;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS history ("
    " url TEXT NOT NULL PRIMARY KEY,"
    " title TEXT NOT NULL DEFAULT '',"
    " last_visit INTEGER NOT NULL,"
    " last_update INTEGER NOT NULL,"
    " expires INTEGER NOT NULL,"
    " visits INTEGER NOT NULL DEFAULT 0,"
    " match_key TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS history_last_visit ON history(last_visit);"
    "CREATE INDEX IF NOT EXISTS history_match_key ON history(match_key);"
    "PRAGMA user_version = 1;";

constexpr const char* kColumns = "SELECT url, title, last_visit, last_update, expires, visits FROM history ";

bool isDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isLock(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The title cut to the longest length kept, never inside a character.
std::string_view cutTitle(std::string_view title)
{
    if (title.size() <= core::kMaxHistoryTitleLength)
        return title;
    std::size_t end = core::kMaxHistoryTitleLength;
    while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
        --end;
    return title.substr(0, end);
}

std::string textColumn(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void bindText(sqlite3_stmt* statement, int index, std::string_view text)
{
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Runs a statement that gives one integer (a pragma); the SQLite code of the outcome.
int queryInt(sqlite3* db, const char* sql, int& value)
{
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            value = sqlite3_column_int(statement, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// Where a damaged file goes: beside it, under a name no file has yet.
std::string setAsideName(const std::string& path)
{
    std::error_code ignored;
    std::string candidate = path + ".damaged";
    for (int n = 2; std::filesystem::exists(candidate, ignored) && n < 1000; ++n)
        candidate = path + ".damaged-" + std::to_string(n);
    return candidate;
}

}  // namespace

HistoryStore::HistoryStore(std::string path)
    : m_path(std::move(path))
{
}

HistoryStore::~HistoryStore()
{
    closeDatabase();
}

void HistoryStore::setExpiryDays(int days)
{
    m_expiryDays = std::clamp(days, 1, kMaxExpiryDays);
}

bool HistoryStore::open(std::int64_t now)
{
    if (m_status != Status::Closed)
        return usable();
    Opened opened = openFile();
    if (opened == Opened::Damaged) {
        m_problem = Problem::Damaged;
        opened = setAside() ? openFile() : Opened::Failed;
        // A file made anew that still cannot be used is no damage of the user's.
        if (opened == Opened::Damaged)
            opened = Opened::Failed;
    }
    if (opened != Opened::Yes) {
        closeDatabase();
        m_status = Status::Unavailable;
        if (m_problem == Problem::None)
            m_problem = Problem::Unwritable;
        return false;
    }
    m_status = Status::Open;
    removeExpired(now);
    return usable();
}

HistoryStore::Opened HistoryStore::openFile()
{
    const auto failWith = [this](int code) {
        if (isDamage(code))
            return Opened::Damaged;
        m_problem = isLock(code) ? Problem::Locked : Problem::Unwritable;
        return Opened::Failed;
    };
    // One thread only ever uses the store: no locking between threads.
    int code = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code != SQLITE_OK)
        return failWith(code);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);

    // The version is read before anything is written: a newer program's file stays as it is.
    int version = 0;
    if ((code = queryInt(m_db, "PRAGMA user_version", version)) != SQLITE_OK)
        return failWith(code);
    if (version > kSchemaVersion) {
        m_problem = Problem::Newer;
        return Opened::Failed;
    }
    // One small write per visit: the log keeps it off the pages' way, and a crash loses at most
    // the last visits, never the file.
    int ignored = 0;
    if ((code = queryInt(m_db, "PRAGMA journal_mode = WAL", ignored)) != SQLITE_OK)
        return failWith(code);
    sqlite3_exec(m_db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, "PRAGMA mmap_size = 268435456", nullptr, nullptr, nullptr);
    if (version < kSchemaVersion) {
        code = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(m_db, kSchema, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK)
            code = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failWith(code);
        }
    }

    // Read in the table's own order, which is the quickest, and put in order afterwards; only a
    // read of recent visits goes by the index of visits.
    const std::string all = std::string(kColumns) + "WHERE expires > ?1";
    const std::string since = std::string(kColumns) + "WHERE expires > ?1 AND last_visit >= ?2";
    // LIKE compares ASCII letters without regard to case, as the panel's search does.
    const std::string search =
        std::string(kColumns) + "WHERE expires > ?1 AND (title LIKE ?2 ESCAPE '\\' OR url LIKE ?2 ESCAPE '\\')";
    m_visit = prepare(
        "INSERT INTO history (url, title, last_visit, last_update, expires, visits, match_key)"
        " VALUES (?1, '', ?2, ?2, ?3, 1, ?4)"
        " ON CONFLICT (url) DO UPDATE SET last_visit = excluded.last_visit, last_update = excluded.last_update,"
        " expires = excluded.expires, visits = visits + 1");
    m_title = prepare("UPDATE history SET title = ?2, last_update = ?3 WHERE url = ?1 AND title <> ?2");
    m_all = prepare(all.c_str());
    m_since = prepare(since.c_str());
    m_search = prepare(search.c_str());
    m_complete = prepare(
        "SELECT url FROM history WHERE match_key >= ?1 AND match_key < ?2 AND expires > ?3"
        " ORDER BY visits DESC, last_visit DESC LIMIT ?4");
    m_expire = prepare("DELETE FROM history WHERE expires <= ?1 OR last_visit <= ?2");
    // A file that claims the tables but lacks them is not what it says it is.
    if (!m_visit || !m_title || !m_all || !m_since || !m_search || !m_complete || !m_expire)
        return Opened::Damaged;
    // Reading every row of the table finds a file that was cut short.
    if ((code = queryInt(m_db, "SELECT count(*) FROM history", ignored)) != SQLITE_OK)
        return failWith(code);
    return Opened::Yes;
}

sqlite3_stmt* HistoryStore::prepare(const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void HistoryStore::closeDatabase()
{
    for (sqlite3_stmt** statement : {&m_visit, &m_title, &m_all, &m_since, &m_search, &m_complete, &m_expire}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

bool HistoryStore::setAside()
{
    closeDatabase();
    namespace fs = std::filesystem;
    const std::string target = setAsideName(m_path);
    std::error_code error;
    fs::rename(m_path, target, error);
    if (error)
        return false;
    m_setAside = target;
    // The write-ahead log belongs to the file: it goes with it, or nothing new is started.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(m_path + suffix, error)) {
            fs::rename(m_path + suffix, target + suffix, error);
            if (error)
                return false;
        }
    }
    return true;
}

void HistoryStore::failed(int code)
{
    if (isDamage(code) && !m_recovering) {
        // Found damaged while in use: set aside and started anew, as at opening.
        m_recovering = true;
        m_problem = Problem::Damaged;
        const bool fresh = setAside() && openFile() == Opened::Yes;
        m_recovering = false;
        if (fresh)
            return;
        m_problem = Problem::Damaged;
    } else if (isLock(code)) {
        m_problem = Problem::Locked;
    } else {
        const int primary = code & 0xff;
        // A statement's own refusal (a value too big, a constraint) leaves the store as it is.
        if (primary != SQLITE_FULL && primary != SQLITE_IOERR && primary != SQLITE_READONLY
            && primary != SQLITE_CANTOPEN && primary != SQLITE_PERM && !isDamage(code))
            return;
        m_problem = Problem::Unwritable;
    }
    closeDatabase();
    m_status = Status::Unavailable;
}

bool HistoryStore::recordVisit(std::string_view url, std::int64_t now)
{
    if (!core::IsHistoryAddress(url) || url.size() > core::kMaxHistoryAddressLength || !usable())
        return false;
    bindText(m_visit, 1, url);
    sqlite3_bind_int64(m_visit, 2, now);
    sqlite3_bind_int64(m_visit, 3, now + m_expiryDays * kDaySeconds);
    bindText(m_visit, 4, core::HistoryMatchKey(url));
    const int code = sqlite3_step(m_visit);
    sqlite3_reset(m_visit);
    if (code != SQLITE_DONE) {
        failed(code);
        return false;
    }
    return true;
}

bool HistoryStore::setTitle(std::string_view url, std::string_view title, std::int64_t now)
{
    if (title.empty() || !usable())
        return false;
    bindText(m_title, 1, url);
    bindText(m_title, 2, cutTitle(title));
    sqlite3_bind_int64(m_title, 3, now);
    const int code = sqlite3_step(m_title);
    sqlite3_reset(m_title);
    if (code != SQLITE_DONE) {
        failed(code);
        return false;
    }
    return sqlite3_changes(m_db) > 0;
}

core::HistoryList HistoryStore::entries(core::HistoryOrder order, std::int64_t now, std::int64_t visitedSince)
{
    if (!usable())
        return {};
    const bool everything = visitedSince == std::numeric_limits<std::int64_t>::min();
    sqlite3_stmt* statement = everything ? m_all : m_since;
    sqlite3_bind_int64(statement, 1, now);
    if (!everything)
        sqlite3_bind_int64(statement, 2, visitedSince);
    return read(statement, order, everything);
}

core::HistoryList HistoryStore::search(std::string_view text, core::HistoryOrder order, std::int64_t now)
{
    if (!usable())
        return {};
    // The text stands for itself: LIKE's own marks in it are escaped.
    std::string pattern = "%";
    for (const char c : text) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    pattern += '%';
    sqlite3_bind_int64(m_search, 1, now);
    bindText(m_search, 2, pattern);
    return read(m_search, order, false);
}

core::HistoryList HistoryStore::read(sqlite3_stmt* statement, core::HistoryOrder order, bool whole)
{
    core::HistoryList list;
    // Every text goes into one string; the entries point into it once it is complete.
    auto text = std::make_shared<std::string>();
    struct Place {
        std::size_t url, urlSize, title, titleSize;
    };
    std::vector<Place> places;
    // A whole list takes as much room as the last one, so that it is not copied while it grows.
    if (whole) {
        text->reserve(m_lastText);
        places.reserve(m_lastRows);
        list.entries.reserve(m_lastRows);
    }
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        Place place {};
        const auto* url = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        place.urlSize = std::size_t(sqlite3_column_bytes(statement, 0));
        place.url = text->size();
        text->append(url ? url : "", url ? place.urlSize : 0);
        const auto* title = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        place.titleSize = std::size_t(sqlite3_column_bytes(statement, 1));
        place.title = text->size();
        text->append(title ? title : "", title ? place.titleSize : 0);
        places.push_back(place);
        core::HistoryEntry entry;
        entry.lastVisit = sqlite3_column_int64(statement, 2);
        entry.lastUpdate = sqlite3_column_int64(statement, 3);
        entry.expires = sqlite3_column_int64(statement, 4);
        entry.visits = sqlite3_column_int(statement, 5);
        list.entries.push_back(entry);
    }
    sqlite3_reset(statement);
    if (code != SQLITE_DONE) {
        failed(code);
        return {};
    }
    if (whole) {
        m_lastRows = places.size();
        m_lastText = text->size();
    }
    const std::string_view all(*text);
    for (std::size_t i = 0; i < places.size(); ++i) {
        list.entries[i].url = all.substr(places[i].url, places[i].urlSize);
        list.entries[i].title = all.substr(places[i].title, places[i].titleSize);
    }
    core::SortHistoryEntries(list.entries, order);
    list.text = std::move(text);
    return list;
}

std::vector<std::string> HistoryStore::completions(std::string_view typed, std::size_t limit, std::int64_t now)
{
    std::vector<std::string> found;
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos || limit == 0 || !usable())
        return found;
    typed = typed.substr(first, typed.find_last_not_of(' ') - first + 1);
    const std::string key = core::HistoryMatchKey(typed);
    if (key.empty())
        return found;
    // Past every key that begins with this one: no text holds the byte 0xFF.
    const std::string end = key + '\xff';
    bindText(m_complete, 1, key);
    bindText(m_complete, 2, end);
    sqlite3_bind_int64(m_complete, 3, now);
    sqlite3_bind_int64(m_complete, 4, static_cast<sqlite3_int64>(limit));
    int code = SQLITE_OK;
    while ((code = sqlite3_step(m_complete)) == SQLITE_ROW)
        found.push_back(textColumn(m_complete, 0));
    sqlite3_reset(m_complete);
    if (code != SQLITE_DONE) {
        failed(code);
        return {};
    }
    return found;
}

int HistoryStore::removeExpired(std::int64_t now)
{
    if (!usable())
        return 0;
    sqlite3_bind_int64(m_expire, 1, now);
    sqlite3_bind_int64(m_expire, 2, now - m_expiryDays * kDaySeconds);
    const int code = sqlite3_step(m_expire);
    sqlite3_reset(m_expire);
    if (code != SQLITE_DONE) {
        failed(code);
        return 0;
    }
    return sqlite3_changes(m_db);
}

bool HistoryStore::clear(std::int64_t now)
{
    if (!open(now))
        return false;
    int ignored = 0;
    // The rows go, then the freed pages and the log, which would still hold their text.
    int code = sqlite3_exec(m_db, "DELETE FROM history", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_exec(m_db, "VACUUM", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK)
        code = queryInt(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", ignored);
    if (code != SQLITE_OK) {
        failed(code);
        return false;
    }
    int left = -1;
    return queryInt(m_db, "SELECT count(*) FROM history", left) == SQLITE_OK && left == 0;
}

}  // namespace pelto::platform
