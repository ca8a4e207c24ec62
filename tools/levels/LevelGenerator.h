#pragma once
// Makes new stages: a random road from Start to End, pieces laid along it, decoys, locks, scenery,
// queued pieces and speed by difficulty, orientations scrambled; kept only when the solver can
// bring the car home with either kind of car and with fair slack. With targets (taps, slack, a
// normal player's first-try chance and expected attempts) it tries many layouts and keeps the one
// closest to all of them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/LevelRecord.h"
#include "game/rules/LevelSolver.h"
#include "tools/levels/Draws.h"
#include "tools/levels/HumanPlayer.h"
#include "tools/levels/StageCurve.h"

namespace roadmend::levels {

struct GeneratorOptions {
    std::string episodeID = "1-1";
    double difficulty = 1;  // 1 (first stages) to 10 (last)
    uint64_t seed = 1;
    int attempts = 200;
    std::optional<int> targetTaps;
    std::optional<double> targetSlack;  // seconds; never below StageCurve::kMinSlackSeconds
    std::optional<float> speed;         // cells per second; by difficulty when not given
    // A normal player's figures to aim at (HumanPlayer): the chance to clear the stage on the
    // first try, and the tries expected until it is cleared.
    std::optional<double> targetFirstTry;
    std::optional<double> targetAttempts;
    HumanModel human;
    // A sparse board: the share of cells off the road that carry a piece, the rest scenery. Not
    // given: by difficulty, almost every cell carries one.
    std::optional<double> decoyRate;
    std::vector<Idea> require;          // every stage made uses these
    std::vector<Idea> forbid;           // and never these

    // These options with a normal player's targets drawn from the difficulty when no target is
    // given, so that difficulty alone steers.
    GeneratorOptions Aimed() const;
    // False, with a message naming the option, for values no stage can have.
    bool Valid(std::string& error) const;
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
    // How one attempt lays its pieces: drawn per attempt when aiming at targets.
    struct Layout {
        int minLength = 6;
        bool crossing = false;
        double scrambleRate = 0.3;
        double lateScrambleRate = 0.3;
        double scrambleCutoff = 1;  // fraction of the road after which the late rate applies
        int minTaps = 1;            // of a scrambled road piece on the early part
    };
    struct Rates;
    Layout DrawLayout(Draws& rng, const GeneratorOptions& options, int attempt) const;
    bool RandomRoad(Draws& rng, int minLength, bool allowCrossing, std::vector<Step>& road);
    LevelRecord Build(Draws& rng, const GeneratorOptions& options, const Layout& layout,
                      const std::vector<Step>& road);
    // How far a solved stage is from the targets (0: on them); none when it breaks a rule.
    std::optional<double> Miss(const GeneratorOptions& options, const LevelRecord& record,
                               const SolveResult& solved, LevelSolver& solver) const;
};

}  // namespace roadmend::levels
