/*
 * Plays the built scene one fixed step of 1/60 s at a time and checks a stage's life from the
 * intro to the results, the garage round trip and the credits. A test sets SharedData, calls Open
 * to load the scene and find its controllers, usually calls SkipIntro, and then steps or calls the
 * button handlers directly. SharedData and CarManager are shared by the test and the scene, so
 * values that steer the start must be set before Open. Waits are loops with a limit, so a state
 * that does not come fails a check instead of hanging the run.
 */
#include "game/scenes/GameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "framework/ads/TvlMoPubManager.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "platform/adsdk/AdNetwork.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScopedEnv.h"

namespace roadmend {
namespace {

// The shipped scene on the bare runtime with the built resources, from a first start (offline
// unless a test says otherwise).
class GameSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env.Set("ROADMEND_AD_LOG_DEV_HOST", "127.0.0.1:9");
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", "127.0.0.1:9");
        // The default answer to a video is to watch it. Tests that need another one set it after
        // SetUp, which would overwrite it.
        env.Set("ROADMEND_AD_CHOICE", "watch");
        MakeRunner();
    }
    // A fresh runtime and store, as at a first start.
    void MakeRunner() {
        // The old runtime is destroyed before the next one is built. stage and car still point
        // into the old scene until Open sets them again.
        runner.reset();
        engine::RuntimeOptions options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->runtime().OverrideReachability(engine::Reachability::NotReachable);
        engine::Scenes::Register(kGameSceneName, 2, BuildGameScene);
    }
    void TearDown() override { runner.reset(); }

    // Opens the scene and runs its first frame.
    void Open() {
        // A failed ASSERT leaves only this helper, not the test that called it. Opening a second
        // time on the same runner keeps SharedData and replaces both pointers.
        ASSERT_TRUE(runner->LoadScene(kGameSceneName));
        runner->Step();
        auto* o = engine::Scenes::FindPath("GameScene/StageController");
        ASSERT_NE(o, nullptr);
        stage = o->GetComponent<StageController>();
        ASSERT_NE(stage, nullptr);
        car = stage->carController();
        ASSERT_NE(car, nullptr);
    }
    // Past the intro and the countdown, with the rotation tutorial marked as seen.
    void SkipIntro() {
        // Both tutorials are marked as seen, so neither can stop the car later. A test about a
        // tutorial has to press through the intro itself.
        SharedData::SetTutorialRotateFinished(true);
        SharedData::SetTutorialForkedFinished(true);
        // The first press ends the intro and the second ends the countdown.
        runner->PressWorld({0.5f, 0.5f});
        runner->PressWorld({0.5f, 0.5f});
        runner->Step(2);
        ASSERT_FALSE(stage->startAnimation());
    }
    // Reads the tile on the tilemap, which is what the player sees, and not the board's own cell.
    std::shared_ptr<RoadTile> TileAt(int row, int col) const {
        return stage->tilemap->GetTile<RoadTile>(Constants::CellOf(row, col));
    }
    // An empty reference counts as not shown, and so does an object that is active itself under a
    // hidden parent.
    static bool Shown(const engine::Ref<engine::SceneObject>& o) {
        return o && o->activeInHierarchy();
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }

    testsupport::ScopedEnv env;
    testsupport::LogRecorder log;
    std::unique_ptr<engine::testing::BareRunner> runner;
    StageController* stage = nullptr;
    CarController* car = nullptr;
};

TEST_F(GameSceneTest, OpensStageOneWithEveryFieldWiredAndTheIntroShown) {
    Open();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // The stage's 35 cells and the tiles of Start and End make 37.
    EXPECT_EQ(stage->tilemap->tileCount(), 37u);
    EXPECT_EQ(SharedData::stageID(), 1);
    // Opening a stage counts as a play, so a first start moves the counter from 0 to 1.
    EXPECT_EQ(SharedData::playCount(), 1);
    EXPECT_TRUE(stage->startAnimation());
    EXPECT_EQ(stage->ShownPanel(), "StartPanel");
    EXPECT_EQ(stage->startStageText->text, "EPISODE 1\nSTAGE 1");
    EXPECT_TRUE(car->stopped());
    EXPECT_NE(car->carArt(), nullptr);
}

