/*
 * Looks up states by name, shapes the progress between two keys and hands parsing to
 * ControllerParser. Find and IndexOf share one linear search that takes the first exact match. The
 * pointer from Find goes into states, so it does not survive a change to that vector.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/ControllerParser.h"

namespace engine {

const char* AnimPropertyName(AnimProperty p) {
    switch (p) {
        case AnimProperty::Position:
            return "position";
        case AnimProperty::Rotation:
            return "rotation";
        case AnimProperty::Scale:
            return "scale";
        case AnimProperty::Alpha:
            return "alpha";
        case AnimProperty::Active:
            return "active";
        case AnimProperty::Sprite:
            return "sprite";
    }
    return "?";
}

// Progress is clamped to 0..1 first. Step gives 0, so a key's value holds until the next key takes
// over. At 0.25, EaseIn gives 0.0625, EaseOut 0.4375 and EaseInOut 0.125; the two halves of
// EaseInOut meet at 0.5.
float ApplyEase(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Step:
            return 0;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

const AnimState* AnimatorController::Find(const std::string& name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &states[static_cast<size_t>(i)];
}

int AnimatorController::IndexOf(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& file,
                                                              std::string& error) {
    ControllerParser parser(file);
    auto controller = parser.Parse(text);
    error = controller ? std::string() : parser.error();
    return controller;
}

}  // namespace engine
