#pragma once
// Drives every HTTP request on libcurl's multi interface. It never blocks: Poll() lets curl do
// whatever work is ready and finishes completed requests, once per frame from the runtime's post
// phase. The shared client hooks itself into the current runtime when a request is sent; when that
// runtime ends, requests still in flight are abandoned and read as network errors.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace platform {

class HttpRequest;

class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process's client (never destroyed, so requests held by other singletons may outlive it).
    static HttpClient& Shared();

    // Polls once per frame in `runtime`'s post phase (replacing an earlier runtime's hook).
    void AttachTo(engine::Runtime& runtime);
    // Attaches to the current runtime if it is not attached to it yet.
    void AttachToCurrent();
    void Detach();

    void Poll();
    size_t activeCount() const { return _active.size(); }

    // Certificates are always verified; this names the CA file used instead of the system's
    // bundle (empty: the system's). Starts as $ROADMEND_CA_BUNDLE when that is set.
    void SetCaBundle(std::string path) { _caBundle = std::move(path); }
    const std::string& caBundle() const { return _caBundle; }

  private:
    friend class HttpRequest;
    struct Attachment;

    bool Add(HttpRequest* request, void* easy);
    void Remove(HttpRequest* request, void* easy);
    void AbandonAll(const std::string& why);

    void* _multi = nullptr;
    std::vector<HttpRequest*> _active;
    std::string _caBundle;
    engine::Runtime* _runtime = nullptr;
    int _hookId = 0;
    std::weak_ptr<Attachment> _attachment;
};

}  // namespace platform
