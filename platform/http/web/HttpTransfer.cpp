/*
 * Gives each transfer its own FetchCall, owned through `easy`, and appends arriving bytes to the
 * response, reporting them all as taken.
 */
#include "platform/http/HttpTransfer.h"

#include "platform/http/web/FetchCall.h"

namespace platform {

HttpTransfer::HttpTransfer() : easy(new FetchCall) {}

HttpTransfer::~HttpTransfer() {
    delete static_cast<FetchCall*>(easy);
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->response.append(data, size * count);
    return size * count;
}

}  // namespace platform
