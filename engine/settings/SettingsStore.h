#pragma once
// Integers and strings under keys, kept in one SQLite database. Every write goes through to disk
// at once (a killed process keeps every completed write); reads come from memory.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SettingsStore {
  public:
    // Opens (or creates) the store; a corrupt or unreadable file is moved aside with one log line
    // and a fresh store is used. An empty path keeps everything in memory.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;

    static SettingsStore& Current();

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const;

    using Value = std::variant<int, std::string>;
    const std::map<std::string, Value>& values() const { return _values; }
    const std::string& path() const { return _path; }
    // Where a corrupt file was moved, if it was.
    const std::string& movedAside() const { return _movedAside; }

  private:
    bool Open();
    void Close();
    bool LoadAll();
    void Write(const std::string& key, const Value& value);
    void MoveAside(const std::string& why);

    std::string _path, _movedAside;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Value> _values;
};

}  // namespace engine
