// The JSON parser over a megabyte of each costly shape; the goal is well under a second each.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "core/json/JsonReader.h"
#include "tests/core/json/JsonShapes.h"

namespace {

template <class Json>
void BM_ParseMegabyte(benchmark::State& state) {
    const core::JsonShape shape = core::MegabyteShapes().at(state.range(0));
    state.SetLabel(shape.name);
    for (auto _ : state) {
        Json tree;
        core::JsonPlaces places;
        std::string error;
        if (!core::JsonReader::Parse(shape.text, tree, places, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * shape.text.size()));
}
BENCHMARK_TEMPLATE(BM_ParseMegabyte, nlohmann::json)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_ParseMegabyte, nlohmann::ordered_json)
    ->DenseRange(0, 6)
    ->Unit(benchmark::kMillisecond);

}  // namespace
