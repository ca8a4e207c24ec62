/*
 * Creates and frees one transfer's libcurl objects and gathers its answer; the destructor runs
 * when the last shared owner lets go.
 */
#include "platform/http/HttpTransfer.h"

#include "platform/http/CurlLibrary.h"

namespace platform {
namespace {
CURL* NewHandle() {
    const CurlFunctions* curl = CurlLibrary::Get();
    return curl ? curl->easy_init() : nullptr;
}
}  // namespace

HttpTransfer::HttpTransfer() : easy(NewHandle()) {}

HttpTransfer::~HttpTransfer() {
    // Anything here was made by libcurl, so it is loaded already.
    if (!easy && !mime && !headerList) return;
    const CurlFunctions* curl = CurlLibrary::Get();
    // The handle goes first because it still refers to the form and header list.
    if (easy) curl->easy_cleanup(static_cast<CURL*>(easy));
    if (mime) curl->mime_free(static_cast<curl_mime*>(mime));
    if (headerList) curl->slist_free_all(static_cast<curl_slist*>(headerList));
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->response.append(data, size * count);
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

}  // namespace platform
