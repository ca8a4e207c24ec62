#pragma once
// The numbers that describe how hard a stage is, from its record and one solution.

#include <string>

#include "game/rules/LevelRecord.h"
#include "game/rules/LevelSolver.h"

namespace roadmend::levels {

struct LevelStats {
    // A stage whose last tap may come this late is no pressure at all.
    static constexpr double kRelaxedSlackSeconds = 8.0;

    int routeLength = 0;  // board tiles the car crosses
    int tapsNeeded = 0;
    double slackSeconds = -1;  // -1: no tap needed
    int forks = 0;             // junction pieces on the route
    int locks = 0;             // locked road pieces
    int queueChanges = 0;      // pieces that change behind the car
    int crossings = 0;         // tiles the route crosses twice
    int decoys = 0;            // road pieces off the route, which the player must read past
    int deadEnds = 0;          // dead-end pieces anywhere, queued ones too
    int crossroads = 0;        // crossroads pieces anywhere, queued ones too
    double seconds = 0;        // from release to End
    double difficulty = 0;     // 1 to 10

    // The time pressure of the stage, 0 (a late tap still wins) to 1 (no slack at all).
    double Pressure() const;

    static LevelStats Of(const LevelRecord& record, const SolveResult& solved);
};

}  // namespace roadmend::levels
