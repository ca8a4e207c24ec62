#include "engine/settings/BrowserStorage.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The default file layer with one change: a file's sync, once done, starts the copy of the data
// folder to IndexedDB (the page's Module.roadmendSync, from tools/web/pre.js). Files keep the
// default layer's own structure and methods; only the method table is a copy with its sync
// replaced, one copy per table the default layer hands out.
struct SyncingMethods {
    const sqlite3_io_methods* original = nullptr;
    sqlite3_io_methods copy{};
};
std::array<SyncingMethods, 4> g_methods;
sqlite3_vfs g_vfs{};
sqlite3_vfs* g_default = nullptr;

const SyncingMethods* MethodsOf(const sqlite3_file* file) {
    for (const auto& m : g_methods)
        if (&m.copy == file->pMethods) return &m;
    return nullptr;
}

int SyncThenPersist(sqlite3_file* file, int flags) {
    const SyncingMethods* m = MethodsOf(file);
    const int result = m ? m->original->xSync(file, flags) : SQLITE_MISUSE;
    if (result == SQLITE_OK) EM_ASM({ if (Module.roadmendSync) Module.roadmendSync(); });
    return result;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int result = g_default->xOpen(g_default, name, file, flags, outFlags);
    if (result != SQLITE_OK || !file->pMethods) return result;
    for (auto& m : g_methods) {
        if (m.original && m.original != file->pMethods) continue;
        if (!m.original) {
            m.original = file->pMethods;
            m.copy = *file->pMethods;
            m.copy.xSync = SyncThenPersist;
        }
        file->pMethods = &m.copy;
        return result;
    }
    Log::Warning("browser storage: a file kind more than expected; its writes wait for the next");
    return result;
}

}  // namespace

void StartBrowserStorage() {
    if (g_default) return;
    g_default = sqlite3_vfs_find(nullptr);
    if (!g_default) {
        Log::Error("browser storage: SQLite has no file layer; saved data will not outlive the page");
        return;
    }
    g_vfs = *g_default;
    g_vfs.zName = "roadmend-idb";
    g_vfs.xOpen = Open;
    if (sqlite3_vfs_register(&g_vfs, 1) != SQLITE_OK)
        Log::Error("browser storage: the syncing file layer could not be registered");
}

}  // namespace engine
