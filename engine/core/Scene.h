/*
 * Keeps the top level of an object tree: the scene owns its roots through unique_ptr, and
 * outsiders get a read-only list, while the friends SceneObject and World can change it directly,
 * for instance when objects are reparented.
 */
#pragma once
// A loaded scene: its name, build index and root objects.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
  public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return _roots; }
    SceneObject* FindRoot(const std::string& name) const;

  private:
    friend class SceneObject;
    friend class World;
    std::string _name;
    int _buildIndex;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
