#pragma once
// Plays the loaded game scene from a solver's plan as a person would: taps through the intro,
// then presses the pointer at each planned tile's screen point on the planned frame (counted from
// the car's release, as the solver counts), and watches the car until it finishes. Everything goes
// through the runtime's input, the main camera and StageController.Update; nothing is drawn.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/rules/LevelSolver.h"
#include "game/rules/Result.h"

namespace engine {
class Runtime;
}

namespace roadmend {

class StageController;

struct StageRun {
    Result result = Result::None;
    std::string problem;  // what went wrong, or where the car left the plan
    int frames = 0;       // from the car's release to its finish
    int taps = 0;         // presses on the board after the release
    int drift = 0;  // frames: the largest gap between a cell entry (or the finish) and the plan
    std::string driftAt;  // where that gap is: "cell 17 at frame 640, planned 637"
};

class AutoplayBot {
  public:
    // Frames the intro, the countdown and the start animation may take before the car goes.
    static constexpr int kReleaseLimitFrames = 60 * 30;
    // Frames the car may drive past the planned finish before the run counts as stuck.
    static constexpr int kOverrunFrames = 60 * 10;

    AutoplayBot(engine::Runtime& runtime, const SolveResult& plan)
        : _runtime(runtime), _plan(plan) {}

    StageRun Play();

  private:
    struct Press {
        engine::Vec2 screen;
        int cell = -1;  // the tile pressed, or -1 for a tap that only skips the intro
    };

    void FeedInput(StageController& stage);
    void Observe(StageController& stage);
    bool FinishedOrStuck(StageController& stage);
    engine::Vec2 CellScreenPoint(int cell) const;
    void NoteProblem(const std::string& problem);
    void NoteDrift(const std::string& what, int frame, int planned);
    // Frames since the release as the solver counts them after the frame just run.
    int PlanFrame() const;

    engine::Runtime& _runtime;
    const SolveResult& _plan;
    StageRun _run;
    long _startFrame = 0;
    long _releaseFrame = -1;  // the runtime frame of the car's first released step
    size_t _nextTap = 0;
    bool _pressed = false;  // the pointer is down; it is released on the next frame
    Press _press;
    int _lastFront = -1;
    size_t _routeStep = 1;  // the plan's route starts with the Start cell
};

}  // namespace roadmend
