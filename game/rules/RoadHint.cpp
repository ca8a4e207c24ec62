/*
 * Reduces a solver's plan to the cells a drawn road needs: Solve runs the solver, and Of copies
 * out the path, the taps and the junctions.
 */
#include "game/rules/RoadHint.h"

#include <algorithm>

namespace roadmend {

namespace {

void AddOnce(std::vector<int>& cells, int cell) {
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
}

}  // namespace

RoadHint RoadHint::Of(const SolveResult& plan) {
    RoadHint hint;
    if (!plan.solvable) return hint;
    for (const RouteStep& step : plan.route) hint.path.push_back(step.cell);
    for (size_t k = 0; k < plan.taps.size(); ++k) {
        hint.taps.push_back(plan.taps[k].cell);
        // A tap with no recorded decision, or with one outside the route, is still listed as a tap
        // but adds no junction.
        const int decision = k < plan.tapDecisions.size() ? plan.tapDecisions[k] : -1;
        if (decision >= 0 && decision < static_cast<int>(plan.route.size()))
            AddOnce(hint.junctions, plan.route[static_cast<size_t>(decision)].cell);
    }
    // These follow the junctions of the taps; one already listed is not added again.
    for (int cell : plan.trapJunctions) AddOnce(hint.junctions, cell);
    return hint;
}

RoadHint RoadHint::Solve(const LevelRecord& record, const SolverOptions& options) {
    SolverOptions quick = options;
    quick.computeSlack = false;  // the hint shows the road, not its margins
    LevelSolver solver(quick);
    return Of(solver.Solve(record));
}

}  // namespace roadmend
