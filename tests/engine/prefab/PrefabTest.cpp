/*
 * Checks that a prefab document becomes a live object tree, with its components filled in, its
 * references resolved and its hidden parts asleep. Each PrefabTest starts by registering a Probe
 * component, writing an image and the kCar document to a fresh resources folder, and loading the
 * prefab. The tests then instantiate it and compare the copies with the document. Probe notes its
 * own fields at the moment it is enabled, which shows whether they were set before or after it
 * woke.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/Prefab.h"
#include "engine/prefab/PrefabContext.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/engine/resources/TestFiles.h"

namespace engine {
namespace {

using testfiles::LogCapture;
using testfiles::ResourceFolder;

// Records what it had been given by the time it woke up, and a reference to another object.
class Probe : public Component {
  public:
    std::string label;
    Ref<SceneObject> target;
    // Copies taken inside OnEnable. Reading label and target after Instantiate couldn't tell
    // whether they were set in time.
    std::string labelAtEnable;
    bool targetAtEnable = false;
    int enables = 0;
    void OnEnable() override {
        ++enables;
        labelAtEnable = label;
        targetAtEnable = static_cast<bool>(target);
    }
};

void RegisterProbe() {
    // The builder runs while the tree is being made, so it reads plain fields at once but puts off
    // the object lookup. The last argument lists the keys the component accepts and their kinds.
    ComponentRegistry::Register("Probe",
                                [](SceneObject& o, const nlohmann::json& j, PrefabContext& ctx) {
                                    auto* p = o.AddComponent<Probe>();
                                    p->label = ctx.ReadString(j, "label");
                                    std::string path = ctx.ReadString(j, "target");
                                    // The Probe on root names an object further down its own tree,
                                    // which may not exist yet, so the lookup waits. The path is a
                                    // local and is captured by copy, while ctx is captured by
                                    // reference and must still be alive when the callback runs.
                                    ctx.Later([p, path, &ctx] { p->target = ctx.Find(path); });
                                },
                                {{"label", FieldKind::String}, {"target", FieldKind::String}});
}

// Target paths start below the top object: the Probe sits on root, yet its target is written
// root/Fx/Sparks. The Probe on Side_L has neither label nor target, so both keys are optional.
const char* kCar = R"({
  "name": "Car",
  "position": [1, 2, 3],
  "children": [
    { "name": "root", "rotation": 90, "scale": 2,
      "components": [{ "type": "Probe", "label": "hello", "target": "root/Fx/Sparks" }],
      "children": [
        { "name": "Back", "components": [{ "type": "SpriteRenderer", "sprite": "Art/car", "sortingOrder": 5, "color": "#FF000080" }] },
        { "name": "Side_L", "active": false, "components": [{ "type": "Probe" }] },
        { "name": "Fx", "children": [
            { "name": "Sparks", "components": [{ "type": "ParticleSystem", "rateOverTime": 40, "startSize": [0.1, 0.2], "enabled": false }] }
        ] }
      ] }
  ]
})";

class PrefabTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterProbe();
        // The image is written before the load because the SpriteRenderer on Back names it.
        f.Write("Art/car.png", testfiles::PngHeader(50, 100));
        f.Write("Art/Car.prefab.json", kCar);
        prefab = Resources::Load<Prefab>("Art/Car");
        ASSERT_TRUE(prefab);
    }
    // Declared before prefab, so the prefab is released first, while the runtime and the folder
    // still exist.
    ResourceFolder f;
    std::shared_ptr<Prefab> prefab;
};

TEST_F(PrefabTest, BuildsTheTreeAsWritten) {
    // Car, root, Back, Side_L, Fx and Sparks.
    EXPECT_EQ(prefab->objectCount(), 6u);
    SceneObject* car = Instantiate(prefab);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->name(), "Car");
    EXPECT_EQ(car->transform().localPosition(), Vec3(1, 2, 3));
    SceneObject* root = car->Find("root");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->transform().localRotation(), 90);
    // A single number scales x and y and leaves z at 1.
    EXPECT_EQ(root->transform().localScale(), Vec3(2, 2, 1));
    auto* back = car->Find("root/Back")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sprite, Resources::Load<Sprite>("Art/car"));
    EXPECT_EQ(back->sortingOrder, 5);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(back->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(car->Find("root/Side_L")->activeSelf());
    auto* sparks = car->Find("root/Fx/Sparks")->GetComponent<ParticleSystem>();
    ASSERT_TRUE(sparks);
    EXPECT_FALSE(sparks->enabled());
    EXPECT_EQ(sparks->rateOverTime, 40);
    EXPECT_FLOAT_EQ(sparks->startSizeMax, 0.2f);
}

TEST_F(PrefabTest, ComponentsWakeUpCompleteAndOnlyWhenShown) {
    SceneObject* car = Instantiate(prefab);
    auto* probe = car->Find("root")->GetComponent<Probe>();
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(probe->labelAtEnable, "hello");
    EXPECT_TRUE(probe->targetAtEnable);  // the reference was resolved before it woke
    EXPECT_EQ(probe->target.get(), car->Find("root/Fx/Sparks"));
    EXPECT_EQ(car->Find("root/Side_L")->GetComponent<Probe>()->enables, 0);

    SceneObject* parent = SceneObject::Create("Hidden");
    // The copy is active in itself, but a hidden parent keeps its components from waking. Showing
    // the parent later must wake them exactly once.
    parent->SetActive(false);
    SceneObject* hidden = Instantiate(prefab, parent);
    EXPECT_EQ(hidden->parent(), parent);
    EXPECT_EQ(hidden->Find("root")->GetComponent<Probe>()->enables, 0);
    parent->SetActive(true);
    EXPECT_EQ(hidden->Find("root")->GetComponent<Probe>()->enables, 1);
}

TEST_F(PrefabTest, TwoCopiesAreIndependent) {
    SceneObject* a = Instantiate(prefab);
    SceneObject* b = Instantiate(prefab);
    ASSERT_NE(a, b);
    a->Find("root/Back")->transform().SetLocalPosition({9, 9, 0});
    a->Find("root/Back")->GetComponent<SpriteRenderer>()->color = Color::Black();
    a->Find("root/Fx")->SetActive(false);
    Destroy(a->Find("root/Side_L"));
    // Gives the Destroy a frame to take effect before the lookups below.
    f.runner.Step();

    EXPECT_EQ(b->Find("root/Back")->transform().localPosition(), Vec3(0, 0, 0));
    // Back was written as red. If the copies shared a renderer or its color, the black given to
    // the first would show here as 0.
    EXPECT_EQ(b->Find("root/Back")->GetComponent<SpriteRenderer>()->color.r, 1.0f);
    EXPECT_TRUE(b->Find("root/Fx")->activeSelf());
    EXPECT_TRUE(b->Find("root/Side_L"));
    EXPECT_FALSE(a->Find("root/Side_L"));
    // The probe of each copy points into its own copy.
    EXPECT_EQ(b->Find("root")->GetComponent<Probe>()->target.get(), b->Find("root/Fx/Sparks"));
    // A third copy still comes out as written.
    SceneObject* c = Instantiate(prefab);
    EXPECT_EQ(c->Find("root/Back")->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(PrefabTest, AnimatorEntryPlaysItsDefaultStateWhenShown) {
    f.Write(
        "Anim/blink.controller.json",
        R"({"defaultState": "Idle", "states": {"Idle": {"length": 1, "loop": true}, "Off": {"length": 1}}})");
    f.Write(
        "Anim/Lamp.prefab.json",
        R"({"name": "Lamp", "active": false, "components": [{"type": "Animator", "controller": "Anim/blink"}]})");
    SceneObject* lamp = Instantiate(Resources::Load<Prefab>("Anim/Lamp"));
    auto* anim = lamp->GetComponent<Animator>();
    ASSERT_TRUE(anim && anim->controller());
    // The controller is already attached, but no state plays while the lamp is inactive.
    // Activation enters the default state at once, without a frame in between.
    EXPECT_EQ(anim->currentStateName(), "");
    lamp->SetActive(true);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

TEST_F(PrefabTest, NullPrefabGivesNullAndAnError) {
    // Must exist before the call, since it catches only the lines logged during its lifetime.
    LogCapture log;
    EXPECT_EQ(Instantiate(std::shared_ptr<Prefab>()), nullptr);
    EXPECT_EQ(log.Count("Instantiate"), 1u);
}

}  // namespace
}  // namespace engine