TEST_F(GameSceneTest, AStoredStageWithoutARecordStartsAtStageOne) {
    SharedData::SetStageID(9999);
    Open();
    // The stored number itself is put back to 1, so the scene and the store agree.
    EXPECT_EQ(SharedData::stageID(), 1);
    EXPECT_EQ(stage->tilemap->tileCount(), 37u);
}

TEST_F(GameSceneTest, ATapEndsTheIntroAndASecondTapEndsTheCountdown) {
    // Otherwise the rotation tutorial could open and hold the car that is expected to move at the
    // end.
    SharedData::SetTutorialRotateFinished(true);
    Open();
    runner->Step(10);
    runner->PressWorld({0.5f, 0.5f});
    EXPECT_TRUE(stage->startAnimation());
    EXPECT_FALSE(Shown(stage->startStageText));
    EXPECT_TRUE(Shown(stage->startStageCountdownText));
    EXPECT_EQ(stage->startStageCountdownText->text, "3");
    runner->PressWorld({0.5f, 0.5f});
    runner->Step();
    EXPECT_FALSE(stage->startAnimation());
    EXPECT_FALSE(Shown(stage->startPanel));
    // The taps only skipped: the board is as loaded.
    EXPECT_EQ(TileAt(3, 2)->currentTile(), 1);
    runner->StepSeconds(1.0);
    EXPECT_FALSE(car->stopped());
}

TEST_F(GameSceneTest, AReplayDuringTheStartAnimationKeepsTheNewCarWaiting) {
    Open();
    SkipIntro();
    runner->Step(5);  // the car's start animation runs
    stage->OnSettingClick();
    stage->OnSettingReplayClick();
    // Longer than the start animation, which in the test above releases the car within a second.
    // If the replay left the first run's animation going, it would set the new car moving behind
    // the intro.
    runner->StepSeconds(1.5);
    EXPECT_TRUE(stage->startAnimation());
    EXPECT_TRUE(car->stopped());
    EXPECT_EQ(SharedData::playCount(), 2);
}

TEST_F(GameSceneTest, AReplayFromThePauseShowsTheInterstitialFromTheFourthPlayOnline) {
    // Traced: from 3 online the new start makes 4 with no interstitial. From 4 online the
    // interstitial sets the counter to 0 and the start makes it 1. From 4 offline nothing is
    // shown, and the start makes it 5.
    struct Case {
        const char* what;
        int playCount;
        bool online;
        int playCountAfter;  // the new start counts itself
    } cases[] = {
        {"third play online", 3, true, 4},
        {"fourth play online", 4, true, 1},
        {"fourth play offline", 4, false, 5},
    };
    Open();
    SkipIntro();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set directly, so one open scene can serve online and offline cases alike.
        SharedData::isOnline() = c.online;
        SharedData::SetPlayCount(c.playCount);
        stage->OnSettingClick();
        stage->OnSettingReplayClick();
        // The new start may have to wait for the interstitial's answer, so up to ten seconds are
        // allowed.
        for (int i = 0; i < 60 * 10 && !stage->startAnimation(); ++i) runner->Step();
        EXPECT_TRUE(stage->startAnimation());
        EXPECT_FALSE(Shown(stage->settingPanel));
        EXPECT_EQ(SharedData::playCount(), c.playCountAfter);
        // Leaves the stage running, since the next case begins by opening the pause.
        SkipIntro();
    }
}

TEST_F(GameSceneTest, TheResumeCountdownShowsItsNumberAloneOnThePauseCard) {
    Open();
    SkipIntro();
    stage->OnSettingClick();
    stage->OnSettingResumeClick();
    runner->Step();
    // The number's parent is the card, so the loop goes over the number and its siblings.
    // activeSelf is read to judge each child by its own switch.
    engine::SceneObject* card = stage->settingCountdownText->gameObject()->parent();
    for (const auto& child : card->children())
        EXPECT_EQ(child->activeSelf(), child.get() == stage->settingCountdownText->gameObject())
            << child->name();
    // Just past the three seconds that are counted down.
    runner->StepSeconds(3.1);
    EXPECT_FALSE(Shown(stage->settingPanel));
    EXPECT_FALSE(car->stopped());
}

