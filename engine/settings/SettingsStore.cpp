#include "engine/settings/SettingsStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace fs = std::filesystem;

SettingsStore::SettingsStore(const std::string& path) : _path(path) {
    if (_path.empty()) return;
    if (!Open()) {
        MoveAside(_db ? sqlite3_errmsg(_db) : "cannot open");
        Close();
        if (!Open()) {
            Log::Error("settings store: cannot open " + _path +
                       "; keeping settings in memory only");
            Close();
        }
    }
}

SettingsStore::~SettingsStore() {
    Close();
}

SettingsStore& SettingsStore::Current() {
    return Runtime::Current().settings();
}

bool SettingsStore::Open() {
    if (sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return false;
    sqlite3_busy_timeout(_db, 2000);
    // WAL with NORMAL sync: a committed write survives the process being killed.
    const char* setup =
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, ival INTEGER, sval "
        "TEXT);";
    if (sqlite3_exec(_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    sqlite3_stmt* check = nullptr;
    bool ok = sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
              sqlite3_step(check) == SQLITE_ROW &&
              std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!ok) return false;
    if (sqlite3_prepare_v2(_db,
                           "INSERT INTO settings(key, ival, sval) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET ival=excluded.ival, sval=excluded.sval",
                           -1, &_upsert, nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE key=?1", -1, &_delete, nullptr) !=
        SQLITE_OK)
        return false;
    return LoadAll();
}

bool SettingsStore::LoadAll() {
    _values.clear();
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, ival, sval FROM settings", -1, &q, nullptr) !=
        SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        if (sqlite3_column_type(q, 2) != SQLITE_NULL)
            _values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 2)));
        else
            _values[key] = sqlite3_column_int(q, 1);
    }
    sqlite3_finalize(q);
    return rc == SQLITE_DONE;
}

void SettingsStore::Close() {
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
}

void SettingsStore::MoveAside(const std::string& why) {
    Close();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string target = _path + ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(_path, target, ec);
    for (const char* side : {"-wal", "-shm"}) fs::remove(_path + side, ec);
    _movedAside = target;
    Log::Error("settings store " + _path + " is unreadable (" + why + "); moved it to " + target +
               " and started a fresh one");
}

bool SettingsStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
    auto it = _values.find(key);
    if (it == _values.end()) return def;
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
    if (!_db) return;
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, *i);
        sqlite3_bind_null(_upsert, 3);
    } else {
        sqlite3_bind_null(_upsert, 2);
        sqlite3_bind_text(_upsert, 3, std::get<std::string>(value).c_str(), -1, SQLITE_TRANSIENT);
    }
    if (sqlite3_step(_upsert) != SQLITE_DONE)
        Log::Error("settings store: writing '" + key + "' failed: " + sqlite3_errmsg(_db));
}

void SettingsStore::DeleteKey(const std::string& key) {
    _values.erase(key);
    if (!_db) return;
    sqlite3_reset(_delete);
    sqlite3_bind_text(_delete, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(_delete) != SQLITE_DONE)
        Log::Error("settings store: deleting '" + key + "' failed");
}

void SettingsStore::DeleteAll() {
    _values.clear();
    if (_db) sqlite3_exec(_db, "DELETE FROM settings", nullptr, nullptr, nullptr);
}

std::vector<std::string> SettingsStore::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : _values) keys.push_back(k);
    return keys;
}

}  // namespace engine
