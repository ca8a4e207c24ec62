/*
 * Loads libcurl while the program runs and fills a table of function pointers, which callers reach
 * through Get(). The first Get() does the work: open the library, bind each name, then run the
 * global set-up. A failure in any step leaves Get() returning null, so callers must check before
 * using the table.
 */
#include "platform/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace platform {
namespace {

// Looks every call up by name; false (naming the first missing one) when any is absent.
template <typename Fn>
bool Bind(void* library, const char* name, Fn& into, std::string& missing) {
    into = reinterpret_cast<Fn>(dlsym(library, name));
    // The first absent name is kept for the log; later ones do not overwrite it.
    if (!into && missing.empty()) missing = name;
    return into != nullptr;
}

bool Load(CurlFunctions& f) {
    // RTLD_NOW makes unresolved function symbols fail here rather than at a later call; RTLD_LOCAL
    // keeps the library's symbols out of later libraries' lookups.
    void* library = dlopen(CurlLibrary::fileName(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // Read once into a variable, because dlerror() clears its message when called.
        const char* why = dlerror();
        engine::Log::Error(std::string("[HttpClient] cannot load ") + CurlLibrary::fileName() +
                           ": " + (why ? why : "unknown reason") + "; nothing is sent");
        return false;
    }
    std::string missing;
    bool ok = true;
#define RM_CURL_BIND(fn) ok = Bind(library, "curl_" #fn, f.fn, missing) && ok
    RM_CURL_BIND(global_init);
    RM_CURL_BIND(free);
    RM_CURL_BIND(easy_init);
    RM_CURL_BIND(easy_cleanup);
    RM_CURL_BIND(easy_setopt);
    RM_CURL_BIND(easy_getinfo);
    RM_CURL_BIND(easy_strerror);
    RM_CURL_BIND(slist_append);
    RM_CURL_BIND(slist_free_all);
    RM_CURL_BIND(mime_init);
    RM_CURL_BIND(mime_free);
    RM_CURL_BIND(mime_addpart);
    RM_CURL_BIND(mime_name);
    RM_CURL_BIND(mime_data);
    RM_CURL_BIND(mime_filename);
    RM_CURL_BIND(mime_type);
    RM_CURL_BIND(url);
    RM_CURL_BIND(url_set);
    RM_CURL_BIND(url_get);
    RM_CURL_BIND(url_cleanup);
    RM_CURL_BIND(multi_init);
    RM_CURL_BIND(multi_cleanup);
    RM_CURL_BIND(multi_add_handle);
    RM_CURL_BIND(multi_remove_handle);
    RM_CURL_BIND(multi_perform);
    RM_CURL_BIND(multi_poll);
    RM_CURL_BIND(multi_wakeup);
    RM_CURL_BIND(multi_info_read);
#undef RM_CURL_BIND
    if (!ok) {
        engine::Log::Error(std::string("[HttpClient] ") + CurlLibrary::fileName() + " has no " +
                           missing + " (too old a libcurl); nothing is sent");
        return false;
    }
    // The library stays loaded for the process: handles made from it may live until exit.
    if (f.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        engine::Log::Error("[HttpClient] curl_global_init failed; nothing is sent");
        return false;
    }
    return true;
}

}  // namespace

const char* CurlLibrary::fileName() {
    return "libcurl.so.4";
}

const CurlFunctions* CurlLibrary::Get() {
    static CurlFunctions functions{};
    static bool loaded = false;
    static std::once_flag once;
    // Threads arriving during the first load wait for it. A failed load is also remembered, so it
    // is not tried again in this process.
    std::call_once(once, [] { loaded = Load(functions); });
    return loaded ? &functions : nullptr;
}

}  // namespace platform
