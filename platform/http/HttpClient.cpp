/*
 * Keeps the list of requests in flight and passes their transfers to the worker and back. Add
 * enters a request, and it leaves through Poll when its transfer has ended or through Remove when
 * it failed or was released. The runtime's hook owns the Attachment while the client holds only a
 * weak reference, which is how the client learns that a runtime has gone.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransfer.h"
#include "platform/http/HttpWorker.h"

namespace platform {

// Lives inside the runtime's hook; its destruction without a Detach means the runtime went away.
struct HttpClient::Attachment {
    explicit Attachment(HttpClient* owner) : client(owner) {}
    Attachment(const Attachment&) = delete;
    HttpClient* client;
    bool detached = false;
    ~Attachment() {
        if (detached) return;
        client->_runtime = nullptr;
        client->_hookId = 0;
        client->AbandonAll("abandoned: the runtime ended before the request finished");
    }
};

namespace {
void InitCurlOnce() {
    // A function-local static runs the initialiser once, however many clients are made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) engine::Log::Error("[HttpClient] curl_global_init failed");
}
}  // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    if (const char* ca = std::getenv("ROADMEND_CA_BUNDLE")) _caBundle = ca;
}

HttpClient::~HttpClient() {
    // The hook captures this client, so it goes first; abandoning comes before the worker is reset
    // because Remove still passes cancellations to it.
    Detach();
    AbandonAll("abandoned: the HTTP client was destroyed");
    _worker.reset();
}

HttpClient& HttpClient::Shared() {
    static HttpClient* shared = new HttpClient();
    return *shared;
}

void HttpClient::AttachTo(engine::Runtime& runtime) {
    if (_runtime == &runtime && !_attachment.expired()) return;
    Detach();
    auto attachment = std::make_shared<Attachment>(this);
    _attachment = attachment;
    _runtime = &runtime;
    _hookId = runtime.AddHook(engine::FramePhase::Posts, [this, attachment] { Poll(); });
}

void HttpClient::AttachToCurrent() {
    if (engine::Runtime::HasCurrent()) AttachTo(engine::Runtime::Current());
}

void HttpClient::Detach() {
    if (auto attachment = _attachment.lock()) {
        // Set before RemoveHook, which may destroy the Attachment: its destructor would otherwise
        // abandon the requests, which stay active across a move to another runtime.
        attachment->detached = true;
        _attachment.reset();
        if (_runtime) _runtime->RemoveHook(_hookId);
    }
    _runtime = nullptr;
    _hookId = 0;
}

void HttpClient::Poll() {
    if (_active.empty() || !_worker) return;
    for (auto& done : _worker->TakeDone()) {
        HttpRequest* request = done.transfer->owner;
        if (!request) continue;  // released after its transfer ended
        std::erase(_active, request);
        request->Finish(done.curlCode);
    }
}

bool HttpClient::Add(HttpRequest* request, std::shared_ptr<HttpTransfer> transfer) {
    if (!_worker) _worker = std::make_unique<HttpWorker>();
    if (!_worker->ok()) return false;
    transfer->owner = request;
    _active.push_back(request);
    _worker->Start(std::move(transfer));
    return true;
}

void HttpClient::Remove(HttpRequest* request, const std::shared_ptr<HttpTransfer>& transfer) {
    auto it = std::find(_active.begin(), _active.end(), request);
    if (it == _active.end()) return;
    _active.erase(it);
    if (!transfer) return;
    // A result may already be waiting in the worker's done list, where Cancel cannot reach it; the
    // null owner makes Poll skip it.
    transfer->owner = nullptr;
    if (_worker) _worker->Cancel(transfer);
}

void HttpClient::AbandonAll(const std::string& why) {
    // Fail() removes each request from _active.
    while (!_active.empty()) _active.back()->Fail(CURLE_ABORTED_BY_CALLBACK, why);
}

}  // namespace platform
