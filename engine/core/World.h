#pragma once
// Every loaded scene plus the keep-alive scene; runs the per-object phases of a frame and applies
// destruction and scene changes at the end of it.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class World {
  public:
    using Builder = std::function<void()>;

    World();
    ~World();

    void Register(const std::string& name, int buildIndex, Builder builder);
    bool IsRegistered(const std::string& name) const;
    // Takes effect at the end of the frame. False when no such scene is registered.
    bool RequestLoad(const std::string& name);
    bool RequestLoad(int buildIndex);
    // Builds a scene at once (start-up and tests).
    bool LoadNow(const std::string& name);
    // Builds an unregistered empty scene (tests).
    void LoadEmpty(const std::string& name);

    Scene* active() const { return _active.get(); }
    Scene& keepAlive() { return *_keepAlive; }
    void MarkKeepAlive(SceneObject* object);
    SceneObject* FindRoot(const std::string& name) const;
    // "Canvas/Panel/Button": the first segment names a root object.
    SceneObject* FindPath(const std::string& path) const;
    void VisitAll(const std::function<void(SceneObject&)>& fn);

    // A component was added somewhere: the next RunStarts must look for it.
    void NoteNewComponent() { ++_newComponents; }
    void RunStarts();
    void RunUpdates();
    // Destroys what was marked and applies a pending scene load; true when a scene was built.
    bool EndFrame();
    bool loadPending() const { return _pending.has_value(); }
    size_t objectCount();
    // Destroys every scene, keep-alive included.
    void Clear();

    // Called after each scene is built (scene name).
    std::function<void(const std::string&)> onSceneLoaded;

  private:
    struct Entry {
        int buildIndex;
        Builder builder;
    };
    void Apply(const std::string& name);
    void DestroyMarked();
    std::map<std::string, Entry> _registry;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _keepAlive;
    std::optional<std::string> _pending;
    size_t _newComponents = 0;
};

}  // namespace engine
