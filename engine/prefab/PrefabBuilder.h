#pragma once
// Builds one copy of a prefab: the whole tree is made hidden, every component read, deferred
// references resolved, and only then the root shown, so components wake up complete.

#include <string>

#include "engine/prefab/Prefab.h"
#include "engine/prefab/PrefabContext.h"

namespace engine {

class PrefabBuilder {
  public:
    explicit PrefabBuilder(const Prefab& prefab) : _prefab(prefab) {}
    SceneObject* Build(SceneObject* parent);

  private:
    void Fill(SceneObject& object, const PrefabNode& node, const std::string& place,
              PrefabContext& ctx);
    void AddComponent(SceneObject& object, const PrefabComponent& entry, const std::string& place,
                      PrefabContext& ctx);
    const Prefab& _prefab;
};

}  // namespace engine
