#include "tools/levels/LevelStats.h"

#include <algorithm>
#include <array>
#include <map>

#include "game/rules/Constants.h"

namespace roadmend::levels {

namespace {

constexpr int kCrossroads = 15;

}  // namespace

double LevelStats::Pressure() const {
    if (slackSeconds < 0) return 0;
    return std::clamp(1.0 - slackSeconds / kRelaxedSlackSeconds, 0.0, 1.0);
}

LevelStats LevelStats::Of(const LevelRecord& record, const SolveResult& solved) {
    LevelStats s;
    std::map<int, int> passes;
    std::array<bool, LevelRecord::kCells> onRoute{};
    for (const RouteStep& step : solved.route) {
        if (step.cell < 0 || step.cell >= LevelRecord::kCells) continue;
        ++s.routeLength;
        onRoute[step.cell] = true;
        if (++passes[step.cell] == 2) ++s.crossings;
        int open = 0;
        for (bool o : Constants::OpenSides(record.pieces[step.cell].front())) open += o ? 1 : 0;
        if (open >= 3) ++s.forks;
    }
    for (int i = 0; i < LevelRecord::kCells; ++i) {
        const std::vector<int>& pieces = record.pieces[i];
        if (pieces.empty()) continue;
        if (!onRoute[i] && pieces.front() > 0) ++s.decoys;
        if (record.fixed[i] && pieces.front() > 0) ++s.locks;
        s.deadEnds +=
            static_cast<int>(std::count_if(pieces.begin(), pieces.end(), Constants::IsDeadEnd));
        s.crossroads += static_cast<int>(std::count(pieces.begin(), pieces.end(), kCrossroads));
    }
    s.tapsNeeded = static_cast<int>(solved.taps.size());
    if (solved.slackFrames)
        s.slackSeconds = *solved.slackFrames / static_cast<double>(LevelSolver::kFramesPerSecond);
    s.queueChanges = solved.pops;
    s.seconds = solved.finishFrame / static_cast<double>(LevelSolver::kFramesPerSecond);
    // What the player feels is how many taps there are and how little time they leave; what must
    // be read on the board (junctions, locks, pieces that change, a road over itself, decoys)
    // and the car's speed add a little on top.
    const double score = 1.0 + 0.25 * s.tapsNeeded + 2.5 * s.Pressure() + 0.05 * s.forks +
                         0.03 * s.locks + 0.1 * s.queueChanges + 0.2 * s.crossings +
                         0.025 * s.decoys + 1.0 * std::max(0.0, record.speed - 0.5);
    s.difficulty = std::min(10.0, score);
    return s;
}

}  // namespace roadmend::levels
