/*
 * Decides each step of a stage run by copying the given RunState into a plan's `after` and
 * changing only the copy, so a decision takes effect when the caller keeps `after` as its new
 * state. A run goes from Start to Finish, then through a result button or an offer back to Start.
 * The flags `finished`, `choiceMade` and `randomCarOffered` carry the order between calls: they
 * decide which step is accepted, and one that comes at the wrong time gets an ignored plan with
 * the state unchanged.
 */
#include "game/rules/StageFlow.h"

#include <algorithm>

#include "game/rules/Constants.h"

namespace roadmend {

namespace {

StagePlan Ignored(const RunState& run) {
    StagePlan plan;
    plan.after = run;
    plan.ignored = true;
    return plan;
}

StagePlan From(const RunState& run) {
    StagePlan plan;
    plan.after = run;
    return plan;
}

// The interstitial comes from the fourth play on, online only.
bool InterstitialDue(const RunState& run, const StageFacts& facts) {
    return run.playCount >= Constants::INTERSTITIAL_THRESHOLD && facts.Online();
}

// A result button acts once: the first press takes the result's choice.
bool TakeChoice(StagePlan& plan) {
    // An open random-car offer blocks the result buttons until RandomCarAnswered clears it.
    if (plan.after.choiceMade || !plan.after.finished || plan.after.randomCarOffered) return false;
    plan.after.choiceMade = true;
    return true;
}

bool HintDue(const RunState& run) {
    return run.failCount >= StageFlow::HINT_FAILS;
}

}  // namespace

// Counts the play and clears the marks of the last result, so that Finish and the result buttons
// work again. A level speed of 2 gives the slow car 2 * 0.7 = 1.4.
StagePlan StageFlow::Start(const RunState& run, bool slowCar, const StageFacts& facts) {
    StagePlan plan = From(run);
    RunState& next = plan.after;
    next.playCount += 1;
    next.result = Result::None;
    next.slowCar = slowCar;
    next.finished = false;
    next.choiceMade = false;
    next.allCleared = false;
    plan.startRun = true;
    plan.speed = facts.SpeedOf(run.stageID) * (slowCar ? SLOW_CAR_FACTOR : 1.0f);
    plan.reloadEpisodeArt = run.episodeChanged;
    return plan;
}

// The unlock car is read before stageID moves on, since it belongs to the stage just cleared. A
// car already owned counts as none won.
int StageFlow::Advance(RunState& run, StageFacts& facts) {
    const int unlock = facts.UnlockCarOf(run.stageID);
    const int won = unlock > 0 && facts.IsNewCar(unlock) ? unlock : -1;
    run.stageID += 1;
    // After the last stage the run wraps to stage 1; the episode is looked up only then, so it is
    // that of the stage to be played next.
    if (!facts.HasLevel(run.stageID)) {
        run.allCleared = true;
        run.stageID = 1;
    }
    const std::string episode = facts.EpisodeOf(run.stageID);
    run.episodeChanged = episode != run.episodeID;
    // A stage without an episode leaves the previous id in place.
    if (!episode.empty()) run.episodeID = episode;
    run.failCount = 0;
    run.result = Result::Success;
    return won;
}

StagePlan StageFlow::Finish(const RunState& run, Result result, bool returning, StageFacts& facts) {
    // A run's end counts once. Only a return from the garage may show a finished run again.
    if (result == Result::None || (!returning && run.finished)) return Ignored(run);
    StagePlan plan = From(run);
    RunState& next = plan.after;
    const bool online = facts.Online();
    const int playsBefore = run.playCount;
    next.finished = true;
    next.choiceMade = false;
    // Shown again after the garage, a cleared stage has already advanced past the one played.
    plan.playedStage =
        returning && result == Result::Success ? std::max(1, run.stageID - 1) : run.stageID;
    next.result = result;
    plan.resultSound = !returning;

    if (result == Result::Fail) {
        plan.panel = StagePanel::Fail;
        // Shown again after the garage, the same failure must not bring the skip offer or the hint
        // nearer.
        if (!returning) next.failCount += 1;
        // The last stage cannot be skipped, as there is none after it.
        if (next.failCount >= Constants::SKIP_LEVEL_THRESHOLD && online &&
            facts.HasLevel(next.stageID + 1)) {
            plan.skipOffer = true;
            plan.exposed.push_back(AdPlacement::Skip);
        }
        plan.hintOffer = HintDue(next);
        // The same threshold decides the interstitial below, from the other side, so one failure
        // never brings both.
        if (playsBefore < Constants::INTERSTITIAL_THRESHOLD && !returning && online) {
            plan.slowCarOffer = true;
            plan.exposed.push_back(AdPlacement::SlowCar);
        }
    } else {
        plan.panel = StagePanel::Success;
        if (!returning) {
            // Asked of `run`, which still names the played stage; Advance moves only the copy in
            // `next`.
            const bool randomCar = facts.RandomCarOf(run.stageID);
            const int won = Advance(next, facts);
            plan.addCar = won;
            plan.wonCar = won;
            // A random car is offered only when the stage itself gave none. DrawRandomCar may
            // still return -1, and then the usual success panel stays.
            if (won < 0 && randomCar && online) {
                const int drawn = facts.DrawRandomCar();
                if (drawn >= 0) {
                    plan.panel = StagePanel::RandomCar;
                    plan.randomCarOffer = drawn;
                    next.randomCarOffered = true;
                    plan.exposed.push_back(AdPlacement::RandomCar);
                    return plan;
                }
            }
            if (next.allCleared) {
                next.allClearCount += 1;
                plan.panel = StagePanel::Ending;
                // addCar keeps the car, so it still joins the collection; only its pop-up gives
                // way to the ending.
                plan.wonCar = -1;
                return plan;
            }
        }
    }
    // Reached by failures, by plain successes and by a return from the garage. AfterInterstitial
    // sets the count to 0, so an ad already answered is not due again on that return.
    if (InterstitialDue(run, facts)) {
        plan.interstitialFirst = true;
        plan.exposed.push_back(AdPlacement::Interstitial);
    }
    return plan;
}

RunState StageFlow::AfterInterstitial(const RunState& run) {
    RunState next = run;
    next.playCount = 0;
    return next;
}

StagePlan StageFlow::Pause(const RunState& run, RunMoment moment, PauseCause cause) {
    StagePlan plan = From(run);
    if (moment == RunMoment::Over && cause == PauseCause::Player) return Ignored(run);
    switch (moment) {
        case RunMoment::Playing:
        case RunMoment::ResumeCountdown:
            plan.pause = PauseAction::Now;
            plan.panel = StagePanel::Pause;
            plan.after.pauseWanted = false;
            plan.hintOffer = HintDue(run);
            return plan;
        // Only a lost focus gets here with Over, as the player's request was turned away above.
        case RunMoment::Intro:
        case RunMoment::Over:
            plan.pause = PauseAction::WhenPlayBegins;
            plan.after.pauseWanted = true;
            return plan;
        case RunMoment::Paused:
            break;
    }
    return Ignored(run);
}

RunState StageFlow::FocusBack(const RunState& run) {
    RunState next = run;
    next.pauseWanted = false;
    return next;
}

// The wish is handed to Pause as if play were already running, which opens the panel at once and
// clears pauseWanted.
StagePlan StageFlow::PlayBegins(const RunState& run) {
    if (!run.pauseWanted) return From(run);
    return Pause(run, RunMoment::Playing, PauseCause::FocusLost);
}

StagePlan StageFlow::Replay(const RunState& run, const StageFacts& facts) {
    // Both checks look at `run` as it came in. When the ad is due, the count is reset before Start
    // adds this play, so a playCount of 5 becomes 1, not 6.
    StagePlan plan =
        Start(InterstitialDue(run, facts) ? AfterInterstitial(run) : run, false, facts);
    if (InterstitialDue(run, facts)) {
        plan.interstitialFirst = true;
        plan.exposed.push_back(AdPlacement::Interstitial);
    }
    return plan;
}

StagePlan StageFlow::ShowRoad(const RunState& run, const StageFacts& facts) {
    if (!HintDue(run)) return Ignored(run);
    StagePlan choice = From(run);
    // From the failure panel it is that result's one choice; from the pause panel it ends the run.
    if (run.finished && (run.result != Result::Fail || !TakeChoice(choice))) return Ignored(run);
    StagePlan plan = Start(choice.after, false, facts);
    plan.after.hintCount += 1;
    plan.showRoad = true;
    return plan;
}

// One step serves both buttons: after a success Finish has already moved stageID on, after a
// failure it still names the stage played.
StagePlan StageFlow::NextOrReplay(const RunState& run, const StageFacts& facts) {
    StagePlan choice = From(run);
    if (!TakeChoice(choice)) return Ignored(run);
    return Start(choice.after, false, facts);
}

StagePlan StageFlow::LeaveResult(const RunState& run) {
    StagePlan plan = From(run);
    return TakeChoice(plan) ? plan : Ignored(run);
}

// choiceMade stays set while the video runs, so no other result button acts before
// SlowCarAnswered.
StagePlan StageFlow::AskSlowCar(const RunState& run) {
    StagePlan plan = From(run);
    if (!TakeChoice(plan)) return Ignored(run);
    plan.video = AdPlacement::SlowCar;
    return plan;
}

StagePlan StageFlow::SlowCarAnswered(const RunState& run, bool watched, const StageFacts& facts) {
    // A video not watched to the end still replays the stage, at the level's own speed.
    return Start(run, watched, facts);
}

StagePlan StageFlow::AskSkip(const RunState& run) {
    StagePlan plan = From(run);
    if (!TakeChoice(plan)) return Ignored(run);
    plan.video = AdPlacement::Skip;
    return plan;
}

StagePlan StageFlow::SkipAnswered(const RunState& run, bool watched, StageFacts& facts) {
    StagePlan plan = From(run);
    if (!watched) {
        // The failure panel stays as it was, its buttons usable again.
        plan.after.choiceMade = false;
        plan.panel = StagePanel::Fail;
        return plan;
    }
    // A skipped stage counts as cleared: it may give its car, and the failure count returns to 0.
    const int won = Advance(plan.after, facts);
    if (won >= 0) {
        plan.addCar = won;
        plan.wonCar = won;
        plan.panel = StagePanel::WonCar;
        plan.after.choiceMade = false;  // the pop-up's own buttons choose next
        return plan;
    }
    return Start(plan.after, false, facts);
}

// TakeChoice refuses while an offer is open, so the offer's own buttons test the flags themselves.
StagePlan StageFlow::AskRandomCar(const RunState& run) {
    if (!run.randomCarOffered || run.choiceMade) return Ignored(run);
    StagePlan plan = From(run);
    plan.after.choiceMade = true;
    plan.video = AdPlacement::RandomCar;
    return plan;
}

// Once the video has been asked for, choiceMade is set and this button does nothing.
StagePlan StageFlow::LoseRandomCar(const RunState& run) {
    if (!run.randomCarOffered || run.choiceMade) return Ignored(run);
    return RandomCarAnswered(run, -1);
}

// `finished` stays set, which the success panel's buttons need in order to act. A carID of -1
// leaves both car fields at their "none" value.
StagePlan StageFlow::RandomCarAnswered(const RunState& run, int carID) {
    StagePlan plan = From(run);
    if (!run.randomCarOffered) return Ignored(run);
    plan.after.choiceMade = false;  // the success panel's buttons choose next
    plan.after.randomCarOffered = false;
    plan.panel = StagePanel::Success;
    plan.resultSound = true;
    plan.addCar = carID;
    plan.wonCar = carID;
    return plan;
}

}  // namespace roadmend
