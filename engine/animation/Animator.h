#pragma once
// Plays an AnimatorController on its object: one current state at a time, advanced once per frame
// in the animation phase (after sequences). Tracks move child objects, fade sprite renderers and UI
// graphics, show or hide objects and swap sprites; events are sent to this object as messages.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorController;
struct AnimState;
class Sprite;

class Animator : public Component {
  public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
    // Sets the data; plays its default state at once when this animator is active.
    void SetController(std::shared_ptr<AnimatorController> controller);

    // Restarts `state` from its beginning; an unknown state is logged and changes nothing.
    void Play(const std::string& state);
    bool HasState(const std::string& state) const;
    // The current state's name, empty when none plays.
    const std::string& currentStateName() const;
    // Time in the current state divided by its length; keeps growing past 1 (looping or not).
    float normalizedTime() const;
    // True while `state` is current and has not yet played through once.
    bool IsPlaying(const std::string& state) const;

    // Multiplies the clip speed.
    float speed = 1.0f;
    // When set, hiding and showing the object keeps the state; otherwise showing it restarts the
    // default state.
    bool keepStateOnDisable = false;

    // Advances by `seconds` (the frame phase calls this with the frame time).
    void Advance(float seconds);

    void OnEnable() override;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    struct Binding;
    struct List;
    void Enter(int stateIndex);
    void Step(float seconds, int handOvers);
    void Apply(float clipTime);
    void FireEvents(float from, float to);
    const AnimState* state() const;

    std::shared_ptr<AnimatorController> _controller;
    int _state = -1;
    float _time = 0;       // seconds in the current state
    float _eventTime = 0;  // events at times after this (and up to _time) are due
    unsigned _serial =
        0;  // changes with every Play, so an event handler's Play stops the old state
    std::vector<Binding> _bindings;
    std::weak_ptr<List> _list;
};

}  // namespace engine
