// Solving every shipped stage (route, taps and slack), the way `roadmend-levels solve` does.

#include <benchmark/benchmark.h>

#include "game/rules/LevelSolver.h"
#include "game/rules/StaticDocument.h"

namespace {

using namespace roadmend;

void SolveAllShippedStages(benchmark::State& state) {
    StaticDocument doc;
    std::string error;
    if (!doc.LoadFile(ROADMEND_SOURCE_DIR "/assets/static.json", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The argument turns the slack computation on (1) or off (0), so the gap between the two
    // timings is its cost.
    LevelSolver solver(SolverOptions{.computeSlack = state.range(0) != 0});
    int solved = 0;
    for (auto _ : state) {
        // Cleared for each pass, so the counter reports the stages solved in one pass, not a sum
        // over iterations.
        solved = 0;
        for (const auto& [stage, record] : doc.levels())
            solved += solver.Solve(record).solvable ? 1 : 0;
    }
    state.counters["stages"] = static_cast<double>(doc.levels().size());
    state.counters["solved"] = solved;
}
BENCHMARK(SolveAllShippedStages)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
