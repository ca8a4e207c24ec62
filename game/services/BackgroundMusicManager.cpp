/*
 * Runs the music as fades on a single audio source. Awake registers the component and source in
 * the shared state, and the static calls do nothing audible until it has. A request passes through
 * StartTune, which stops the running fade and picks a new one, and StartFade, which runs it on the
 * registered component and keeps its handle. That handle is how a later request or the music
 * switch cancels the fade.
 */
#include "game/services/BackgroundMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

struct BackgroundMusicManager::State {
    engine::Ref<BackgroundMusicManager> instance;
    engine::Ref<engine::AudioSource> as;
    std::string episodeID;
    engine::SequenceHandle sequence;
    bool bgmOn = false;
};

BackgroundMusicManager::State& BackgroundMusicManager::S() {
    return engine::RuntimeState<State>();
}

void BackgroundMusicManager::Awake() {
    // Both the scene and Start may call this; the flag keeps the second call from resetting the
    // state and restarting the tune.
    if (_awoken) return;
    _awoken = true;
    State& s = S();
    s.instance = this;
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    s.as = source;
    // Forgetting the last episode lets the unforced call below start the tune instead of taking it
    // as already playing. The instance and the switch must also be set before that call, which
    // returns early without them.
    s.episodeID.clear();
    s.sequence = {};
    s.bgmOn = SharedData::bgmOn();
    PlayBackgroundMusic(false);
}

void BackgroundMusicManager::Start() {
    Awake();
}

void BackgroundMusicManager::SetBGMOn(bool bgmOn) {
    State& s = S();
    s.bgmOn = bgmOn;
    if (bgmOn) {
        // Forced, because the episode is usually the one already recorded and an unforced call
        // would leave the music silent.
        PlayBackgroundMusic(true);
        return;
    }
    // A fade that ran on would start the tune again when it reaches its fade-in.
    s.sequence.Stop();
    if (auto* source = s.as.get()) source->Stop();
}

void BackgroundMusicManager::PlayBackgroundMusic(bool force) {
    if (!S().bgmOn || !S().instance) return;
    const std::string episode = SharedData::episodeID();
    if (!force && episode == S().episodeID) return;
    StartTune(EPISODE_TUNE_PREFIX + episode);
    S().episodeID = episode;
}

void BackgroundMusicManager::PlayGarageMusic(bool /*force*/) {
    if (!S().bgmOn || !S().instance) return;
    // The recorded episode is left alone, so returning from the garage to the same episode's tune
    // takes a forced call.
    StartTune(GARAGE_TUNE);
}

void BackgroundMusicManager::StartTune(const std::string& path) {
    S().sequence.Stop();  // the volume stays where that fade left it
    auto tune = CachedResources::Load<engine::AudioClip>(path);
    if (S().as->isPlaying())
        StartFade(FadeOutAndIn(FADE_TIME, std::move(tune)));
    else
        StartFade(FadeIn(FADE_TIME, std::move(tune)));
}

void BackgroundMusicManager::StartFade(engine::Sequence sequence) {
    // A fade-out from silence ends inside StartSequence after handing over to its fade-in, which
    // it has already recorded; keeping the finished handle would orphan that fade-in.
    auto handle = S().instance->StartSequence(std::move(sequence));
    if (handle.running()) S().sequence = handle;
}

engine::Sequence BackgroundMusicManager::FadeIn(float fadeTime,
                                                std::shared_ptr<engine::AudioClip> clip) {
    float elapsed = 0;
    auto* as = source();
    if (!as) co_return;
    as->clip = std::move(clip);
    as->SetVolume(0);
    as->Play();
    const float targetVolume = MUSIC_VOLUME;
    // The source is fetched again after each wait, since it may have gone while the sequence was
    // suspended.
    while ((as = source()) && as->volume() < targetVolume) {
        elapsed += engine::Time::deltaTime();
        // The slope is that of a rise to volume 1 over fadeTime: with 1.5 seconds, the target of
        // 0.5 is reached after 0.75 seconds. The line after the loop trims any overshoot.
        as->SetVolume(elapsed / fadeTime);
        co_await engine::NextFrame();
    }
    if ((as = source())) as->SetVolume(targetVolume);
}

engine::Sequence BackgroundMusicManager::FadeOutAndIn(float fadeTime,
                                                      std::shared_ptr<engine::AudioClip> clip) {
    float elapsed = 0;
    auto* as = source();
    if (!as) co_return;
    const float startVolume = as->volume();
    while ((as = source()) && as->volume() > 0) {
        elapsed += engine::Time::deltaTime();
        // Falls in a straight line from wherever the volume stood: from 0.5 over 1.5 seconds it is
        // 0.25 after 0.75 seconds. An interrupted fade therefore continues without a jump.
        as->SetVolume(startVolume - startVolume * elapsed / fadeTime);
        co_await engine::NextFrame();
    }
    if (!(as = source())) co_return;
    as->Stop();
    as->SetVolume(startVolume);
    // Going through StartFade puts the fade-in's handle in place of this sequence's own, so the
    // fade-in can still be stopped.
    StartFade(FadeIn(FADE_TIME, std::move(clip)));
}

engine::AudioSource* BackgroundMusicManager::source() {
    return S().as.get();
}
const std::string& BackgroundMusicManager::episodeID() {
    return S().episodeID;
}
bool BackgroundMusicManager::bgmOn() {
    return S().bgmOn;
}

void BackgroundMusicManager::ResetStatic() {
    engine::DropRuntimeState<State>();
}

}  // namespace roadmend
