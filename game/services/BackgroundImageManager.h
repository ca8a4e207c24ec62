#pragma once
// The full-screen picture behind every scene: one kept-alive instance of the current episode's
// background, drawn by the background camera and swapped only when the episode changes. Kept by
// the runtime.

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace roadmend {

class BackgroundImageManager {
  public:
    BackgroundImageManager() = delete;

    static constexpr const char* PREFAB_PREFIX = "Art/Sprites/Background/Prefab/Episode_";

    static void Init(engine::SceneObject* cameraObj);
    static void LoadBackgroundImagePrefab();
    static engine::SceneObject* background();
    static const std::string& episodeID();
    // Forgets the picture, camera and episode of this run (a new runtime starts without them).
    static void ResetStatic();

  private:
    struct State;
    static State& S();
};

}  // namespace roadmend
