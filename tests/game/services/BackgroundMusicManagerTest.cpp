/*
 * Checks which tune plays and how its volume moves when the episode, the garage or the music
 * switch changes it. Create builds the music object, and Run then advances frame by frame while
 * tracking the lowest and highest volume, so a dip between two checks is noticed. The timings
 * follow from two fades: in from silence to 0.5 over 0.75 s, and out to silence over 1.5 s. A full
 * change therefore takes 2.25 s, and tests wait longer than that before expecting the new tune at
 * 0.5.
 */
#include "game/services/BackgroundMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "engine/settings/SettingsStore.h"
#include "tests/game/services/ShellFixture.h"

namespace roadmend {
namespace {

constexpr float kTol = 0.03f;  // a frame of fade is 1/90 of full volume

class BackgroundMusicManagerTest : public testing::ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // At 30 s the clips outlast the longest run here, 8.5 s in the garage test.
        for (const char* tune :
             {"Sound/BGM/Episode_1-1", "Sound/BGM/Episode_2-1", "Sound/BGM/Garage"})
            WriteWav(tune, 30.0);
    }
    // The preload scene's music object.
    void Create() {
        // Awake is called by hand, after the source is added and set to loop. When the stored
        // switch is on, the tune is already playing once it returns.
        auto* object = engine::SceneObject::Create("BackgroundMusic");
        object->AddComponent<engine::AudioSource>()->loop = true;
        object->AddComponent<BackgroundMusicManager>()->Awake();
    }
    // Dereferences the manager's source, so Create must have run first.
    static engine::AudioSource& Source() { return *BackgroundMusicManager::source(); }
    static std::string Tune() {
        return Source().clip ? Source().clip->path() : std::string("<none>");
    }
    static float Volume() { return Source().volume(); }
    // Steps `seconds` and gives the lowest and highest volume seen, frame by frame.
    std::pair<float, float> Run(double seconds) {
        // Starts at the opposite extremes so that the first frame replaces both. With no frames
        // the result would be {1, 0}.
        float lo = 1, hi = 0;
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.75 s gives 45 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            runner->Step();
            lo = std::min(lo, Volume());
            hi = std::max(hi, Volume());
        }
        return {lo, hi};
    }
    // One second is enough for the 0.75 s fade-in, so a test that starts here begins at a steady
    // 0.5.
    void FadedIn() {
        Create();
        Run(1.0);
        ASSERT_FLOAT_EQ(Volume(), 0.5f);
    }
};

