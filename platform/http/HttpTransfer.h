#pragma once
// What libcurl works on for one request: the transfer handle and everything it points into (body,
// header list, form, error text, the arriving answer). Shared by the request on the main thread
// and the HTTP worker while it runs, so a request may go away in mid-flight without pulling
// memory from under a transfer. Only the worker touches it between start and completion.

#include <atomic>
#include <string>

namespace platform {

class HttpRequest;

class HttpTransfer {
  public:
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Appends arriving bytes to `response` (libcurl's write callback; `self` is the transfer).
    static size_t OnData(char* data, size_t size, size_t count, void* self);

    void* easy = nullptr;
    void* headerList = nullptr;
    void* mime = nullptr;
    std::string body;
    std::string response;
    char errorBuffer[256] = {};
    // Set on the main thread when the request stops caring; the worker drops it unreported.
    std::atomic<bool> cancelled{false};
    // The request to finish; read and written on the main thread only.
    HttpRequest* owner = nullptr;
};

}  // namespace platform
