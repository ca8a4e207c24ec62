/*
 * Checks how long an AudioSource counts as playing: for its clip's length in stepped time, unless
 * it is stopped, hidden, restarted or looped. The fixture makes one source with a half-second
 * clip, and the tests call Play and then step the runner. The clip has no samples, so its length
 * alone decides the end.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "engine/testing/BareRunner.h"

namespace engine {
namespace {

// A power of two is exact in binary, so 32 steps add up to exactly 0.5 s and the end falls on a
// known step.
constexpr double kStep = 1.0 / 64;

class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() : runner(testing::BareRunner::FixedStep(kStep)) {}
    void SetUp() override {
        runner.EmptyScene();
        obj = SceneObject::Create("Sound");
        source = obj->AddComponent<AudioSource>();
        clip = std::make_shared<AudioClip>();
        clip->length = 0.5f;
        source->clip = clip;
    }
    testing::BareRunner runner;
    SceneObject* obj = nullptr;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, PlayingEndsOnceTheClipsLengthHasPassed) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    runner.Step(31);
    EXPECT_TRUE(source->isPlaying());
    runner.Step(1);  // 0.5 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleDoesNotStretchSound) {
    // Game time stands still, yet the same 32 steps bring the sound to its end.
    runner.runtime().SetTimeScale(0);
    source->Play();
    runner.Step(32);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipPlaysUntilStopped) {
    source->loop = true;
    source->Play();
    // 3.125 s, more than six times the clip's length.
    runner.Step(200);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
    source->Play();
    runner.Step(24);
    source->Play();
    // Without the restart, 48 steps or 0.75 s would have passed and the sound would be over.
    runner.Step(24);  // 0.375 s since the restart
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    struct Case {
        float set, want;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.7f, 0.7f}, {1, 1}, {3, 1}};
    source->Play();
    for (auto& c : cases) {
        source->SetVolume(c.set);
        EXPECT_EQ(source->volume(), c.want) << c.set;
    }
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipAndHidingStops) {
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    source->clip = clip;
    source->Play();
    obj->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, EachSourceHasItsOwnChannel) {
    auto* other = SceneObject::Create("Other")->AddComponent<AudioSource>();
    auto longClip = std::make_shared<AudioClip>();
    longClip->length = 2;
    other->clip = longClip;
    source->Play();
    other->Play();
    // 0.625 s: past the first clip's 0.5 s but well short of the other's 2 s.
    runner.Step(40);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
}

}  // namespace
}  // namespace engine
