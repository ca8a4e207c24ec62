#pragma once
// Animation data (.controller.json): named states, each a clip with a length, a loop flag, an
// optional next state, keyframe tracks on child paths and timed events; one state is the default.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Asset.h"

namespace engine {

class Sprite;

enum class AnimProperty { Position, Rotation, Scale, Alpha, Active, Sprite };
// How a key moves to the next one; active and sprite keys always step.
enum class Ease { Linear, Step, EaseIn, EaseOut, EaseInOut };

const char* AnimPropertyName(AnimProperty p);
float ApplyEase(Ease ease, float t);

struct Keyframe {
    float time = 0;
    Vec3 value;          // position, scale (x, y, z); rotation and alpha in x; active: x != 0
    std::string sprite;  // sprite resource path (empty: no sprite)
    Ease ease = Ease::Linear;
};

struct AnimTrack {
    std::string path;  // child path from the animator's object; "" is the object itself
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time, at least one
};

struct AnimEvent {
    float time = 0;
    std::string message;
    std::string argument;
};

struct AnimState {
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    float speed = 1;
    std::string next;  // played when a non-looping clip ends; empty: hold the last frame
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // sorted by time
};

class AnimatorController : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::AnimatorController;
    AssetKind kind() const override { return kKind; }

    std::string defaultState;
    std::vector<AnimState> states;
    std::vector<AssetDependency> dependencies;  // sprites named by sprite tracks

    const AnimState* Find(const std::string& name) const;
    int IndexOf(const std::string& name) const;

    // Parses and checks a document; null with one line in `error` naming `file` and the place.
    static std::shared_ptr<AnimatorController> Parse(const std::string& text,
                                                     const std::string& file, std::string& error);
};

}  // namespace engine
