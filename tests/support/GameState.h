#pragma once
// One way for tests and benchmarks to start from the game's first state. What the game keeps
// (static data, resource cache, in-memory values, car collection, background picture, music and
// effects, the menu's settings panel, the debug controls, the start-up trace) goes with its
// runtime, so a new runtime already starts clean; this also forgets them in the current runtime,
// if there is one, and resets what still lives for the whole process.

#include "framework/ads/TvlMoPubManager.h"
#include "framework/settings/TvlBuildSettings.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "game/shell/DebugControls.h"
#include "game/shell/MainController.h"
#include "platform/adsdk/AdNetwork.h"

namespace roadmend::testing {

inline void ResetGameState() {
    // Per run: no-ops without a current runtime.
    Statics::Reset();
    CachedResources::Reset();
    SharedData::ResetMemory();
    CarManager::Reset();
    BackgroundImageManager::ResetStatic();
    SFXManager::ResetStatic();
    BackgroundMusicManager::ResetStatic();
    MainController::ResetStatic();
    DebugControls::Reset();
    Tavrel::TvlBuildSettings::Reset();
    TVLGSP::Ads::TvlMoPubManager::ResetInstance();
    adsdk::AdNetwork::ResetInstance();
}

}  // namespace roadmend::testing
