#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

#include "engine/core/Log.h"

namespace platform {
namespace {
// libcurl's process-wide set-up, once, before the first transfer handle.
bool InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) engine::Log::Error("[HttpClient] curl_global_init failed");
    return initialised;
}
}  // namespace

HttpTransfer::HttpTransfer() : easy(InitCurlOnce() ? curl_easy_init() : nullptr) {}

HttpTransfer::~HttpTransfer() {
    if (easy) curl_easy_cleanup(static_cast<CURL*>(easy));
    if (mime) curl_mime_free(static_cast<curl_mime*>(mime));
    if (headerList) curl_slist_free_all(static_cast<curl_slist*>(headerList));
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->response.append(data, size * count);
    return size * count;
}

}  // namespace platform
