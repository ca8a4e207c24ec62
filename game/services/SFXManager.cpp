#include "game/services/SFXManager.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

void SFXManager::Awake() {
    if (_awoken) return;
    _awoken = true;
    _instance = this;
    std::vector<engine::AudioSource*> sources;
    for (const auto& c : gameObject()->components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(c.get())) sources.push_back(source);
    while (sources.size() < 2) sources.push_back(gameObject()->AddComponent<engine::AudioSource>());
    _as = sources[0];
    _carAs = sources[1];
    _as->SetVolume(SFX_VOLUME);
    _carAs->SetVolume(SFX_VOLUME);
    _sfxOn = SharedData::sfxOn();
    _sfxMap = {
        {FrequentSFX::BUTTON_SELECT, buttonSelect}, {FrequentSFX::CAR_COMBO_1, carCombo1},
        {FrequentSFX::CAR_COMBO_2, carCombo2},      {FrequentSFX::CAR_COMBO_3, carCombo3},
        {FrequentSFX::CAR_COMBO_4, carCombo4},      {FrequentSFX::CAR_COMBO_START, carComboStart},
        {FrequentSFX::CAR_BLINKER, carBlinker},     {FrequentSFX::STAGE_CLEAR, stageClear},
        {FrequentSFX::STAGE_FAIL, stageFail},       {FrequentSFX::STAGE_ROTATE, stageRotate},
    };
}

void SFXManager::Start() {
    Awake();
}

void SFXManager::SetSFXOn(bool sfxOn) {
    _sfxOn = sfxOn;
    // The car source is left to finish its clip.
    if (!sfxOn && _as) _as->Stop();
}

void SFXManager::PlayOn(std::shared_ptr<engine::AudioClip> clip, bool isCar) {
    engine::AudioSource* source = isCar ? _carAs.get() : _as.get();
    if (!source) return;
    source->clip = std::move(clip);
    source->Play();
}

void SFXManager::PlaySFX(FrequentSFX sfxEnum, bool isCar) {
    if (!_sfxOn) return;
    auto it = _sfxMap.find(sfxEnum);
    if (it == _sfxMap.end() || !it->second) return;
    PlayOn(it->second, isCar);
}

void SFXManager::PlaySFX(const std::string& sfxPath, bool isCar) {
    if (!_sfxOn) return;
    PlayOn(CachedResources::Load<engine::AudioClip>(SFX_PATH_PREFIX + sfxPath), isCar);
}

engine::AudioSource* SFXManager::generalSource() {
    return _as.get();
}
engine::AudioSource* SFXManager::carSource() {
    return _carAs.get();
}

void SFXManager::ResetStatic() {
    _instance.reset();
    _as.reset();
    _carAs.reset();
    _sfxOn = false;
    _sfxMap.clear();
}

}  // namespace roadmend
