// The HTTP client's per-frame poll when nothing is in flight (goal: under 1 µs), and the worst
// frame while three HTTPS posts start together on fresh connections (goal: under 1 ms; the
// connections, CA store and handshakes belong to the worker thread, never to a frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpRequest.h"
#include "tests/support/LoopbackHttpsServer.h"

namespace {

void BM_HttpPollIdle(benchmark::State& state) {
    platform::HttpClient client;
    for (auto _ : state) {
        client.Poll();
        benchmark::DoNotOptimize(client.activeCount());
    }
}
BENCHMARK(BM_HttpPollIdle);

// Each iteration starts three posts in one frame and steps frames until all are answered; the
// time is the worst single frame of the iteration (the frame that sends included).
void BM_HttpWorstFrameWhileThreePostsStart(benchmark::State& state) {
    engine::Log::SetEcho(false);
    testsupport::LoopbackHttpsServer server;
    engine::testing::BareRunner runner;
    std::vector<double> worstFrames;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        std::vector<std::shared_ptr<platform::HttpRequest>> posts;
        auto start = Clock::now();
        for (int i = 0; i < 3; ++i) {
            posts.push_back(platform::HttpRequest::Post(server.url("/log"), "{\"n\":1}"));
            posts.back()->SetCaBundle(server.caPath());
            posts.back()->Send();
        }
        runner.Step();
        double worst = std::chrono::duration<double>(Clock::now() - start).count();
        auto allDone = [&] {
            return std::all_of(posts.begin(), posts.end(), [](auto& p) { return p->isDone(); });
        };
        while (!allDone()) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            auto frameStart = Clock::now();
            runner.Step();
            worst =
                std::max(worst, std::chrono::duration<double>(Clock::now() - frameStart).count());
        }
        for (auto& p : posts)
            if (p->isNetworkError() || p->isHttpError()) state.SkipWithError(p->error().c_str());
        state.SetIterationTime(worst);
        worstFrames.push_back(worst);
    }
    // The time is the mean of each iteration's worst frame; on a busy machine the single worst
    // one also holds the moments the main thread was not running at all, so percentiles are kept.
    std::sort(worstFrames.begin(), worstFrames.end());
    auto at = [&](double q) {
        return worstFrames.empty()
                   ? 0.0
                   : worstFrames[static_cast<size_t>(q * (worstFrames.size() - 1))] * 1000.0;
    };
    state.counters["worst_frame_p50_ms"] = at(0.5);
    state.counters["worst_frame_p99_ms"] = at(0.99);
    state.counters["worst_frame_max_ms"] = at(1.0);
}
BENCHMARK(BM_HttpWorstFrameWhileThreePostsStart)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
