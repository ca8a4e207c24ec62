// Every resource path the game loads exists in the generated resources folder, with the kind of
// file the engine looks for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/testing/BareRunner.h"
#include "tests/tools/assetgen/GeneratedResources.h"

namespace {

using engine::AssetKind;

// One resource to look up. The path has no extension, so the kind is needed to tell which sort of
// file is meant.
struct Wanted {
    AssetKind kind;
    std::string path;
};

// Pads to two digits as the numbered files are named: 7 gives "07" and 12 gives "12". It is meant
// for numbers from 0 to 99.
std::string Two(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// The game's names, written out independently of the generator.
std::vector<Wanted> PathsTheGameNames() {
    // Each episode's id with its number of scenery squares. These are numbered from 0, so "4-1"
    // with 1 has only tile_0_0, while "6" with 4 has tile_0_0 to tile_0_3.
    const std::vector<std::pair<std::string, int>> episodes = {
        {"1-1", 4}, {"1-2", 4}, {"2-1", 4}, {"3-1", 4}, {"3-2", 4},
        {"4-1", 1}, {"4-2", 1}, {"5-1", 4}, {"5-2", 4}, {"6", 4}};
    std::vector<Wanted> w = {
        {AssetKind::Sprite, "Art/Sprites/Road/square"},
        {AssetKind::Sprite, "Art/Sprites/lock"},
        {AssetKind::Prefab, "Art/Sprites/Preview/TilePreview"},
        {AssetKind::Sprite, "Art/Sprites/UI/GarageScene/ADCarOn"},
        {AssetKind::Sprite, "Art/Sprites/UI/GarageScene/ADCarOff"},
        {AssetKind::AudioClip, "Sound/BGM/Garage"},
        {AssetKind::AudioClip, "Sound/SFX/Button/Select_Car_01"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Stage/Clear_01"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Ending/EndSigh"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Ending/EndJuice"},
        {AssetKind::AudioClip, "Sound/SFX/Garage/CarGain"},
        {AssetKind::AudioClip, "Sound/SFX/Garage/CarGainEffect"},
        // The ten frequent effects the scene assigns.
        {AssetKind::AudioClip, "Sound/SFX/Common/Button"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Car/Combo_1"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Car/Combo_2"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Car/Combo_3"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Car/Combo_4"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Car/ComboStart"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Car/Blinker"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Stage/Clear"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Stage/Fail"},
        {AssetKind::AudioClip, "Sound/SFX/InGame/Stage/Rotate"},
        // Scene objects and their clips.
        {AssetKind::Prefab, "Art/Prefabs/InGame/TileRotator"},
        {AssetKind::Prefab, "Art/Prefabs/InGame/TileChanger"},
        {AssetKind::Prefab, "Art/Prefabs/InGame/EndingDriver"},
        {AssetKind::Prefab, "Art/Prefabs/InGame/QuestionBubble"},
        {AssetKind::Prefab, "Art/Prefabs/InGame/SpeedDown"},
        {AssetKind::Prefab, "Art/Prefabs/Garage/Gacha"},
        {AssetKind::AnimatorController, "Art/Animation/UI/Panel"},
        {AssetKind::AnimatorController, "Art/Animation/Garage/Cell"},
    };
    // Each episode adds its five road shapes, its scenery squares, a background and its music.
    // That makes 5 + 1 + 2 = 8 paths for "4-1" and 5 + 4 + 2 = 11 for "1-1".
    for (const auto& [id, scenery] : episodes) {
        for (int shape = 1; shape <= 5; ++shape)
            w.push_back({AssetKind::Sprite,
                         "Art/Sprites/Road/episode_" + id + "/tile_" + std::to_string(shape)});
        for (int v = 0; v < scenery; ++v)
            w.push_back({AssetKind::Sprite,
                         "Art/Sprites/Road/episode_" + id + "/tile_0_" + std::to_string(v)});
        w.push_back({AssetKind::Prefab, "Art/Sprites/Background/Prefab/Episode_" + id});
        w.push_back({AssetKind::AudioClip, "Sound/BGM/Episode_" + id});
    }
    // Both ends count, giving sixteen icons from preview_00 to preview_15.
    for (int code = 0; code <= 15; ++code)
        w.push_back({AssetKind::Sprite, "Art/Sprites/Preview/preview_" + Two(code)});
    // Every car needs both its prefab and its garage picture under the same two-digit number, so
    // adding a car means raising this limit and supplying both files.
    for (int car = 1; car <= 24; ++car) {
        w.push_back({AssetKind::Prefab, "Art/Sprites/Car/Prefab/Car_" + Two(car)});
        w.push_back({AssetKind::Sprite, "Art/Sprites/Car/Garage_Image/Img_Garage_Car_" + Two(car)});
    }
    return w;
}

// Non-fatal checks let a single run list all the missing paths, each with its kind. This asks only
// whether a resource exists; a few sprites are actually loaded in the next test.
TEST(GeneratedResources, EveryPathTheGameNamesExists) {
    engine::RuntimeOptions options;
    options.resourcesDir = assetgen_test::ResourcesDir().string();
    // Nothing below refers to the runner by name, but it carries the folder setting that the
    // lookups rely on, so it must be created before them and outlive the loop.
    engine::testing::BareRunner runner(options);
    for (const Wanted& w : PathsTheGameNames())
        EXPECT_TRUE(engine::Resources::Exists(w.kind, w.path))
            << engine::AssetKindName(w.kind) << " " << w.path;
}

// Goes beyond existence by loading a sample of sprites and comparing their size in world units. A
// picture with a wrong scale would be found by path and still appear too large or too small on the
// board.
TEST(GeneratedResources, SpritesLoadWithTheirMeta) {
    // Tiles are one world unit; corner icons about a quarter of a cell; cars 0.36 wide.
    struct Case {
        std::string path;
        // The tolerance works both ways, so 0.28 with 0.01 accepts widths from 0.27 to 0.29. Tiles
        // get the much tighter 0.001, as neighbouring cells have to meet without a visible gap or
        // overlap.
        float worldWidth, tolerance;
    } cases[] = {
        {"Art/Sprites/Road/episode_1-1/tile_3", 1.0f, 0.001f},
        {"Art/Sprites/Road/episode_6/tile_0_3", 1.0f, 0.001f},
        {"Art/Sprites/Road/square", 1.0f, 0.001f},
        {"Art/Sprites/lock", 0.28f, 0.01f},
        {"Art/Sprites/UI/InGame/board_cursor", 1.0f, 0.001f},  // the keyboard cursor: one cell
        {"Art/Sprites/Preview/preview_07", 0.28f, 0.01f},
        {"Art/Sprites/Car/Car_01/Back", 0.48f, 0.01f},  // the car plus room for its shadow
    };
    engine::RuntimeOptions options;
    options.resourcesDir = assetgen_test::ResourcesDir().string();
    engine::testing::BareRunner runner(options);
    for (const Case& c : cases) {
        auto sprite = engine::Resources::Load<engine::Sprite>(c.path);
        // Fatal because the sprite is dereferenced next, so the first one that can't be loaded
        // ends the test. A wrong width only records a failure and lets the other cases run.
        ASSERT_TRUE(sprite) << c.path;
        EXPECT_NEAR(sprite->worldSize().x, c.worldWidth, c.tolerance) << c.path;
    }
}

}  // namespace
