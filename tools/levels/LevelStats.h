#pragma once
// The numbers that describe how hard a stage is, from its record and one solution.

#include <string>

#include "game/puzzle/LevelRecord.h"
#include "game/puzzle/LevelSolver.h"

namespace roadmend::levels {

struct LevelStats {
    int routeLength = 0;  // board tiles the car crosses
    int tapsNeeded = 0;
    double slackSeconds = -1;  // -1: no tap needed
    int forks = 0;             // junction pieces on the route
    int locks = 0;
    int queueChanges = 0;  // pieces that change behind the car
    int crossings = 0;     // tiles the route crosses twice
    int decoys = 0;        // road pieces off the route, which the player must read past
    double seconds = 0;    // from release to End
    double difficulty = 0;

    static LevelStats Of(const LevelRecord& record, const SolveResult& solved);
};

}  // namespace roadmend::levels
