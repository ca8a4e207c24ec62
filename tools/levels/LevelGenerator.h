#pragma once
// Makes new stages: a random road from Start to End, pieces laid along it, decoys, locks, scenery,
// queued pieces and speed by difficulty, orientations scrambled; kept only when the solver can
// bring the car home.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/puzzle/LevelRecord.h"
#include "game/puzzle/LevelSolver.h"

namespace roadmend::levels {

struct GeneratorOptions {
    std::string episodeID = "1-1";
    double difficulty = 1;  // 1 (first stages) to 10 (last)
    uint64_t seed = 1;
    int attempts = 200;
};

class LevelGenerator {
  public:
    // A solvable stage, or none when no attempt was solvable. `progress` hears each attempt.
    std::optional<LevelRecord> Generate(const GeneratorOptions& options,
                                        SolveResult* solved = nullptr,
                                        const std::function<void(int attempt)>& progress = {});

  private:
    struct Step {
        int cell;
        int entry;  // heading in
        int exit;   // heading out
    };
    bool RandomRoad(std::mt19937_64& rng, int minLength, bool allowCrossing,
                    std::vector<Step>& road);
    LevelRecord Build(std::mt19937_64& rng, const GeneratorOptions& options,
                      const std::vector<Step>& road);
};

}  // namespace roadmend::levels
