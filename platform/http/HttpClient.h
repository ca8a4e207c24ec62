#pragma once
// Runs every HTTP request of the program. Transfers run on the client's worker thread (started
// with the first request), so nothing on the main thread ever waits on the network or TLS; Poll()
// hands finished ones back to their requests on the main thread, once per frame from the
// runtime's post phase. The shared client hooks itself into the current runtime when a request is
// sent; when that runtime ends, requests still in flight are abandoned and read as network errors.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace platform {

class HttpRequest;
class HttpTransfer;
class HttpWorker;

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

    // Finishes the requests whose transfers have ended (main thread).
    void Poll();
    size_t activeCount() const { return _active.size(); }

    // Certificates are always verified; this names the CA file used instead of the system's
    // bundle (empty: the system's). Starts as $ROADMEND_CA_BUNDLE when that is set.
    void SetCaBundle(std::string path) { _caBundle = std::move(path); }
    const std::string& caBundle() const { return _caBundle; }

    // Loopback only: a request to any host that is not a loopback address (127.0.0.0/8, ::1) is
    // refused before any name lookup, with one log line, and proxies are not used. Starts on when
    // $ROADMEND_NETWORK is "loopback" (every test sets it); any other non-empty value is
    // refused loudly and also means loopback only.
    void SetLoopbackOnly(bool on) { _loopbackOnly = on; }
    bool loopbackOnly() const { return _loopbackOnly; }
    // True for a literal loopback address as it stands in an address's host part ("127.0.0.1",
    // "[::1]"); names, "localhost" included, are not addresses.
    static bool IsLoopbackAddress(const std::string& host);

    // Sent with every request: the program's name and version ("Roadmend/0.1.0"), taken from the
    // application's identity when the request starts unless set here.
    void SetUserAgent(std::string agent) { _userAgent = std::move(agent); }
    std::string userAgent() const;

  private:
    friend class HttpRequest;
    struct Attachment;

    bool Add(HttpRequest* request, std::shared_ptr<HttpTransfer> transfer);
    // Stops the request's transfer if it is running; its completion is never reported.
    void Remove(HttpRequest* request, const std::shared_ptr<HttpTransfer>& transfer);
    void AbandonAll(const std::string& why);

    std::unique_ptr<HttpWorker> _worker;
    std::vector<HttpRequest*> _active;
    std::string _caBundle;
    std::string _userAgent;
    bool _loopbackOnly = false;
    engine::Runtime* _runtime = nullptr;
    int _hookId = 0;
    std::weak_ptr<Attachment> _attachment;
};

}  // namespace platform
