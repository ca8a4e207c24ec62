// The generated prefabs and animation controllers parse with the engine's own checks and carry the
// children, components and states the game looks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/testing/BareRunner.h"
#include "game/rules/TileAnimation.h"
#include "tools/assetgen/UiArt.h"
#include "game/rules/StaticDocument.h"
#include "tests/tools/assetgen/GeneratedResources.h"

namespace {

namespace fs = std::filesystem;
using assetgen_test::ReadText;
using assetgen_test::ResourcesDir;

// Component types that other layers register (the UI's, the game's): accept them here when this
// test binary has not registered them, so the rest of each document is still checked.
void AcceptOtherLayersTypes() {
    for (const char* type : {"Canvas", "Image", "EndingSFX"})
        if (!engine::ComponentRegistry::Has(type))
            engine::ComponentRegistry::Register(
                type, [](engine::SceneObject&, const nlohmann::json&, engine::PrefabContext&) {});
}

// Takes a path relative to the resources folder without its extension, as the game names it.
// Non-fatal EXPECT is used because gtest's ASSERT macros can't leave a function that returns a
// value, so a failed parse is reported here and the null result is left to the caller.
std::shared_ptr<engine::Prefab> LoadPrefab(const std::string& path) {
    AcceptOtherLayersTypes();
    std::string error;
    fs::path file = ResourcesDir() / (path + ".prefab.json");
    auto prefab = engine::Prefab::Parse(ReadText(file), file.string(), error);
    EXPECT_TRUE(prefab) << error;
    return prefab;
}

// The counterpart of LoadPrefab for controllers, with the same contract of a reported failure and
// a null result. It needs no component types registered first.
std::shared_ptr<engine::AnimatorController> LoadController(const std::string& path) {
    std::string error;
    fs::path file = ResourcesDir() / (path + ".controller.json");
    auto c = engine::AnimatorController::Parse(ReadText(file), file.string(), error);
    EXPECT_TRUE(c) << error;
    return c;
}

// Walks down one name per step, starting at the children of the given node, so the node's own name
// is not part of the path. For "root/Fx/Sparks_L" the slashes at 4 and 7 give the parts "root",
// "Fx" and "Sparks_L". A name that isn't found makes the result null and ends the walk. An empty
// path does not mean the node itself: it looks for a child with an empty name.
const engine::PrefabNode* Find(const engine::PrefabNode& node, const std::string& path) {
    const engine::PrefabNode* at = &node;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const engine::PrefabNode* next = nullptr;
        // The loop has no break, so among siblings of the same name the last one is followed.
        for (const auto& c : at->children)
            if (c.name == part) next = &c;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

bool HasComponent(const engine::PrefabNode& n, const std::string& type) {
    for (const auto& c : n.components)
        if (c.type == type) return true;
    return false;
}

// Takes the first Animator that names a controller. The result is a resource path without
// extension, ready for LoadController, or empty when there is no such component.
std::string ControllerOf(const engine::PrefabNode& n) {
    for (const auto& c : n.components)
        if (c.type == "Animator" && c.fields && c.fields->contains("controller"))
            return (*c.fields)["controller"].get<std::string>();
    return {};
}

// Walks the Art folder instead of a fixed list, so a newly generated document is covered without a
// change here. Files with other endings are passed over.
TEST(PrefabDocuments, EveryGeneratedDocumentParses) {
    AcceptOtherLayersTypes();
    int prefabs = 0, controllers = 0;
    for (const auto& e : fs::recursive_directory_iterator(ResourcesDir() / "Art")) {
        const std::string name = e.path().filename().string();
        std::string error;
        if (name.ends_with(".prefab.json")) {
            EXPECT_TRUE(engine::Prefab::Parse(ReadText(e.path()), e.path().string(), error))
                << error;
            ++prefabs;
        } else if (name.ends_with(".controller.json")) {
            EXPECT_TRUE(
                engine::AnimatorController::Parse(ReadText(e.path()), e.path().string(), error))
                << error;
            ++controllers;
        }
    }
    // Without these two checks an Art folder with no documents in it would pass, since the loop
    // would have nothing to fail on.
    EXPECT_GT(prefabs, 0);
    EXPECT_GT(controllers, 0);
}

TEST(PrefabDocuments, EveryResourceADocumentNamesExists) {
    // Sprites, controllers and clips named inside the documents (a typo would load as nothing).
    AcceptOtherLayersTypes();
    // The runner gets the generated folder as its resources directory and has to be set up before
    // the first Exists call, and stay alive until the loop is done.
    engine::RuntimeOptions options;
    options.resourcesDir = ResourcesDir().string();
    engine::testing::BareRunner runner(options);
    size_t named = 0;
    for (const auto& e : fs::recursive_directory_iterator(ResourcesDir() / "Art")) {
        const std::string name = e.path().filename().string();
        std::string error;
        std::vector<engine::AssetDependency> deps;
        if (name.ends_with(".prefab.json")) {
            // A document that doesn't parse leaves deps empty and is not reported here, because
            // EveryGeneratedDocumentParses already fails for it.
            if (auto p = engine::Prefab::Parse(ReadText(e.path()), e.path().string(), error))
                deps = p->dependencies;
        } else if (name.ends_with(".controller.json")) {
            if (auto c =
                    engine::AnimatorController::Parse(ReadText(e.path()), e.path().string(), error))
                deps = c->dependencies;
        }
        for (const auto& d : deps) {
            // The kind is passed along with the path, so a name has to exist as the sort of
            // resource the document uses it for. One missing name doesn't stop the search for
            // others.
            EXPECT_TRUE(engine::Resources::Exists(d.kind, d.path))
                << e.path().filename() << " names missing " << d.path;
            ++named;
        }
    }
    EXPECT_GT(named, 0u);
}

// Objects and components the game reaches by path, per template.
struct Expected {
    // Written as LoadPrefab takes it, relative to the resources folder and without ".prefab.json".
    std::string prefab;
    std::vector<std::pair<std::string, std::string>> children;  // (path, component type or "")
};

TEST(PrefabDocuments, TemplatesHaveTheChildrenTheGameFinds) {
    const Expected table[] = {
        {"Art/Sprites/Car/Prefab/Car_01",
         {{"root", "Animator"},
          {"root/point/point_1", ""},
          {"root/point/point_2", ""},
          {"root/point/point_3", ""},
          {"root/point/point_4", ""},
          {"root/Fx/Sparks_L", "ParticleSystem"},
          {"root/Back", "SpriteRenderer"},
          {"root/Side_L", "SpriteRenderer"},
          {"root/Front", "SpriteRenderer"},
          {"root/Side_R", "SpriteRenderer"},
          {"root/Gotcha/Stars", "ParticleSystem"},
          {"root/Gotcha/Car", "SpriteRenderer"}}},
        {"Art/Sprites/Car/Prefab/Car_24",
         {{"root", "Animator"}, {"root/point/point_4", ""}, {"root/Gotcha", ""}}},
        {"Art/Sprites/Preview/TilePreview",
         {{"preview_base", "SpriteRenderer"}, {"preview_base/preview_tile", "SpriteRenderer"}}},
        {"Art/Sprites/Background/Prefab/Episode_1-1", {{"root", "Image"}}},
        {"Art/Sprites/Background/Prefab/Episode_6", {{"root", "Image"}}},
        {"Art/Prefabs/InGame/TileRotator",
         {{"Tile", "Animator"}, {"Tile/Renderer", "SpriteRenderer"}}},
        {"Art/Prefabs/InGame/TileChanger",
         {{"Tile", "Animator"},
          {"Tile/Renderer1", "SpriteRenderer"},
          {"Tile/Renderer2", "SpriteRenderer"}}},
        {"Art/Prefabs/InGame/EndingDriver", {{"root", "Animator"}, {"root", "EndingSFX"}}},
        {"Art/Prefabs/Garage/Gacha", {{"root", "Animator"}, {"root/Car", ""}}},
    };
    for (const Expected& e : table) {
        auto prefab = LoadPrefab(e.prefab);
        // LoadPrefab has already recorded the failure, so the remaining templates can still be
        // checked.
        if (!prefab) continue;
        for (const auto& [path, type] : e.children) {
            const engine::PrefabNode* n = Find(prefab->root, path);
            // Fatal, unlike the component check below, because the node is dereferenced next. A
            // path may appear in several rows to demand several components on one object, as
            // "root" of EndingDriver does.
            ASSERT_TRUE(n) << e.prefab << ": " << path;
            if (!type.empty()) {
                EXPECT_TRUE(HasComponent(*n, type))
                    << e.prefab << ": " << path << " lacks " << type;
            }
        }
    }
    // The background carries a canvas on its own root.
    auto bg = LoadPrefab("Art/Sprites/Background/Prefab/Episode_3-2");
    ASSERT_TRUE(bg);
    EXPECT_TRUE(HasComponent(bg->root, "Canvas"));
}

TEST(PrefabDocuments, CarPointsMatchTheCarModel) {
    // A 0.36 × 0.60 car heading up: front and rear at its nose and tail, only Back shown at first.
    // A car whose record keeps its rotation drives left and right on its side points, so those
    // sit at the nose of its sideways pictures; for the others they mark the car's flanks.
    const std::string file = std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json";
    // The expected positions depend on each car's record, so without the static data there is
    // nothing to compare with and the test is skipped instead of failed.
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no static data";
    roadmend::StaticDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFile(file, error)) << error;
    int fixedCars = 0;
    for (const roadmend::CarRecord& record : doc.cars()) {
        const int id = record.id;
        const bool turns = record.Turns();
        // The bool counts as 0 or 1, so this adds one for each car that keeps its rotation.
        fixedCars += !turns;
        // Half of the car's width, 0.36 / 2 = 0.18, puts the side points on the flanks of a car
        // that turns. Half of its length, 0.60 / 2 = 0.30, puts them at the nose of the sideways
        // pictures of one that doesn't.
        const float side = turns ? 0.18f : 0.30f;
        const std::string path =
            "Art/Sprites/Car/Prefab/Car_" + std::string(id < 10 ? "0" : "") + std::to_string(id);
        auto car = LoadPrefab(path);
        ASSERT_TRUE(car) << path;
        // The order is that of point_1 to point_4: front, rear, left, right. Index i is therefore
        // compared with the child numbered i + 1.
        const engine::Vec3 expected[] = {{0, 0.30f, 0}, {0, -0.30f, 0}, {-side, 0, 0}, {side, 0, 0}};
        for (int i = 0; i < 4; ++i) {
            const auto* p = Find(car->root, "root/point/point_" + std::to_string(i + 1));
            ASSERT_TRUE(p) << path;
            EXPECT_NEAR(p->position.x, expected[i].x, 1e-6) << path << " point_" << i + 1;
            EXPECT_NEAR(p->position.y, expected[i].y, 1e-6) << path << " point_" << i + 1;
        }
        EXPECT_TRUE(Find(car->root, "root/Back")->active) << path;
        for (const char* hidden : {"root/Side_L", "root/Front", "root/Side_R", "root/Gotcha"})
            EXPECT_FALSE(Find(car->root, hidden)->active) << path << " " << hidden;
    }
    // Makes sure the 0.30 case was really exercised; with turning cars alone the loop would pass
    // without ever testing it.
    EXPECT_GT(fixedCars, 0) << "no car of the static data keeps its rotation";
}

// One expected state of one controller. The length is in seconds, and an empty next means that no
// state follows.
struct StateCase {
    std::string controller, state;
    float length;
    bool loop;
    std::string next;
};

TEST(PrefabDocuments, ControllersHaveTheStatesAndLengthsTheGameWaitsFor) {
    const StateCase table[] = {
        {"Art/Animation/Car/Car", "Ready_01", 0.8f, false, "Idle_01"},
        {"Art/Animation/Car/Car", "Idle_01", 1.0f, true, ""},
        // The solver's locks are made from these two lengths.
        {"Art/Animation/InGame/TileRotator", roadmend::TileAnimation::STATE,
         roadmend::TileAnimation::TURN_SECONDS, false, ""},
        {"Art/Animation/InGame/TileChanger", roadmend::TileAnimation::STATE,
         roadmend::TileAnimation::CHANGE_SECONDS, false, ""},
        {"Art/Animation/UI/Panel", "On_01", 0.25f, false, ""},
        {"Art/Animation/UI/Panel", "Off_01", 0.18f, false, ""},
        {"Art/Animation/Garage/Cell", "On_01", 0.6f, false, ""},
        {"Art/Animation/Garage/Gotcha", "Ani_Garage_Gotcha", 2.0f, false, ""},
        {"Art/Animation/InGame/EndingDriver", "Ending_01", 1.5f, false, "Ending_02"},
        {"Art/Animation/InGame/EndingDriver", "Ending_02", 2.0f, true, ""},
    };
    for (const StateCase& c : table) {
        auto ctrl = LoadController(c.controller);
        if (!ctrl) continue;
        const engine::AnimState* s = ctrl->Find(c.state);
        // Fatal because the fields of the state are read right after it. A controller that didn't
        // load is merely skipped, as LoadController has reported it.
        ASSERT_TRUE(s) << c.controller << " has no " << c.state;
        EXPECT_FLOAT_EQ(s->length, c.length) << c.controller << " " << c.state;
        EXPECT_EQ(s->loop, c.loop) << c.controller << " " << c.state;
        EXPECT_EQ(s->next, c.next) << c.controller << " " << c.state;
    }
    // The objects that are shown to start their animation do so through the default state.
    EXPECT_EQ(LoadController("Art/Animation/InGame/TileRotator")->defaultState,
              roadmend::TileAnimation::STATE);
    EXPECT_EQ(LoadController("Art/Animation/Garage/Gotcha")->defaultState, "Ani_Garage_Gotcha");
    EXPECT_EQ(LoadController("Art/Animation/InGame/EndingDriver")->defaultState, "Ending_01");
}

// Follows the link from prefab to controller and back: the Animator on the given node names a
// controller, and the tracks of that controller name children by path. A child renamed in the
// prefab alone, or in the controller alone, shows up here.
TEST(PrefabDocuments, AnimatorsPointAtControllersThatExistAndTracksAtChildrenThatExist) {
    struct Case {
        std::string prefab, animatorPath;
    } cases[] = {{"Art/Sprites/Car/Prefab/Car_03", "root"},
                 {"Art/Prefabs/InGame/TileRotator", "Tile"},
                 {"Art/Prefabs/InGame/TileChanger", "Tile"},
                 {"Art/Prefabs/InGame/EndingDriver", "root"},
                 {"Art/Prefabs/Garage/Gacha", "root"}};
    for (const Case& c : cases) {
        auto prefab = LoadPrefab(c.prefab);
        ASSERT_TRUE(prefab);
        const engine::PrefabNode* animated = Find(prefab->root, c.animatorPath);
        ASSERT_TRUE(animated);
        auto ctrl = LoadController(ControllerOf(*animated));
        ASSERT_TRUE(ctrl) << c.prefab;
        for (const auto& state : ctrl->states)
            for (const auto& track : state.tracks)
                if (!track.path.empty()) {
                    // Track paths are resolved from the animated node, not from the prefab's root,
                    // so for TileRotator they start below "Tile". Empty paths are left out because
                    // Find would search for a child without a name.
                    EXPECT_TRUE(Find(*animated, track.path))
                        << c.prefab << " " << state.name << " animates missing " << track.path;
                }
    }
}

// An event's argument is a path below Sound/SFX without extension: "InGame/Ending/EndSigh" would
// have to exist as Sound/SFX/InGame/Ending/EndSigh.wav. The final count keeps a controller that
// has lost its events from passing.
TEST(PrefabDocuments, EndingEventsPlayEffectsThatExist) {
    auto ctrl = LoadController("Art/Animation/InGame/EndingDriver");
    ASSERT_TRUE(ctrl);
    int events = 0;
    for (const auto& state : ctrl->states)
        for (const auto& ev : state.events) {
            EXPECT_EQ(ev.message, "Play");
            EXPECT_TRUE(fs::exists(ResourcesDir() / ("Sound/SFX/" + ev.argument + ".wav")))
                << ev.argument;
            ++events;
        }
    EXPECT_GT(events, 0);
}

}  // namespace

