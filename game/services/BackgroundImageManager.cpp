/*
 * Keeps one background instance in step with the current episode. Init stores the camera first and
 * then loads, because the loading step hands that camera to the new instance's canvas. A change of
 * episode destroys the old picture, instantiates the new one and marks it to outlive scene
 * changes. The instance, camera and episode share one runtime state.
 */
#include "game/services/BackgroundImageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"

namespace roadmend {

struct BackgroundImageManager::State {
    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::Camera> camera;
    std::string episodeID;
};

BackgroundImageManager::State& BackgroundImageManager::S() {
    return engine::RuntimeState<State>();
}

const std::string& BackgroundImageManager::episodeID() {
    return S().episodeID;
}

void BackgroundImageManager::Init(engine::SceneObject* cameraObj) {
    S().camera = cameraObj ? cameraObj->GetComponent<engine::Camera>() : nullptr;
    if (!S().camera)
        engine::Log::Error(
            "BackgroundImageManager.Init: no camera on the background camera object");
    LoadBackgroundImagePrefab();
}

void BackgroundImageManager::LoadBackgroundImagePrefab() {
    const std::string episode = SharedData::episodeID();
    // An unchanged episode keeps the existing instance, so calling this on every scene entry is
    // cheap.
    if (episode == S().episodeID) return;
    if (auto* old = S().go.get()) engine::Destroy(old);
    S().go.reset();

    engine::SceneObject* instance = nullptr;
    // The episode id is appended as it stands: "3" gives a path ending in "Episode_3".
    if (auto prefab = CachedResources::Load<engine::Prefab>(PREFAB_PREFIX + episode))
        instance = engine::Instantiate(prefab);
    if (instance) {
        if (auto* canvas = instance->GetComponent<engine::Canvas>()) {
            canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = S().camera;
        } else {
            engine::Log::Error("Background \"" + std::string(PREFAB_PREFIX) + episode +
                               "\" has no canvas on its root");
        }
        engine::Scenes::KeepAlive(instance);
    }
    S().go = instance;
    // Recorded even when no instance was made, so a missing prefab is not tried again until the
    // episode changes.
    S().episodeID = episode;
}

engine::SceneObject* BackgroundImageManager::background() {
    return S().go.get();
}

void BackgroundImageManager::ResetStatic() {
    engine::DropRuntimeState<State>();
}

}  // namespace roadmend
