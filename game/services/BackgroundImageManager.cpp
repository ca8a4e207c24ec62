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

void BackgroundImageManager::Init(engine::SceneObject* cameraObj) {
    _camera = cameraObj ? cameraObj->GetComponent<engine::Camera>() : nullptr;
    if (!_camera)
        engine::Log::Error(
            "BackgroundImageManager.Init: no camera on the background camera object");
    LoadBackgroundImagePrefab();
}

void BackgroundImageManager::LoadBackgroundImagePrefab() {
    const std::string episode = SharedData::episodeID();
    if (episode == _episodeID) return;
    if (auto* old = _go.get()) engine::Destroy(old);
    _go.reset();

    engine::SceneObject* instance = nullptr;
    if (auto prefab = CachedResources::Load<engine::Prefab>(PREFAB_PREFIX + episode))
        instance = engine::Instantiate(prefab);
    if (instance) {
        if (auto* canvas = instance->GetComponent<engine::Canvas>()) {
            canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
            canvas->worldCamera = _camera;
        } else {
            engine::Log::Error("Background \"" + std::string(PREFAB_PREFIX) + episode +
                               "\" has no canvas on its root");
        }
        engine::Scenes::KeepAlive(instance);
    }
    _go = instance;
    _episodeID = episode;
}

engine::SceneObject* BackgroundImageManager::background() {
    return _go.get();
}

void BackgroundImageManager::ResetStatic() {
    _go.reset();
    _camera.reset();
    _episodeID.clear();
}

}  // namespace roadmend
