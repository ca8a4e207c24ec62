// Every text a player reads on the shell's screens is shown whole: measured with the real fonts of
// the software backend, no text that drops the lines it cannot fit has lines to drop.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Result.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/PreloadScene.h"
#include "game/services/SharedData.h"
#include "tests/game/scenes/ShellSceneFixture.h"

namespace roadmend {
namespace {

// Public: the screen table reaches a screen through it.
class ShownTextsTest : public testing::ShellSceneFixture {
  public:
    using ShellSceneFixture::Click;

  protected:
    void SetUp() override {
        ShellSceneFixture::SetUp();
        backend = std::make_unique<engine::sdl::OffscreenBackend>();
        ASSERT_TRUE(backend->ok()) << backend->error();
        runner->runtime().SetBackend(backend.get());
        engine::Scenes::Register(kPreloadSceneName, 0, BuildPreloadScene);
    }
    void TearDown() override {
        runner->world().Clear();
        runner->runtime().SetBackend(nullptr);
        ShellSceneFixture::TearDown();
        backend.reset();
    }
    // The texts of `scene` that are shown and cut, each as "path: needs H, has R".
    static std::vector<std::string> CutTexts(const std::string& scene) {
        std::vector<std::string> cut;
        engine::SceneObject* root = engine::Scenes::FindPath(scene);
        if (!root) return {"no scene " + scene};
        std::vector<engine::Text*> texts;
        root->GetComponentsInChildren<engine::Text>(texts);
        for (const engine::Text* t : texts) {
            if (!t->gameObject()->activeInHierarchy() || t->text.empty()) continue;
            if (t->verticalOverflow != engine::Text::VerticalWrapMode::Truncate) continue;
            const float needs = t->Layout().height;
            const float has = t->rectTransform()->rect().height;
            if (needs > has + 0.5f)
                cut.push_back(t->gameObject()->Path() + ": needs " +
                              std::to_string(needs) + ", has " + std::to_string(has));
        }
        return cut;
    }

    std::unique_ptr<engine::sdl::OffscreenBackend> backend;
};

struct Screen {
    const char* name;
    const char* scene;
    std::function<void(ShownTextsTest&)> reach;
};

TEST_F(ShownTextsTest, TheShareQuestionIsShownWhole) {
    // The question names the shipped event host, not the test's loopback port (nothing is sent
    // before a yes, and the test run allows loopback only).
    env.Set("ROADMEND_AD_LOG_DEV_HOST", std::nullopt);
    env.Set("ROADMEND_AD_LOG_SERVICE_HOST", std::nullopt);
    SetOnline(true);
    ASSERT_TRUE(runner->LoadScene(kPreloadSceneName));
    StepUntil([] { return Shown("PreloadScene/Canvas/SharePanel"); }, 5);
    ASSERT_TRUE(Shown("PreloadScene/Canvas/SharePanel")) << "a first online start asks";
    runner->StepSeconds(0.5);
    EXPECT_EQ(CutTexts(kPreloadSceneName), std::vector<std::string>{});
}

TEST_F(ShownTextsTest, TheMenuItsSettingsAndTheGarageAreShownWhole) {
    const std::vector<Screen> screens = {
        {"main menu", kMainSceneName, [](ShownTextsTest&) {}},
        {"settings", kMainSceneName,
         [](ShownTextsTest& t) { t.Click("MainScene/Canvas/ButtonGroup/SettingButton"); }},
        {"garage", kGarageSceneName, [](ShownTextsTest&) {}},
    };
    for (const Screen& s : screens) {
        ASSERT_TRUE(runner->LoadScene(s.scene)) << s.name;
        runner->StepSeconds(0.5);
        s.reach(*this);
        runner->StepSeconds(1.0);
        EXPECT_EQ(CutTexts(s.scene), std::vector<std::string>{}) << s.name;
    }
}

TEST_F(ShownTextsTest, TheStagesPanelsAreShownWhole) {
    SetOnline(true);
    SharedData::SetFailCount(2);  // the hint is offered on the pause and failure panels
    engine::Scenes::Register(kGameSceneName, 2, BuildGameScene);
    auto* stage = Open<StageController>(kGameSceneName, "GameScene/StageController");
    ASSERT_NE(stage, nullptr);
    StepUntil([&] { return stage->tutorialName() == "Rotate"; }, 10);
    ASSERT_EQ(stage->tutorialName(), "Rotate");
    runner->StepSeconds(2.5);
    EXPECT_EQ(CutTexts(kGameSceneName), std::vector<std::string>{}) << "the rotate tutorial";
    stage->OnTutorialCloseClick();
    stage->OnSettingClick();
    runner->StepSeconds(1.0);
    ASSERT_TRUE(Shown("GameScene/Canvas/SettingPanel/Card/HintButton"));
    EXPECT_EQ(CutTexts(kGameSceneName), std::vector<std::string>{}) << "the pause panel";
    stage->OnSettingResumeClick();
    runner->StepSeconds(4.0);
    stage->Finish(Result::Fail, true);
    runner->StepSeconds(3.0);
    ASSERT_TRUE(Shown("GameScene/Canvas/FailPanel/AdSlowButtons/Offer"));
    EXPECT_EQ(CutTexts(kGameSceneName), std::vector<std::string>{}) << "the failure panel";
}

}  // namespace
}  // namespace roadmend