namespace {

// Every button a player presses (the map tool and the debug rows are the developer's) stands at
// least this tall at the reference size.
constexpr float kButtonHeight = 160;

// Visits a scene's raw JSON depth first and adds each button that is too low to tooShort instead
// of failing at once, so one run lists them all. The path grows by one name per level and serves
// both to recognise exempt branches and to label the findings.
void CheckButtonHeights(const nlohmann::json& o, const std::string& path,
                        std::vector<std::string>& tooShort) {
    const std::string here = path + "/" + o.value("name", "");
    // Matches any name that begins with "Debug", and returning here leaves out everything below it
    // as well. The panel names further down must match a whole name instead, and they too take
    // their children with them.
    if (here.find("/Debug") != std::string::npos) return;
    // The result panels keep their buttons under the board's rows, where two rows of them share
    // about 320 px: they are lower by design, and their own test holds them off the board.
    for (const char* panel : {"/SuccessPanel", "/FailPanel", "/GachaPopUpPanel", "/RandomCarPanel"})
        if (here.ends_with(panel)) return;
    // Both must hold on the same object, though they may come from different components: one of
    // type Button, and one whose sprite is common button art. Buttons with other pictures are not
    // measured.
    bool button = false, buttonArt = false;
    for (const auto& c : o.value("components", nlohmann::json::array())) {
        button = button || c.value("type", "") == "Button";
        buttonArt = buttonArt || c.value("sprite", "").find("Common/button_") != std::string::npos;
    }
    if (button && buttonArt && o.contains("rect")) {
        const auto& r = o["rect"];
        // With equal vertical anchors the rectangle doesn't stretch with its parent, so the second
        // number of sizeDelta is the height itself. Anchors that are both absent default to the
        // same value and count as fixed. A height of exactly 160 passes, while 136 is reported
        // with its size.
        const bool fixedHeight = r.value("anchorMin", nlohmann::json::array({0, 0}))[1] ==
                                 r.value("anchorMax", nlohmann::json::array({0, 0}))[1];
        if (fixedHeight && r["sizeDelta"][1].get<float>() < kButtonHeight)
            tooShort.push_back(here + " " + r["sizeDelta"].dump());
    }
    for (const auto& child : o.value("children", nlohmann::json::array()))
        CheckButtonHeights(child, here, tooShort);
}

// Reads the scenes as plain JSON without the engine's parser, so no component types need
// registering. The map tool's scenes are passed over by file name, and the minimum of four scenes
// keeps an empty or half-written folder from passing.
TEST(PrefabDocuments, PlayersButtonsAreAtLeastTheTouchHeight) {
    std::vector<std::string> tooShort;
    int scenes = 0;
    for (const auto& entry : fs::directory_iterator(ResourcesDir() / "Scenes")) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".prefab.json") || name.starts_with("Maptool")) continue;
        ++scenes;
        CheckButtonHeights(nlohmann::json::parse(ReadText(entry.path())), name, tooShort);
    }
    EXPECT_GE(scenes, 4);
    EXPECT_TRUE(tooShort.empty()) << ::testing::PrintToString(tooShort);
}

// The button art fills its picture edge to edge, so a button is as tall on screen as its rectangle
// (a margin baked round it made 160 px buttons look 136 px tall).
TEST(PrefabDocuments, ButtonArtFillsItsPicture) {
    // Draws the button directly from the generator's code, in one coloured and one white fill, so
    // no generated file is needed. The samples are the middles of the top, bottom and left edges;
    // the corners are not tested and may be transparent.
    for (uint32_t fill : {0xFFD166u, 0xFFFFFFu}) {
        const assetgen::Image img = assetgen::UiArt::Button(fill).image;
        const int mid = img.width() / 2;
        EXPECT_GT(img.At(mid, 0).a, 0.9f) << std::hex << fill;
        EXPECT_GT(img.At(mid, img.height() - 1).a, 0.9f) << std::hex << fill;
        EXPECT_GT(img.At(0, img.height() / 2).a, 0.9f) << std::hex << fill;
    }
}

}  // namespace
