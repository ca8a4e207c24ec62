#pragma once
// Plays one tune at a time on one music source for the whole run: the current episode's tune, or
// the garage's, changed with a fade out and a fade in. The component lives on a kept-alive object
// of the preload scene; its state belongs to the run and every scene reaches it through the static
// calls, without a reference.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace roadmend {

class BackgroundMusicManager : public engine::Component {
  public:
    static constexpr float FADE_TIME = 1.5f;
    static constexpr float MUSIC_VOLUME = 0.5f;
    static constexpr const char* EPISODE_TUNE_PREFIX = "Sound/BGM/Episode_";
    static constexpr const char* GARAGE_TUNE = "Sound/BGM/Garage";

    // The creation step: takes the object's audio source (adding one if it has none), reads the
    // music switch and starts the episode's tune. The scene calls it once it has set the object
    // up; Start calls it when nobody did.
    void Awake();
    void Start() override;

    static void SetBGMOn(bool bgmOn);
    static void PlayBackgroundMusic(bool force);
    // Restarts the garage tune; the flag makes no difference.
    static void PlayGarageMusic(bool force);
    static engine::Sequence FadeOutAndIn(float fadeTime, std::shared_ptr<engine::AudioClip> clip);
    static engine::Sequence FadeIn(float fadeTime, std::shared_ptr<engine::AudioClip> clip);

    static engine::AudioSource* source();
    static const std::string& episodeID();
    static bool bgmOn();
    // Forgets this run's source, tune and switch, as at a new start.
    static void ResetStatic();

  private:
    static void StartTune(const std::string& path);
    static void StartFade(engine::Sequence sequence);

    struct State;
    static State& S();

    bool _awoken = false;
};

}  // namespace roadmend
