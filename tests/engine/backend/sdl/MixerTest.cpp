// SDL_mixer channels on the dummy audio device: one per source, volume, loops, stops, and time kept
// by the frames so runs repeat.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <set>

#include "engine/backend/sdl/SdlMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/AssetLoader.h"
#include "engine/resources/AudioClip.h"

namespace engine::sdl {
namespace {

// The samples are a sine over the sample index, not over time: a cycle takes about 126 samples, so
// the pitch depends on the frequency. Half a second at 22050 mono gives 11025 samples. The length
// is stored separately from them.
std::shared_ptr<AudioClip> Tone(float seconds, int frequency = 22050, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->length = seconds;
    clip->frequency = frequency;
    clip->channels = channels;
    const int n = static_cast<int>(seconds * frequency) * channels;
    for (int i = 0; i < n; ++i)
        clip->samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 0.05)));
    return clip;
}

class MixerTest : public ::testing::Test {
  protected:
    // The driver has to be chosen before the mixer is built, because SDL reads the setting when
    // audio starts. The dummy driver needs no sound card.
    MixerTest() {
        Log::SetEcho(false);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        mixer = std::make_unique<SdlMixer>();
    }
    // The mixer is closed by hand here because, as a member, it would otherwise go only after this
    // body, when the log's echo is already back on.
    ~MixerTest() override {
        mixer.reset();
        Log::SetEcho(true);
    }
    std::unique_ptr<SdlMixer> mixer;
};

TEST_F(MixerTest, EachSourceGetsItsOwnChannel) {
    ASSERT_TRUE(mixer->ok());
    std::vector<int> channels;
    for (int i = 0; i < 20; ++i)
        channels.push_back(mixer->OpenChannel());  // more than SDL's first 8
    // OpenChannel returns the mixer's own number and sdlChannel maps it to SDL's. A set drops
    // duplicates, so equal sizes mean that no two sources share a channel. SDL_mixer reads -1 as
    // all channels or the first free one, so no source may be given it.
    std::set<int> sdl;
    for (int c : channels) sdl.insert(mixer->sdlChannel(c));
    EXPECT_EQ(sdl.size(), channels.size());
    EXPECT_FALSE(sdl.count(-1));
    // A closed channel's SDL channel is handed out again.
    const int freed = mixer->sdlChannel(channels[3]);
    mixer->CloseChannel(channels[3]);
    EXPECT_EQ(mixer->sdlChannel(mixer->OpenChannel()), freed);
}

TEST_F(MixerTest, PlaysUntilTheClipsLengthHasPassed) {
    ASSERT_TRUE(mixer->ok());
    const int a = mixer->OpenChannel(), b = mixer->OpenChannel();
    auto clip = Tone(0.5f);
    mixer->Play(a, clip, 0.8f, false);
    mixer->Play(b, clip, 1.0f, true);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_TRUE(mixer->sdlPlaying(a));
    // Only Advance moves the clock, so the test waits for no real time. After 29 steps of 1/60 s
    // the clip stands at about 0.483 s of its 0.5 s; the next step reaches the end.
    for (int i = 0; i < 29; ++i) mixer->Advance(1.0 / 60);
    EXPECT_TRUE(mixer->IsPlaying(a));
    mixer->Advance(1.0 / 60);
    EXPECT_FALSE(mixer->IsPlaying(a));
    EXPECT_FALSE(mixer->sdlPlaying(a)) << "the sound is cut when its time is up";
    // These steps bring the total to 2.5 s, five lengths of the looping clip.
    for (int i = 0; i < 120; ++i) mixer->Advance(1.0 / 60);
    EXPECT_TRUE(mixer->IsPlaying(b)) << "a loop plays until stopped";
    mixer->Stop(b);
    EXPECT_FALSE(mixer->IsPlaying(b));
    EXPECT_FALSE(mixer->sdlPlaying(b));
}

TEST_F(MixerTest, VolumeIsPerChannelAndClamped) {
    ASSERT_TRUE(mixer->ok());
    const int a = mixer->OpenChannel(), b = mixer->OpenChannel();
    mixer->SetVolume(a, 0.25f);
    mixer->SetVolume(b, 3.0f);
    EXPECT_FLOAT_EQ(mixer->volume(a), 0.25f);
    EXPECT_FLOAT_EQ(mixer->volume(b), 1.0f);
    // A volume of -1 asks SDL_mixer for the current value without changing it. A quarter of its
    // maximum of 128 is 32.
    EXPECT_EQ(Mix_Volume(mixer->sdlChannel(a), -1), 32);
    EXPECT_EQ(Mix_Volume(mixer->sdlChannel(b), -1), MIX_MAX_VOLUME);
    // The clamp to 0 matters here: SDL_mixer takes a negative volume as a query, so an unclamped
    // value would leave the channel at 32.
    mixer->SetVolume(a, -1);
    EXPECT_EQ(Mix_Volume(mixer->sdlChannel(a), -1), 0);
}

