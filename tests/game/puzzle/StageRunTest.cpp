// A stage run in the shipped game scene as a player meets it: a pause or a lost focus at each
// moment of a run, ads over the run, rewards whose answer comes after the scene was left, result
// buttons pressed twice, the slow-car sign, the stage label after the garage, and result panels
// that take no stray tap.

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/BoardCursor.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/scenes/GameScene.h"
#include "game/services/CarManager.h"
#include "game/services/SharedData.h"
#include "platform/adsdk/AdNetwork.h"
#include "tests/game/scenes/StageSceneFixture.h"

namespace roadmend {
namespace {

// Public: the moment table below reaches into a run through it.
class StageRunTest : public testing::StageSceneFixture {
  public:
    using ShellSceneFixture::runner;
    using StageSceneFixture::SkipIntro;
    using StageSceneFixture::stage;
    using StageSceneFixture::TapScenery;

    void Open() {
        OpenStage();
        car = stage->carController();
        ASSERT_NE(car, nullptr);
    }
    void StepUntil(const std::function<bool()>& done, double seconds) {
        ShellSceneFixture::StepUntil(done, seconds);
        ASSERT_TRUE(done()) << "not within " << seconds << " s";
    }
    bool AdOnScreen() const { return adsdk::AdNetwork::Instance().current() != nullptr; }
    // Online, with the network's first ads loaded.
    void OpenOnline() {
        SetOnline(true);
        Open();
        runner->StepSeconds(2.0);
    }
    template <class C>
    static bool Shown(const engine::Ref<C>& c) {
        return c && c->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& o) {
        return o && o->activeInHierarchy();
    }
    engine::ClickResult ClickButton(const engine::Ref<engine::Button>& b) {
        engine::ClickResult r = b->ScriptClick();
        runner->Step();
        return r;
    }

