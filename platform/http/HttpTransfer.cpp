/*
 * Owns the libcurl objects of one request and frees them together; the handle goes first because
 * it still points into the form and the header list.
 */
#include "platform/http/HttpTransfer.h"

#include <curl/curl.h>

namespace platform {

HttpTransfer::HttpTransfer() : easy(curl_easy_init()) {}

HttpTransfer::~HttpTransfer() {
    if (easy) curl_easy_cleanup(static_cast<CURL*>(easy));
    if (mime) curl_mime_free(static_cast<curl_mime*>(mime));
    if (headerList) curl_slist_free_all(static_cast<curl_slist*>(headerList));
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->response.append(data, size * count);
    // Any other count would make libcurl end the transfer with a write error.
    return size * count;
}

}  // namespace platform
