/*
 * Checks which of the two audio sources plays an effect, what the sound switch stops, and how one
 * effect replaces another. The manager is reached through static calls once Create has built it,
 * so each test calls Create before it plays anything. Real sound lengths and stepped time show
 * whether a clip was cut or ran to its end.
 */
#include "game/services/SFXManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "tests/game/services/ShellFixture.h"

namespace roadmend {
namespace {

class SFXManagerTest : public testing::ShellFixture {
  protected:
    // The lengths matter to the timed checks: half a second for the button, one second for the
    // others.
    void SetUp() override {
        ShellFixture::SetUp();
        WriteWav("Sound/SFX/Button/Select", 0.5);
        WriteWav("Sound/SFX/Car/Blinker", 1.0);
        WriteWav("Sound/SFX/Garage/CarGain", 1.0);
        WriteWav("Sound/SFX/Garage/CarGainEffect", 1.0);
    }
    // Both sources are on the object, and the clips assigned, before Awake is called. The other
    // clips stay unset, which the STAGE_FAIL check relies on.
    SFXManager* Create() {
        auto* object = engine::SceneObject::Create("SFX");
        object->AddComponent<engine::AudioSource>();
        object->AddComponent<engine::AudioSource>();
        auto* sfx = object->AddComponent<SFXManager>();
        sfx->buttonSelect = CachedResources::Load<engine::AudioClip>("Sound/SFX/Button/Select");
        sfx->carBlinker = CachedResources::Load<engine::AudioClip>("Sound/SFX/Car/Blinker");
        sfx->Awake();
        return sfx;
    }
    static engine::AudioSource& General() { return *SFXManager::generalSource(); }
    static engine::AudioSource& Car() { return *SFXManager::carSource(); }
    static std::string ClipOf(engine::AudioSource& s) { return s.clip ? s.clip->path() : "<none>"; }
};

TEST_F(SFXManagerTest, TwoSourcesAtSeventyPercent) {
    auto* sfx = Create();
    EXPECT_NE(SFXManager::generalSource(), SFXManager::carSource());
    EXPECT_EQ(SFXManager::generalSource()->gameObject(), sfx->gameObject());
    EXPECT_FLOAT_EQ(General().volume(), 0.7f);
    EXPECT_FLOAT_EQ(Car().volume(), 0.7f);
}

TEST_F(SFXManagerTest, FrequentEffectsGoToTheChosenSource) {
    Create();
    // The second argument picks the car source; left out, the effect goes to the general one.
    SFXManager::PlaySFX(FrequentSFX::CAR_BLINKER, true);
    EXPECT_TRUE(Car().isPlaying());
    EXPECT_FALSE(General().isPlaying());
    EXPECT_EQ(ClipOf(Car()), "Sound/SFX/Car/Blinker");
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    EXPECT_TRUE(General().isPlaying());
    EXPECT_EQ(ClipOf(General()), "Sound/SFX/Button/Select");
    // A frequent effect without a clip plays nothing.
    runner->StepSeconds(0.6);
    SFXManager::PlaySFX(FrequentSFX::STAGE_FAIL);
    EXPECT_FALSE(General().isPlaying());
}

// The switch silences the general source at once, but a car sound that has begun may end by
// itself. The blinker lasts 1 s: it still plays after the 0.5 s step and is over after 0.6 s more.
TEST_F(SFXManagerTest, SwitchOffCutsTheGeneralSourceAndLetsTheCarFinish) {
    Create();
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    SFXManager::PlaySFX(FrequentSFX::CAR_BLINKER, true);
    runner->Step();
    SFXManager::SetSFXOn(false);
    EXPECT_FALSE(General().isPlaying());
    EXPECT_TRUE(Car().isPlaying());
    runner->StepSeconds(0.5);
    EXPECT_TRUE(Car().isPlaying());
    runner->StepSeconds(0.6);
    EXPECT_FALSE(Car().isPlaying());
    // While off nothing starts, by enum or by path.
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // The path is relative to "Sound/SFX/" and has no extension.
    SFXManager::PlaySFX("Garage/CarGain", true);
    EXPECT_FALSE(General().isPlaying());
    EXPECT_FALSE(Car().isPlaying());
    SFXManager::SetSFXOn(true);
    SFXManager::PlaySFX("Garage/CarGain");
    EXPECT_TRUE(General().isPlaying());
}

TEST_F(SFXManagerTest, TheSecondEffectOnASourceCutsTheFirst) {
    Create();
    SFXManager::PlaySFX("Garage/CarGain");
    runner->StepSeconds(0.5);
    SFXManager::PlaySFX("Garage/CarGainEffect");
    EXPECT_EQ(ClipOf(General()), "Sound/SFX/Garage/CarGainEffect");
    // Played from its start: it runs its whole second, past where the first would have ended.
    runner->StepSeconds(0.8);
    EXPECT_TRUE(General().isPlaying());
    // 0.8 s and 0.3 s make 1.1 s since the second effect began, just past its 1 s length.
    runner->StepSeconds(0.3);
    EXPECT_FALSE(General().isPlaying());
}

TEST_F(SFXManagerTest, StoredSwitchOffIsReadAtCreation) {
    // The switch has to be stored before Create, because the manager reads it as it is created.
    SharedData::SetSfxOn(false);
    Create();
    EXPECT_FALSE(SFXManager::sfxOn());
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    EXPECT_FALSE(General().isPlaying());
}

}  // namespace
}  // namespace roadmend