    CarController* car = nullptr;
};

// ---- a pause or a lost focus at each moment of a run ---------------------------------------

struct MomentCase {
    const char* name;
    std::function<void(StageRunTest&)> reach;
    bool pausesAtOnce;  // else as soon as play can begin (the intro's end)
};

void PrintTo(const MomentCase& c, std::ostream* os) {
    *os << c.name;
}

class StageRunMomentTest : public StageRunTest,
                           public ::testing::WithParamInterface<std::tuple<MomentCase, bool>> {};

const MomentCase kMoments[] = {
    {"Intro", [](StageRunTest& t) { t.runner->Step(3); }, false},
    {"Countdown", [](StageRunTest& t) { t.TapScenery(); }, false},
    {"StartAnimation",
     [](StageRunTest& t) {
         t.SkipIntro();
         t.runner->StepSeconds(0.2);
     },
     true},
    {"StartWait",
     [](StageRunTest& t) {
         t.SkipIntro();
         t.runner->StepSeconds(1.5);
     },
     true},
    {"Driving",
     [](StageRunTest& t) {
         t.SkipIntro();
         t.StepUntil([&] { return t.car->state().timer > CarDriver::START_WAIT + 0.5f; }, 10);
     },
     true},
    {"Tutorial",
     [](StageRunTest& t) {
         SharedData::SetTutorialRotateFinished(false);
         t.SkipIntro();
         t.StepUntil([&] { return t.stage->tutorialName() == "Rotate"; }, 5);
         t.runner->StepSeconds(0.5);
     },
     true},
    {"ResumeCountdown",
     [](StageRunTest& t) {
         t.SkipIntro();
         t.runner->StepSeconds(4.0);
         t.stage->OnSettingClick();
         t.stage->OnSettingResumeClick();
         t.runner->StepSeconds(1.0);
     },
     true},
};

TEST_P(StageRunMomentTest, HoldsEveryTimedPartOfTheRunUntilResumed) {
    const auto& [moment, byFocus] = GetParam();
    Open();
    moment.reach(*this);
    const bool tutorial = stage->tutorialName() == "Rotate";
    if (byFocus)
        focused = false;
    else
        stage->OnSettingClick();
    runner->Step(2);
    EXPECT_EQ(stage->paused(), moment.pausesAtOnce);
    if (!moment.pausesAtOnce) {
        EXPECT_TRUE(stage->startAnimation()) << "the intro goes on";
        StepUntil([&] { return !stage->startAnimation(); }, 6);
        runner->Step();
        EXPECT_TRUE(stage->paused()) << "the pause opens as play begins";
    }
    ASSERT_TRUE(Shown(stage->settingPanel));

    // Ten seconds away: nothing of the run moves on.
    const CarDriver::State held = car->state();
    runner->StepSeconds(10.0);
    EXPECT_EQ(car->state().position, held.position);
    EXPECT_EQ(car->state().timer, held.timer);
    EXPECT_EQ(car->state().result, Result::None);
    EXPECT_TRUE(stage->paused());
    if (tutorial) {
        EXPECT_FALSE(Shown(stage->tutorialCloseButton)) << "its delay is held too";
    }
    EXPECT_EQ(SharedData::failCount(), 0);

    // Back: the resume countdown, then the run goes on from where it was.
    focused = true;
    runner->Step();
    stage->OnSettingResumeClick();
    StepUntil([&] { return !stage->paused(); }, 4);
    if (tutorial) stage->OnTutorialCloseClick();
    StepUntil([&] { return car->state().timer > held.timer; }, 6);
}

INSTANTIATE_TEST_SUITE_P(Moments, StageRunMomentTest,
                         ::testing::Combine(::testing::ValuesIn(kMoments), ::testing::Bool()),
                         [](const auto& testInfo) {
                             return std::string(std::get<0>(testInfo.param).name) +
                                    (std::get<1>(testInfo.param) ? "_FocusLost" : "_PauseButton");
                         });

TEST_F(StageRunTest, AFocusLostOverAResultPausesTheNextRunAsItsPlayBegins) {
    for (bool backInTime : {false, true}) {
        SCOPED_TRACE(backInTime ? "back before the next run" : "still away");
        TearDown();
        SetUp();
        focused = true;
        Open();
        SkipIntro();
        stage->Finish(Result::Fail, true);
        runner->StepSeconds(1.0);
        focused = false;
        runner->Step(2);
        EXPECT_FALSE(stage->paused());
        EXPECT_EQ(stage->ShownPanel(), "FailPanel");
        if (backInTime) {
            focused = true;
            runner->Step();
        }
        stage->OnResultButtonClick();
        StepUntil([&] { return !stage->startAnimation(); }, 6);
        runner->Step();
        EXPECT_EQ(stage->paused(), !backInTime);
    }
}

TEST_F(StageRunTest, AFinishedCarNeverDrivesOnAndOneCrashCountsOnce) {
    // Paused in the start animation and resumed: the car drives off the road once.
    Open();
    SkipIntro();
    runner->StepSeconds(0.3);
    stage->OnSettingClick();
    runner->StepSeconds(3.0);
    EXPECT_EQ(car->state().timer, 0.0f) << "released under the pause panel";
    stage->OnSettingResumeClick();
    StepUntil([&] { return car->state().result != Result::None; }, 40);
    EXPECT_EQ(car->state().result, Result::Fail);
    runner->StepSeconds(0.5);
    // Anything that tries to release it again does nothing.
    car->SetStop(false);
    stage->OnSettingClick();
    stage->OnSettingResumeClick();
    const auto at = car->state().position;
    runner->StepSeconds(5.0);
    EXPECT_EQ(car->state().position, at);
    EXPECT_EQ(SharedData::failCount(), 1);
    stage->Finish(Result::Fail, true);
    EXPECT_EQ(SharedData::failCount(), 1);
}

TEST_F(StageRunTest, APauseJustAfterTheForkTutorialHoldsItsDelayedRelease) {
    Open();
    SkipIntro();
    StepUntil([&] { return car->state().timer > CarDriver::START_WAIT + 0.2f; }, 10);
    stage->OpenTutorialPanel("Forked");
    runner->StepSeconds(2.1);
    stage->OnTutorialCloseClick();
    runner->StepSeconds(0.5);
    stage->OnSettingClick();
    const auto at = car->state().position;
    runner->StepSeconds(5.0);
    EXPECT_EQ(car->state().position, at);
    stage->OnSettingResumeClick();
    runner->StepSeconds(3.2);
    EXPECT_EQ(car->state().position, at) << "the rest of the two seconds is still to come";
    StepUntil([&] { return car->state().position != at; }, 3);
}

// ---- ads over the run ----------------------------------------------------------------------

TEST_F(StageRunTest, WhileTheInterstitialShowsTheRunWaitsAndTapsReachOnlyTheAd) {
    OpenOnline();
    SkipIntro();
    SharedData::SetPlayCount(4);
    stage->OnSettingClick();
    Click("GameScene/Canvas/SettingPanel/Card/ReplayButton");
    StepUntil([&] { return AdOnScreen(); }, 2);
    const int before = stage->tilemap->GetTile<RoadTile>(Constants::CellOf(3, 2))->currentTile();
    while (AdOnScreen()) {
        EXPECT_FALSE(stage->startAnimation()) << "the next run started under the ad";
        EXPECT_TRUE(stage->awaitingAd());
        EXPECT_FALSE(stage->TapCell(Constants::CellOf(3, 2)));
        runner->PressWorld(Constants::CellCenter(Constants::CellOf(3, 2)));
        runner->Step();
        if (runner->runtime().time() > 60) break;
    }
    EXPECT_EQ(stage->tilemap->GetTile<RoadTile>(Constants::CellOf(3, 2))->currentTile(), before);
    StepUntil([&] { return stage->startAnimation(); }, 2);
    EXPECT_EQ(SharedData::playCount(), 1);
    EXPECT_FALSE(stage->awaitingAd());
}

// ---- rewards whose answer comes after the scene was left -----------------------------------

TEST_F(StageRunTest, AWatchedSkipIsStoredWhenTheSceneIsLeftBeforeItsAnswer) {
    OpenOnline();
    SkipIntro();
    SharedData::SetFailCount(4);
    stage->Finish(Result::Fail, true);
    runner->StepSeconds(1.0);
    stage->OnSkipLevelButtonClick();
    StepUntil([&] { return AdOnScreen(); }, 2);
    StepUntil([&] { return !AdOnScreen(); }, 30);
    // The answer comes a moment after the close: the player has gone to the main menu.
    ASSERT_TRUE(engine::Scenes::Load(kMainSceneName));
    runner->StepSeconds(2.0);
    EXPECT_EQ(engine::Scenes::ActiveName(), kMainSceneName);
    EXPECT_EQ(SharedData::stageID(), 2);
    EXPECT_EQ(SharedData::failCount(), 0);
}

TEST_F(StageRunTest, AClaimedRandomCarIsStoredWhenTheSceneIsLeftBeforeItsAnswer) {
    SharedData::SetStageID(7);  // a stage that offers a random car
    OpenOnline();
    SkipIntro();
    stage->Finish(Result::Success, true);
    ASSERT_EQ(stage->ShownPanel(), "RandomCarPanel");
    runner->StepSeconds(1.0);
    const auto owned = CarManager::unlockedCars().size();
    EXPECT_EQ(ClickButton(stage->randomCarClaimButton), engine::ClickResult::Clicked);
    StepUntil([&] { return AdOnScreen(); }, 2);
    StepUntil([&] { return !AdOnScreen(); }, 30);
    ASSERT_TRUE(engine::Scenes::Load(kMainSceneName));
    runner->StepSeconds(2.0);
    EXPECT_EQ(CarManager::unlockedCars().size(), owned + 1);
}

TEST_F(StageRunTest, EachResultButtonActsOnce) {
    OpenOnline();
    SkipIntro();
    stage->Finish(Result::Fail, true);
    runner->StepSeconds(1.0);
    const int plays = SharedData::playCount();
    stage->OnSlowButtonClick();
    StepUntil([&] { return AdOnScreen(); }, 2);
    StepUntil([&] { return !AdOnScreen(); }, 30);
    // The second before the answer: the crash card does not come back, the button is not
    // there to take a tap, and its handler does nothing.
    EXPECT_FALSE(Shown(stage->failPanel));
    EXPECT_NE(ClickButton(stage->slowButton), engine::ClickResult::Clicked);
    stage->OnSlowButtonClick();
    stage->OnResultButtonClick();
    StepUntil([&] { return stage->startAnimation(); }, 3);
    runner->StepSeconds(3.0);
    EXPECT_EQ(SharedData::playCount(), plays + 1);
    EXPECT_TRUE(car->slowCar());
}

TEST_F(StageRunTest, TheSlowCarSignFollowsItsRun) {
    OpenOnline();
    SkipIntro();
    stage->Finish(Result::Fail, true);
    runner->StepSeconds(1.0);
    stage->OnSlowButtonClick();
    StepUntil([&] { return stage->startAnimation(); }, 30);
    ASSERT_TRUE(car->slowCar());
    SkipIntro();
    runner->StepSeconds(1.0);
    EXPECT_TRUE(Shown(car->speedDown));
    // Replayed from the pause before the sign's time is up: the normal run shows no sign.
    stage->OnSettingClick();
    stage->OnSettingReplayClick();
    runner->Step();
    EXPECT_FALSE(car->slowCar());
    EXPECT_FALSE(Shown(car->speedDown));
    SkipIntro();
    runner->StepSeconds(1.0);
    EXPECT_FALSE(Shown(car->speedDown));
}

TEST_F(StageRunTest, TheLabelShowsTheStagePlayedAfterTheGarage) {
    struct Case {
        Result result;
        const char* label;
    } cases[] = {{Result::Success, "EPISODE 1\nSTAGE 5"}, {Result::Fail, "EPISODE 1\nSTAGE 5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        SharedData::SetStageID(5);
        Open();
        SkipIntro();
        stage->Finish(c.result, true);
        runner->StepSeconds(1.0);
        stage->OnToGarageClick();
        runner->Step(2);
        ASSERT_EQ(engine::Scenes::ActiveName(), kGarageSceneName);
        Click("GarageScene/Canvas/Header/BackButton");
        runner->Step(2);
        auto* o = engine::Scenes::FindPath("GameScene/StageController");
        ASSERT_NE(o, nullptr);
        stage = o->GetComponent<StageController>();
        EXPECT_EQ(stage->stageLabel->text, c.label);
    }
}

// ---- result panels and stray taps ----------------------------------------------------------

TEST_F(StageRunTest, AResultPanelTakesNoTapInItsFirstHalfSecond) {
    OpenOnline();
    SkipIntro();
    stage->Finish(Result::Fail, true);
    runner->StepSeconds(0.3);
    EXPECT_NE(ClickButton(stage->slowButton), engine::ClickResult::Clicked);
    runner->StepSeconds(0.3);
    EXPECT_EQ(ClickButton(stage->slowButton), engine::ClickResult::Clicked);
}

TEST_F(StageRunTest, ResultButtonsKeepOffTheBoardsRows) {
    Open();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vec2 top =
        cam->WorldToScreen(Constants::CellCenter(Constants::CellOf(0, 0)) + engine::Vec2{0, 0.5f});
    const engine::Vec2 bottom =
        cam->WorldToScreen(Constants::CellCenter(Constants::CellOf(Constants::NUM_ROWS - 1, 0)) -
                           engine::Vec2{0, 0.5f});
    const float rowsTop = std::min(top.y, bottom.y), rowsBottom = std::max(top.y, bottom.y);
    for (const char* panel : {"SuccessPanel", "FailPanel", "GachaPopUpPanel", "RandomCarPanel"}) {
        engine::SceneObject* p = engine::Scenes::FindPath(std::string("GameScene/Canvas/") + panel);
        ASSERT_NE(p, nullptr) << panel;
        p->SetActive(true);
        runner->StepSeconds(1.0);  // the panel's clip has played in
        std::vector<engine::Button*> buttons;
        p->GetComponentsInChildren<engine::Button>(buttons, true);
        for (engine::Button* b : buttons) {
            // The won car's picture is the pop-up's centre: it comes seconds after the result,
            // once the reveal has played, so no tap meant for a tile reaches it.
            if (b->gameObject()->name() == "CarButton") continue;
            const engine::Rect r = engine::RectTransform::Of(b->gameObject())->screenRect();
            const bool clear = r.y + r.height <= rowsTop || r.y >= rowsBottom;
            EXPECT_TRUE(clear) << panel << "/" << b->gameObject()->name() << " spans screen y "
                               << r.y << ".." << r.y + r.height << ", the board's rows " << rowsTop
                               << ".." << rowsBottom;
        }
        p->SetActive(false);
    }
}

TEST_F(StageRunTest, ThePauseCardFitsTheButtonsItShows) {
    Open();
    SkipIntro();
    stage->OnSettingClick();
    runner->StepSeconds(1.0);  // the card's clip has played in
    engine::SceneObject* card = engine::Scenes::FindPath("GameScene/Canvas/SettingPanel/Card");
    ASSERT_NE(card, nullptr);
    for (const bool hint : {false, true}) {
        stage->settingHintButton->gameObject()->SetActive(hint);
        runner->Step();
        const engine::Rect c = engine::RectTransform::Of(card)->screenRect();
        const engine::Button* last = hint ? stage->settingHintButton.get()
                                          : stage->settingToMainButton.get();
        const engine::Rect b = engine::RectTransform::Of(last->gameObject())->screenRect();
        // Screen y runs down: what is left of the card under its last button is a margin, not
        // the empty place of a button that is not there.
        const float below = c.y + c.height - (b.y + b.height);
        EXPECT_GT(below, 0.0f) << "hint shown: " << hint;
        EXPECT_LT(below, 0.5f * b.height) << "hint shown: " << hint;
    }
}

}  // namespace
}  // namespace roadmend
