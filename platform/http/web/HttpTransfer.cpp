#include "platform/http/HttpTransfer.h"

#include "platform/http/web/FetchSpec.h"

namespace platform {

HttpTransfer::HttpTransfer() : easy(new FetchSpec) {}

HttpTransfer::~HttpTransfer() {
    delete static_cast<FetchSpec*>(easy);
}

size_t HttpTransfer::OnData(char* data, size_t size, size_t count, void* self) {
    static_cast<HttpTransfer*>(self)->response.append(data, size * count);
    return size * count;
}

}  // namespace platform
