/*
 * Checks that a scene's layout loads by scene name, that its objects and components are found by
 * slash-separated path, and that a missing piece is reported. The fixture writes one layout and
 * one separate prefab, and every test then builds its own SceneWiring. Failures are checked twice,
 * through errorCount() and through the recorded log, so the two must agree.
 */
#include "game/scenes/SceneWiring.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/services/PuzzleFixture.h"
#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

class SceneWiringTest : public testing::PuzzleFixture {
  protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        WriteResource("Scenes/TestScene.prefab.json", R"({"name": "TestScene", "children": [
            {"name": "Canvas", "children": [
                {"name": "Play", "components": [{"type": "Button"}]}]}]})");
        WriteResource("Parts/Badge.prefab.json", R"({"name": "Badge"})");
    }
    testsupport::LogRecorder log;
};

TEST_F(SceneWiringTest, FindsObjectsAndComponentsByPath) {
    SceneWiring wiring("TestScene");
    ASSERT_TRUE(wiring.layoutLoaded());
    EXPECT_EQ(wiring.root()->name(), "TestScene");
    EXPECT_NE(wiring.Get<engine::Button>("Canvas/Play"), nullptr);
    // The empty path stands for the root itself, not for a missing object.
    EXPECT_EQ(wiring.Object(""), wiring.root());
    auto* badge = wiring.Instantiate("Parts/Badge", "Canvas");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->parent(), wiring.Object("Canvas"));
    EXPECT_EQ(wiring.errorCount(), 0);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SceneWiringTest, EachMissingPieceIsOneErrorNamingSceneAndPath) {
    SceneWiring wiring("TestScene");
    // Three different misses: no object, an object without the component, and no prefab. None
    // stops the next lookup, and the log keeps the order of the calls.
    EXPECT_EQ(wiring.Get<engine::Button>("Canvas/Garage"), nullptr);
    EXPECT_EQ(wiring.Get<engine::Text>("Canvas/Play"), nullptr);
    EXPECT_EQ(wiring.Instantiate("Parts/Nothing", "Canvas"), nullptr);
    EXPECT_EQ(wiring.errorCount(), 3);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "TestScene: no object at \"Canvas/Garage\"");
    EXPECT_EQ(errors[1], "TestScene: \"Canvas/Play\" has no Text");
    EXPECT_EQ(errors[2], "TestScene: no prefab at \"Parts/Nothing\" for \"Canvas\"");
}

TEST_F(SceneWiringTest, MissingLayoutIsOneErrorAndAnEmptyScene) {
    SceneWiring wiring("NoScene");
    EXPECT_FALSE(wiring.layoutLoaded());
    ASSERT_NE(wiring.root(), nullptr);
    EXPECT_EQ(wiring.root()->name(), "NoScene");
    // Both lookups fail against the empty root, yet the count stays at 1: the missing layout has
    // already been reported, so its consequences add no further errors.
    EXPECT_EQ(wiring.Get<engine::Button>("Canvas/Play"), nullptr);
    EXPECT_EQ(wiring.Object("Canvas"), nullptr);
    EXPECT_EQ(wiring.errorCount(), 1);
    EXPECT_TRUE(log.HasContaining("NoScene: no layout at \"Scenes/NoScene\""));
}

}  // namespace
}  // namespace roadmend
