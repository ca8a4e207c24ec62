#pragma once
// The thread that runs every transfer of one client on libcurl's multi interface, so that name
// look-ups, connects and TLS (loading the CA store, handshakes) never happen on the main thread.
// Transfers go in with Start and come back finished through TakeDone, which the main thread
// drains once per frame.

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

class HttpTransfer;

class HttpWorker {
  public:
    struct Done {
        std::shared_ptr<HttpTransfer> transfer;
        int curlCode = 0;
    };

    HttpWorker();
    // Stops the thread; transfers still running end unreported.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    bool ok() const { return _multi != nullptr; }
    void Start(std::shared_ptr<HttpTransfer> transfer);
    // Stops a started transfer; it never shows up in TakeDone.
    void Cancel(std::shared_ptr<HttpTransfer> transfer);
    std::vector<Done> TakeDone();

  private:
    void Run();
    void TakeCommands();
    void CollectFinished();

    void* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::shared_ptr<HttpTransfer>> _toStart, _toCancel;
    std::vector<Done> _done;
    bool _stop = false;
    std::vector<std::shared_ptr<HttpTransfer>> _running;  // the thread's own
    std::thread _thread;
};

}  // namespace platform
