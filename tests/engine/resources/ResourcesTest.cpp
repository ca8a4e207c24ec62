/*
 * Checks how assets are found, measured, cached and refused when loaded by a path without
 * extension. Each test writes small files to its own ResourceFolder, whose runner serves the
 * Resources calls, and then loads them by kind. LogCapture collects warnings and errors, so a test
 * can check how many lines a failure produced as well as that it gave null. The async tests also
 * step the runner, because a request completes in a later frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/animation/AnimatorController.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/TestFiles.h"

namespace engine {
namespace {

using testfiles::LogCapture;
using testfiles::ResourceFolder;

TEST(Resources, SpriteSizeComesFromThePngHeaderAndItsMeta) {
    ResourceFolder f;
    f.Write("Art/plain.png", testfiles::PngHeader(200, 50));
    f.Write("Art/sliced.png", testfiles::PngHeader(64, 32));
    f.Write("Art/sliced.sprite.json",
            R"({"pixelsPerUnit": 32, "pivot": [0, 1], "border": [4, 5, 6, 7]})");

    auto plain = Resources::Load<Sprite>("Art/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->texture->width(), 200);
    EXPECT_FALSE(plain->texture->hasPixels());  // no decoder in a bare run
    // Without a meta file 100 pixels make one unit, so 200x50 pixels become 2 by 0.5. The sliced
    // sprite sets 32 pixels per unit, which turns 64x32 into 2 by 1.
    EXPECT_EQ(plain->worldSize(), Vec2(2.0f, 0.5f));
    EXPECT_EQ(plain->pivot, Vec2(0.5f, 0.5f));

    auto sliced = Resources::Load<Sprite>("Art/sliced");
    ASSERT_TRUE(sliced);
    EXPECT_EQ(sliced->worldSize(), Vec2(2.0f, 1.0f));
    // The pivot is a fraction of the size and the offset is in world units: 0 times 2 and 1 times
    // 1.
    EXPECT_EQ(sliced->pivotOffset(), Vec2(0.0f, 1.0f));
    EXPECT_EQ(sliced->border, (SpriteBorder{4, 5, 6, 7}));
    // The sprite and the texture of one path share the image.
    EXPECT_EQ(Resources::Load<Texture>("Art/sliced"), sliced->texture);
}

TEST(Resources, RepeatedLoadsShareOneAssetAndAMissLogsOnce) {
    ResourceFolder f;
    f.Write("Data/static.json", R"({"levels": {}})");
    LogCapture log;
    auto a = Resources::Load<TextAsset>("Data/static");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, R"({"levels": {}})");
    // Compares pointers: the second load must return the very same object, not an equal one.
    EXPECT_EQ(Resources::Load<TextAsset>("Data/static"), a);

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Resources::Load<Sprite>("Art/none"));
    // Another kind at the same missing path adds no second line, so a miss is remembered by path
    // and not by kind.
    EXPECT_FALSE(Resources::Load<AudioClip>("Art/none"));
    EXPECT_EQ(log.Count("Art/none"), 1u);
    EXPECT_EQ(log.Count("Art/none.png"), 1u);  // the line says what was looked for
    EXPECT_TRUE(log.lines.size() == 1) << log.lines.size();
}

TEST(Resources, AudioLengthsAreReadFromTheFiles) {
    ResourceFolder f;
    // The generated files carry a three-byte LIST chunk plus a padding byte before the samples. A
    // reader that forgot the padding would miss the data chunk.
    f.Write("Sound/a.wav", testfiles::Wav(0.5, 22050, 1));
    f.Write("Sound/b.wav", testfiles::Wav(1.25, 44100, 2));
    // 66150 samples at 44100 per second give 1.5 s. The middle page holds half that position, so a
    // reader that stopped there would report 0.75 s.
    f.Write("Sound/c.ogg", testfiles::Ogg(44100 * 3 / 2, 44100, 2));
    struct Case {
        const char* path;
        float length;
        int channels, frequency;
    } cases[] = {
        {"Sound/a", 0.5f, 1, 22050}, {"Sound/b", 1.25f, 2, 44100}, {"Sound/c", 1.5f, 2, 44100}};
    for (auto& c : cases) {
        auto clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_NEAR(clip->length, c.length, 1e-4) << c.path;
        EXPECT_EQ(clip->channels, c.channels) << c.path;
        EXPECT_EQ(clip->frequency, c.frequency) << c.path;
    }
}

TEST(Resources, AnyKindPicksTheFileThatExists) {
    ResourceFolder f;
    f.Write("P/obj.prefab.json", R"({"name": "Obj"})");
    f.Write("P/pic.png", testfiles::PngHeader(10, 10));
    f.Write("P/note.txt", "hello");
    // Asset names no kind, so the extension of the file found decides it. A png comes back as a
    // sprite, not as a texture.
    EXPECT_EQ(Resources::Load<Asset>("P/obj")->kind(), AssetKind::Prefab);
    EXPECT_EQ(Resources::Load<Asset>("P/pic")->kind(), AssetKind::Sprite);
    EXPECT_EQ(Resources::Load<Asset>("P/note")->kind(), AssetKind::Text);
    // Asked as Any first and typed later, it is still one object.
    EXPECT_EQ(Resources::Load<Prefab>("P/obj"), Resources::Load<Asset>("P/obj"));
}

// Every broken document loads as null and logs exactly one line naming the file and the place.
TEST(Resources, BrokenDocumentsGiveOneErrorNamingFileAndPlace) {
    // The kind is a runtime value here, so the loop uses the overload of Load that takes it as an
    // argument instead of the template.
    struct Case {
        AssetKind kind;
        const char* file;
        const char* text;
        // Part of the expected line: a line and column for faults in the JSON itself, or a path
        // such as children[2].components[0].type for a wrong value. Indexes count from 0, so
        // children[2] is the third child.
        const char* place;
    } cases[] = {
        {AssetKind::Prefab, "B/syntax.prefab.json", "{\n  \"name\": \"A\",\n  \"active\": tru\n}",
         "line 3, column 16"},
        {AssetKind::Prefab, "B/huge.prefab.json", "{\"name\": \"R\",\n \"rotation\": 1e999}",
         "line 2, column"},
        {AssetKind::Prefab, "B/notobj.prefab.json", "[1, 2]", "line 1, column 1"},
        {AssetKind::Prefab, "B/noname.prefab.json", R"({"children": []})", "name: missing"},
        {AssetKind::Prefab, "B/type.prefab.json",
         R"({"name": "R", "children": [{"name": "a"}, {"name": "b"}, {"name": "c", "components": [{"type": "Nope"}]}]})",
         "children[2].components[0].type: unknown component type \"Nope\""},
        {AssetKind::Prefab, "B/field.prefab.json",
         R"({"name": "R", "components": [{"type": "SpriteRenderer", "sortingOrder": "front"}]})",
         "components[0].sortingOrder: expected an integer"},
        {AssetKind::Prefab, "B/key.prefab.json", R"({"name": "R", "postion": [1, 2]})",
         "postion: unknown key"},
        {AssetKind::Prefab, "B/vec.prefab.json", R"({"name": "R", "position": [1, "x"]})",
         "position: expected"},
        {AssetKind::AnimatorController, "B/nodefault.controller.json",
         R"({"defaultState": "Gone", "states": {"A": {"length": 1}}})",
         "defaultState: no state named \"Gone\""},
        {AssetKind::AnimatorController, "B/length.controller.json",
         R"({"defaultState": "A", "states": {"A": {"length": 0}}})",
         "states.A.length: must be above 0"},
        {AssetKind::AnimatorController, "B/prop.controller.json",
         R"({"defaultState": "A", "states": {"A": {"length": 1, "tracks": [{"property": "color", "keys": [{"time": 0, "value": 1}]}]}}})",
         "states.A.tracks[0].property"},
        {AssetKind::AnimatorController, "B/keytime.controller.json",
         R"({"defaultState": "A", "states": {"A": {"length": 1, "tracks": [{"property": "alpha", "keys": [{"time": 2, "value": 1}]}]}}})",
         "states.A.tracks[0].keys[0].time: must lie within"},
        {AssetKind::AnimatorController, "B/next.controller.json",
         R"({"defaultState": "A", "states": {"A": {"length": 1, "next": "B"}}})",
         "states.A.next: no state named"},
        {AssetKind::Sprite, "B/meta.sprite.json", R"({"pixelsPerUnit": -1})",
         "pixelsPerUnit: expected a number above 0"},
        {AssetKind::Sprite, "B/rect.sprite.json", R"({"rect": [0, 0, 20, 4]})",
         "rect: must lie inside the 8x8 image"},
    };
    // One folder serves all cases. Their file names differ, so a failure remembered for one can't
    // hide the next.
    ResourceFolder f;
    for (auto& c : cases) {
        std::string file = c.file;
        f.Write(file, c.text);
        // Cut at the first dot, because B/syntax.prefab.json is loaded as B/syntax.
        std::string path = file.substr(0, file.find('.'));
        // A sprite's document only describes an image, so a valid 8x8 one is written beside it.
        // Otherwise the load would fail for the missing picture and not for the fault under test.
        if (c.kind == AssetKind::Sprite) f.Write(path + ".png", testfiles::PngHeader(8, 8));
        // A new capture for each case starts the count at zero.
        LogCapture log;
        EXPECT_FALSE(Resources::Load(c.kind, path)) << file;
        EXPECT_FALSE(Resources::Load(c.kind, path)) << file;  // still null, still one line
        ASSERT_EQ(log.lines.size(), 1u) << file;
        EXPECT_NE(log.lines[0].find(file), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.place), std::string::npos) << log.lines[0];
    }
}

TEST(Resources, PathsCannotLeaveTheResourcesFolder) {
    ResourceFolder f;
    f.Write("inside.txt", "ok");
    // The file really exists next to the folder, so a null result can't be put down to a missing
    // file. The process id in its name keeps test runs in parallel from sharing it.
    testfiles::Write(f.dir + "/..", "outside-" + std::to_string(::getpid()) + ".txt", "secret");
    LogCapture log;
    for (const std::string& p : std::vector<std::string>{"../outside-" + std::to_string(::getpid()),
                                                         "/etc/hostname", "a//b", "a/./b", ""})
        EXPECT_FALSE(Resources::Load<TextAsset>(p)) << p;
    EXPECT_TRUE(Resources::Load<TextAsset>("inside"));
    // Five paths are tried, and at least four must be logged as refused.
    EXPECT_GE(log.Count("refused resource path"), 4u);
    // ResourceFolder deletes only its own directory, so this file has to be removed by hand.
    std::filesystem::remove(f.dir + "/../outside-" + std::to_string(::getpid()) + ".txt");
}

TEST(Resources, AsyncLoadCompletesOnALaterFrameWithTheSameAsset) {
    ResourceFolder f;
    f.Write("Art/car.png", testfiles::PngHeader(100, 100));
    f.Write("Art/Car_01.prefab.json",
            R"({"name": "Car", "components": [{"type": "SpriteRenderer", "sprite": "Art/car"}]})");
    auto req = Resources::LoadAsync<Prefab>("Art/Car_01");
    auto missing = Resources::LoadAsync<Prefab>("Art/Car_99");
    // Even with the file on disk nothing is ready until the runner steps.
    EXPECT_FALSE(req->done());
    EXPECT_FALSE(req->asset());
    f.runner.Step();
    ASSERT_TRUE(req->done());
    ASSERT_TRUE(req->assetAs<Prefab>());
    EXPECT_EQ(req->assetAs<Prefab>()->root.name, "Car");
    EXPECT_EQ(Resources::Load<Prefab>("Art/Car_01"), req->asset());
    // A request for a missing file also finishes, with a null asset, so code waiting on done()
    // doesn't wait forever.
    EXPECT_TRUE(missing->done());
    EXPECT_FALSE(missing->asset());
    // The sprite the prefab names was decoded with it: the file is no longer needed.
    std::filesystem::remove(f.dir + "/Art/car.png");
    EXPECT_TRUE(Resources::Load<Sprite>("Art/car"));
}

TEST(Resources, AsyncLoadOfACachedAssetStillWaitsForTheNextFrame) {
    ResourceFolder f;
    f.Write("T/a.txt", "x");
    auto sync = Resources::Load<TextAsset>("T/a");
    auto req = Resources::LoadAsync<TextAsset>("T/a");
    // Having the asset in the cache doesn't complete the request early, so callers see the same
    // timing either way.
    EXPECT_FALSE(req->done());
    f.runner.Step();
    EXPECT_TRUE(req->done());
    EXPECT_EQ(req->asset(), sync);
}

}  // namespace
}  // namespace engine
