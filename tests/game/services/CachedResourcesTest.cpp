/*
 * Checks how resource paths for road tiles are built and how loaded resources are cached by path.
 * A failed load is cached like a successful one, so IsCached means that a path has been looked up,
 * not that something was found there. Tests write and remove files around the loads to tell a
 * cached answer from a fresh read. The synchronous, asynchronous and preloading calls fill the
 * same cache.
 */
#include "game/services/CachedResources.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/TextAsset.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend {
namespace {

using testing::PuzzleFixture;

class CachedResourcesTest : public PuzzleFixture {};

TEST_F(CachedResourcesTest, TileArtPaths) {
    struct Case {
        const char* episode;
        int tileID;
        const char* path;
    };
    // Zero and negative ids are scenery: the sign is dropped and the number becomes the variant,
    // so -3 gives tile_0_3. Positive ids name a road shape, so 4 gives tile_4. The id -999 is an
    // exception that gives the plain square, whatever the episode.
    const Case cases[] = {
        {"1-1", 0, "Art/Sprites/Road/episode_1-1/tile_0_0"},
        {"1-1", -3, "Art/Sprites/Road/episode_1-1/tile_0_3"},
        {"3-1", -2, "Art/Sprites/Road/episode_3-1/tile_0_2"},
        {"3-1", 4, "Art/Sprites/Road/episode_3-1/tile_4"},
        {"6", 1, "Art/Sprites/Road/episode_6/tile_1"},
        {"1-1", -999, "Art/Sprites/Road/square"},
        {"5-2", -999, "Art/Sprites/Road/square"},
    };
    for (const auto& c : cases) EXPECT_EQ(CachedResources::TilePath(c.episode, c.tileID), c.path);
    // Built once: the same string object comes back.
    EXPECT_EQ(&CachedResources::TilePath("3-1", 4), &CachedResources::TilePath("3-1", 4));
}

TEST_F(CachedResourcesTest, LoadsOncePerPathAndRemembersAMiss) {
    WriteResource("Texts/hello.txt", "hello");
    auto first = CachedResources::Load<engine::TextAsset>("Texts/hello");
    ASSERT_NE(first, nullptr);
    // With the file gone, the second load can only be answered from the cache.
    RemoveResource("Texts/hello.txt");
    EXPECT_EQ(CachedResources::Load<engine::TextAsset>("Texts/hello"), first);

    EXPECT_EQ(CachedResources::Load<engine::TextAsset>("Texts/later"), nullptr);
    WriteResource("Texts/later.txt", "late");
    // The file exists by now, but the earlier miss is still the answer.
    EXPECT_EQ(CachedResources::Load<engine::TextAsset>("Texts/later"), nullptr);
    EXPECT_TRUE(CachedResources::IsCached("Texts/later"));
}

TEST_F(CachedResourcesTest, LoadAsyncFillsTheCacheOnALaterFrame) {
    WriteResource("Texts/async.txt", "ready");
    // LoadAsync is a sequence that runs on a component, so a bare one is made to carry both loads.
    auto* holder = engine::SceneObject::Create("Loader");
    auto* component = holder->AddComponent<engine::Component>();
    auto found =
        component->StartSequence(CachedResources::LoadAsync<engine::TextAsset>("Texts/async"));
    auto missing =
        component->StartSequence(CachedResources::LoadAsync<engine::TextAsset>("Texts/nothing"));
    EXPECT_TRUE(found.running());
    EXPECT_FALSE(CachedResources::IsCached("Texts/async"));
    // The limit of 600 frames turns a load that never ends into a failed assertion below instead
    // of a hang.
    for (int frame = 0; frame < 600 && (found.running() || missing.running()); ++frame)
        runner->Step();
    ASSERT_FALSE(found.running());
    ASSERT_FALSE(missing.running());
    EXPECT_TRUE(CachedResources::IsCached("Texts/async"));
    // Removed before the synchronous load, so the text it returns must be what the asynchronous
    // load stored.
    RemoveResource("Texts/async.txt");
    auto text = CachedResources::Load<engine::TextAsset>("Texts/async");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "ready");
    EXPECT_TRUE(CachedResources::IsCached("Texts/nothing"));
    EXPECT_EQ(CachedResources::Load<engine::TextAsset>("Texts/nothing"), nullptr);
}

TEST_F(CachedResourcesTest, PreloadTileAsksForTheEpisodesSceneryAndShapes) {
    // Set before PreloadTile, which takes the episode from SharedData.
    SharedData::SetEpisodeID("4-1");  // one scenery variant
    CachedResources::PreloadTile();
    // This test writes no tile art. Because a miss is cached too, IsCached is enough to show which
    // paths were asked for: variant 0 but not variant 1, then shapes 1 to 5.
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Road/episode_4-1/tile_0_0"));
    EXPECT_FALSE(CachedResources::IsCached("Art/Sprites/Road/episode_4-1/tile_0_1"));
    for (int shape = 1; shape <= 5; ++shape)
        EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Road/episode_4-1/tile_" +
                                              std::to_string(shape)));
}

}  // namespace
}  // namespace roadmend
