/*
 * Passes SQLite's file calls on to the default layer and notes those that succeeded and change
 * what lasts on the disk, in the order they returned. Open puts a RecordedFile header in front of
 * the default layer's file object and sets kMethods on it; SQLite then calls the functions below,
 * which find the real object behind the header. Operations name a file by its index in the path
 * list, so separate opens of one path share a number. SQLite and the open files keep pointers to
 * the RecordingVfs, so it must outlive every database opened through it.
 */
#include "tools/soak/RecordingVfs.h"

#include <unistd.h>

#include <algorithm>

namespace soak {

namespace {

// One open file: the default layer's own file object follows this header in the same block.
struct RecordedFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and Of casts it to the
    // whole header.
    sqlite3_file base;
    RecordingVfs* owner;
    int id;              // -1: a file without a name (temporary), not recorded
    bool folderSyncDue;  // the default layer syncs the folder at this file's first sync
    // The first byte after the header; the szOsFile set in the constructor reserves the room for
    // it.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

RecordedFile* Of(sqlite3_file* file) {
    return reinterpret_cast<RecordedFile*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->real();
}
const sqlite3_io_methods& M(sqlite3_file* file) {
    return *Real(file)->pMethods;
}

// Callers come here only after the real call succeeded, so a failed write leaves no trace.
// Nameless files are dropped by their id of -1.
void Note(sqlite3_file* file, FileOp::Kind kind, int64_t offset = 0, std::string bytes = {}) {
    RecordedFile* f = Of(file);
    if (f->id >= 0) f->owner->Record({kind, f->id, offset, std::move(bytes)});
}

int Close(sqlite3_file* file) {
    return M(file).xClose(Real(file));
}
int Read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
    return M(file).xRead(Real(file), out, amount, offset);
}
int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    const int rc = M(file).xWrite(Real(file), data, amount, offset);
    // The bytes are copied because SQLite's buffer may be reused once this call returns.
    if (rc == SQLITE_OK)
        Note(file, FileOp::Kind::Write, offset,
             std::string(static_cast<const char*>(data), static_cast<size_t>(amount)));
    return rc;
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    const int rc = M(file).xTruncate(Real(file), size);
    if (rc == SQLITE_OK) Note(file, FileOp::Kind::Truncate, size);
    return rc;
}
int Sync(sqlite3_file* file, int flags) {
    const int rc = M(file).xSync(Real(file), flags);
    if (rc != SQLITE_OK) return rc;
    Note(file, FileOp::Kind::Sync);
    RecordedFile* f = Of(file);
    // Recorded after the file's own Sync, so a cut can fall between the two. If they are
    // operations 7 and 8, a cut before 8 has the file's contents synced but not yet its name.
    if (f->folderSyncDue && f->id >= 0) f->owner->Record({FileOp::Kind::FolderSync, -1});
    // One folder sync per open is enough. A failed sync returned above, which leaves it due for
    // the next try.
    f->folderSyncDue = false;
    return rc;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return M(file).xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return M(file).xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return M(file).xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return M(file).xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return M(file).xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return M(file).xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return M(file).xDeviceCharacteristics(Real(file));
}
// The shared-memory index is rebuilt from the log after a crash: it is passed on, not recorded.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return M(file).xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return M(file).xShmLock(Real(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    M(file).xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return M(file).xShmUnmap(Real(file), deleteFlag);
}

// Version 2: no memory-mapped reads or writes, so every write passes through Write above.
const sqlite3_io_methods kMethods = {
    2,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    nullptr,
    nullptr,
};
}  // namespace

RecordingVfs::RecordingVfs() {
    _real = sqlite3_vfs_find(nullptr);
    // Leaves _registered false, so the destructor does not unregister a layer that this object
    // never added.
    if (!_real || sqlite3_vfs_find(NAME)) return;
    // Entries not replaced below stay the default layer's functions. Open and Delete hand it _real
    // instead of this copy, because pAppData here points to the recorder.
    _vfs = *_real;
    _vfs.iVersion = std::min(_real->iVersion, 3);
    // SQLite allocates this many bytes per open file: a 24-byte header and 120 bytes for the
    // default layer would make 144.
    _vfs.szOsFile = static_cast<int>(sizeof(RecordedFile)) + _real->szOsFile;
    _vfs.pNext = nullptr;
    _vfs.zName = NAME;
    _vfs.pAppData = this;
    _vfs.xOpen = Open;
    _vfs.xDelete = Delete;
    // The 0 keeps the default layer as the default, so only databases that ask for NAME are
    // recorded.
    _registered = sqlite3_vfs_register(&_vfs, 0) == SQLITE_OK;
}

RecordingVfs::~RecordingVfs() {
    if (_registered) sqlite3_vfs_unregister(&_vfs);
}

// Numbers are never reused or moved, as recorded operations refer to them. A path removed and
// created again keeps its number.
int RecordingVfs::FileId(const std::string& path) {
    auto it = std::find(_files.begin(), _files.end(), path);
    if (it != _files.end()) return static_cast<int>(it - _files.begin());
    _files.push_back(path);
    return static_cast<int>(_files.size() - 1);
}

int RecordingVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                       int* out) {
    auto* self = static_cast<RecordingVfs*>(vfs->pAppData);
    auto* f = Of(file);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Null until the real
    // open succeeds keeps Close off an object that was never opened.
    f->base.pMethods = nullptr;
    // Asked before the real open, which may create the file and make the answer true every time.
    const bool existed = name && access(name, F_OK) == 0;
    const int rc = self->_real->xOpen(self->_real, name, f->real(), flags, out);
    if (rc != SQLITE_OK) return rc;
    f->base.pMethods = &kMethods;
    f->owner = self;
    f->id = name ? self->FileId(name) : -1;
    // As the default layer does: a log or journal opened to be created gets its folder synced.
    f->folderSyncDue =
        (flags & SQLITE_OPEN_CREATE) &&
        (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL));
    // Noted before Open returns, so Create comes ahead of every write to the new file. A file that
    // existed gets a number but no Create.
    if (!existed && f->id >= 0) self->Record({FileOp::Kind::Create, f->id});
    return rc;
}

int RecordingVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    auto* self = static_cast<RecordingVfs*>(vfs->pAppData);
    const int rc = self->_real->xDelete(self->_real, name, syncFolder);
    // A delete that failed changed nothing and is not noted.
    if (rc == SQLITE_OK && name)
        self->Record({FileOp::Kind::Remove, self->FileId(name), syncFolder ? 1 : 0});
    return rc;
}

}  // namespace soak
