#pragma once
// libcurl, loaded by the first transfer rather than at start: a run that sends nothing (a player who
// has not agreed to share events, no error reports) never maps it, nor the TLS, Kerberos, LDAP and
// SSH libraries it brings (4 MB resident). Loaded once, on any thread, and kept for the process.

#include <curl/curl.h>

namespace platform {

// The libcurl calls this client makes, named as in libcurl without the "curl_" prefix.
struct CurlFunctions {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_free) free;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_name) mime_name;
    decltype(&::curl_mime_data) mime_data;
    decltype(&::curl_mime_filename) mime_filename;
    decltype(&::curl_mime_type) mime_type;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_info_read) multi_info_read;
};

class CurlLibrary {
  public:
    CurlLibrary() = delete;
    // libcurl's calls, its global set-up done; null when it cannot be loaded or set up (said once
    // in the log, with the loader's reason).
    static const CurlFunctions* Get();
    // The file loaded (libcurl's soname).
    static const char* fileName();
};

}  // namespace platform
