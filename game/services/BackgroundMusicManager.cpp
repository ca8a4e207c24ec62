#include "game/services/BackgroundMusicManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

void BackgroundMusicManager::Awake() {
    if (_awoken) return;
    _awoken = true;
    _instance = this;
    auto* source = gameObject()->GetComponent<engine::AudioSource>();
    if (!source) source = gameObject()->AddComponent<engine::AudioSource>();
    _as = source;
    _episodeID.clear();
    _sequence = {};
    _bgmOn = SharedData::bgmOn();
    PlayBackgroundMusic(false);
}

void BackgroundMusicManager::Start() {
    Awake();
}

void BackgroundMusicManager::SetBGMOn(bool bgmOn) {
    _bgmOn = bgmOn;
    if (bgmOn) {
        PlayBackgroundMusic(true);
        return;
    }
    // A fade that ran on would start the tune again when it reaches its fade-in.
    _sequence.Stop();
    if (auto* source = _as.get()) source->Stop();
}

void BackgroundMusicManager::PlayBackgroundMusic(bool force) {
    if (!_bgmOn || !_instance) return;
    const std::string episode = SharedData::episodeID();
    if (!force && episode == _episodeID) return;
    StartTune(EPISODE_TUNE_PREFIX + episode);
    _episodeID = episode;
}

void BackgroundMusicManager::PlayGarageMusic(bool /*force*/) {
    if (!_bgmOn || !_instance) return;
    StartTune(GARAGE_TUNE);
}

void BackgroundMusicManager::StartTune(const std::string& path) {
    _sequence.Stop();  // the volume stays where that fade left it
    auto tune = CachedResources::Load<engine::AudioClip>(path);
    if (_as->isPlaying())
        StartFade(FadeOutAndIn(FADE_TIME, std::move(tune)));
    else
        StartFade(FadeIn(FADE_TIME, std::move(tune)));
}

void BackgroundMusicManager::StartFade(engine::Sequence sequence) {
    // A fade-out from silence ends inside StartSequence after handing over to its fade-in, which
    // it has already recorded; keeping the finished handle would orphan that fade-in.
    auto handle = _instance->StartSequence(std::move(sequence));
    if (handle.running()) _sequence = handle;
}

engine::Sequence BackgroundMusicManager::FadeIn(float fadeTime,
                                                std::shared_ptr<engine::AudioClip> clip) {
    float elapsed = 0;
    if (!_as) co_return;
    _as->clip = std::move(clip);
    _as->SetVolume(0);
    _as->Play();
    const float targetVolume = MUSIC_VOLUME;
    while (_as && _as->volume() < targetVolume) {
        elapsed += engine::Time::deltaTime();
        _as->SetVolume(elapsed / fadeTime);
        co_await engine::NextFrame();
    }
    if (_as) _as->SetVolume(targetVolume);
}

engine::Sequence BackgroundMusicManager::FadeOutAndIn(float fadeTime,
                                                      std::shared_ptr<engine::AudioClip> clip) {
    float elapsed = 0;
    if (!_as) co_return;
    const float startVolume = _as->volume();
    while (_as && _as->volume() > 0) {
        elapsed += engine::Time::deltaTime();
        _as->SetVolume(startVolume - startVolume * elapsed / fadeTime);
        co_await engine::NextFrame();
    }
    if (!_as) co_return;
    _as->Stop();
    _as->SetVolume(startVolume);
    StartFade(FadeIn(FADE_TIME, std::move(clip)));
}

engine::AudioSource* BackgroundMusicManager::source() {
    return _as.get();
}

void BackgroundMusicManager::ResetStatic() {
    _instance.reset();
    _as.reset();
    _episodeID.clear();
    _sequence = {};
    _bgmOn = false;
}

}  // namespace roadmend
