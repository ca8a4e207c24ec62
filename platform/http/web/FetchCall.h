#pragma once
// What the browser's fetch() is given for one transfer, and what it answered. A web transfer's
// handle (HttpTransfer::easy) points to one of these.

#include <string>
#include <utility>
#include <vector>

namespace platform {

struct FetchCall {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    long timeoutMs = 0;
    // Set by the worker: the page's number for the running fetch, and the answer.
    int id = 0;
    long status = 0;
    std::string error;
};

}  // namespace platform