TEST_F(MixerTest, ClipsWithoutSoundDataStillKeepTime) {
    ASSERT_TRUE(mixer->ok());
    const int a = mixer->OpenChannel();
    auto missing = std::make_shared<AudioClip>();
    missing->length = 0.1f;
    missing->filePath = "/nonexistent/sound.wav";
    mixer->Play(a, missing, 1, false);
    EXPECT_TRUE(mixer->IsPlaying(a));
    EXPECT_FALSE(mixer->sdlPlaying(a));
    // Seven steps make about 0.117 s. Six would land on the clip's 0.1 s itself, where rounding
    // could decide the result.
    for (int i = 0; i < 7; ++i) mixer->Advance(1.0 / 60);
    EXPECT_FALSE(mixer->IsPlaying(a));
    // No clip at all differs from a clip without samples: there is no length to count down, so the
    // channel doesn't count as playing.
    mixer->Play(a, nullptr, 1, false);
    EXPECT_FALSE(mixer->IsPlaying(a));
}

TEST_F(MixerTest, WhatStartsBeforeALaterDeviceOpensSoundsOnceItIsOpen) {
    // The first mixer must go before the next is built. Assigning alone would construct the new
    // one while the old still held SDL_mixer's single global device.
    mixer.reset();
    mixer = std::make_unique<SdlMixer>(AudioOpening::Later);
    const int tune = mixer->OpenChannel();
    mixer->Play(tune, Tone(1.0f), 0.5f, true);
    EXPECT_TRUE(mixer->IsPlaying(tune));
    ASSERT_TRUE(mixer->ok());  // waits for the device
    EXPECT_TRUE(mixer->sdlPlaying(tune));
    // The volume was given before the device was open, so this checks that it is carried over
    // along with the sound.
    EXPECT_EQ(Mix_Volume(mixer->sdlChannel(tune), -1), MIX_MAX_VOLUME / 2);
}

// The generated music is Ogg Vorbis, streamed from its file through SDL_mixer's music stream (never
// decoded whole onto a channel); the latest tune started takes the stream over, and effects keep
// their own channels beside it.
TEST_F(MixerTest, MusicStreamsFromItsFileAndTheLatestTuneTakesTheStream) {
    ASSERT_TRUE(mixer->ok());
    const AssetLoader loader(std::string(ROADMEND_BINARY_DIR) + "/bin/Resources", nullptr);
    // ASSERT_TRUE can't be used in a lambda that returns a value, so a failed load is only noted
    // here and the null pointers stop the test below. The cast also gives null when the asset is
    // of another kind.
    auto load = [&](const char* path) {
        auto clip = std::dynamic_pointer_cast<AudioClip>(
            loader.Load(AssetKind::AudioClip, path).asset);
        EXPECT_TRUE(clip) << path;
        return clip;
    };
    const auto garage = load("Sound/BGM/Garage"), meadow = load("Sound/BGM/Episode_1-1");
    ASSERT_TRUE(garage && meadow);
    EXPECT_EQ(garage->load, AudioLoad::Streamed);
    EXPECT_GT(garage->length, 10.0f);
    const int first = mixer->OpenChannel(), second = mixer->OpenChannel(),
              effect = mixer->OpenChannel();

    // SDL_mixer has one music stream with its own volume, apart from the channels. That is why the
    // music calls report this tune while its SDL channel stays idle.
    mixer->Play(first, garage, 0.5f, true);
    EXPECT_TRUE(mixer->sdlPlaying(first));
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(mixer->sdlChannel(first)), 0) << "music is not decoded onto a channel";
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    mixer->Play(effect, Tone(0.5f), 1, false);
    EXPECT_TRUE(mixer->sdlPlaying(effect));
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "an effect plays beside the music";

    // From here the two questions part: sdlPlaying asks whether a source is heard, IsPlaying
    // whether its time is still running. The first tune now answers no and yes.
    mixer->Play(second, meadow, 1, true);
    EXPECT_TRUE(mixer->sdlPlaying(second));
    EXPECT_FALSE(mixer->sdlPlaying(first)) << "the later tune took the stream over";
    EXPECT_TRUE(mixer->IsPlaying(first)) << "the source that lost it keeps time";
    // Halting the music on every Stop would silence the second tune here, so a stop has to check
    // which source holds the stream.
    mixer->Stop(first);
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "stopping the source without the stream leaves it alone";
    // The second source holds the stream, so its volume goes to the music: a quarter of 128 is 32.
    mixer->SetVolume(second, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    mixer->Stop(second);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

}  // namespace
}  // namespace engine::sdl
