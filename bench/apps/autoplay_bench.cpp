// Autoplay of every shipped stage without drawing, as `roadmend --autoplay` runs it: the solver's
// plans and the bot's frames in the game scene. Counters: the stages and whether all were proven.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "apps/roadmend/Autoplay.h"
#include "engine/core/Log.h"

namespace {

void AutoplayAllShippedStages(benchmark::State& state) {
    roadmend::AutoplayOptions options;
    options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
    engine::Log::SetEcho(false);
    int code = 0;
    std::string summary;
    for (auto _ : state) {
        std::ostringstream out, progress;
        code = roadmend::Autoplay(options).Run(out, progress);
        summary = out.str();
    }
    engine::Log::SetEcho(true);
    if (code != 0) state.SkipWithError("not every stage was cleared as planned");
    state.counters["proven"] = code == 0 ? 1 : 0;
}
BENCHMARK(AutoplayAllShippedStages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