TEST_F(BackgroundMusicManagerTest, CreationFadesTheEpisodeTuneInFromSilence) {
    Create();
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_EQ(BackgroundMusicManager::episodeID(), "1-1");
    EXPECT_LT(Volume(), 0.02f);
    Run(0.3);
    // The volume rises by 0.5 / 0.75 = 2/3 a second: 0.2 after 0.3 s, 0.4 after 0.6 s, and it
    // would pass 0.5 before 0.9 s, where it is held.
    EXPECT_NEAR(Volume(), 0.2f, kTol);
    Run(0.3);
    EXPECT_NEAR(Volume(), 0.4f, kTol);
    Run(0.3);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    auto [lo, hi] = Run(1.0);
    EXPECT_FLOAT_EQ(lo, 0.5f);
    EXPECT_FLOAT_EQ(hi, 0.5f);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(BackgroundMusicManagerTest, SameEpisodeGoesOnUnlessForced) {
    FadedIn();
    BackgroundMusicManager::PlayBackgroundMusic(false);
    auto [lo, hi] = Run(1.0);
    // The lowest volume over the whole second is still 0.5, so the unforced call started no fade
    // at all.
    EXPECT_FLOAT_EQ(lo, 0.5f);
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");

    BackgroundMusicManager::PlayBackgroundMusic(true);
    Run(0.75);
    EXPECT_NEAR(Volume(), 0.25f, kTol);  // half-way through the 1.5 s fade-out
    // Ends 1.55 s after the forced call, just past the fade-out, so the silent moment falls inside
    // this run. The next 0.8 s completes the fade-in of the same tune.
    std::tie(lo, hi) = Run(0.8);
    EXPECT_FLOAT_EQ(lo, 0.0f);
    Run(0.8);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");
}

TEST_F(BackgroundMusicManagerTest, ChangeDuringAFadeInFadesOutFromTheVolumeReached) {
    Create();
    Run(0.3);
    const float reached = Volume();
    ASSERT_NEAR(reached, 0.2f, kTol);
    SharedData::SetEpisodeID("2-1");
    BackgroundMusicManager::PlayBackgroundMusic(false);
    // The episode is recorded at the call, while the old tune is still heard until its fade-out
    // ends.
    EXPECT_EQ(BackgroundMusicManager::episodeID(), "2-1");
    Run(0.75);
    // From 0.2 the volume is down to 0.1 half-way. At the rate used from full volume, 0.5 over 1.5
    // s, it would already be silent after 0.6 s.
    EXPECT_NEAR(Volume(), reached / 2, kTol);  // over the full 1.5 s, not faster
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");
    Run(0.8);
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_2-1");
    EXPECT_LT(Volume(), 0.1f);
    Run(0.8);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(BackgroundMusicManagerTest, SwitchOffStopsAtOnceAndOnFadesInAgain) {
    FadedIn();
    BackgroundMusicManager::SetBGMOn(false);
    EXPECT_FALSE(Source().isPlaying());
    // While the switch is off, neither request starts a sound or changes the clip, not even the
    // forced one.
    BackgroundMusicManager::PlayGarageMusic(false);
    BackgroundMusicManager::PlayBackgroundMusic(true);
    Run(1.0);
    EXPECT_FALSE(Source().isPlaying());
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");

    BackgroundMusicManager::SetBGMOn(true);
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_LT(Volume(), 0.02f);  // from silence, no fade-out
    Run(0.3);
    EXPECT_NEAR(Volume(), 0.2f, kTol);
    Run(0.6);
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(BackgroundMusicManagerTest, SwitchOffDuringAFadeOutKeepsItSilent) {
    FadedIn();
    BackgroundMusicManager::PlayGarageMusic(false);
    Run(0.5);
    BackgroundMusicManager::SetBGMOn(false);
    // Three seconds cover the remaining 1 s of fade-out and a whole fade-in, so a fade still
    // running would have had time to start the garage tune.
    Run(3.0);
    EXPECT_FALSE(Source().isPlaying());
}

TEST_F(BackgroundMusicManagerTest, StoredSwitchOffKeepsCreationSilent) {
    // Stored before Create, because Awake is what would start the tune.
    SharedData::SetBgmOn(false);
    Create();
    Run(1.0);
    EXPECT_FALSE(Source().isPlaying());
    EXPECT_EQ(BackgroundMusicManager::episodeID(), "");
}

TEST_F(BackgroundMusicManagerTest, GarageTuneStaysUntilTheEpisodeTuneIsForced) {
    FadedIn();
    BackgroundMusicManager::PlayGarageMusic(false);
    Run(2.5);
    EXPECT_EQ(Tune(), "Sound/BGM/Garage");
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
    // The garage tune leaves the recorded episode alone. The unforced call below asks for that
    // same episode, and the garage tune plays on without a dip.
    EXPECT_EQ(BackgroundMusicManager::episodeID(), "1-1");

    BackgroundMusicManager::PlayBackgroundMusic(false);
    auto [lo, hi] = Run(2.5);
    EXPECT_EQ(Tune(), "Sound/BGM/Garage");
    EXPECT_FLOAT_EQ(lo, 0.5f);

    BackgroundMusicManager::PlayBackgroundMusic(true);
    Run(2.5);
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

TEST_F(BackgroundMusicManagerTest, ChangeFromSilenceCanItselfBeChangedAgain) {
    // A change that starts while the tune is still silent fades in at once; the fade it hands
    // over to must be the one a later change stops, or two fades fight over the volume.
    Create();
    BackgroundMusicManager::PlayGarageMusic(false);
    // Long enough for the garage tune to be audible, at about 0.13, and still fading in when the
    // next change arrives.
    Run(0.2);
    BackgroundMusicManager::PlayBackgroundMusic(true);
    Run(4.0);
    EXPECT_EQ(Tune(), "Sound/BGM/Episode_1-1");
    EXPECT_FLOAT_EQ(Volume(), 0.5f);
}

}  // namespace
}  // namespace roadmend
