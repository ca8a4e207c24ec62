#include "tools/levels/LevelStats.h"

#include <algorithm>
#include <array>
#include <map>

#include "game/puzzle/Constants.h"

namespace roadmend::levels {

LevelStats LevelStats::Of(const LevelRecord& record, const SolveResult& solved) {
    LevelStats s;
    for (bool f : record.fixed) s.locks += f ? 1 : 0;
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
    for (int i = 0; i < LevelRecord::kCells; ++i)
        if (!onRoute[i] && record.pieces[i].front() > 0) ++s.decoys;
    s.tapsNeeded = static_cast<int>(solved.taps.size());
    if (solved.slackFrames)
        s.slackSeconds = *solved.slackFrames / static_cast<double>(LevelSolver::kFramesPerSecond);
    s.queueChanges = solved.pops;
    s.seconds = solved.finishFrame / static_cast<double>(LevelSolver::kFramesPerSecond);
    // A rough score: taps against driving time, with extra weight for what must be read on the
    // board. A board full of road pieces hides its one way home far better than one of scenery.
    const double driving = std::max(1.0, s.seconds - 3.0);
    const double pace = s.tapsNeeded / driving;  // taps per second while the car moves
    double score = 1.0 + 3.0 * pace + 0.08 * s.tapsNeeded + 0.2 * s.forks + 0.1 * s.locks +
                   0.4 * s.queueChanges + 1.0 * s.crossings + 0.03 * s.routeLength +
                   0.04 * s.decoys + 8.0 * std::max(0.0, record.speed - 0.5);
    if (s.slackSeconds >= 0 && s.slackSeconds < 1.0) score += 1.0 - s.slackSeconds;
    s.difficulty = std::min(10.0, score);
    return s;
}

}  // namespace roadmend::levels
