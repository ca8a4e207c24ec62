/*
 * Checks that the background of the stored episode is shown by the background camera and replaced
 * when the episode changes. The fixture writes prefabs for two episodes and makes the camera
 * object that Init needs. Tests then store an episode in SharedData, call
 * LoadBackgroundImagePrefab and step a frame. They look at both the manager's current background
 * and the keep-alive world, since an old copy left there would not show in the former.
 */
#include "game/services/BackgroundImageManager.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "tests/game/services/ShellFixture.h"

namespace roadmend {
namespace {

class BackgroundImageManagerTest : public testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Episode 5-2 gets no prefab here, which the missing-background test relies on.
        for (const char* episode : {"1-1", "2-1"})
            WriteResource(
                std::string("Art/Sprites/Background/Prefab/Episode_") + episode + ".prefab.json",
                std::string(R"({"name": "Background_)") + episode +
                    R"(", "components": [{"type": "Canvas"}], "children": [{"name": "root"}]})");
        cameraObject = engine::SceneObject::Create("BackgroundCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->role = engine::Camera::Role::Background;
    }
    // Counts the living keep-alive roots of that name. A root already marked for destruction is
    // left out, so a swapped background does not count while it waits to be removed.
    size_t KeptAlive(const std::string& name) {
        size_t n = 0;
        for (const auto& root : runner->world().keepAlive().roots())
            if (root->name() == name && !root->destroyPending()) ++n;
        return n;
    }

    engine::SceneObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BackgroundImageManagerTest, InitShowsTheStoredEpisodeDrawnByTheBackgroundCamera) {
    BackgroundImageManager::Init(cameraObject);
    auto* bg = BackgroundImageManager::background();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->name(), "Background_1-1");  // "1-1" with nothing stored
    auto* canvas = bg->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    EXPECT_EQ(canvas->renderMode, engine::Canvas::RenderMode::ScreenSpaceCamera);
    EXPECT_NE(bg->Find("root"), nullptr);
    EXPECT_EQ(KeptAlive("Background_1-1"), 1u);
}

TEST_F(BackgroundImageManagerTest, SwappedOnlyWhenTheEpisodeChanges) {
    BackgroundImageManager::Init(cameraObject);
    auto* first = BackgroundImageManager::background();
    BackgroundImageManager::LoadBackgroundImagePrefab();
    runner->Step();
    // Same pointer and a count of 1: the second load neither rebuilt the background nor added a
    // copy beside it.
    EXPECT_EQ(BackgroundImageManager::background(), first);
    EXPECT_EQ(KeptAlive("Background_1-1"), 1u);

    SharedData::SetEpisodeID("2-1");
    BackgroundImageManager::LoadBackgroundImagePrefab();
    runner->Step();
    ASSERT_NE(BackgroundImageManager::background(), nullptr);
    EXPECT_EQ(BackgroundImageManager::background()->name(), "Background_2-1");
    EXPECT_EQ(KeptAlive("Background_1-1"), 0u);
    EXPECT_EQ(KeptAlive("Background_2-1"), 1u);
}

TEST_F(BackgroundImageManagerTest, AMissingBackgroundShowsNothing) {
    BackgroundImageManager::Init(cameraObject);
    SharedData::SetEpisodeID("5-2");
    BackgroundImageManager::LoadBackgroundImagePrefab();
    runner->Step();
    // The old background goes even though nothing can replace it, so the picture of another
    // episode is never left on screen here.
    EXPECT_EQ(BackgroundImageManager::background(), nullptr);
    EXPECT_EQ(KeptAlive("Background_1-1"), 0u);
    // The episode asked for is recorded although its prefab was not found.
    EXPECT_EQ(BackgroundImageManager::episodeID(), "5-2");
}

}  // namespace
}  // namespace roadmend
