#pragma once
// Fades, disables or makes click-through a whole branch of UI at once. Groups on nested objects
// multiply their alpha and all must allow interaction and raycasts, unless one ignores its parents.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Combined values of every enabled group on `object` and its ancestors.
    static float AlphaFor(const SceneObject* object);
    static bool InteractableFor(const SceneObject* object);
    static bool BlocksRaycastsFor(const SceneObject* object);
};

}  // namespace engine
