/*
 * Parse walks the document through private steps that return false at the first problem, which
 * stops the whole parse. They share _doc, which holds the message that error() returns, and
 * _controller, which collects the sprites found in keys. The place argument grows on the way down,
 * so a message can name the exact spot.
 */
#pragma once
// Turns an animation controller document into its states, checking every key on the way.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/prefab/JsonDocument.h"

namespace engine {

class ControllerParser {
  public:
    explicit ControllerParser(const std::string& file) : _doc(file) {}
    std::shared_ptr<AnimatorController> Parse(const std::string& text);
    const std::string& error() const { return _doc.error(); }

  private:
    bool State(const nlohmann::json& j, const std::string& place, AnimState& out);
    bool Track(const nlohmann::json& j, const std::string& place, float length, AnimTrack& out);
    bool Key(const nlohmann::json& j, const std::string& place, AnimProperty property, float length,
             Keyframe& out);
    bool Value(const nlohmann::json& j, const std::string& place, AnimProperty property,
               Keyframe& out);
    bool Event(const nlohmann::json& j, const std::string& place, float length, AnimEvent& out);
    bool Time(const nlohmann::json& j, const std::string& place, float length, float& out);

    JsonDocument _doc;
    // Set by Parse and not owned here.
    AnimatorController* _controller = nullptr;
};

}  // namespace engine
