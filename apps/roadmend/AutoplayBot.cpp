/*
 * Plays one loaded stage by stepping the runtime and comparing the car with the solver's plan. In
 * Play's loop FinishedOrStuck judges the state so far, FeedInput sets the pointer for the coming
 * frame, and after the step Observe reads what the car did. They share _releaseFrame: while it is
 * negative the bot taps through the intro, and once Observe has set it, frames count from the
 * release. Problems and drift gather in _run, so a bot is good for one run.
 */
#include "apps/roadmend/AutoplayBot.h"

#include <cstdlib>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Board.h"

namespace roadmend {

namespace {
StageController* FindStage(engine::Runtime& rt) {
    StageController* found = nullptr;
    rt.world().VisitAll([&](engine::SceneObject& o) {
        // The visit goes on after a hit, so the test keeps the first controller found.
        if (!found) found = o.GetComponent<StageController>();
    });
    return found;
}

// Where a tap that only skips the intro lands: the middle of the screen, on the board.
engine::Vec2 ScreenMiddle(engine::Runtime& rt) {
    return {rt.screenWidth() * 0.5f, rt.screenHeight() * 0.5f};
}
}  // namespace

StageRun AutoplayBot::Play() {
    // Held as a Ref because a step may leave the scene; the loop tests it again after stepping,
    // before Observe uses it.
    engine::Ref<StageController> stage = FindStage(_runtime);
    if (!stage) {
        NoteProblem("the game scene has no stage controller");
        return _run;
    }
    _startFrame = static_cast<long>(_runtime.frameCount());
    while (stage && !FinishedOrStuck(*stage)) {
        FeedInput(*stage);
        if (!_runtime.Step()) {
            NoteProblem("the program quit during the run");
            break;
        }
        if (stage) Observe(*stage);
    }
    if (!stage) NoteProblem("the game scene was left during the run");
    return _run;
}

void AutoplayBot::FeedInput(StageController& stage) {
    engine::InputState& input = _runtime.input();
    // Letting go takes up a whole call, so planned taps must be at least two frames apart: after a
    // tap at 10, the call for 11 only releases, and a tap planned for 11 would no longer match at
    // 12.
    if (_pressed) {
        input.FeedPointer(_press.screen, false);
        _pressed = false;
        return;
    }
    // The next frame's Update sees the state this frame left.
    if (_releaseFrame < 0) {
        if (!stage.startAnimation()) return;
        _press = {ScreenMiddle(_runtime), -1};
    } else {
        // If the release is seen at runtime frame 200, _releaseFrame is 201. A tap planned for
        // frame 0 is then fed before frame 201 runs, and PlanFrame gives 1 after it.
        const long coming = static_cast<long>(_runtime.frameCount()) + 1 - _releaseFrame;
        if (_nextTap >= _plan.taps.size() || _plan.taps[_nextTap].frame != coming) return;
        _press = {CellScreenPoint(_plan.taps[_nextTap].cell), _plan.taps[_nextTap].cell};
        ++_nextTap;
        ++_run.taps;
    }
    input.FeedPointer(_press.screen, true);
    _pressed = true;
}

void AutoplayBot::Observe(StageController& stage) {
    CarController* car = stage.carController();
    if (!car) return;
    if (_releaseFrame < 0) {
        // Released during this frame's sequences: its first driving step is the next frame.
        if (!car->stopped()) {
            _releaseFrame = static_cast<long>(_runtime.frameCount()) + 1;
            _lastFront = car->state().frontTile;
        }
        return;
    }
    // _pressed is still set from the FeedInput call before this step, so this checks the frame
    // that took the press. PlanFrame has moved on by one, hence the minus 1 to name the tap's own
    // frame.
    if (_pressed && _press.cell >= 0 && !stage.rotating())
        NoteProblem("the tap on cell " + std::to_string(_press.cell) + " at frame " +
                    std::to_string(PlanFrame() - 1) + " turned nothing");
    const int front = car->state().frontTile;
    // The front tile stays the same for many frames; just a change to a real cell counts as an
    // entry.
    if (front == _lastFront || front == Board::NONE) return;
    _lastFront = front;
    if (_routeStep >= _plan.route.size()) {
        NoteProblem("the car drove on past the planned route into cell " + std::to_string(front));
        return;
    }
    const RouteStep& planned = _plan.route[_routeStep++];
    if (planned.cell != front) {
        NoteProblem("the car entered cell " + std::to_string(front) + " where the plan has cell " +
                    std::to_string(planned.cell));
        // Times off the planned route mean nothing, so skipping to its end stops the comparison.
        // Later entries run into the check above, and NoteProblem keeps this first message.
        _routeStep = _plan.route.size();
        return;
    }
    NoteDrift("cell " + std::to_string(front), PlanFrame(), planned.frame);
}

bool AutoplayBot::FinishedOrStuck(StageController& stage) {
    CarController* car = stage.carController();
    if (car && car->state().result != Result::None) {
        _run.result = car->state().result;
        _run.frames = PlanFrame();
        // The finish is held to the plan like a cell entry, so a late finish alone can fail the
        // run.
        NoteDrift("the finish", _run.frames, _plan.finishFrame);
        if (_run.result != Result::Success && _run.problem.empty())
            NoteProblem("the car failed at frame " + std::to_string(_run.frames));
        return true;
    }
    const long waited = static_cast<long>(_runtime.frameCount()) - _startFrame;
    if (_releaseFrame < 0 && waited > kReleaseLimitFrames) {
        NoteProblem("the car was not released within " + std::to_string(kReleaseLimitFrames) +
                    " frames");
        return true;
    }
    // With a planned finish at 900, the run is given up at plan frame 1501.
    if (_releaseFrame >= 0 && PlanFrame() > _plan.finishFrame + kOverrunFrames) {
        _run.frames = PlanFrame();
        NoteProblem("the car had not finished " + std::to_string(kOverrunFrames) +
                    " frames after the planned finish");
        return true;
    }
    return false;
}

engine::Vec2 AutoplayBot::CellScreenPoint(int cell) const {
    // The half unit moves the point from the cell's corner to its middle.
    const engine::Vec2 world{static_cast<float>(Board::XOf(cell)) + 0.5f,
                             static_cast<float>(Board::YOf(cell)) + 0.5f};
    engine::Camera* camera = engine::Camera::main();
    return camera ? camera->WorldToScreen(world) : engine::Vec2{};
}

void AutoplayBot::NoteProblem(const std::string& problem) {
    if (_run.problem.empty()) _run.problem = problem;
}

void AutoplayBot::NoteDrift(const std::string& what, int frame, int planned) {
    const int drift = std::abs(frame - planned);
    // Only a larger gap replaces the stored one, so among equal gaps driftAt names the earliest.
    if (drift <= _run.drift) return;
    _run.drift = drift;
    _run.driftAt =
        what + " at frame " + std::to_string(frame) + ", planned " + std::to_string(planned);
}

int AutoplayBot::PlanFrame() const {
    return static_cast<int>(static_cast<long>(_runtime.frameCount()) - _releaseFrame + 1);
}

}  // namespace roadmend
