/*
 * Looks up a root by exact name, passing over roots already marked for destruction.
 */
#include "engine/core/Scene.h"

namespace engine {

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : _roots)
        if (r->name() == name && !r->destroyPending()) return r.get();
    return nullptr;
}

}  // namespace engine
