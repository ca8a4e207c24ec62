// The browser's HttpWorker: transfers run as the page's own fetch() calls, which never block the
// page; a frame's TakeDone collects the finished ones. There is no thread: the browser's network
// stack is the worker.
#include "platform/http/HttpWorker.h"

#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/http/HttpTransfer.h"
#include "platform/http/TransferCodes.h"
#include "platform/http/web/FetchCall.h"

namespace {

// Starts a POST and returns its number. Redirects are not followed (a redirect answers as status
// 300: the browser hides its own code); cookies and caches are left out; a timeout aborts it.
EM_JS(int, rm_fetch_start,
      (const char* url, const char* headerPairs, const char* body, int bodyLength, int timeoutMs,
       int timedOutCode, int failedCode), {
    var fetches = Module.roadmendFetches || (Module.roadmendFetches = {next: 1, running: {}});
    var id = fetches.next++;
    var entry = {done: false, code: 0, status: 0, body: new Uint8Array(0), error: "",
                 abort: new AbortController(), timer: 0};
    fetches.running[id] = entry;
    if (timeoutMs > 0)
        entry.timer = setTimeout(function() { entry.timedOut = true; entry.abort.abort(); },
                                 timeoutMs);
    var init = {method: "POST", headers: new Headers(JSON.parse(UTF8ToString(headerPairs))),
                body: HEAPU8.slice(body, body + bodyLength), redirect: "manual",
                credentials: "omit", cache: "no-store", signal: entry.abort.signal};
    fetch(UTF8ToString(url), init)
        .then(function(response) {
            if (response.type === "opaqueredirect") {
                entry.status = 300;
                return;
            }
            entry.status = response.status;
            return response.arrayBuffer().then(function(data) { entry.body = new Uint8Array(data); });
        })
        .catch(function(error) {
            entry.code = entry.timedOut ? timedOutCode : failedCode;
            entry.error = entry.timedOut ? "timed out after " + timeoutMs + " ms"
                                         : "the browser could not fetch it: " + error;
        })
        .finally(function() {
            if (entry.timer) clearTimeout(entry.timer);
            entry.done = true;
        });
    return id;
});

// -1 while fetch `id` runs; then its length of answer in bytes.
EM_JS(int, rm_fetch_answer_length, (int id), {
    var entry = Module.roadmendFetches.running[id];
    return entry && entry.done ? entry.body.length : -1;
});

// Copies a finished fetch's answer, its error text (at most errorSize bytes with the end mark) and
// status out, forgets it, and returns its result code.
EM_JS(int, rm_fetch_take, (int id, char* answer, char* error, int errorSize, long* status), {
    var fetches = Module.roadmendFetches;
    var entry = fetches.running[id];
    delete fetches.running[id];
    HEAPU8.set(entry.body, answer);
    stringToUTF8(entry.error, error, errorSize);
    HEAP32[status >> 2] = entry.status;
    return entry.code;
});

// Stops a running fetch and forgets it.
EM_JS(void, rm_fetch_cancel, (int id), {
    var fetches = Module.roadmendFetches;
    var entry = fetches && fetches.running[id];
    if (!entry) return;
    delete fetches.running[id];
    entry.abort.abort();
});

}  // namespace

namespace platform {

HttpWorker::HttpWorker() : _multi(this) {}

HttpWorker::~HttpWorker() {
    for (auto& t : _running) rm_fetch_cancel(static_cast<FetchCall*>(t->easy)->id);
    _running.clear();
}

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    auto* call = static_cast<FetchCall*>(transfer->easy);
    const std::string pairs = nlohmann::json(call->headers).dump();
    call->id = rm_fetch_start(call->url.c_str(), pairs.c_str(), transfer->body.data(),
                              static_cast<int>(transfer->body.size()),
                              static_cast<int>(std::min<long>(call->timeoutMs, 86400000L)),
                              transfer::kTimedOut, transfer::kCouldNotConnect);
    _running.push_back(std::move(transfer));
}

void HttpWorker::Cancel(std::shared_ptr<HttpTransfer> transfer) {
    transfer->cancelled = true;
    rm_fetch_cancel(static_cast<FetchCall*>(transfer->easy)->id);
    std::erase(_running, transfer);
}

std::vector<HttpWorker::Done> HttpWorker::TakeDone() {
    CollectFinished();
    std::vector<Done> done;
    done.swap(_done);
    return done;
}

void HttpWorker::CollectFinished() {
    for (auto it = _running.begin(); it != _running.end();) {
        auto* call = static_cast<FetchCall*>((*it)->easy);
        const int length = rm_fetch_answer_length(call->id);
        if (length < 0) {
            ++it;
            continue;
        }
        HttpTransfer& t = **it;
        t.response.resize(static_cast<size_t>(length));
        const int code = rm_fetch_take(call->id, t.response.data(), t.errorBuffer,
                                       static_cast<int>(sizeof t.errorBuffer), &call->status);
        call->error = t.errorBuffer;
        if (!t.cancelled) _done.push_back({*it, code});
        it = _running.erase(it);
    }
}


}  // namespace platform
