/*
 * Keeps every setting in a map that answers all reads, and sends each change on to SQLite as it is
 * made. The constructor opens the store and, if it is corrupt, saves the rows that can still be
 * read, renames the damaged file and opens a fresh one. Open sets up the connection in a fixed
 * order, with Check sorting SQLite's result codes into four outcomes that decide what happens
 * next. Without a connection (`_db` null) the same methods go on working from the map alone.
 */
#include "engine/settings/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

SettingsStore::SettingsStore(const std::string& path) : SettingsStore(path, Options{}) {}

SettingsStore::SettingsStore(const std::string& path, Options options)
    : _path(path), _options(options) {
    if (_path.empty()) return;
    std::string why;
    // A failed Open leaves the connection as it is, which lets the corrupt case below scan the
    // table through it. Closing is the constructor's job.
    OpenResult result = Open(why);
    std::map<std::string, Value> readable;
    if (result == OpenResult::Corrupt) {
        // What a plain scan of the damaged table still reads goes over to the fresh store.
        if (_db) LoadAll();
        // Taken out of `_values` first, because the second Open runs LoadAll, which clears that
        // map.
        readable = std::move(_values);
        // If the move fails, `result` stays Corrupt: the rows are kept in memory below, and no
        // second error is logged because MoveAside has already written one.
        if (MoveAside(why, readable.size())) result = Open(why);
        if (result == OpenResult::Ok && !Restore(readable))
            Log::Error("settings store " + _path + ": the " + std::to_string(readable.size()) +
                       " readable settings of the damaged store could not be written (" +
                       sqlite3_errmsg(_db) + "); they are kept for this run only");
        // Put into memory whether or not Restore succeeded, so the run sees the rescued values
        // either way.
        for (auto& [key, value] : readable) _values.insert_or_assign(key, value);
    }
    if (result == OpenResult::Ok) return;
    Close();
    // Drops whatever a failed load had read so far. Only rows rescued from a corrupt store remain,
    // so a store that was locked from the start leaves the map empty.
    _values = std::move(readable);
    if (result == OpenResult::Locked) {
        _locked = true;
        Log::Error("settings store " + _path + " is held by another process (" + why +
                   ") after waiting " + std::to_string(_options.busyTimeoutMs) +
                   " ms: another copy of this program is running; the store is left untouched");
    } else if (result == OpenResult::Failed) {
        Log::Error("settings store: cannot open " + _path + " (" + why +
                   "); keeping settings in memory only");
    }
}

// Nothing is flushed here: each change went to SQLite when it was made.
SettingsStore::~SettingsStore() {
    Close();
}

SettingsStore& SettingsStore::Current() {
    return Runtime::Current().settings();
}

SettingsStore::OpenResult SettingsStore::Check(int rc, std::string& why) const {
    // The low byte is the primary code and the higher bits only refine it: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff is 5, SQLITE_BUSY. `why` is set only for outcomes other than Ok.
    switch (rc & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE:
            return OpenResult::Ok;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            why = "busy";
            return OpenResult::Locked;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            why = sqlite3_errstr(rc);
            return OpenResult::Corrupt;
        default:
            why = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            return OpenResult::Failed;
    }
}

SettingsStore::OpenResult SettingsStore::Open(std::string& why) {
    Close();
    // An empty `vfs` passes null, which picks SQLite's default layer; in the browser that is the
    // syncing one once StartBrowserStorage has registered it.
    OpenResult r =
        Check(sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              _options.vfs.empty() ? nullptr : _options.vfs.c_str()),
              why);
    if (r != OpenResult::Ok) return r;
    // Set before the first statement that needs a lock, or a store held by another process would
    // fail at once instead of being waited for.
    sqlite3_busy_timeout(_db, _options.busyTimeoutMs);
    // Closing must never delete a -wal: of a corrupt store it is evidence, and it may hold writes.
    int persist = 1;
    sqlite3_file_control(_db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    // Held for the run: the first read below takes the lock and keeps it until the close.
    if (_options.holdForRun &&
        (r = Check(sqlite3_exec(_db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr),
                   why)) != OpenResult::Ok)
        return r;
    // WAL with FULL sync: every commit syncs the log, so a committed write survives a power cut.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval "
        "TEXT);";
    // sqlite3_open_v2 does not read the file, so one that is no database is first noticed here.
    if ((r = Check(sqlite3_exec(_db, setup, nullptr, nullptr, nullptr), why)) != OpenResult::Ok)
        return r;
    sqlite3_stmt* check = nullptr;
    // A sound store answers with the single row "ok" and a damaged one with a description of each
    // problem, so the first row is enough to decide. The step itself can also fail with a
    // corruption code, which Check handles.
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if ((r = Check(rc, why)) == OpenResult::Ok && rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (!text || std::string(text) != "ok") {
            why = "integrity check: " + std::string(text ? text : "no answer");
            r = OpenResult::Corrupt;
        }
    }
    // Finalizing frees the column's text, which is why `why` took a copy of it above.
    sqlite3_finalize(check);
    if (r != OpenResult::Ok) return r;
    // Both statements name the settings table, so they can be prepared only once the setup has
    // created it.
    if ((r = Check(sqlite3_prepare_v2(
                       _db,
                       "INSERT INTO settings(key, ival, sval) VALUES(?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET ival=excluded.ival, sval=excluded.sval",
                       -1, &_upsert, nullptr),
                   why)) != OpenResult::Ok)
        return r;
    if ((r = Check(
             sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE key=?1", -1, &_delete, nullptr),
             why)) != OpenResult::Ok)
        return r;
    return Check(LoadAll(), why);
}