TEST_F(GameSceneTest, RefusedTapsTurnNothing) {
    Open();
    SkipIntro();
    runner->StepSeconds(5.0);  // start animation, the three-second wait, half a cell
    // The "under the car" case depends on the car having reached row 6, column 2, so this is
    // checked before the taps. A cell's index is its row times NUM_COLS plus its column.
    ASSERT_TRUE(stage->board().cell(6 * Constants::NUM_COLS + 2).carOn);
    // Locked on the running board, since the case needs a turnable cell that is refused for its
    // lock alone.
    stage->play()->board().SetFixed(2 * Constants::NUM_COLS + 2, true);
    struct Case {
        const char* what;
        engine::Vec3Int cell;
    } cases[] = {
        {"locked", Constants::CellOf(2, 2)},  {"start", Constants::START_CELL},
        {"end", Constants::END_CELL},         {"under the car", Constants::CellOf(6, 2)},
        {"scenery", Constants::CellOf(0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = stage->tilemap->GetTile<RoadTile>(c.cell);
        // Every refused cell does have a tile, scenery included, so a refusal cannot come from an
        // empty place.
        ASSERT_NE(tile, nullptr);
        const int before = tile->currentTile();
        EXPECT_FALSE(stage->TapCell(c.cell));
        EXPECT_EQ(tile->currentTile(), before);
        EXPECT_FALSE(stage->rotating());
    }
    // A second tap while the turn still shows is ignored; once it has ended the tile turns again.
    const auto cell = Constants::CellOf(3, 2);
    // The tile goes from 1 to 2, stays at 2 under the early second tap, and returns to 1 with the
    // tap after 0.3 s. A turn lasts 12 frames, 0.2 s at this step, so the wait is past its end.
    EXPECT_TRUE(stage->TapCell(cell));
    EXPECT_EQ(TileAt(3, 2)->currentTile(), 2);
    EXPECT_FALSE(stage->TapCell(cell));
    EXPECT_EQ(TileAt(3, 2)->currentTile(), 2);
    runner->StepSeconds(0.3);
    EXPECT_TRUE(stage->TapCell(cell));
    EXPECT_EQ(TileAt(3, 2)->currentTile(), 1);
}

TEST_F(GameSceneTest, FailureOffersFollowPlaysFailuresAndTheConnection) {
    // Online, the third play brings the slow-car offer and the fourth the interstitial instead.
    // The skip offer comes when this failure is the fifth in a row, 4 before and 1 now. Offline
    // there is none of them, even with both counters at 4.
    struct Case {
        const char* what;
        int playCount, failCountBefore;
        bool online;
        bool slowOffer, skipOffer, interstitial;
    } cases[] = {
        {"third play online", 3, 0, true, true, false, false},
        {"fourth play online", 4, 0, true, false, false, true},
        {"fifth failure in a row", 2, 4, true, true, true, false},
        {"offline", 4, 4, false, false, false, false},
    };
    Open();
    SkipIntro();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedData::isOnline() = c.online;
        stage->OnResultButtonClick();  // a fresh run with the panels put back
        // The counters are set after the fresh run has begun, because a start adds one to the play
        // count.
        SharedData::SetPlayCount(c.playCount);
        SharedData::SetFailCount(c.failCountBefore);
        stage->Finish(Result::Fail, true);
        runner->Step();
        EXPECT_EQ(SharedData::failCount(), c.failCountBefore + 1);
        EXPECT_TRUE(Shown(stage->failPanel));
        EXPECT_EQ(Shown(stage->adSlowButtons), c.slowOffer);
        // The slow-car buttons take the place of the plain ones, so exactly one of the two groups
        // is up.
        EXPECT_EQ(Shown(stage->failButtons), !c.slowOffer);
        EXPECT_EQ(Shown(stage->skipLevelButton), c.skipOffer);
        // The interstitial's answer (here: no SDK) sets the play counter back to 0.
        EXPECT_EQ(SharedData::playCount() == 0, c.interstitial);
    }
}

TEST_F(GameSceneTest, AWatchedSkipAdvancesAndCountsAsASuccess) {
    runner->runtime().OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    Open();
    SkipIntro();
    // Four failures and the one below make five, which is when the skip is offered.
    SharedData::SetFailCount(4);
    stage->Finish(Result::Fail, true);
    ASSERT_TRUE(Shown(stage->skipLevelButton));
    runner->StepSeconds(2.0);  // the ad network loads its first video
    stage->OnSkipLevelButtonClick();
    // The stage number changes only after the video has been watched, so the loop waits for that
    // and not for a fixed time.
    for (int i = 0; i < 60 * 20 && SharedData::stageID() == 1; ++i) runner->Step();
    EXPECT_EQ(SharedData::stageID(), 2);
    // A skip ends the row of failures, as clearing the stage would.
    EXPECT_EQ(SharedData::failCount(), 0);
    EXPECT_EQ(SharedData::stageResult(), Result::None);  // the next stage has started
    EXPECT_TRUE(stage->startAnimation());
}

TEST_F(GameSceneTest, TheSlowCarOfferNeverStallsWhateverTheVideoDoes) {
    struct Case {
        const char* choice;
        bool slowCar;
    } cases[] = {{"watch", true}, {"close", false}, {"fail", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        // Called by hand to give each case a fresh runner and store. The choice is set after
        // SetUp, which puts "watch" back.
        TearDown();
        SetUp();
        env.Set("ROADMEND_AD_CHOICE", c.choice);
        runner->runtime().OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
        Open();
        SkipIntro();
        runner->StepSeconds(2.0);  // the ad network loads its first video
        stage->Finish(Result::Fail, true);
        ASSERT_TRUE(Shown(stage->adSlowButtons));
        stage->OnSlowButtonClick();
        // Whether the video is watched, closed or fails, a new start must follow; the outcome
        // decides nothing but the car's speed.
        for (int i = 0; i < 60 * 20 && !stage->startAnimation(); ++i) runner->Step();
        EXPECT_TRUE(stage->startAnimation());
        EXPECT_FALSE(Shown(stage->failPanel));
        EXPECT_EQ(car->slowCar(), c.slowCar);
        // One play for opening the stage and one for the new run, with no interstitial in between
        // to reset the count.
        EXPECT_EQ(SharedData::playCount(), 2);
    }
}

TEST_F(GameSceneTest, ACarAlreadyOwnedIsNoPrize) {
    SharedData::SetStageID(10);
    Open();
    // Added before the stage is finished, so that the prize is already owned when the result is
    // worked out.
    CarManager::AddCar(13);  // stage 10 unlocks car 13
    SkipIntro();
    stage->Finish(Result::Success, true);
    runner->StepSeconds(1.5);
    EXPECT_EQ(SharedData::stageID(), 11);
    EXPECT_TRUE(Shown(stage->successPanel));
    // With nothing to reveal, the success panel is up and the animation is over within the 1.5
    // seconds above.
    EXPECT_FALSE(Shown(stage->gachaPopUpPanel));
    EXPECT_FALSE(stage->resultAnimating());
}

TEST_F(GameSceneTest, TheRandomCarOfferGivesTheCarOnlyForAWatchedVideo) {
    struct Case {
        const char* what;
        const char* choice;
        bool claim;  // else the lose-it button
        bool won;
    } cases[] = {
        {"claimed and watched", "watch", true, true},
        {"claimed, video closed early", "close", true, false},
        {"lost", "watch", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        env.Set("ROADMEND_AD_CHOICE", c.choice);
        runner->runtime().OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
        SharedData::SetStageID(7);  // asks for a random car and unlocks none
        Open();
        SkipIntro();
        runner->StepSeconds(2.0);  // the ad network loads its first video
        // Counted before the stage ends, so the checks below can tell an offered car from one that
        // was given.
        const size_t owned = CarManager::unlockedCars().size();
        stage->Finish(Result::Success, true);
        ASSERT_EQ(stage->ShownPanel(), "RandomCarPanel");
        EXPECT_FALSE(Shown(stage->successPanel));
        // The stage moves on as soon as the offer appears. The last check in this loop makes sure
        // that the answer does not move it again.
        EXPECT_EQ(SharedData::stageID(), 8);
        // Drawn, not given: the car comes only with the video.
        EXPECT_EQ(CarManager::unlockedCars().size(), owned);
        auto* button =
            c.claim ? stage->randomCarClaimButton.get() : stage->randomCarLoseItButton.get();
        // Goes through the button's own event, so the wiring in the scene is tested along with the
        // handler.
        button->onClick.Invoke();
        // First the offer has to close and the result animation to settle. The second loop waits
        // for the reveal, which comes later, and is passed over when no car was won.
        for (int i = 0; i < 60 * 20 && (Shown(stage->randomCarPanel) || stage->resultAnimating());
             ++i)
            runner->Step();
        for (int i = 0; i < 60 * 10 && c.won && !Shown(stage->gachaPopUpPanel); ++i) runner->Step();
        EXPECT_FALSE(Shown(stage->randomCarPanel));
        EXPECT_EQ(CarManager::unlockedCars().size(), owned + (c.won ? 1 : 0));
        EXPECT_EQ(Shown(stage->gachaPopUpPanel), c.won);
        // The reveal and the success panel exclude each other: a won car is shown first, and
        // without one the success panel follows at once.
        EXPECT_EQ(Shown(stage->successPanel), !c.won);
        EXPECT_EQ(SharedData::stageID(), 8);
    }
}

TEST_F(GameSceneTest, ANewCarIsRevealedAndPressingItTwiceGivesThePreviousCarBack) {
    SharedData::SetStageID(10);
    Open();
    SkipIntro();
    stage->Finish(Result::Success, true);
    for (int i = 0; i < 60 * 10 && !Shown(stage->gachaPopUpPanel); ++i) runner->Step();
    ASSERT_TRUE(Shown(stage->gachaPopUpPanel));
    EXPECT_TRUE(CarManager::HasCar(13));
    EXPECT_TRUE(Shown(stage->untouchable));
    // The car's button is the first child of the reveal panel.
    auto* carButton = stage->gachaCarPanel->child(0)->GetComponent<engine::Button>();
    ASSERT_NE(carButton, nullptr);
    carButton->onClick.Invoke();
    // The first press switches to the new car 13. The second takes the switch back to car 1, which
    // was in use before, while car 13 has been added to the owned ones.
    EXPECT_EQ(CarManager::GetCurrentCarID(), 13);
    carButton->onClick.Invoke();
    EXPECT_EQ(CarManager::GetCurrentCarID(), 1);
    const engine::Color panel = stage->gachaCarPanel->GetComponent<engine::Image>()->color;
    EXPECT_NEAR(panel.r, 222 / 255.0f, 1e-4);
    // Leaving the result must also lift the cover that was shown during the reveal.
    stage->OnResultButtonClick();
    EXPECT_FALSE(Shown(stage->untouchable));
}

TEST_F(GameSceneTest, TheGarageRoundTripShowsTheSameResultOnce) {
    Open();
    SkipIntro();
    // Turned on the board, so that the saved stage differs from the one that loading stage 1 would
    // give.
    stage->play()->board().Rotate(3 * Constants::NUM_COLS + 2);
    stage->Finish(Result::Success, true);
    SharedData::stageResult() = Result::Success;
    runner->StepSeconds(1.0);
    // These steps stand for leaving to the garage: the stage is backed up and the scene to return
    // from is named. Both must be in place before the scene opens again, or it would start as a
    // new play.
    stage->BackupStage();
    const auto snapshot = SharedData::backupStageData();
    SharedData::SetBeforeScene("GarageScene");
    const int plays = SharedData::playCount();

    Open();
    // The success has already moved the stage from 1 to 2. Showing the result again must not move
    // it to 3 or count another play.
    EXPECT_EQ(SharedData::stageID(), 2);
    EXPECT_EQ(SharedData::playCount(), plays);
    EXPECT_TRUE(Shown(stage->successPanel));
    // The result alone: no intro behind it.
    EXPECT_FALSE(Shown(stage->startPanel));
    EXPECT_EQ(stage->ShownPanel(), "SuccessPanel");
    EXPECT_FALSE(stage->startAnimation());
    // Time enough for a delayed second handling of the success to show itself in the checks that
    // follow.
    runner->StepSeconds(3.0);
    EXPECT_EQ(SharedData::stageID(), 2);
    EXPECT_EQ(SharedData::playCount(), plays);
    EXPECT_FALSE(stage->resultAnimating());
    // Each cell must match the snapshot, and the drawn tile must match the board, so restoring one
    // without the other is noticed.
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        EXPECT_EQ(stage->board().CellString(i), snapshot[i]);
        EXPECT_EQ(stage->tilemap->GetTile<RoadTile>(Constants::CellOfIndex(i))->currentTile(),
                  stage->board().cell(i).tileNum);
    }
}

TEST_F(GameSceneTest, ARunEndsOnceWhateverFollows) {
    Open();
    SkipIntro();
    // Stage 1 as loaded: the straight in row 3 lies across the road.
    for (int i = 0; i < 60 * 40 && SharedData::stageResult() == Result::None; ++i) runner->Step();
    EXPECT_EQ(SharedData::stageResult(), Result::Fail);
    // The run goes on well after the failure; a second ending would raise the count to 2.
    runner->StepSeconds(5.0);
    EXPECT_EQ(SharedData::failCount(), 1);
    EXPECT_TRUE(car->stopped());
    EXPECT_TRUE(Shown(stage->failPanel));
}

TEST_F(GameSceneTest, AForkShowsTheBubbleBesideTheCarAndOpensItsTutorialOnce) {
    SharedData::SetStageID(80);  // as listed, its road forks a few cells up
    Open();
    runner->PressWorld({0.5f, 0.5f});
    runner->PressWorld({0.5f, 0.5f});
    // SkipIntro is not used here because it would mark the fork tutorial as seen as well.
    SharedData::SetTutorialRotateFinished(true);
    for (int i = 0; i < 60 * 30 && stage->tutorialName().empty(); ++i) runner->Step();
    ASSERT_EQ(stage->tutorialName(), "Forked");
    EXPECT_TRUE(car->stopped());
    EXPECT_FALSE(car->state().questionShown) << "the tutorial comes before the fork";
    // The close button appears after two seconds, so the test waits slightly longer before
    // closing.
    runner->StepSeconds(2.1);
    stage->OnTutorialCloseClick();
    for (int i = 0; i < 60 * 10 && !car->state().questionShown; ++i) runner->Step();
    ASSERT_TRUE(car->state().questionShown) << "the car never reached the fork";
    ASSERT_TRUE(car->questionBubble->activeSelf());
    const engine::Vec3 bubble = car->questionBubble->transform().position();
    // The bubble sits half a cell to the right of the car and half a cell above it.
    EXPECT_FLOAT_EQ(bubble.x, car->state().position.x + 0.5f);
    EXPECT_FLOAT_EQ(bubble.y, car->state().position.y + 0.5f);
    // Seen once: the fork itself does not open it again.
    EXPECT_FALSE(Shown(stage->tutorialParentPanel));
    EXPECT_TRUE(SharedData::tutorialForkedFinished());
}

// A board cell's square on the screen.
engine::Rect CellOnScreen(int cell) {
    // Needs an open scene, since the main camera does the conversion.
    const engine::Camera* cam = engine::Camera::main();
    const engine::Vec2 low{static_cast<float>(Board::XOf(cell)),
                           static_cast<float>(Board::YOf(cell))};
    const engine::Vec2 a = cam->WorldToScreen(low),
                       b = cam->WorldToScreen(low + engine::Vec2{1, 1});
    // Screen and world may run in opposite directions, so the corner is the smaller of the two
    // values on each axis and the size is the absolute difference.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one from 0
// to 10 and one from 10 to 20 are apart.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct ForkStage {
    int stage;
    int fork;  // the cell the tutorial speaks of, with the board as loaded
};

// The shipped stages whose untouched road meets a fork: the fork right after Start (open at
// release), one a straight cell further, and forks met after turns.
constexpr ForkStage kForkStages[] = {{42, 32}, {69, 32}, {72, 16}, {80, 20}, {106, 21}};

TEST_F(GameSceneTest, TheForkTutorialOpensWhileTheForkIsAheadAndClearOfItsPanel) {
    for (const ForkStage& c : kForkStages) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        // A fresh store for each stage, because the fork tutorial opens once and would otherwise
        // be marked as seen after the first.
        MakeRunner();
        SharedData::SetStageID(c.stage);
        SharedData::SetTutorialRotateFinished(true);
        Open();
        runner->PressWorld({0.5f, 0.5f});
        runner->PressWorld({0.5f, 0.5f});
        for (int i = 0; i < 60 * 30 && stage->tutorialName().empty(); ++i) runner->Step();
        ASSERT_EQ(stage->tutorialName(), "Forked");
        EXPECT_EQ(stage->tutorials().fork(), c.fork);
        // Ahead: the car covers neither the fork nor has its front reached it.
        const std::vector<int> under = car->CoveredCells();
        EXPECT_EQ(std::count(under.begin(), under.end(), c.fork), 0);
        EXPECT_FALSE(car->state().questionShown);

        // The panel covers neither the fork, its neighbours nor the car.
        std::vector<int> clear = under;
        clear.push_back(c.fork);
        // The four neighbours must stay the last entries of the list, since the check of the
        // marked cells below reads them from its end. A neighbour may lie off the board; the loop
        // over the panel leaves such cells out.
        for (int side = 0; side < 4; ++side) clear.push_back(Board::Neighbour(c.fork, side));
        // One more frame before measuring, so that the panel's rectangle is the one laid out for
        // this tutorial.
        runner->Step();
        const engine::Rect panel =
            engine::RectTransform::Of(stage->tutorialPanel.get())->screenRect();
        for (int cell : clear)
            if (Board::Valid(cell))
                EXPECT_FALSE(Overlaps(panel, CellOnScreen(cell))) << "cell " << cell;

        // The framed cells are what turns at the fork, and the text says so.
        const Board& board = stage->board();
        const std::vector<int>& marked = stage->tutorials().marked();
        ASSERT_FALSE(marked.empty());
        for (int cell : marked) {
            EXPECT_TRUE(board.Rotatable(cell)) << cell;
            // A marked cell is the fork itself or one of the four neighbours added last. The cells
            // under the car come earlier in the list and do not count.
            const bool beside = cell == c.fork || std::count(clear.end() - 4, clear.end(), cell);
            EXPECT_TRUE(beside) << cell;
        }
        ASSERT_TRUE(stage->tutorialMarks);
        EXPECT_TRUE(stage->tutorialMarks->drawn());
        EXPECT_EQ(stage->tutorialMarks->junctions(), marked);
        const auto* text = stage->tutorialForked->Find("Text")->GetComponent<engine::Text>();
        EXPECT_NE(text->text.find("framed tile"), std::string::npos) << text->text;

        runner->StepSeconds(2.1);
        stage->OnTutorialCloseClick();
        EXPECT_FALSE(stage->tutorialMarks->drawn());
        // The marks stop being drawn at once, but their objects are gone only after the next
        // frame.
        runner->Step();
        EXPECT_TRUE(stage->tutorialMarks->gameObject()->children().empty());
        EXPECT_EQ(text->text.find("framed tile"), std::string::npos) << "the text is reset";
    }
}

TEST_F(GameSceneTest, TheRotateTutorialFramesTheTileToTurnUntilItCloses) {
    Open();
    runner->PressWorld({0.5f, 0.5f});
    runner->PressWorld({0.5f, 0.5f});
    for (int i = 0; i < 60 * 10 && stage->tutorialName().empty(); ++i) runner->Step();
    ASSERT_EQ(stage->tutorialName(), "Rotate");
    // Stage 1's one broken join: the straight at row 3, column 2.
    const int tile = Board::IndexAt(Constants::CellOf(3, 2).x, Constants::CellOf(3, 2).y);
    EXPECT_EQ(stage->tutorials().marked(), std::vector<int>{tile});
    ASSERT_TRUE(stage->tutorialMarks);
    EXPECT_EQ(stage->tutorialMarks->junctions(), std::vector<int>{tile});
    std::vector<engine::SpriteRenderer*> frames;
    stage->tutorialMarks->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(frames);
    // Without this, the loop over the frames would pass with nothing to look at.
    ASSERT_FALSE(frames.empty());
    for (auto* f : frames) EXPECT_GT(f->sortingOrder, 0) << "drawn above the tiles";
    runner->Step();
    const engine::Rect panel = engine::RectTransform::Of(stage->tutorialPanel.get())->screenRect();
    for (int cell : stage->tutorials().keptClear())
        EXPECT_FALSE(Overlaps(panel, CellOnScreen(cell))) << "cell " << cell;
    runner->StepSeconds(2.1);
    stage->OnTutorialCloseClick();
    EXPECT_FALSE(stage->tutorialMarks->drawn());
    runner->Step();
    EXPECT_TRUE(stage->tutorialMarks->gameObject()->children().empty());
}

TEST_F(GameSceneTest, ATutorialsCloseButtonComesAfterTwoSecondsAndForkedReleasesLater) {
    Open();
    SkipIntro();
    runner->StepSeconds(1.0);
    stage->OpenTutorialPanel("Forked");
    EXPECT_TRUE(SharedData::tutorialForkedFinished());
    EXPECT_TRUE(Shown(stage->tutorialForked));
    EXPECT_FALSE(Shown(stage->settingButton));
    // 1.9 s and then 0.2 s more put the two checks on either side of the two-second mark.
    runner->StepSeconds(1.9);
    EXPECT_FALSE(Shown(stage->tutorialCloseButton));
    runner->StepSeconds(0.2);
    EXPECT_TRUE(Shown(stage->tutorialCloseButton));
    stage->OnTutorialCloseClick();
    EXPECT_FALSE(Shown(stage->tutorialParentPanel));
    EXPECT_TRUE(Shown(stage->settingButton));
    // Closing hides the panel but does not release the car yet. For "Forked" two more seconds
    // pass, checked again from both sides at 1.9 and 2.1 s.
    EXPECT_TRUE(car->stopped());
    runner->StepSeconds(1.9);
    EXPECT_TRUE(car->stopped());
    runner->StepSeconds(0.2);
    EXPECT_FALSE(car->stopped());
}

TEST_F(GameSceneTest, TheLastStageEndsInTheCredits) {
    SharedData::SetStageID(120);
    SharedData::SetEpisodeID("6");
    Open();
    SkipIntro();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Read before the stage is finished, because the ending zooms the camera to half this size.
    const float size = cam->orthographicSize;
    stage->Finish(Result::Success, true);
    // Clearing the last stage goes back to stage 1 and counts one full clear, and both are stored
    // before the ending has played.
    EXPECT_EQ(SharedData::stageID(), 1);
    EXPECT_EQ(SharedData::allClearCount(), 1);
    EXPECT_TRUE(stage->endingAnimation());
    EXPECT_FALSE(Shown(stage->successPanel));
    // Allows the ending up to two minutes; the checks after it describe its final state, with the
    // board faded out and the credits fully visible.
    for (int i = 0; i < 60 * 120 && stage->endingAnimation(); ++i) runner->Step();
    EXPECT_FALSE(stage->endingAnimation());
    EXPECT_FLOAT_EQ(cam->orthographicSize, size * 0.5f);
    EXPECT_FLOAT_EQ(stage->tilemap->color.a, 0.0f);
    EXPECT_TRUE(Shown(stage->creditPanel));
    EXPECT_FLOAT_EQ(stage->creditText->color.a, 1.0f);
    EXPECT_FLOAT_EQ(stage->creditScroll->verticalNormalizedPosition(), 0.0f);
    EXPECT_NE(stage->creditText->text.find("SQLite"), std::string::npos);
    // The credits' close button stays clear of the stage label still shown above the board.
    auto* close = engine::Scenes::FindPath("GameScene/Canvas/CreditPanel/CloseButton");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(Shown(stage->stageLabel));
    const engine::Rect a = engine::RectTransform::Of(close)->screenRect();
    const engine::Rect b = engine::RectTransform::Of(stage->stageLabel->gameObject())->screenRect();
    // Two rectangles are apart when one ends before the other begins on either axis; touching
    // edges are allowed.
    const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                       a.y + a.height <= b.y || b.y + b.height <= a.y;
    EXPECT_TRUE(apart) << "close " << a.x << "," << a.y << " " << a.width << "x" << a.height
                       << ", label " << b.x << "," << b.y << " " << b.width << "x" << b.height;
}

}  // namespace
}  // namespace roadmend
