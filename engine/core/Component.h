#pragma once
// Behaviour attached to a scene object: Start once, Update every frame while active, enable and
// disable notices, named message handlers and the timed sequences it owns.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {

class SceneObject;
class Transform;

// What the script runner's `click` found on an object.
enum class ClickResult { NotClickable, NotInteractable, Blocked, Clicked };

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject* gameObject() const { return _owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in its hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The script runner's `click PATH` asks the components of the object at PATH.
    virtual ClickResult ScriptClick() { return ClickResult::NotClickable; }
    // Adds what a person would see of this component to the run's state dump.
    virtual void AddToDump(nlohmann::json& /*dump*/, const std::string& /*path*/) const {}

    // Starts a sequence now (it runs up to its first wait) and keeps it until it ends, is stopped,
    // or this component goes away.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    using MessageHandler = std::function<void(const std::string&)>;
    void OnMessage(const std::string& method, MessageHandler handler) {
        _handlers[method] = std::move(handler);
    }
    bool HandleMessage(const std::string& method, const std::string& argument);

    bool started() const { return _started; }

  private:
    friend class SceneObject;
    friend class World;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _started = false;
    std::map<std::string, MessageHandler> _handlers;
    std::vector<SequenceHandle> _sequences;
};

}  // namespace engine
