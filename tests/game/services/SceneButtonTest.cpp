/*
 * Presses the buttons that change scene and checks both the scene opened and the name stored for
 * the scene left behind. Each press sits between two steps: the first lets the new components
 * start, the second carries out the scene change. The last test covers the label that shows the
 * stored episode.
 */
#include "game/services/SceneButton.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/puzzle/EpisodeText.h"
#include "game/puzzle/StageButton.h"
#include "game/shell/GarageButton.h"
#include "tests/game/services/ShellFixture.h"
#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

class SceneButtonTest : public testing::ShellFixture {
  protected:
    // The Button is added before the component under test, which sits on the same object and
    // reacts to its press. The member keeps the latest one for the test to press.
    template <class T>
    T* MakeButton() {
        auto* object = engine::SceneObject::Create("Button");
        button = object->AddComponent<engine::Button>();
        return object->AddComponent<T>();
    }
    engine::Button* button = nullptr;
};

TEST_F(SceneButtonTest, OpensItsSceneAndRecordsTheOneItLeaves) {
    std::string opened;
    // The target is captured by value because the loop variable is gone by the time the scene
    // opens.
    for (const char* target : {"GameScene", "GarageScene"})
        runner->world().Register(target, 9, [&opened, target] { opened = target; });

    runner->EmptyScene("MainScene");
    EXPECT_EQ(MakeButton<StageButton>()->targetScene(), "GameScene");
    runner->Step();
    button->Press();
    runner->Step();
    EXPECT_EQ(opened, "GameScene");
    EXPECT_EQ(SharedData::beforeScene(), "MainScene");

    runner->EmptyScene("GameScene");
    MakeButton<GarageButton>();
    runner->Step();
    button->Press();
    runner->Step();
    EXPECT_EQ(opened, "GarageScene");
    EXPECT_EQ(SharedData::beforeScene(), "GameScene");
}

// No scene is registered here, so the target is unknown and the active scene has to stay.
TEST_F(SceneButtonTest, SceneMissingFromTheBuildIsLoggedAndNothingChanges) {
    testsupport::LogRecorder log;
    runner->EmptyScene("MainScene");
    MakeButton<StageButton>();
    runner->Step();
    button->Press();
    runner->Step();
    EXPECT_EQ(engine::Scenes::ActiveName(), "MainScene");
    EXPECT_TRUE(log.Has("The scene \"GameScene\" is not part of this build"));
}

TEST_F(SceneButtonTest, EpisodeTextShowsTheStoredEpisode) {
    SharedData::SetEpisodeID("3-2");
    auto* object = engine::SceneObject::Create("Label");
    auto* label = object->AddComponent<engine::Text>();
    object->AddComponent<EpisodeText>();
    runner->Step();
    EXPECT_EQ(label->text, "Episode 3-2");
}

}  // namespace
}  // namespace roadmend
