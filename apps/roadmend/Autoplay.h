#pragma once
// `roadmend --autoplay [STAGES] [--static FILE]`: every stage given (all stages of the static data
// by default) is solved by the level solver and then played in the real game scene, without
// drawing, by a bot that follows the solver's plan through the real input path. One line per stage
// on stdout (stage, result, frames, taps, how far the car's cell times are from the plan), then a
// summary; progress on stderr. A stage counts as proven when the car clears it within one frame of
// the plan.

#include <iosfwd>
#include <string>
#include <vector>

#include "apps/roadmend/AutoplayBot.h"

namespace engine {
class Runtime;
}

namespace roadmend {

struct AutoplayOptions {
    std::vector<int> stages;   // empty: every stage of the static data
    std::string resourcesDir;  // empty: Resources next to the program
    std::string staticFile;    // empty: the shipped static data; else the game reads this file too
};

class Autoplay {
  public:
    // The most a car's cell time may differ from the plan: none, since the game and the solver
    // drive the same car on the same board with the same locks.
    static constexpr int kMaxDriftFrames = 0;

    explicit Autoplay(AutoplayOptions options) : _options(std::move(options)) {}

    // Returns the exit code: 0 when every stage was proven, 1 when one was not or its record
    // cannot be read (each such stage has its line), 2 on bad input.
    int Run(std::ostream& out, std::ostream& progress);

    // Opens the game scene on `record`'s stage in `runtime` (its scenes registered) as a returning
    // player meets it, and lets the bot play `plan` there.
    static StageRun PlayStage(engine::Runtime& runtime, const LevelRecord& record,
                              const SolveResult& plan);
    // Cleared, and within kMaxDriftFrames of the plan all the way.
    static bool Proven(const StageRun& run);

  private:
    AutoplayOptions _options;
};

}  // namespace roadmend
