#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "platform/http/HttpRequest.h"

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
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) engine::Log::Error("[HttpClient] curl_global_init failed");
}
}  // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    _multi = curl_multi_init();
    if (const char* ca = std::getenv("ROADMEND_CA_BUNDLE")) _caBundle = ca;
}

HttpClient::~HttpClient() {
    Detach();
    AbandonAll("abandoned: the HTTP client was destroyed");
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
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
        attachment->detached = true;
        _attachment.reset();
        if (_runtime) _runtime->RemoveHook(_hookId);
    }
    _runtime = nullptr;
    _hookId = 0;
}

void HttpClient::Poll() {
    if (_active.empty()) return;
    auto* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        CURLcode result = msg->data.result;
        Remove(request, msg->easy_handle);
        if (request) request->Finish(result);
    }
}

bool HttpClient::Add(HttpRequest* request, void* easy) {
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy)) != CURLM_OK)
        return false;
    _active.push_back(request);
    return true;
}

void HttpClient::Remove(HttpRequest* request, void* easy) {
    auto it = std::find(_active.begin(), _active.end(), request);
    if (it == _active.end()) return;
    _active.erase(it);
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy));
}

void HttpClient::AbandonAll(const std::string& why) {
    // Fail() removes each request from _active.
    while (!_active.empty()) _active.back()->Fail(CURLE_ABORTED_BY_CALLBACK, why);
}

}  // namespace platform
