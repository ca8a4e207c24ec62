// The HTTP client's per-frame poll when nothing is in flight (goal: under 1 µs).

#include <benchmark/benchmark.h>

#include "platform/http/HttpClient.h"

namespace {

void BM_HttpPollIdle(benchmark::State& state) {
    platform::HttpClient client;
    for (auto _ : state) {
        client.Poll();
        benchmark::DoNotOptimize(client.activeCount());
    }
}
BENCHMARK(BM_HttpPollIdle);

}  // namespace