// When a step fails, the rows read before it stay in `_values`; the constructor's rescue of a
// corrupt store relies on that.
int SettingsStore::LoadAll() {
    _values.clear();
    sqlite3_stmt* q = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, ival, sval FROM settings", -1, &q, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (!key) continue;
        // The type is not stored but follows from which column is filled: (7, NULL) loads as the
        // integer 7 and (NULL, '') as an empty string, since empty text is not NULL.
        if (sqlite3_column_type(q, 2) != SQLITE_NULL)
            _values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 2)));
        else
            _values[key] = sqlite3_column_int(q, 1);
    }
    sqlite3_finalize(q);
    return rc;
}

void SettingsStore::Close() {
    // Statements go before the connection, since sqlite3_close refuses while any is left.
    // Finalizing null does nothing, so Close may be called repeatedly.
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

// With one commit for all rows the log is synced once; outside a transaction 300 rows would cost
// 300 syncs.
bool SettingsStore::Restore(const std::map<std::string, Value>& rows) {
    if (rows.empty()) return true;
    if (sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    for (auto& [key, value] : rows)
        if (!Upsert(key, value)) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    return sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SettingsStore::MoveAside(const std::string& why, size_t readable) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::error_code ec;
    // A second corrupt store within the same second gets its own name.
    std::string target = _path + ".corrupt-" + std::to_string(stamp);
    // The log's name is tested as well because it will be renamed to match. If the plain name is
    // taken, "-2" is tried, then "-3" and so on.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = _path + ".corrupt-" + std::to_string(stamp) + "-" + std::to_string(n);
    // Renamed while still open: the connection's close then finds no -wal of its own to drop.
    fs::rename(_path, target, ec);
    if (ec) {
        Close();
        Log::Error("settings store " + _path + " is corrupt (" + why +
                   ") but could not be moved (" + ec.message() +
                   "); it is left as it is and settings are kept in memory only");
        return false;
    }
    // The log and its index belong to the moved file: they go with it, never deleted.
    for (const char* side : {"-wal", "-shm"})
        if (fs::exists(_path + side, ec)) fs::rename(_path + side, target + side, ec);
    Close();
    _movedAside = target;
    Log::Error("settings store " + _path + " is corrupt (" + why + "); moved it to " + target +
               " and started a fresh one with the " + std::to_string(readable) +
               " settings that could still be read from it");
    return true;
}

// A key of either type counts, so true does not mean that GetInt will find an integer there.
bool SettingsStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    // No conversion between the types: a key that holds the string "5" gives `def`.
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    Write(key, value);
}
void SettingsStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

void SettingsStore::Write(const std::string& key, const Value& value) {
    _values[key] = value;
    if (_db && !Upsert(key, value))
        Log::Error("settings store: writing '" + key + "' failed: " + sqlite3_errmsg(_db));
}

bool SettingsStore::Upsert(const std::string& key, const Value& value) {
    // A reset keeps the old bindings, so all three parameters are bound on every call. Without the
    // null for `sval`, an integer written after a string would carry that string along and load as
    // text.
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, *i);
        sqlite3_bind_null(_upsert, 3);
    } else {
        sqlite3_bind_null(_upsert, 2);
        sqlite3_bind_text(_upsert, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
    }
    // Outside a transaction, SQLITE_DONE means the row is committed; within Restore it still waits
    // for the COMMIT.
    return sqlite3_step(_upsert) == SQLITE_DONE;
}

void SettingsStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    if (!_db) return;
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it is not logged as an error.
    if (sqlite3_step(_delete) != SQLITE_DONE)
        Log::Error("settings store: deleting '" + key + "' failed");
}

void SettingsStore::DeleteAll() {
    _values.clear();
    if (_db) sqlite3_exec(_db, "DELETE FROM settings", nullptr, nullptr, nullptr);
}

// Sorted, as the map is, and a copy, so the caller may delete keys while going through it.
std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : _values) keys.push_back(k);
    return keys;
}

}  // namespace engine
