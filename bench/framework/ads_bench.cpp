// Building and queueing one ad event record while a send is in flight (goal: under 5 µs).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "framework/ads/AdsLogController.h"

namespace {

// A runtime whose log host is a loopback port; no frame runs, so the first request stays in flight
// and every later record only joins the queue.
struct QueueingRun {
    QueueingRun() {
        engine::Log::SetEcho(false);
        root = engine::testing::BareRunner::MakeTempDir();
        std::filesystem::create_directories(root / "Resources");
        std::ofstream(root / "Resources" / "BuildSettings.json")
            << R"({"adLogDevHost": "127.0.0.1:9", "adLogServiceHost": "127.0.0.1:9"})";
        engine::RuntimeOptions options;
        options.resourcesDir = (root / "Resources").string();
        runner = std::make_unique<engine::testing::BareRunner>(options);
    }
    ~QueueingRun() {
        runner.reset();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    std::unique_ptr<engine::testing::BareRunner> runner;
};

void Queue(benchmark::State& state, const nlohmann::ordered_json* vars) {
    QueueingRun run;
    auto& log = TVLGSP::AdsLogController::Instance();
    log.Initialize(10, false);
    log.SendAdsLog(2001, "a", 1, "l", -1, -1, nullptr, 9223371983913471807);
    int64_t n = 0;
    for (auto _ : state) {
        log.SendAdsLog(2001, "a", 1, "r", 0, 2, vars, 9223371983913471807);
        if (++n % 8192 == 0) {
            state.PauseTiming();
            log.Initialize(10, false);
            log.SendAdsLog(2001, "a", 1, "l", -1, -1, nullptr, 9223371983913471807);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(log.queuedCount());
}

void BM_AdLogQueueRecord(benchmark::State& state) {
    Queue(state, nullptr);
}
BENCHMARK(BM_AdLogQueueRecord);

void BM_AdLogQueueRewardWithImpression(benchmark::State& state) {
    auto vars = nlohmann::ordered_json::parse(
        R"({ "net": "AdMob", "adg": "g1", "rev": 0.0125, "prec": "exact", "adt_nm": "Reward", "adt_fmt": "Rewarded", "cntr": "KR" })");
    Queue(state, &vars);
}
BENCHMARK(BM_AdLogQueueRewardWithImpression);

}  // namespace
