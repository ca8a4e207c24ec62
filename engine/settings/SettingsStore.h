#pragma once
// Integers and strings under keys, kept in one SQLite database; reads come from memory.
//
// What is promised: when SetInt, SetString, DeleteKey or DeleteAll returns, the change is on the
// disk itself (its log is synced), so neither a killed process nor a power cut loses it and the
// store is never left half-written. A write that fails is logged and kept in memory for the run.
// The cost is one sync of the log per write (about 0.2 ms on an SSD, against 0.01 ms unsynced).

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
    // How long a store that another process holds is waited for before giving up on it.
    static constexpr int kBusyTimeoutMs = 2000;

    struct Options {
        int busyTimeoutMs = kBusyTimeoutMs;
        // Keeps the store locked to this connection from its opening to its closing, so another
        // process (another copy of the program) cannot read or write it meanwhile.
        bool holdForRun = false;
        // The SQLite file layer to open through (empty: the default one); the power-cut test
        // records the store's writes and syncs through its own.
        std::string vfs;
    };

    // Opens (or creates) the store. Only a file that fails its integrity check (or is no database
    // at all) is moved aside, with its -wal beside it, and a fresh store is used that starts with
    // every row a plain scan of the damaged table could still read; a store that
    // another process still holds after `busyTimeoutMs` is left untouched and `locked()` says so;
    // any other failure keeps settings in memory only. Each case is one log line with the true
    // reason. An empty path keeps everything in memory.
    SettingsStore(const std::string& path, Options options);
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
    // True when another process held the store past the busy time-out: nothing was read from it
    // and nothing will be written to it, so the program should stop (another copy is running).
    bool locked() const { return _locked; }

  private:
    enum class OpenResult { Ok, Locked, Corrupt, Failed };
    OpenResult Open(std::string& why);
    OpenResult Check(int rc, std::string& why) const;
    void Close();
    // Reads every row into `_values` up to the first that cannot be read; the last step's code.
    int LoadAll();
    void Write(const std::string& key, const Value& value);
    // Binds and runs the upsert of one value; false when it failed.
    bool Upsert(const std::string& key, const Value& value);
    // Writes `rows` into the just opened fresh store in one transaction; false when it failed.
    bool Restore(const std::map<std::string, Value>& rows);
    bool MoveAside(const std::string& why, size_t readable);

    std::string _path, _movedAside;
    Options _options;
    bool _locked = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::map<std::string, Value> _values;
};

}  // namespace engine
