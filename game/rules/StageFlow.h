#pragma once
// The rules of a stage run as plain values: the run's counters and state, and for each moment the
// player can reach (a run ends, a pause, a replay, a result button, an offer's answer, the return
// from the garage) a plan of what happens next. The game scene applies a plan and only shows it;
// nothing here draws, plays or waits.

#include <string>
#include <vector>

#include "game/rules/Result.h"

namespace roadmend {

// What the flow needs to know of the static data, the car collection and the device.
class StageFacts {
  public:
    virtual ~StageFacts() = default;
    virtual bool Online() const = 0;
    virtual bool HasLevel(int stage) const = 0;
    // The level's episode id, "" without one.
    virtual std::string EpisodeOf(int stage) const = 0;
    // The level's base speed in cells per second.
    virtual float SpeedOf(int stage) const = 0;
    // The car the level gives when cleared, -1 for none.
    virtual int UnlockCarOf(int stage) const = 0;
    // The level offers a random car when cleared.
    virtual bool RandomCarOf(int stage) const = 0;
    // A car of the collection the player does not own yet.
    virtual bool IsNewCar(int carID) const = 0;
    // Draws an unowned car without adding it; -1 when every car is owned.
    virtual int DrawRandomCar() = 0;
};

// The counters the saved game keeps, and the state of the run on screen.
struct RunState {
    int stageID = 1;
    std::string episodeID;
    int playCount = 0;
    int failCount = 0;
    int allClearCount = 0;
    int hintCount = 0;  // runs started with the road shown
    Result result = Result::None;
    bool episodeChanged = false;

    bool slowCar = false;     // this run drives at the slow car's speed
    bool finished = false;    // this run's end has been counted
    bool choiceMade = false;  // a result button or offer has acted for this result
    bool pauseWanted = false;
    bool randomCarOffered = false;  // the random-car offer waits for the player's answer  // a
                                    // pause asked for while play could not be paused
    bool allCleared = false;        // the last stage has just been cleared
    bool operator==(const RunState&) const = default;
};

// Where a run is when the player asks for something.
enum class RunMoment {
    Intro,            // the stage intro or its countdown: nothing moves yet
    Playing,          // the car's start, its wait, driving, or a tutorial over it
    ResumeCountdown,  // the pause panel counts down to play
    Paused,
    Over,  // a result, an offer, an ad, the ending: the run has ended
};

enum class StagePanel { None, Pause, Success, Fail, RandomCar, WonCar, Ending };

// Advertising placements of the game scene.
enum class AdPlacement : int { None = 0, Interstitial = 1, RandomCar = 2, SlowCar = 3, Skip = 4 };

enum class PauseAction { None, Now, WhenPlayBegins };

// Who asks for a pause: the player (button, Escape) or the window losing the focus.
enum class PauseCause { Player, FocusLost };

struct StagePlan {
    RunState after;        // the counters and run state once the plan is applied
    bool ignored = false;  // nothing happens (a second press, a second end of one run)
    int playedStage = 0;   // with a run's end: the stage that was played
    StagePanel panel = StagePanel::None;
    PauseAction pause = PauseAction::None;
    bool resultSound = false;               // the run's end was counted: its sound plays
    bool interstitialFirst = false;         // the interstitial shows before what follows
    AdPlacement video = AdPlacement::None;  // a rewarded video to show now
    std::vector<AdPlacement> exposed;       // offers put in front of the player, in order
    bool slowCarOffer = false;  // the failure panel offers the slow car, not its usual buttons
    bool skipOffer = false;
    int addCar = -1;                // a car to add to the collection now
    int wonCar = -1;                // a car won with the stage, revealed by the won-car pop-up
    int randomCarOffer = -1;        // an unowned car offered for a video
    bool startRun = false;          // a new run starts (the same stage after a failure)
    float speed = 0;                // with startRun: the car's speed
    bool reloadEpisodeArt = false;  // with startRun: background and music of a new episode
    // The failure or pause panel offers "Show the road" (free: no ad, no placement).
    bool hintOffer = false;
    bool showRoad = false;  // with startRun: the working road is drawn until the car is released
};

class StageFlow {
  public:
    StageFlow() = delete;

    // The slow car drives at this part of the level's speed.
    static constexpr float SLOW_CAR_FACTOR = 0.7f;
    // Failures in a row on a stage from which its road may be shown.
    static constexpr int HINT_FAILS = 2;

    // A new run of the current stage.
    static StagePlan Start(const RunState& run, bool slowCar, const StageFacts& facts);
    // The car reports the end of its run (`returning` false), or the scene shows a finished run
    // again after the garage (`returning` true, nothing counted again).
    static StagePlan Finish(const RunState& run, Result result, bool returning, StageFacts& facts);
    // The interstitial has been answered, whatever its result.
    static RunState AfterInterstitial(const RunState& run);

    // A pause asked for at `moment`. A lost focus while play cannot pause waits for the next
    // moment play can begin; the player's pause while the run is over does nothing.
    static StagePlan Pause(const RunState& run, RunMoment moment, PauseCause cause);
    // The window has the focus again: a pause not yet applied is dropped.
    static RunState FocusBack(const RunState& run);
    // The intro has ended: play begins, or the pause asked for meanwhile opens.
    static StagePlan PlayBegins(const RunState& run);
    // The pause panel's replay: the interstitial first from the fourth play on, online.
    static StagePlan Replay(const RunState& run, const StageFacts& facts);

    // Result buttons: each acts once for a result.
    static StagePlan NextOrReplay(const RunState& run, const StageFacts& facts);
    static StagePlan LeaveResult(const RunState& run);  // main menu or garage
    static StagePlan AskSlowCar(const RunState& run);
    static StagePlan SlowCarAnswered(const RunState& run, bool watched, const StageFacts& facts);
    static StagePlan AskSkip(const RunState& run);
    static StagePlan SkipAnswered(const RunState& run, bool watched, StageFacts& facts);
    static StagePlan AskRandomCar(const RunState& run);
    // "Show the road" on the failure panel (`run` finished) or the pause panel: a new run of the
    // stage with its road drawn, at the level's speed and with no interstitial; only the hint
    // count changes beyond what any new run changes. Ignored where it is not offered.
    static StagePlan ShowRoad(const RunState& run, const StageFacts& facts);
    // The offer's lose-it button.
    static StagePlan LoseRandomCar(const RunState& run);
    // The random-car offer ends: `carID` claimed by a watched video, or -1 (lost or not watched).
    static StagePlan RandomCarAnswered(const RunState& run, int carID);

  private:
    // Advances past a cleared stage; returns the car won with it or -1.
    static int Advance(RunState& run, StageFacts& facts);
};

}  // namespace roadmend
