#pragma once
// Prefab readers of the engine's own components: SpriteRenderer, Animator, ParticleSystem,
// AudioSource and Camera. Registered before the registry is first used.

#include <string>
#include <vector>

#include "engine/prefab/ComponentRegistry.h"

namespace engine {

class BuiltinComponents {
  public:
    static void RegisterAll();

  private:
    friend class ComponentRegistry;
    static void Put(const std::string& type, ComponentReader reader, std::vector<FieldRule> fields);
};

}  // namespace engine
