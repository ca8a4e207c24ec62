#pragma once
// The shipped game scene on the bare runtime, as a returning player opens it (both tutorials
// seen): its stage controller, the board cursor with a window focus the test decides, and taps on
// scenery that skip the intro and its countdown.

#include "engine/core/SceneObject.h"
#include "game/puzzle/BoardCursor.h"
#include "game/puzzle/StageController.h"
#include "game/scenes/GameScene.h"
#include "game/services/SharedData.h"
#include "tests/game/scenes/ShellSceneFixture.h"

namespace roadmend::testing {

class StageSceneFixture : public ShellSceneFixture {
  protected:
    void SetUp() override {
        ShellSceneFixture::SetUp();
        engine::Scenes::Register(kGameSceneName, 2, BuildGameScene);
        SharedData::SetTutorialRotateFinished(true);
        SharedData::SetTutorialForkedFinished(true);
    }
    // Opens the scene and sets `stage` and `cursor` (a fatal failure when either is missing).
    void OpenStage() {
        stage = Open<StageController>(kGameSceneName, "GameScene/StageController");
        ASSERT_NE(stage, nullptr);
        cursor = stage->gameObject()->GetComponent<BoardCursor>();
        ASSERT_NE(cursor, nullptr);
        cursor->hasFocus = [this] { return focused; };
    }
    // A tap on scenery: the first skips the intro, the second its countdown.
    void TapScenery() {
        runner->PressWorld({-1.5f, 2.5f});
        runner->Step();
    }
    void SkipIntro() {
        TapScenery();
        TapScenery();
        runner->Step();
        ASSERT_FALSE(stage->startAnimation());
    }

    StageController* stage = nullptr;
    BoardCursor* cursor = nullptr;
    bool focused = true;
};

}  // namespace roadmend::testing
