/*
 * Plays the garage's car reveal on a small gacha prefab and checks the scene objects during and
 * after it. GetCar switches the hidden root on, places the car's prefab under "root/Car" and
 * leaves just its Gotcha effect showing; when the animation's length has passed, the controller
 * removes the car and hides the root again. Time moves only through the runner's steps, so the
 * checks sit just before and just after the 2 s end. The remaining tests cover missing art and a
 * reveal asked for before Start.
 */
#include "game/services/GachaController.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/game/services/ShellFixture.h"
#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

// A gacha whose reveal lasts 2 s and a car whose root holds a picture, its Gotcha effect (a
// sprite, and particles one level down) and a spark emitter.
class GachaControllerTest : public testing::ShellFixture {
  protected:
    // The resources have to be on disk before the prefab is loaded. The closing Step lets Start
    // run, so each test begins with an idle controller.
    void SetUp() override {
        ShellFixture::SetUp();
        WriteResource("Gacha.controller.json", R"({"defaultState": "Ani_Garage_Gotcha",
            "states": {"Ani_Garage_Gotcha": {"length": 2.0}}})");
        WriteResource("Gacha.prefab.json", R"({"name": "Gacha", "children": [{"name": "root",
            "active": false, "components": [{"type": "Animator", "controller": "Gacha"}],
            "children": [{"name": "Burst"}, {"name": "Car"}]}]})");
        WriteResource("Car.controller.json", R"({"defaultState": "Ready_01", "states": {
            "Ready_01": {"length": 0.8}, "Idle_01": {"length": 1.0, "loop": true}}})");
        // The sorting orders 5, 4, 3 and 7 all differ, so a later check can tell which renderers
        // were raised. Gotcha starts inactive, and the reveal has to switch it on.
        WriteResource("Art/Sprites/Car/Prefab/Car_07.prefab.json", R"({"name": "Car_07",
            "children": [{"name": "root", "components": [{"type": "Animator", "controller": "Car"}],
              "children": [
                {"name": "Back", "components": [{"type": "SpriteRenderer", "sortingOrder": 5}]},
                {"name": "Fx", "components": [{"type": "ParticleSystem", "sortingOrder": 4}]},
                {"name": "Gotcha", "active": false,
                 "components": [{"type": "SpriteRenderer", "sortingOrder": 3}],
                 "children": [{"name": "Stars", "components": [
                     {"type": "ParticleSystem", "looping": false, "sortingOrder": 7}]}]}]}]})");
        auto prefab = CachedResources::Load<engine::Prefab>("Gacha");
        ASSERT_TRUE(prefab);
        gachaObject = engine::Instantiate(prefab);
        gacha = gachaObject->AddComponent<GachaController>();
        runner->Step();
    }
    // A destroyed object can stay in its parent's child list for a while, so children waiting for
    // destruction are passed over. Null means that no live car is shown.
    engine::SceneObject* Car() const {
        auto* carRoot = gachaObject->Find("root/Car");
        for (const auto& c : carRoot->children())
            if (!c->destroyPending()) return c.get();
        return nullptr;
    }

    engine::SceneObject* gachaObject = nullptr;
    GachaController* gacha = nullptr;
};

TEST_F(GachaControllerTest, IdleAfterStart) {
    EXPECT_FALSE(gachaObject->Find("root")->activeSelf());
    EXPECT_FALSE(gacha->IsAnimating());
}

TEST_F(GachaControllerTest, RevealShowsTheCarsGotchaOnTopThenResets) {
    gacha->GetCar(7);
    auto* root = gachaObject->Find("root");
    EXPECT_TRUE(root->activeSelf());
    EXPECT_TRUE(gacha->IsAnimating());
    engine::SceneObject* car = Car();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->transform().localScale().x, GachaController::CAR_SCALE);
    // The scale applies to the plane of the picture; z keeps its 1.
    EXPECT_EQ(car->transform().localScale().z, 1);
    EXPECT_EQ(car->transform().localRotation(), -90);

    auto* carRoot = car->Find("root");
    auto* anim = carRoot->GetComponent<engine::Animator>();
    EXPECT_TRUE(anim->keepStateOnDisable);
    // The controller's default state is Ready_01, so Idle_01 shows that the reveal changed the
    // state itself.
    EXPECT_EQ(anim->currentStateName(), "Idle_01");
    EXPECT_FALSE(car->Find("root/Back")->activeSelf());
    EXPECT_FALSE(car->Find("root/Fx")->activeSelf());
    ASSERT_TRUE(car->Find("root/Gotcha")->activeSelf());
    // Both renderers of the effect go up by the same 100, 3 to 103 and 7 to 107, so the particles
    // one level down stay in front of the sprite.
    EXPECT_EQ(car->Find("root/Gotcha")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 103);
    auto* stars = car->Find("root/Gotcha/Stars")->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(stars->sortingOrder, 107);
    EXPECT_TRUE(stars->isEmitting());
    // Renderers outside the effect keep their order.
    EXPECT_EQ(car->Find("root/Back")->GetComponent<engine::SpriteRenderer>()->sortingOrder, 5);

    // 1.9 s is still inside the 2 s reveal; the further 0.2 s brings the total to 2.1 s and past
    // its end.
    runner->StepSeconds(1.9);
    EXPECT_TRUE(gacha->IsAnimating());
    EXPECT_TRUE(root->activeSelf());
    runner->StepSeconds(0.2);
    EXPECT_FALSE(gacha->IsAnimating());
    EXPECT_FALSE(root->activeSelf());
    EXPECT_EQ(Car(), nullptr);
    // The parts themselves end up active; it is their inactive root that hides them, so the next
    // reveal needs to switch on the root alone.
    for (const auto& part : root->children()) EXPECT_TRUE(part->activeSelf()) << part->name();
}

TEST_F(GachaControllerTest, HiddenPartsComeBackOnReset) {
    gachaObject->Find("root/Burst")->SetActive(false);
    gacha->ResetAll();
    EXPECT_TRUE(gachaObject->Find("root/Burst")->activeSelf());
    EXPECT_FALSE(gachaObject->Find("root")->activeSelf());
}

// No prefab was written for car 9. The missing art costs the picture and a log line that names the
// path, but the reveal still runs its full length and closes by itself.
TEST_F(GachaControllerTest, CarWithoutArtStillPlaysTheBurstAndSaysSo) {
    testsupport::LogRecorder log;
    gacha->GetCar(9);
    EXPECT_TRUE(gacha->IsAnimating());
    EXPECT_EQ(Car(), nullptr);
    EXPECT_TRUE(log.HasContaining("Art/Sprites/Car/Prefab/Car_09"));
    runner->StepSeconds(2.1);
    EXPECT_FALSE(gachaObject->Find("root")->activeSelf());
}

TEST_F(GachaControllerTest, RevealAskedForBeforeStartFindsItsParts) {
    auto prefab = CachedResources::Load<engine::Prefab>("Gacha");
    auto* fresh = engine::Instantiate(prefab);
    auto* second = fresh->AddComponent<GachaController>();
    // There is no Step between adding the component and this call, so GetCar cannot count on Start
    // having found the parts.
    second->GetCar(7);
    EXPECT_TRUE(second->IsAnimating());
    runner->Step();  // Start runs now and must not cut the reveal short
    EXPECT_TRUE(second->IsAnimating());
    EXPECT_TRUE(fresh->Find("root")->activeSelf());
}

}  // namespace
}  // namespace roadmend
