/*
 * Starts the services that outlive a single scene, at most once per set. EnsureStarted takes a
 * living effects player as the sign that the whole set is up; otherwise it starts effects, music,
 * background, car collection and ads in that order. The objects made here are kept alive across
 * scene changes.
 */
#include "game/scenes/GameServices.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/AudioClip.h"
#include "engine/world/Camera.h"
#include "framework/ads/TvlMoPubManager.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "platform/adsdk/AdNetwork.h"

namespace roadmend {

namespace {

// The given path is relative to the effects folder: "Common/Button" is loaded as SFX_PATH_PREFIX
// followed by "Common/Button".
std::shared_ptr<engine::AudioClip> Clip(const char* relativePath) {
    return CachedResources::Load<engine::AudioClip>(std::string(SFXManager::SFX_PATH_PREFIX) +
                                                    relativePath);
}

// Creates a new object on every call without looking for one of the same name, so callers that
// could meet an existing one check with Scenes::Find first.
engine::SceneObject* KeptObject(const char* name) {
    auto* o = engine::SceneObject::Create(name);
    engine::Scenes::KeepAlive(o);
    return o;
}

void StartEffects() {
    auto* sfx = KeptObject(GameServices::SFX_OBJECT)->AddComponent<SFXManager>();
    sfx->buttonSelect = Clip("Common/Button");
    sfx->carCombo1 = Clip("InGame/Car/Combo_1");
    sfx->carCombo2 = Clip("InGame/Car/Combo_2");
    sfx->carCombo3 = Clip("InGame/Car/Combo_3");
    sfx->carCombo4 = Clip("InGame/Car/Combo_4");
    sfx->carComboStart = Clip("InGame/Car/ComboStart");
    sfx->carBlinker = Clip("InGame/Car/Blinker");
    sfx->stageClear = Clip("InGame/Stage/Clear");
    sfx->stageFail = Clip("InGame/Stage/Fail");
    sfx->stageRotate = Clip("InGame/Stage/Rotate");
    // Called by hand once all ten clips are assigned, so that it never runs on a half-filled
    // player.
    sfx->Awake();
}

void StartMusic() {
    if (engine::Scenes::Find(GameServices::BGM_OBJECT)) return;
    KeptObject(GameServices::BGM_OBJECT)->AddComponent<BackgroundMusicManager>()->Awake();
}

void StartBackground() {
    if (engine::Scenes::Find(GameServices::BACKGROUND_CAMERA)) return;
    auto* cameraObject = KeptObject(GameServices::BACKGROUND_CAMERA);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->role = engine::Camera::Role::Background;
    BackgroundImageManager::Init(cameraObject);
}

// The online flag is written in every case; the ad manager is touched only when the network is
// reachable.
void StartAds() {
    SharedData::isOnline() =
        engine::Runtime::Current().reachability() != engine::Reachability::NotReachable;
    if (!SharedData::isOnline()) return;
    auto& ads = TVLGSP::Ads::TvlMoPubManager::Instance();
    if (ads.IsSdkInitialized()) return;
    // The network gets its settings before the manager initializes. The check above keeps an SDK
    // that is already running from being reset.
    adsdk::AdNetwork::Instance().Reset(
        adsdk::AdNetworkSettings::FromEnvironment(adsdk::PlayerChoice::Manual));
    ads.Initialize();
}

}  // namespace

void GameServices::EnsureStarted() {
    // The effects player is the first of them; when one is alive (the preload scene's, or ours from
    // an earlier opening), the rest were started with it.
    if (SFXManager::generalSource()) return;
    StartEffects();
    StartMusic();
    StartBackground();
    CarManager::Init();
    StartAds();
}

}  // namespace roadmend
