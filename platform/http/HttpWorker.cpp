/*
 * Drives all transfers from one loop on its own thread. Start and Cancel only queue a command
 * under _mutex and wake the loop, which takes the commands, moves the transfers along, queues
 * finished ones for TakeDone and sleeps until something happens. _running is used without a lock
 * because only the loop touches it, and the destructor after joining. multi_wakeup is the one
 * multi call made from other threads while the loop runs.
 */
#include "platform/http/HttpWorker.h"

#include <algorithm>

#include "platform/http/CurlLibrary.h"
#include "platform/http/HttpTransfer.h"

namespace platform {
namespace {
// How long the thread sleeps when nothing happens; commands wake it at once.
constexpr int kIdleWaitMs = 1000;

CURLM* NewMulti() {
    const CurlFunctions* curl = CurlLibrary::Get();
    return curl ? curl->multi_init() : nullptr;
}
}  // namespace

// Past the constructor libcurl is loaded wherever there is a multi handle.
HttpWorker::HttpWorker() : _multi(NewMulti()) {
    // Started in the body, when all members exist, since Run uses them at once.
    if (_multi) _thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(_mutex);
        // Set before the wake-up; the other way round the loop could wake, see no stop and sleep
        // for another second.
        _stop = true;
    }
    if (_multi) CurlLibrary::Get()->multi_wakeup(static_cast<CURLM*>(_multi));
    if (_thread.joinable()) _thread.join();
    if (!_multi) return;
    const CurlFunctions* curl = CurlLibrary::Get();
    // Handles leave the multi handle before their transfers are released, which may free them, and
    // before the multi handle itself goes.
    for (auto& t : _running) curl->multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
    _running.clear();
    curl->multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpWorker::Start(std::shared_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(_mutex);
        _toStart.push_back(std::move(transfer));
    }
    if (_multi) CurlLibrary::Get()->multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpWorker::Cancel(std::shared_ptr<HttpTransfer> transfer) {
    // Set ahead of the queued command, so a transfer not yet started is skipped and one that ends
    // before the command is read is dropped.
    transfer->cancelled = true;
    {
        std::lock_guard lock(_mutex);
        _toCancel.push_back(std::move(transfer));
    }
    if (_multi) CurlLibrary::Get()->multi_wakeup(static_cast<CURLM*>(_multi));
}

std::vector<HttpWorker::Done> HttpWorker::TakeDone() {
    std::vector<Done> done;
    std::lock_guard lock(_mutex);
    done.swap(_done);
    return done;
}

void HttpWorker::TakeCommands() {
    std::vector<std::shared_ptr<HttpTransfer>> start, cancel;
    {
        std::lock_guard lock(_mutex);
        start.swap(_toStart);
        cancel.swap(_toCancel);
    }
    const CurlFunctions* curl = CurlLibrary::Get();
    auto* multi = static_cast<CURLM*>(_multi);
    // Starts go before cancels. A transfer in both lists is skipped here by its flag and then
    // simply not found below.
    for (auto& t : start) {
        if (t->cancelled) continue;
        if (curl->multi_add_handle(multi, t->easy) == CURLM_OK) {
            _running.push_back(std::move(t));
        } else {
            std::lock_guard lock(_mutex);
            // Reported as done, so a request whose transfer could not be added still ends instead
            // of waiting forever.
            _done.push_back({std::move(t), CURLE_FAILED_INIT});
        }
    }
    for (auto& t : cancel) {
        auto it = std::find(_running.begin(), _running.end(), t);
        if (it == _running.end()) continue;
        curl->multi_remove_handle(multi, t->easy);
        _running.erase(it);
    }
}

void HttpWorker::CollectFinished() {
    const CurlFunctions* curl = CurlLibrary::Get();
    auto* multi = static_cast<CURLM*>(_multi);
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(_running.begin(), _running.end(),
                               [&](const auto& t) { return t->easy == msg->easy_handle; });
        // Copied first, because removing the handle invalidates the message.
        const CURLcode result = msg->data.result;
        curl->multi_remove_handle(multi, msg->easy_handle);
        if (it == _running.end()) continue;
        std::shared_ptr<HttpTransfer> finished = std::move(*it);
        _running.erase(it);
        std::lock_guard lock(_mutex);
        if (!finished->cancelled) _done.push_back({std::move(finished), result});
    }
}

void HttpWorker::Run() {
    const CurlFunctions* curl = CurlLibrary::Get();
    auto* multi = static_cast<CURLM*>(_multi);
    for (;;) {
        {
            std::lock_guard lock(_mutex);
            if (_stop) return;
        }
        TakeCommands();
        int running = 0;
        curl->multi_perform(multi, &running);
        CollectFinished();
        // Returns early on socket activity or a wake-up. A wake-up sent while the loop was busy is
        // remembered and ends the next poll at once, so commands do not wait out the idle time.
        curl->multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }
}

}  // namespace platform
