/*
 * Connects HTTP requests to a worker that runs their transfers and to the runtime whose frames
 * deliver the results. Add() lists a request and starts its transfer; Poll(), hooked into the
 * frame's Posts phase, takes finished transfers and calls Finish() on their requests. The client
 * holds plain pointers to requests, so one that goes away early must be taken out with Remove().
 * If the runtime ends or the client is destroyed, the requests still listed are failed instead of
 * left waiting.
 */
#include "platform/http/HttpClient.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpTransfer.h"
#include "platform/http/HttpWorker.h"
#include "platform/http/TransferCodes.h"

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
constexpr const char* kNetworkVariable = "ROADMEND_NETWORK";
constexpr std::string_view kLoopbackNetwork = "loopback";

bool LoopbackOnlyFromEnvironment() {
    const char* value = std::getenv(kNetworkVariable);
    // Unset or empty means no restriction. Any other text restricts to loopback, so a misspelt
    // value narrows the network instead of opening it.
    if (!value || !*value) return false;
    if (value != kLoopbackNetwork)
        engine::Log::Error(std::string("[HttpClient] ") + kNetworkVariable + "=\"" + value +
                           "\" is not known (the one value is \"loopback\"): only loopback "
                           "addresses will be sent to");
    return true;
}

}  // namespace

HttpClient::HttpClient() : _loopbackOnly(LoopbackOnlyFromEnvironment()) {
    if (const char* ca = std::getenv("ROADMEND_CA_BUNDLE")) _caBundle = ca;
}

std::string HttpClient::userAgent() const {
    if (!_userAgent.empty()) return _userAgent;
    return engine::Application::productName() + "/" + engine::Application::version();
}

bool HttpClient::IsLoopbackAddress(const std::string& host) {
    unsigned char address[16];
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        const std::string inner = host.substr(1, host.size() - 2);
        static const unsigned char kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                     0, 0, 0, 0, 0, 0, 0, 1};
        return inet_pton(AF_INET6, inner.c_str(), address) == 1 &&
               std::equal(std::begin(kLoopback6), std::end(kLoopback6), address);
    }
    // inet_pton takes only the dotted quad, never a name or a short form like "127.1".
    return inet_pton(AF_INET, host.c_str(), address) == 1 && address[0] == 127;
}

HttpClient::~HttpClient() {
    // The order matters: detaching stops further polls, and the worker must outlive AbandonAll()
    // because Remove() uses it to cancel transfers.
    Detach();
    AbandonAll("abandoned: the HTTP client was destroyed");
    _worker.reset();
}

HttpClient& HttpClient::Shared() {
    // Never deleted, so its destructor does not run during process exit.
    static HttpClient* shared = new HttpClient();
    return *shared;
}

void HttpClient::AttachTo(engine::Runtime& runtime) {
    if (_runtime == &runtime && !_attachment.expired()) return;
    Detach();
    auto attachment = std::make_shared<Attachment>(this);
    _attachment = attachment;
    _runtime = &runtime;
    // The hook's lambda holds the lasting reference to the attachment, while the client keeps a
    // weak one. When the runtime drops its hooks, ~Attachment runs and tells the client.
    _hookId = runtime.AddHook(engine::FramePhase::Posts, [this, attachment] { Poll(); });
}

void HttpClient::AttachToCurrent() {
    if (engine::Runtime::HasCurrent()) AttachTo(engine::Runtime::Current());
}

void HttpClient::Detach() {
    if (auto attachment = _attachment.lock()) {
        // Set before the last reference goes, so ~Attachment does not fail the active requests.
        // They stay listed and can finish under the next runtime attached.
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
        // Unlisted before Finish(), so a Remove() for this request during that call returns early.
        std::erase(_active, request);
        request->Finish(done.curlCode);
    }
}

bool HttpClient::Add(HttpRequest* request, std::shared_ptr<HttpTransfer> transfer) {
    if (!_worker) _worker = std::make_unique<HttpWorker>();
    if (!_worker->ok()) return false;
    // The owner and list entry are in place before the worker sees the transfer, so its result can
    // be matched to the request however soon it ends.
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
    // Clearing the owner makes Poll() skip a result that was already waiting when the request was
    // removed.
    transfer->owner = nullptr;
    if (_worker) _worker->Cancel(transfer);
}

void HttpClient::AbandonAll(const std::string& why) {
    // Fail() removes each request from _active.
    while (!_active.empty()) _active.back()->Fail(transfer::kAbortedByCallback, why);
}

}  // namespace platform
