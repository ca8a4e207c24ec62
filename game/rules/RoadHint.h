#pragma once
// What a drawn route shows: the cells a solver's plan drives through, the cells it taps, and the
// junctions that would mislead the car (where a decoy join must be turned away, or where a locked
// join ruins a road that looks cheaper than the one that works). The map tool's Check and the
// stage's "Show the road" both draw one of these.
//
//     RoadHint hint = RoadHint::Solve(LevelRecord::FromBoard(board, episode), {.speedFactor = 1});
//     if (hint.found()) drawing->Draw(hint, RouteDrawing::kFaint);

#include <vector>

#include "game/rules/LevelRecord.h"
#include "game/rules/LevelSolver.h"

namespace roadmend {

struct RoadHint {
    std::vector<int> path;       // Board::START, the cells driven in order, Board::END
    std::vector<int> taps;       // cells the plan taps, in tap order (a cell may repeat)
    std::vector<int> junctions;  // misleading junctions, each once, in the order met

    bool found() const { return !path.empty(); }

    // The hint of a plan; empty when the plan is not solvable.
    static RoadHint Of(const SolveResult& plan);
    // Solves `record` (the board as it shows now, its speed) and gives the hint of the plan.
    static RoadHint Solve(const LevelRecord& record, const SolverOptions& options = {});
};

}  // namespace roadmend
