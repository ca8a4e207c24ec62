/*
 * Exercises a particle emitter by stepping a runner in fixed slices and reading back the live
 * particles. The fixture places one object at (2, 3) and silences its rate, so births come from
 * what a test asks for: a rate, bursts or a direct emit. Tests set the emitter's fields first,
 * then start it, then step, because the expected counts are plain products of rate, time and
 * cycles.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/ParticleSystem.h"

namespace engine {
namespace {

constexpr double kStep = 1.0 / 64;

class ParticleSystemTest : public ::testing::Test {
  protected:
    ParticleSystemTest() : runner(testing::BareRunner::FixedStep(kStep)) {}
    void SetUp() override {
        runner.EmptyScene();
        obj = SceneObject::Create("Fx");
        obj->transform().SetLocalPosition({2, 3, 0});
        ps = obj->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        // Equal bounds take chance out of the lifetime; 0.5 s is 32 steps.
        ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
    }
    testing::BareRunner runner;
    SceneObject* obj = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitTheRightCounts) {
    ps->rateOverTime = 32;
    // Outlives the 1.5 s simulated here, so the particle count equals the number of births.
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->duration = 1;
    ps->looping = false;
    ps->Play();
    runner.Step(32);  // half a second: 16 from the rate, 5 + 3 from the bursts
    EXPECT_EQ(ps->particles().size(), 24u);
    runner.Step(64);  // the cycle ended: emission stops, particles live on
    // The rate runs for the full 1 s cycle and gives 32; the bursts add 8.
    EXPECT_EQ(ps->particles().size(), 40u);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ALoopingEmitterRepeatsItsBursts) {
    ps->bursts = {{0, 2}};
    ps->duration = 0.25f;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->Play();
    runner.Step(64);  // four cycles
    EXPECT_EQ(ps->particles().size(), 8u);
}

TEST_F(ParticleSystemTest, ParticlesMoveFallFadeAndDie) {
    ps->startSpeedMin = ps->startSpeedMax = 1;
    ps->angle = 0;
    ps->spread = 0;
    ps->gravity = {0, -2};
    ps->colorStart = {1, 1, 1, 1};
    ps->colorEnd = {1, 1, 1, 0};
    ps->Emit(1);
    ASSERT_EQ(ps->particles().size(), 1u);
    EXPECT_EQ(ps->particles()[0].position, Vec2(2, 3));  // born at the object
    runner.Step(16);                                     // 0.25 s
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 2.25f, 1e-4);
    EXPECT_LT(p.position.y, 3.0f);
    // At 0.25 s of a 0.5 s life, alpha is halfway from 1 to 0.
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4);
    runner.Step(16);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishUnlessCleared) {
    ps->rateOverTime = 64;
    ps->Play();
    runner.Step(8);
    ps->Stop();
    size_t left = ps->particles().size();
    EXPECT_GT(left, 0u);
    EXPECT_TRUE(ps->isPlaying());
    runner.Step(1);
    EXPECT_LE(ps->particles().size(), left);  // nothing new
    ps->Play();
    ps->Stop(true);
    EXPECT_TRUE(ps->particles().empty());
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, HidingTheObjectClearsAndPlayOnAwakeRestarts) {
    ps->playOnAwake = true;
    ps->rateOverTime = 64;
    // The flag was set after the component was added, so the object is switched off and on to
    // trigger a start.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_TRUE(ps->isEmitting());
    runner.Step(4);
    EXPECT_FALSE(ps->particles().empty());
    obj->SetActive(false);
    EXPECT_TRUE(ps->particles().empty());
    runner.Step(4);  // hidden: not simulated
    EXPECT_TRUE(ps->particles().empty());
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ps->maxParticles = 3;
    ps->Emit(10);
    EXPECT_EQ(ps->particles().size(), 3u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ps->startSpeedMin = 0.5f;
    ps->startSpeedMax = 2;
    ps->spread = 180;
    runner.runtime().Seed(7);
    ps->Emit(5);
    std::vector<Vec2> first;
    for (auto& p : ps->particles()) first.push_back(p.velocity);
    // Emptied first so that index i means the same birth in both runs.
    ps->Clear();
    runner.runtime().Seed(7);
    ps->Emit(5);
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps->particles()[i].velocity, first[i]);
    // Guards against passing merely because every velocity is equal.
    EXPECT_NE(first[0], first[1]);
}

}  // namespace
}  // namespace engine
