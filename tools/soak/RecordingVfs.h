#pragma once
// A SQLite file layer over the default one that records, in order, what the files opened through
// it are told to make lasting: every write, truncation, sync and removal, when a file is created
// and when the default layer syncs the folder (it does so at the first sync of a new log). The
// power-cut test rebuilds from this what a power loss at any moment would leave on the disk.
// One recording layer may be registered at a time; it is unregistered when it goes away.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct FileOp {
    enum class Kind {
        Create,      // the file did not exist; its name lasts only after a folder sync
        Write,       // `bytes` at `offset`
        Truncate,    // to `offset` bytes
        Sync,        // everything before it in this file is on the disk
        FolderSync,  // every name created before it lasts (`file` is -1)
        Remove,      // `offset` is 1 when the removal was synced at once
    };
    Kind kind;
    int file;
    int64_t offset = 0;
    std::string bytes;
};

class RecordingVfs {
  public:
    static constexpr const char* NAME = "roadmend-recording";

    RecordingVfs();
    ~RecordingVfs();
    RecordingVfs(const RecordingVfs&) = delete;
    RecordingVfs& operator=(const RecordingVfs&) = delete;

    // False when the default layer could not be found or the name is taken.
    bool registered() const { return _registered; }
    const std::vector<FileOp>& ops() const { return _ops; }
    // The full path of each recorded file, indexed by FileOp::file.
    const std::vector<std::string>& files() const { return _files; }

    // For the layer's own files: notes one operation, and the number of the file at `path`.
    void Record(FileOp op) { _ops.push_back(std::move(op)); }
    int FileId(const std::string& path);

  private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* out);
    static int Delete(sqlite3_vfs* vfs, const char* name, int syncFolder);

    sqlite3_vfs _vfs{};
    sqlite3_vfs* _real = nullptr;
    bool _registered = false;
    std::vector<FileOp> _ops;
    std::vector<std::string> _files;
};

}  // namespace soak
