/*
 * Plays effect clips through state shared by the whole run: Awake fills it with two audio sources,
 * the saved switch and a table of clips, and the static calls then work from anywhere. Both
 * PlaySFX forms test the switch, find a clip and hand it to PlayOn, which picks the source. Until
 * Awake has run, the switch is false and the sources are empty, so a request plays nothing.
 */
#include "game/services/SFXManager.h"

#include <map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

struct SFXManager::State {
    engine::Ref<SFXManager> instance;
    engine::Ref<engine::AudioSource> as;
    engine::Ref<engine::AudioSource> carAs;
    bool sfxOn = false;
    std::map<FrequentSFX, std::shared_ptr<engine::AudioClip>> sfxMap;
};

SFXManager::State& SFXManager::S() {
    return engine::RuntimeState<State>();
}

void SFXManager::Awake() {
    // Start calls Awake again, so the flag keeps a second pass from rebuilding the table and
    // rereading the switch.
    if (_awoken) return;
    _awoken = true;
    State& s = S();
    s.instance = this;
    std::vector<engine::AudioSource*> sources;
    for (const auto& c : gameObject()->components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(c.get())) sources.push_back(source);
    while (sources.size() < 2) sources.push_back(gameObject()->AddComponent<engine::AudioSource>());
    // The loop above leaves at least two entries, so both indexes exist.
    s.as = sources[0];
    s.carAs = sources[1];
    s.as->SetVolume(SFX_VOLUME);
    s.carAs->SetVolume(SFX_VOLUME);
    s.sfxOn = SharedData::sfxOn();
    s.sfxMap = {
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
    State& s = S();
    // Changes the run's switch only; the saved setting is written by SharedData::SetSfxOn.
    s.sfxOn = sfxOn;
    // The car source is left to finish its clip.
    if (!sfxOn && s.as) s.as->Stop();
}

void SFXManager::PlayOn(std::shared_ptr<engine::AudioClip> clip, bool isCar) {
    const State& s = S();
    engine::AudioSource* source = isCar ? s.carAs.get() : s.as.get();
    if (!source) return;
    // A source holds one clip, so a new effect takes the place of the last one on the same source
    // and leaves the other source alone.
    source->clip = std::move(clip);
    source->Play();
}

void SFXManager::PlaySFX(FrequentSFX sfxEnum, bool isCar) {
    const State& s = S();
    if (!s.sfxOn) return;
    auto it = s.sfxMap.find(sfxEnum);
    // An effect with no clip assigned in the scene is in the table as null, hence the second test.
    if (it == s.sfxMap.end() || !it->second) return;
    PlayOn(it->second, isCar);
}

void SFXManager::PlaySFX(const std::string& sfxPath, bool isCar) {
    if (!S().sfxOn) return;
    PlayOn(CachedResources::Load<engine::AudioClip>(SFX_PATH_PREFIX + sfxPath), isCar);
}

engine::AudioSource* SFXManager::generalSource() {
    return S().as.get();
}
engine::AudioSource* SFXManager::carSource() {
    return S().carAs.get();
}
bool SFXManager::sfxOn() {
    return S().sfxOn;
}

void SFXManager::ResetStatic() {
    engine::DropRuntimeState<State>();
}

}  // namespace roadmend
