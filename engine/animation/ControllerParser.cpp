/*
 * Reads a controller document from the top down: Parse calls State for each state, State calls
 * Track and Event, Track calls Key, and Key calls Time and Value. Each step first checks that the
 * fields have the right names and types, then reads them, and returns false at the first problem
 * after leaving a message with its place in _doc. The clip length and the track's property are
 * passed down, since the checks of times and values depend on them. Names of other states are
 * checked last, once every state is known.
 */
#include "engine/animation/ControllerParser.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/prefab/JsonValues.h"

namespace engine {

namespace {
// Matches the exact spelling, case included; out is left alone when nothing matches.
bool PropertyByName(const std::string& s, AnimProperty& out) {
    static const std::pair<const char*, AnimProperty> names[] = {
        {"position", AnimProperty::Position}, {"rotation", AnimProperty::Rotation},
        {"scale", AnimProperty::Scale},       {"alpha", AnimProperty::Alpha},
        {"active", AnimProperty::Active},     {"sprite", AnimProperty::Sprite}};
    for (auto& [name, p] : names)
        if (s == name) {
            out = p;
            return true;
        }
    return false;
}

bool EaseByName(const std::string& s, Ease& out) {
    static const std::pair<const char*, Ease> names[] = {{"linear", Ease::Linear},
                                                         {"step", Ease::Step},
                                                         {"easeIn", Ease::EaseIn},
                                                         {"easeOut", Ease::EaseOut},
                                                         {"easeInOut", Ease::EaseInOut}};
    for (auto& [name, e] : names)
        if (s == name) {
            out = e;
            return true;
        }
    return false;
}
}  // namespace

std::shared_ptr<AnimatorController> ControllerParser::Parse(const std::string& text) {
    nlohmann::json j;
    if (!_doc.Parse(text, j)) return nullptr;
    // These checks come before any field is read: the reads below take the presence and type of
    // both fields for granted.
    if (!_doc.OnlyKeys(j, "", {"defaultState", "states"}) ||
        !_doc.Check(j, "", "defaultState", FieldKind::String, true) ||
        !_doc.Check(j, "", "states", FieldKind::Object, true))
        return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    // Value adds sprite dependencies through this pointer while the states are read; the
    // shared_ptr keeps ownership.
    _controller = controller.get();
    const auto& states = j["states"];
    // Fail returns a bool, so the comma records the message and then returns null in its place.
    if (states.empty()) return _doc.Fail("states", "at least one state is needed"), nullptr;
    // nlohmann::json keeps object keys sorted, so states are stored in name order, not in the
    // order of the document. That is why the default state is named and not simply the first one.
    for (auto it = states.begin(); it != states.end(); ++it) {
        AnimState s;
        s.name = it.key();
        if (!State(*it, JsonDocument::Key("states", it.key()), s)) return nullptr;
        controller->states.push_back(std::move(s));
    }
    controller->defaultState = j["defaultState"].get<std::string>();
    if (!controller->Find(controller->defaultState))
        return _doc.Fail("defaultState", "no state named \"" + controller->defaultState + "\""),
               nullptr;
    // Has to wait until all states are stored, because a state may hand over to one that comes
    // after it, or to itself. Animator enters the index of next without checking it again.
    for (auto& s : controller->states)
        if (!s.next.empty() && !controller->Find(s.next))
            return _doc.Fail(JsonDocument::Key(JsonDocument::Key("states", s.name), "next"),
                             "no state named \"" + s.next + "\""),
                   nullptr;
    return controller;
}

bool ControllerParser::State(const nlohmann::json& j, const std::string& place, AnimState& out) {
    if (!j.is_object()) return _doc.Fail(place, "expected a state object");
    if (!_doc.OnlyKeys(j, place, {"length", "loop", "next", "speed", "tracks", "events"}))
        return false;
    if (!_doc.Check(j, place, "length", FieldKind::Number, true) ||
        !_doc.Check(j, place, "loop", FieldKind::Bool) ||
        !_doc.Check(j, place, "next", FieldKind::String) ||
        !_doc.Check(j, place, "speed", FieldKind::Number) ||
        !_doc.Check(j, place, "tracks", FieldKind::Array) ||
        !_doc.Check(j, place, "events", FieldKind::Array))
        return false;
    JsonValues::ToFloat(j["length"], out.length);
    // Animator divides by the length, so zero cannot be let through. Written as a negated
    // comparison, the test also turns down NaN, and a number so small that it becomes 0 as a
    // float.
    if (!(out.length > 0)) return _doc.Fail(JsonDocument::Key(place, "length"), "must be above 0");
    out.loop = j.value("loop", false);
    out.next = j.value("next", std::string());
    // Without a speed the default of 1 in AnimState stays. Zero is accepted and holds the clip at
    // its start.
    if (j.contains("speed")) JsonValues::ToFloat(j["speed"], out.speed);
    if (out.speed < 0) return _doc.Fail(JsonDocument::Key(place, "speed"), "must not be negative");
    // The length is read before this point because the times in tracks and events are checked
    // against it.
    if (auto it = j.find("tracks"); it != j.end())
        for (size_t i = 0; i < it->size(); ++i) {
            AnimTrack t;
            if (!Track((*it)[i], JsonDocument::Index(JsonDocument::Key(place, "tracks"), i),
                       out.length, t))
                return false;
            out.tracks.push_back(std::move(t));
        }
    if (auto it = j.find("events"); it != j.end())
        for (size_t i = 0; i < it->size(); ++i) {
            AnimEvent e;
            if (!Event((*it)[i], JsonDocument::Index(JsonDocument::Key(place, "events"), i),
                       out.length, e))
                return false;
            out.events.push_back(std::move(e));
        }
    // The sort is stable, so events with the same time keep their document order, which is also
    // the order in which Animator sends them within a cycle.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    return true;
}

bool ControllerParser::Track(const nlohmann::json& j, const std::string& place, float length,
                             AnimTrack& out) {
    if (!j.is_object()) return _doc.Fail(place, "expected a track object");
    if (!_doc.OnlyKeys(j, place, {"path", "property", "keys"}) ||
        !_doc.Check(j, place, "path", FieldKind::String) ||
        !_doc.Check(j, place, "property", FieldKind::String, true) ||
        !_doc.Check(j, place, "keys", FieldKind::Array, true))
        return false;
    out.path = j.value("path", std::string());
    // Read before the keys, since it decides what form their values must have.
    if (!PropertyByName(j["property"].get<std::string>(), out.property))
        return _doc.Fail(JsonDocument::Key(place, "property"),
                         "expected position, rotation, scale, alpha, active or sprite");
    const auto& keys = j["keys"];
    // Sampling takes the first and last key without asking whether there are any.
    if (keys.empty())
        return _doc.Fail(JsonDocument::Key(place, "keys"), "at least one key is needed");
    for (size_t i = 0; i < keys.size(); ++i) {
        Keyframe k;
        if (!Key(keys[i], JsonDocument::Index(JsonDocument::Key(place, "keys"), i), out.property,
                 length, k))
            return false;
        out.keys.push_back(std::move(k));
    }
    // Keys may be written in any order, but sampling needs them sorted. Keys at equal times keep
    // their document order, which gives a jump: with values 0 at time 0, 4 at time 1, 9 at time 1
    // and 9 at time 2, a linear track shows 2 at 0.5 and 9 from time 1 on.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return true;
}

bool ControllerParser::Key(const nlohmann::json& j, const std::string& place, AnimProperty property,
                           float length, Keyframe& out) {
    if (!j.is_object()) return _doc.Fail(place, "expected a key object {\"time\", \"value\"}");
    if (!_doc.OnlyKeys(j, place, {"time", "value", "ease"}) ||
        !_doc.Check(j, place, "ease", FieldKind::String))
        return false;
    // Tested here because operator[] on a const json object must not be used with a key that is
    // absent.
    if (!j.contains("time")) return _doc.Fail(JsonDocument::Key(place, "time"), "missing");
    if (!Time(j["time"], JsonDocument::Key(place, "time"), length, out.time)) return false;
    if (!j.contains("value")) return _doc.Fail(JsonDocument::Key(place, "value"), "missing");
    if (!Value(j["value"], JsonDocument::Key(place, "value"), property, out)) return false;
    if (j.contains("ease") && !EaseByName(j["ease"].get<std::string>(), out.ease))
        return _doc.Fail(JsonDocument::Key(place, "ease"),
                         "expected linear, step, easeIn, easeOut or easeInOut");
    // Flags and pictures cannot be blended, so a different ease in the document is replaced,
    // though its name must still be a known one.
    if (property == AnimProperty::Active || property == AnimProperty::Sprite) out.ease = Ease::Step;
    return true;
}

bool ControllerParser::Value(const nlohmann::json& j, const std::string& place,
                             AnimProperty property, Keyframe& out) {
    switch (property) {
        case AnimProperty::Position:
            // z = NaN marks "keep the object's z" for two-number positions.
            if (JsonValues::ToVec3(j, out.value, std::numeric_limits<float>::quiet_NaN()))
                return true;
            return _doc.Fail(place, "expected [x, y] or [x, y, z]");
        case AnimProperty::Scale:
            if (JsonValues::ToScale(j, out.value)) return true;
            return _doc.Fail(place, "expected a number, [x, y] or [x, y, z]");
        case AnimProperty::Rotation:
            if (JsonValues::ToFloat(j, out.value.x)) return true;
            return _doc.Fail(place, "expected a number (degrees)");
        case AnimProperty::Alpha:
            if (JsonValues::ToFloat(j, out.value.x)) return true;
            return _doc.Fail(place, "expected a number from 0 to 1");
        case AnimProperty::Active:
            if (!j.is_boolean()) return _doc.Fail(place, "expected true or false");
            // Kept as a number in x, where Animator tests it against 0.
            out.value.x = j.get<bool>() ? 1.0f : 0.0f;
            return true;
        case AnimProperty::Sprite:
            // The sprite path stays empty, which Animator turns into a null sprite.
            if (j.is_null()) return true;
            if (!j.is_string()) return _doc.Fail(place, "expected a sprite path or null");
            out.sprite = j.get<std::string>();
            if (!out.sprite.empty()) {
                auto& deps = _controller->dependencies;
                // Each path is listed once, however many keys or tracks name it: keys with sprites
                // a, b and a add two dependencies.
                bool known = std::any_of(deps.begin(), deps.end(),
                                         [&](auto& d) { return d.path == out.sprite; });
                if (!known) deps.push_back({AssetKind::Sprite, out.sprite});
            }
            return true;
    }
    return false;
}

bool ControllerParser::Event(const nlohmann::json& j, const std::string& place, float length,
                             AnimEvent& out) {
    if (!j.is_object()) return _doc.Fail(place, "expected an event object");
    if (!_doc.OnlyKeys(j, place, {"time", "message", "argument"}) ||
        !_doc.Check(j, place, "message", FieldKind::String, true) ||
        !_doc.Check(j, place, "argument", FieldKind::String))
        return false;
    if (!j.contains("time")) return _doc.Fail(JsonDocument::Key(place, "time"), "missing");
    if (!Time(j["time"], JsonDocument::Key(place, "time"), length, out.time)) return false;
    out.message = j["message"].get<std::string>();
    // An event with no message would have nothing to send; the argument, in contrast, may be left
    // out and is then empty.
    if (out.message.empty())
        return _doc.Fail(JsonDocument::Key(place, "message"), "must not be empty");
    out.argument = j.value("argument", std::string());
    return true;
}

bool ControllerParser::Time(const nlohmann::json& j, const std::string& place, float length,
                            float& out) {
    if (!JsonValues::ToFloat(j, out)) return _doc.Fail(place, "expected a number (seconds)");
    // The small margin lets a time through that rounding has pushed just past the end, and the
    // clamp below brings it back: with length 0.5, a time of 0.50005 is stored as 0.5, while 0.51
    // is refused. There is no such margin below 0.
    if (out < 0 || out > length + 1e-4f)
        return _doc.Fail(place, "must lie within 0 and the clip's length");
    out = std::min(out, length);
    return true;
}

}  // namespace engine
