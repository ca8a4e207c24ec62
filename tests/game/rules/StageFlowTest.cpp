// The stage flow's decisions as a table: what a run's end, a pause, a replay and each result
// button lead to, and the counters after them, online and offline.

#include "game/rules/StageFlow.h"

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace roadmend {
namespace {

// The defaults describe a plain stage, with -1 for no car to unlock, so a row of the table below
// names only the leading fields it changes.
struct LevelFacts {
    std::string episode = "1-1";
    float speed = 0.5f;
    int unlockCar = -1;
    bool randomCar = false;
};

// Five stages in two episodes; stage 2 gives car 7, stage 3 offers a random car.
class TableFacts : public StageFacts {
  public:
    bool online = true;
    // Stages 3 and 4 lie on either side of the episode border, and nothing follows stage 5, so
    // HasLevel(6) is false and clearing stage 5 has no next stage to go to.
    std::map<int, LevelFacts> levels = {{1, {"1-1", 0.5f}},
                                        {2, {"1-1", 0.6f, 7}},
                                        {3, {"1-1", 0.5f, -1, true}},
                                        {4, {"2-1", 0.8f}},
                                        {5, {"2-1", 1.0f}}};
    // Cars 7 and 9 must stay out of this set, or IsNewCar would refuse the cars that the unlock
    // and draw cases expect.
    std::set<int> owned = {1};
    int randomCar = 9;  // what a draw gives
    // Counts the draws, so a test can tell that no draw was made from a draw whose result was
    // dropped.
    int draws = 0;

    bool Online() const override { return online; }
    bool HasLevel(int stage) const override { return levels.count(stage) > 0; }
    // Like the other lookups here, it checks HasLevel before at(), so a stage outside the table
    // gives a neutral answer instead of throwing.
    std::string EpisodeOf(int stage) const override {
        return HasLevel(stage) ? levels.at(stage).episode : std::string();
    }
    float SpeedOf(int stage) const override {
        return HasLevel(stage) ? levels.at(stage).speed : 0.5f;
    }
    int UnlockCarOf(int stage) const override {
        return HasLevel(stage) ? levels.at(stage).unlockCar : -1;
    }
    bool RandomCarOf(int stage) const override {
        return HasLevel(stage) && levels.at(stage).randomCar;
    }
    bool IsNewCar(int carID) const override { return owned.count(carID) == 0; }
    // The drawn car does not go into owned, so a repeated draw gives the same car and it still
    // counts as new.
    int DrawRandomCar() override {
        ++draws;
        return randomCar;
    }
};

// Builds the state of a run that is still going: the result and the button flags keep their
// defaults, so Finish accepts it. The episode border at stage 4 must agree with the TableFacts
// levels.
RunState RunAt(int stage, int playCount, int failCount) {
    RunState run;
    run.stageID = stage;
    run.episodeID = stage >= 4 ? "2-1" : "1-1";
    run.playCount = playCount;
    run.failCount = failCount;
    return run;
}

// Joins the placements as numbers in list order, so comparing two strings checks the order as well
// as the content, and a mismatch prints readably.
std::string Names(const std::vector<AdPlacement>& exposed) {
    std::string s;
    for (AdPlacement p : exposed) s += std::to_string(static_cast<int>(p)) + " ";
    return s;
}

// ---- the end of a run ----------------------------------------------------------------------

struct FinishCase {
    const char* name;
    bool online;
    // These are the values before the run ends; the expected ones further down are after it. A
    // fresh failure with failCount 4 is therefore the fifth in a row.
    int stage, playCount, failCount;
    Result result;
    bool returning;  // shown again after the garage
    // Expected:
    StagePanel panel;
    int stageAfter, failCountAfter;
    // Independent flags, as one panel can carry several offers: the fifth failure on the second
    // play offers both the slow car and the skip.
    bool slowCarOffer, skipOffer, interstitial;
    // In both, -1 means no car. A random car is only offered, while a won car already belongs to
    // the player.
    int randomCarOffer, wonCar;
    std::vector<AdPlacement> exposed;
};

// The rows sit on both sides of each limit. Online, a failure on play 3 still offers the slow car
// and one on play 4 brings the interstitial instead; failCount 3 becomes 4 with no skip, and 4
// becomes 5 with one. Rows with returning set keep the stage and the failures as they were.
const FinishCase kFinishCases[] = {
    // name, online, stage, plays, fails, result, returning,
    //   panel, stage after, fails after, slow offer, skip offer, interstitial, random, won, exposed
    {"an early failure online offers the slow car",
     true,
     1,
     1,
     0,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     1,
     true,
     false,
     false,
     -1,
     -1,
     {AdPlacement::SlowCar}},
    {"the third play still offers the slow car",
     true,
     1,
     3,
     0,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     1,
     true,
     false,
     false,
     -1,
     -1,
     {AdPlacement::SlowCar}},
    {"from the fourth play a failure shows the interstitial, no slow car",
     true,
     1,
     4,
     0,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     1,
     false,
     false,
     true,
     -1,
     -1,
     {AdPlacement::Interstitial}},
    {"the fifth failure in a row offers the skip",
     true,
     1,
     2,
     4,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     5,
     true,
     true,
     false,
     -1,
     -1,
     {AdPlacement::Skip, AdPlacement::SlowCar}},
    {"the fourth failure in a row offers no skip",
     true,
     1,
     2,
     3,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     4,
     true,
     false,
     false,
     -1,
     -1,
     {AdPlacement::SlowCar}},
    {"no skip past the last stage",
     true,
     5,
     2,
     7,
     Result::Fail,
     false,
     StagePanel::Fail,
     5,
     8,
     true,
     false,
     false,
     -1,
     -1,
     {AdPlacement::SlowCar}},
    {"offline a failure offers nothing",
     false,
     1,
     1,
     0,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     1,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"offline the fifth failure offers nothing",
     false,
     1,
     6,
     9,
     Result::Fail,
     false,
     StagePanel::Fail,
     1,
     10,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"a failure shown again after the garage is not counted again",
     true,
     1,
     2,
     3,
     Result::Fail,
     true,
     StagePanel::Fail,
     1,
     3,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"a success advances and resets the failures",
     true,
     1,
     1,
     4,
     Result::Success,
     false,
     StagePanel::Success,
     2,
     0,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"a success from the fourth play shows the interstitial",
     true,
     1,
     4,
     2,
     Result::Success,
     false,
     StagePanel::Success,
     2,
     0,
     false,
     false,
     true,
     -1,
     -1,
     {AdPlacement::Interstitial}},
    {"a stage that gives a new car wins it",
     true,
     2,
     1,
     0,
     Result::Success,
     false,
     StagePanel::Success,
     3,
     0,
     false,
     false,
     false,
     -1,
     7,
     {}},
    {"a random-car stage online offers a drawn car",
     true,
     3,
     1,
     0,
     Result::Success,
     false,
     StagePanel::RandomCar,
     4,
     0,
     false,
     false,
     false,
     9,
     -1,
     {AdPlacement::RandomCar}},
    {"offline a random-car stage offers no car",
     false,
     3,
     1,
     0,
     Result::Success,
     false,
     StagePanel::Success,
     4,
     0,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"offline the fourth play shows no interstitial",
     false,
     3,
     5,
     0,
     Result::Success,
     false,
     StagePanel::Success,
     4,
     0,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"clearing the last stage starts the ending at stage 1",
     true,
     5,
     1,
     0,
     Result::Success,
     false,
     StagePanel::Ending,
     1,
     0,
     false,
     false,
     false,
     -1,
     -1,
     {}},
    {"a success shown again after the garage is not advanced again",
     true,
     2,
     1,
     0,
     Result::Success,
     true,
     StagePanel::Success,
     2,
     0,
     false,
     false,
     false,
     -1,
     -1,
     {}},
};

// A failing case names itself, not its bytes.
void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

class StageFlowFinishTest : public ::testing::TestWithParam<FinishCase> {};

TEST_P(StageFlowFinishTest, LeadsToThePanelOffersAndCountersOfTheTable) {
    const FinishCase& c = GetParam();
    // Each case gets its own facts, so the draw counter starts at zero and no case depends on
    // another.
    TableFacts facts;
    facts.online = c.online;
    const RunState run = RunAt(c.stage, c.playCount, c.failCount);
    const StagePlan plan = StageFlow::Finish(run, c.result, c.returning, facts);
    EXPECT_FALSE(plan.ignored);
    EXPECT_EQ(plan.panel, c.panel);
    // On a success this is already the next stage, since Finish moves the state on before any
    // button is pressed. After the last stage it is 1.
    EXPECT_EQ(plan.after.stageID, c.stageAfter);
    EXPECT_EQ(plan.after.failCount, c.failCountAfter);
    EXPECT_EQ(plan.slowCarOffer, c.slowCarOffer);
    EXPECT_EQ(plan.skipOffer, c.skipOffer);
    EXPECT_EQ(plan.interstitialFirst, c.interstitial);
    EXPECT_EQ(plan.randomCarOffer, c.randomCarOffer);
    EXPECT_EQ(plan.wonCar, c.wonCar);
    // A car won outright is added by the same plan that shows it. For an offered random car both
    // stay -1 until the player claims it.
    EXPECT_EQ(plan.addCar, c.wonCar);
    EXPECT_EQ(Names(plan.exposed), Names(c.exposed));
    // The sound belongs to the moment the run ends, so a panel shown again after the garage stays
    // silent.
    EXPECT_EQ(plan.resultSound, !c.returning);
    EXPECT_EQ(plan.after.result, c.result);
    EXPECT_EQ(plan.after.playCount, c.playCount) << "only an interstitial's answer resets plays";
    if (!c.online) {
        EXPECT_EQ(facts.draws, 0) << "offline no random car is even drawn";
    }
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so every other
// character becomes an underscore. Two case names that differ only in such characters would
// collide.
INSTANTIATE_TEST_SUITE_P(Cases, StageFlowFinishTest, ::testing::ValuesIn(kFinishCases),
                         [](const auto& testInfo) {
                             std::string n = testInfo.param.name;
                             // The cast below is needed because isalnum is undefined for a
                             // negative char.
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(StageFlowTest, EachRunEndIsCountedOnce) {
    TableFacts facts;
    // The returned state carries the result, and that is how the second call knows this run has
    // already ended. A repeated end leaves the count at 1 rather than 2.
    const StagePlan first = StageFlow::Finish(RunAt(1, 1, 0), Result::Fail, false, facts);
    const StagePlan second = StageFlow::Finish(first.after, Result::Fail, false, facts);
    EXPECT_TRUE(second.ignored);
    EXPECT_EQ(second.after.failCount, 1);
    EXPECT_FALSE(second.resultSound);

    const StagePlan won = StageFlow::Finish(RunAt(1, 1, 0), Result::Success, false, facts);
    // The state has already moved to stage 2 here. Were the repeat not ignored, one success would
    // carry the player on to stage 3.
    EXPECT_TRUE(StageFlow::Finish(won.after, Result::Success, false, facts).ignored);
    EXPECT_EQ(StageFlow::Finish(won.after, Result::Success, false, facts).after.stageID, 2);
}

TEST(StageFlowTest, ANewEpisodeIsMarkedForItsArt) {
    TableFacts facts;
    facts.randomCar = -1;  // every car owned: no offer
    // Stage 3 leads to stage 4, which crosses from episode 1-1 to 2-1.
    const StagePlan cleared = StageFlow::Finish(RunAt(3, 1, 0), Result::Success, false, facts);
    EXPECT_TRUE(cleared.after.episodeChanged);
    EXPECT_EQ(cleared.after.episodeID, "2-1");
    // The mark travels in the run state from Finish to the next start, and only that start asks
    // for the new art. A caller must therefore pass on the state it got back.
    const StagePlan next = StageFlow::NextOrReplay(cleared.after, facts);
    EXPECT_TRUE(next.reloadEpisodeArt);
    // Stages 1 and 2 share an episode, so nothing needs loading.
    const StagePlan same = StageFlow::Finish(RunAt(1, 1, 0), Result::Success, false, facts);
    EXPECT_FALSE(same.after.episodeChanged);
}

// ---- starting runs -------------------------------------------------------------------------

TEST(StageFlowTest, ARunStartsAtTheLevelsSpeedAndTheSlowCarAtSevenTenths) {
    TableFacts facts;
    struct Case {
        int stage;
        bool slowCar;
        float speed;
    } cases[] = {{1, false, 0.5f}, {1, true, 0.35f}, {4, false, 0.8f}, {4, true, 0.56f}};
    // The slow car takes seven tenths of the level's own speed, not of a fixed one: 0.5 gives 0.35
    // and 0.8 gives 0.56.
    for (const Case& c : cases) {
        const StagePlan plan = StageFlow::Start(RunAt(c.stage, 2, 0), c.slowCar, facts);
        EXPECT_TRUE(plan.startRun);
        EXPECT_FLOAT_EQ(plan.speed, c.speed) << "stage " << c.stage << " slow " << c.slowCar;
        EXPECT_EQ(plan.after.slowCar, c.slowCar);
        // Starting is what counts a play, so 2 becomes 3 here, while Finish leaves the count
        // alone. Clearing the result below is what lets the new run be finished.
        EXPECT_EQ(plan.after.playCount, 3);
        EXPECT_EQ(plan.after.result, Result::None);
    }
}

TEST(StageFlowTest, TheSlowCarVideoReplaysSlowOnlyWhenWatched) {
    TableFacts facts;
    const StagePlan failed = StageFlow::Finish(RunAt(1, 1, 0), Result::Fail, false, facts);
    // Asking only names the video to show; the speed is settled when the answer comes. Both
    // answers below start from this same state, which works because each call returns a new state
    // and leaves its input as it was.
    const StagePlan asked = StageFlow::AskSlowCar(failed.after);
    EXPECT_EQ(asked.video, AdPlacement::SlowCar);
    const StagePlan watched = StageFlow::SlowCarAnswered(asked.after, true, facts);
    EXPECT_FLOAT_EQ(watched.speed, 0.35f);
    EXPECT_TRUE(watched.after.slowCar);
    // Without a full watch the plan falls back to the level's normal speed.
    const StagePlan skipped = StageFlow::SlowCarAnswered(asked.after, false, facts);
    EXPECT_FLOAT_EQ(skipped.speed, 0.5f);
    EXPECT_FALSE(skipped.after.slowCar);
    // The next ordinary run is at normal speed again: the slow car belongs to one run.
    const StagePlan next = StageFlow::NextOrReplay(
        StageFlow::Finish(watched.after, Result::Fail, false, facts).after, facts);
    EXPECT_FALSE(next.after.slowCar);
    EXPECT_FLOAT_EQ(next.speed, 0.5f);
}

// With four plays behind it the count comes back as 1: the interstitial resets it and the run
// being started is the first of the new series. Offline nothing resets it, so 9 goes on to 10.
TEST(StageFlowTest, ThePauseReplayShowsTheInterstitialFromTheFourthPlayOnline) {
    TableFacts facts;
    struct Case {
        bool online;
        int plays;
        bool interstitial;
        int playsAfter;
    } cases[] = {
        {true, 3, false, 4}, {true, 4, true, 1}, {true, 9, true, 1}, {false, 9, false, 10}};
    for (const Case& c : cases) {
        // The facts are shared by all the cases, so this must be set on every pass.
        facts.online = c.online;
        const StagePlan plan = StageFlow::Replay(RunAt(1, c.plays, 0), facts);
        EXPECT_EQ(plan.interstitialFirst, c.interstitial) << c.plays << " online " << c.online;
        EXPECT_EQ(plan.after.playCount, c.playsAfter) << c.plays << " online " << c.online;
        EXPECT_TRUE(plan.startRun);
        EXPECT_EQ(plan.exposed.empty(), !c.interstitial);
    }
}

// ---- result buttons ------------------------------------------------------------------------

TEST(StageFlowTest, EachResultButtonActsOnceForAResult) {
    TableFacts facts;
    // Five earlier failures make this the sixth, and it is the first play, so the panel offers
    // both the skip and the slow car and every button tried below is a real choice.
    const RunState failed = StageFlow::Finish(RunAt(1, 1, 5), Result::Fail, false, facts).after;
    using Press = StagePlan (*)(const RunState&);
    // These three take the state alone and fit one pointer type. NextOrReplay also needs the
    // facts, so it is checked separately.
    const std::pair<const char*, Press> presses[] = {
        {"slow car", &StageFlow::AskSlowCar},
        {"skip", &StageFlow::AskSkip},
        {"leave", &StageFlow::LeaveResult},
    };
    for (const auto& [name, first] : presses) {
        const StagePlan once = first(failed);
        EXPECT_FALSE(once.ignored) << name;
        // The inner loop covers the same button pressed twice as well as each pair of different
        // ones.
        for (const auto& [other, second] : presses)
            EXPECT_TRUE(second(once.after).ignored) << name << " then " << other;
        EXPECT_TRUE(StageFlow::NextOrReplay(once.after, facts).ignored) << name << " then next";
    }
    // Starts from the untouched failed state, because in the states above the one choice is
    // already used up.
    const StagePlan next = StageFlow::NextOrReplay(failed, facts);
    EXPECT_TRUE(next.startRun);
    // The new run is not over: its buttons do nothing until it ends.
    EXPECT_TRUE(StageFlow::NextOrReplay(next.after, facts).ignored);
    EXPECT_TRUE(StageFlow::AskSlowCar(next.after).ignored);
}

TEST(StageFlowTest, AWatchedSkipAdvancesAndCountsAsASuccess) {
    TableFacts facts;
    // The failure count goes from 4 to 5 here, the first at which a skip is offered.
    const RunState failed = StageFlow::Finish(RunAt(1, 2, 4), Result::Fail, false, facts).after;
    const StagePlan asked = StageFlow::AskSkip(failed);
    EXPECT_EQ(asked.video, AdPlacement::Skip);

    // An unwatched video changes neither the stage nor the failures. It must also free the choice
    // again, or the player would be stuck on a panel with dead buttons.
    const StagePlan notWatched = StageFlow::SkipAnswered(asked.after, false, facts);
    EXPECT_EQ(notWatched.after.stageID, 1);
    EXPECT_EQ(notWatched.after.failCount, 5);
    EXPECT_FALSE(StageFlow::AskSkip(notWatched.after).ignored) << "the panel's buttons work again";

    // A watched skip goes straight into the next stage, so the play count rises from 2 to 3 in the
    // same plan that clears the failures.
    const StagePlan watched = StageFlow::SkipAnswered(asked.after, true, facts);
    EXPECT_EQ(watched.after.stageID, 2);
    EXPECT_EQ(watched.after.failCount, 0);
    EXPECT_TRUE(watched.startRun);
    EXPECT_EQ(watched.after.playCount, 3);

    // Skipping past a stage that gives a car shows the won-car pop-up first.
    const RunState failed2 = StageFlow::Finish(RunAt(2, 2, 4), Result::Fail, false, facts).after;
    // Stage 2 unlocks car 7, so the run waits: the plan adds the car and shows the pop-up, and the
    // pop-up's own button starts the run through NextOrReplay.
    const StagePlan won = StageFlow::SkipAnswered(StageFlow::AskSkip(failed2).after, true, facts);
    EXPECT_EQ(won.panel, StagePanel::WonCar);
    EXPECT_EQ(won.addCar, 7);
    EXPECT_FALSE(won.startRun);
    EXPECT_TRUE(StageFlow::NextOrReplay(won.after, facts).startRun);
}

TEST(StageFlowTest, TheRandomCarIsAddedOnlyWhenClaimed) {
    TableFacts facts;
    // The success has already moved the state on to stage 4; only the car is still undecided.
    const StagePlan offer = StageFlow::Finish(RunAt(3, 1, 0), Result::Success, false, facts);
    ASSERT_EQ(offer.randomCarOffer, 9);
    EXPECT_EQ(offer.addCar, -1) << "drawn, not added";
    // Claiming takes two steps, asking and then answering with the car's number. The answer is
    // what adds the car and turns the panel into the ordinary success panel.
    const StagePlan claimed =
        StageFlow::RandomCarAnswered(StageFlow::AskRandomCar(offer.after).after, 9);
    EXPECT_EQ(claimed.panel, StagePanel::Success);
    EXPECT_EQ(claimed.addCar, 9);
    EXPECT_EQ(claimed.wonCar, 9);
    // While the offer is open the next button is refused, so a run cannot start over an undecided
    // car.
    EXPECT_TRUE(StageFlow::NextOrReplay(offer.after, facts).ignored)
        << "the offer is answered first";
    // Turning the offer down also leads to the success panel. It closes the offer for good, so
    // neither losing nor asking works again, and the next button comes to life.
    const StagePlan lost = StageFlow::LoseRandomCar(offer.after);
    EXPECT_EQ(lost.panel, StagePanel::Success);
    EXPECT_EQ(lost.addCar, -1);
    EXPECT_TRUE(StageFlow::LoseRandomCar(lost.after).ignored) << "lose it acts once";
    EXPECT_TRUE(StageFlow::AskRandomCar(lost.after).ignored);
    EXPECT_TRUE(StageFlow::NextOrReplay(lost.after, facts).startRun);
}

// ---- pause and focus -----------------------------------------------------------------------

TEST(StageFlowTest, APauseComesNowInPlayAndAsSoonAsPlayCanBeginOtherwise) {
    struct Case {
        RunMoment moment;
        PauseCause cause;
        PauseAction action;
    } cases[] = {
        {RunMoment::Playing, PauseCause::Player, PauseAction::Now},
        {RunMoment::Playing, PauseCause::FocusLost, PauseAction::Now},
        {RunMoment::ResumeCountdown, PauseCause::FocusLost, PauseAction::Now},
        {RunMoment::Intro, PauseCause::FocusLost, PauseAction::WhenPlayBegins},
        {RunMoment::Intro, PauseCause::Player, PauseAction::WhenPlayBegins},
        {RunMoment::Over, PauseCause::FocusLost, PauseAction::WhenPlayBegins},
        {RunMoment::Over, PauseCause::Player, PauseAction::None},
        {RunMoment::Paused, PauseCause::FocusLost, PauseAction::None},
    };
    // Every case goes on to PlayBegins, which pauses only if a wish was stored. That tells
    // WhenPlayBegins, which remembers the pause, from None, which drops it.
    for (const Case& c : cases) {
        const StagePlan plan = StageFlow::Pause(RunAt(1, 1, 0), c.moment, c.cause);
        EXPECT_EQ(plan.pause, c.action) << static_cast<int>(c.moment);
        EXPECT_EQ(plan.panel == StagePanel::Pause, c.action == PauseAction::Now);
        const StagePlan begins = StageFlow::PlayBegins(plan.after);
        EXPECT_EQ(begins.pause == PauseAction::Now, c.action == PauseAction::WhenPlayBegins)
            << static_cast<int>(c.moment);
        // The wish is used up even when it causes the pause, so one lost focus cannot pause a
        // later start as well.
        EXPECT_FALSE(begins.after.pauseWanted);
    }
    // The pause is wanted but not yet shown. FocusBack withdraws it in time, so PlayBegins finds
    // nothing to do.
    const StagePlan wanted =
        StageFlow::Pause(RunAt(1, 1, 0), RunMoment::Intro, PauseCause::FocusLost);
    EXPECT_EQ(StageFlow::PlayBegins(StageFlow::FocusBack(wanted.after)).pause, PauseAction::None)
        << "a player back before play begins is not paused";
}

}  // namespace
}  // namespace roadmend

// ---- "Show the road" -----------------------------------------------------------------------

namespace roadmend {
namespace {

TEST(StageFlowHintTest, OfferedFromTheSecondFailureInARowOnlineAndOffline) {
    struct Case {
        int failsBefore;
        bool offered;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}};
    // The offer depends on the failures alone, so both passes expect the same answers, unlike the
    // slow car and the skip, which need to be online.
    for (bool online : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(online ? "online" : "offline") + ", failure " +
                         std::to_string(c.failsBefore + 1));
            TableFacts facts;
            facts.online = online;
            // The count passed in is before this failure: 0 becomes 1 and gives no offer, 1
            // becomes 2 and gives the first.
            const StagePlan failed =
                StageFlow::Finish(RunAt(1, 2, c.failsBefore), Result::Fail, false, facts);
            EXPECT_EQ(failed.hintOffer, c.offered);
            // Free: no ad is put in front of the player for it.
            for (AdPlacement p : failed.exposed)
                EXPECT_TRUE(p == AdPlacement::SlowCar || p == AdPlacement::Skip);
            // The pause panel of the next run offers it as the failure panel did.
            const StagePlan next = StageFlow::NextOrReplay(failed.after, facts);
            // Starting the next run keeps the failure count, so the pause panel can still decide
            // from it.
            const StagePlan paused =
                StageFlow::Pause(next.after, RunMoment::Playing, PauseCause::Player);
            EXPECT_EQ(paused.hintOffer, c.offered);
        }
    TableFacts facts;
    // A success clears the failures, so even three earlier ones leave nothing to offer.
    EXPECT_FALSE(StageFlow::Finish(RunAt(1, 2, 3), Result::Success, false, facts).hintOffer);
    EXPECT_FALSE(StageFlow::Finish(RunAt(1, 2, 0), Result::Fail, false, facts).hintOffer);
}

// Apart from the hint count, a run with the road shown starts and ends exactly as a replay does.
TEST(StageFlowHintTest, TheRoadIsAFreeRunThatCountsOnlyTheHint) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        TableFacts facts;
        facts.online = online;
        // The fifth play would bring the interstitial on a replay from the pause panel.
        const StagePlan failed = StageFlow::Finish(RunAt(1, 5, 1), Result::Fail, false, facts);
        ASSERT_TRUE(failed.hintOffer);
        // Both plans start from the same failed state, so any difference between them comes from
        // showing the road.
        const StagePlan road = StageFlow::ShowRoad(failed.after, facts);
        const StagePlan replay = StageFlow::NextOrReplay(failed.after, facts);
        ASSERT_FALSE(road.ignored);
        EXPECT_TRUE(road.startRun);
        EXPECT_TRUE(road.showRoad);
        EXPECT_FALSE(replay.showRoad);
        EXPECT_FALSE(road.interstitialFirst);
        EXPECT_TRUE(road.exposed.empty());
        EXPECT_EQ(road.video, AdPlacement::None);
        EXPECT_EQ(road.speed, replay.speed);
        EXPECT_EQ(road.after.hintCount, failed.after.hintCount + 1);
        // Evens out the hint count, the one field meant to differ, and then compares the whole
        // states. A field added to RunState later is covered too, as long as its equality includes
        // it.
        RunState counted = road.after;
        counted.hintCount = replay.after.hintCount;
        EXPECT_EQ(counted, replay.after);
        // The hinted run ends as the replayed one does.
        RunState endRoad = StageFlow::Finish(road.after, Result::Fail, false, facts).after;
        const RunState endReplay = StageFlow::Finish(replay.after, Result::Fail, false, facts).after;
        endRoad.hintCount = endReplay.hintCount;
        EXPECT_EQ(endRoad, endReplay);

        // From the pause panel: no interstitial even when a replay would show one.
        const StagePlan pausedRun = StageFlow::NextOrReplay(failed.after, facts);
        // This run is still going and has no result, so ShowRoad must accept a state in play as
        // well as a failed one.
        const StagePlan fromPause = StageFlow::ShowRoad(pausedRun.after, facts);
        EXPECT_TRUE(fromPause.showRoad);
        EXPECT_FALSE(fromPause.interstitialFirst);
        EXPECT_EQ(fromPause.after.playCount, pausedRun.after.playCount + 1);
        // The contrast that gives the check above its meaning: from the same state an online
        // replay does show the interstitial.
        EXPECT_EQ(StageFlow::Replay(pausedRun.after, facts).interstitialFirst, online);
    }
    TableFacts facts;
    const StagePlan once = StageFlow::Finish(RunAt(1, 2, 1), Result::Fail, false, facts);
    const StagePlan shown = StageFlow::ShowRoad(once.after, facts);
    // Sets by hand the flag that a result button leaves behind, to stand for a second press on the
    // same panel.
    RunState pressedTwice = once.after;
    pressedTwice.choiceMade = true;
    EXPECT_TRUE(StageFlow::ShowRoad(pressedTwice, facts).ignored) << "each result choice acts once";
    EXPECT_TRUE(StageFlow::ShowRoad(RunAt(1, 2, 1), facts).ignored) << "one failure: not offered";
    // Showing the road does not forgive the failures, so the offer and the count towards the skip
    // carry on.
    EXPECT_EQ(shown.after.failCount, 2);
    // The pause panel of the hinted run offers the road again (the scene offers it only paused).
    EXPECT_FALSE(StageFlow::ShowRoad(shown.after, facts).ignored);
}

}  // namespace
}  // namespace roadmend
