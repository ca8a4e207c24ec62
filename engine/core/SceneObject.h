#pragma once
// A node of a scene: name, active flag, transform, ordered children and owned components.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class SceneObject : public Object {
  public:
    // Creates an object under `parent`, or as a root of the active scene when parent is null.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    SceneObject* parent() const { return _parent; }
    Scene* scene() const;
    // Moves this object under a new parent (null: a root of its scene), keeping local values.
    void SetParent(SceneObject* parent);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return _children; }
    size_t childCount() const { return _children.size(); }
    SceneObject* child(size_t i) const {
        return i < _children.size() ? _children[i].get() : nullptr;
    }
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    // Walks a child path such as "root/Fx"; an empty path is this object.
    SceneObject* Find(std::string_view path) const;
    // The path from the scene root, e.g. "Canvas/Panel/Button".
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : _children)
            if (includeInactive || ch->activeSelf())
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : _children)
            if (includeInactive || ch->activeSelf())
                ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Changes whenever a component is added or removed, so a cache of what the list holds can tell
    // whether it still holds.
    unsigned componentsVersion() const { return _componentsVersion; }

    // Calls the handlers named `method` on every component of this object. True if one handled it.
    bool SendMessage(const std::string& method, const std::string& argument = {});

    // Visits this object and its descendants, parents first.
    void Visit(const std::function<void(SceneObject&)>& fn);

  private:
    friend class World;
    friend class Scene;
    friend void Destroy(SceneObject*);
    SceneObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void PropagateActive(bool wasActive);
    void MarkDestroyed();
    void RemoveDestroyed();
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

    std::string _name;
    bool _active = true;
    Transform _transform{this};
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    unsigned _componentsVersion = 0;
};

// Destroys an object (with its children) or a component at the end of the frame.
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine
