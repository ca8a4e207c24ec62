#pragma once
// Builds a scene's objects from its layout document ("Scenes/<name>", a prefab) and hands the
// builder the objects and components that a controller's fields name, by path from the layout's
// root. Every path that is missing, or lacks the component asked for, is one load error naming
// the scene and the path; the field then stays empty and the scene still opens.
//
//   SceneWiring wiring("MainScene");
//   auto* menu = wiring.root()->AddComponent<MainController>();
//   menu->settingButton = wiring.Get<engine::Button>("Canvas/Menu/SettingButton");

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace engine {
class Prefab;
}

namespace roadmend {

class SceneWiring {
  public:
    static constexpr const char* LAYOUT_PREFIX = "Scenes/";

    // Instantiates the layout as a root of the scene being built.
    explicit SceneWiring(std::string sceneName);

    const std::string& sceneName() const { return _sceneName; }
    // The layout's root; a bare object of the scene's name when the layout could not be loaded.
    engine::SceneObject* root() const { return _root; }
    bool layoutLoaded() const { return _layoutLoaded; }
    int errorCount() const { return _errors; }

    // The object at `path` below the root ("" is the root), or null after one error.
    engine::SceneObject* Object(const std::string& path);
    // The first T on the object at `path`, or null after one error.
    template <class T>
    T* Get(const std::string& path) {
        engine::SceneObject* object = Object(path);
        if (!object) return nullptr;
        if (T* found = object->GetComponent<T>()) return found;
        MissingComponent(path, typeid(T));
        return nullptr;
    }
    // A copy of the prefab at a resource path under the object at `parentPath`, or null after
    // one error.
    engine::SceneObject* Instantiate(const std::string& prefabPath, const std::string& parentPath);
    // A template that the scene's controller copies later, or null after one error.
    std::shared_ptr<engine::Prefab> Template(const std::string& prefabPath);

  private:
    void MissingComponent(const std::string& path, const std::type_info& type);
    void Fail(const std::string& message);

    std::string _sceneName;
    engine::SceneObject* _root = nullptr;
    bool _layoutLoaded = false;
    int _errors = 0;
};

}  // namespace roadmend
