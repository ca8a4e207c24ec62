/*
 * Moves a clip's time forward, writes the tracks' values at that time to their target objects,
 * then sends the events passed since the last step. Advance calls Step, which runs Apply and
 * FireEvents in that order and, when a non-looping clip with a next state ends, enters that state
 * and calls itself with the time left over. Enter is where a state starts: it resets the times,
 * bumps _serial and empties the bindings. After sending a message the code compares _serial,
 * because the handler may have called Play or SetController in the meantime.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/AlphaTarget.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/SpriteTarget.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/world/SteppedList.h"

namespace engine {

// Every animator of a runtime, advanced together in the animation phase (events may add more).
struct Animator::List : SteppedList<Animator, &Animator::Advance> {};

namespace {

// A state that hands over to itself with a tiny length cannot spin a frame forever.
constexpr int kMaxHandOvers = 16;
// Events of a looping clip are sent for at most this many cycles per frame.
constexpr int kMaxCycles = 64;

struct Sample {
    const Keyframe* key;   // the key at or before t
    const Keyframe* next;  // the key after it, or null
    float u;               // eased progress from key to next
};

// Finds the keys around t; needs at least one key, sorted by time. Outside the keys' range the
// nearest end is held. With keys at 0, 1 and 3 and t = 2, the loop stops at the key at 1, and u is
// (2 - 1) / 2 = 0.5 before that key's ease bends it. When two inner keys share a time, the later
// one in the list wins, which makes a jump.
Sample SampleAt(const std::vector<Keyframe>& keys, float t) {
    if (t <= keys.front().time) return {&keys.front(), nullptr, 0};
    if (t >= keys.back().time) return {&keys.back(), nullptr, 0};
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1;
    return {&a, &b, ApplyEase(a.ease, u)};
}

Vec3 Mix(const Sample& s) {
    if (!s.next) return s.key->value;
    const Vec3& a = s.key->value;
    const Vec3& b = s.next->value;
    return {LerpF(a.x, b.x, s.u), LerpF(a.y, b.y, s.u), LerpF(a.z, b.z, s.u)};
}
}  // namespace

// One per track of the current state, at the same index as the track.
struct Animator::Binding {
    Ref<SceneObject> object;
    std::vector<std::shared_ptr<Sprite>> sprites;  // per key, loaded on first use
    bool spritesLoaded = false;
};

Animator::Animator() = default;

Animator::~Animator() {
    List::Leave(this, _list);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    _controller = std::move(controller);
    // With no state and a new serial, a Step still running on the old controller stops after its
    // events. An inactive animator starts the default state later, in OnEnable.
    _state = -1;
    ++_serial;
    _bindings.clear();
    if (_controller && isActiveAndEnabled()) Play(_controller->defaultState);
}

void Animator::OnEnable() {
    List::Join(this, _list, FramePhase::Animation);
    if (_controller && (!keepStateOnDisable || _state < 0)) Play(_controller->defaultState);
}

void Animator::Play(const std::string& name) {
    int index = _controller ? _controller->IndexOf(name) : -1;
    if (index < 0) {
        Log::Warning(
            "Animator on " + (gameObject() ? gameObject()->Path() : std::string("?")) +
            ": no state \"" + name + "\"" +
            (_controller ? " in " + _controller->path() : std::string(" (no controller)")));
        return;
    }
    Enter(index);
}

bool Animator::HasState(const std::string& name) const {
    return _controller && _controller->IndexOf(name) >= 0;
}

const AnimState* Animator::state() const {
    return _controller && _state >= 0 ? &_controller->states[static_cast<size_t>(_state)] : nullptr;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    const AnimState* s = state();
    return s ? s->name : kNone;
}

float Animator::normalizedTime() const {
    const AnimState* s = state();
    return s ? _time / s->length : 0.0f;
}

bool Animator::IsPlaying(const std::string& name) const {
    const AnimState* s = state();
    return s && s->name == name && _time / s->length < 1.0f;
}

void Animator::Enter(int index) {
    _state = index;
    _time = 0;
    _eventTime = -1;  // events at time 0 are due on the first advance
    ++_serial;
    _bindings.assign(state()->tracks.size(), Binding{});
}

void Animator::Advance(float seconds) {
    Step(seconds, 0);
}

void Animator::Step(float seconds, int handOvers) {
    const AnimState* s = state();
    if (!s) return;
    auto keep = _controller;  // an event handler may swap the controller
    const unsigned serial = _serial;
    _time += seconds * speed * s->speed;
    // A loop wraps and other clips hold their end: with length 2 and _time 5, a loop shows time 1,
    // a single clip time 2.
    Apply(s->loop ? std::fmod(_time, s->length) : std::min(_time, s->length));
    FireEvents(_eventTime, _time);
    if (_serial != serial) return;  // a handler played another state
    // Set only after the serial check: when a handler has played another state, Enter's -1 must
    // stay, or the new state's events at 0 would be lost.
    _eventTime = _time;
    if (s->loop || s->next.empty() || _time < s->length || handOvers >= kMaxHandOvers) return;
    // The clip is over: hand the time left over to the next state.
    const float rate = speed * s->speed;
    // Converted back to frame seconds, since the next state applies its own rate: length 1, _time
    // 1.3 and rate 2 leave 0.15.
    const float left = rate > 0 ? (_time - s->length) / rate : 0;
    Enter(_controller->IndexOf(s->next));
    Step(left, handOvers + 1);
}

void Animator::Apply(float t) {
    const AnimState* s = state();
    for (size_t i = 0; i < s->tracks.size(); ++i) {
        const AnimTrack& track = s->tracks[i];
        Binding& b = _bindings[i];
        // Tried again on each step while empty, so a child added later is still picked up.
        if (!b.object) b.object = gameObject()->Find(track.path);
        SceneObject* target = b.object.get();
        if (!target) continue;
        Sample sample = SampleAt(track.keys, t);
        Transform& tr = target->transform();
        switch (track.property) {
            case AnimProperty::Position: {
                Vec3 p = Mix(sample);
                // A NaN z in either key survives the mixing, so the object's own z stays.
                if (std::isnan(p.z)) p.z = tr.localPosition().z;
                tr.SetLocalPosition(p);
                break;
            }
            case AnimProperty::Rotation:
                tr.SetLocalRotation(Mix(sample).x);
                break;
            case AnimProperty::Scale:
                tr.SetLocalScale(Mix(sample));
                break;
            case AnimProperty::Alpha: {
                float a = Mix(sample).x;
                for (auto& c : target->components())
                    if (auto* at = dynamic_cast<AlphaTarget*>(c.get())) at->SetAlpha(a);
                break;
            }
            case AnimProperty::Active:
                target->SetActive(sample.key->value.x != 0);
                break;
            case AnimProperty::Sprite: {
                if (!b.spritesLoaded) {
                    b.spritesLoaded = true;
                    // One entry per key, null for an empty path, so that a key's index finds its
                    // sprite.
                    for (auto& k : track.keys)
                        b.sprites.push_back(k.sprite.empty() ? nullptr
                                                             : Resources::Load<Sprite>(k.sprite));
                }
                const auto& sprite = b.sprites[static_cast<size_t>(sample.key - track.keys.data())];
                for (auto& c : target->components())
                    if (auto* st = dynamic_cast<SpriteTarget*>(c.get()))
                        if (st->GetSprite() != sprite) st->SetSprite(sprite);
                break;
            }
        }
    }
}

void Animator::FireEvents(float from, float to) {
    const AnimState* s = state();
    if (s->events.empty() || to <= from) return;
    const unsigned serial = _serial;
    int firstCycle = 0, lastCycle = 0;
    if (s->loop) {
        // A fresh state comes in with from = -1, which would give a negative cycle.
        firstCycle = std::max(0, static_cast<int>(std::floor(from / s->length)));
        lastCycle = static_cast<int>(std::floor(to / s->length));
        firstCycle = std::max(firstCycle, lastCycle - kMaxCycles);
    }
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle)
        for (const AnimEvent& e : s->events) {
            // Event times are put on the unwrapped clock. With length 2, an event at 0.5, from 3.9
            // and to 4.6, cycles 1 and 2 are tried: 2.5 was already sent, 4.5 is due.
            float at = static_cast<float>(cycle) * s->length + e.time;
            if (at <= from || at > to) continue;
            gameObject()->SendMessage(e.message, e.argument);
            if (_serial != serial) return;
        }
}

void Animator::AddToDump(nlohmann::json& dump, const std::string& path) const {
    if (state()) dump["animators"][path] = currentStateName();
}

}  // namespace engine
