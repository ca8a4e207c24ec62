#pragma once
// What a component reader gets while a prefab is instantiated: the file and place it reads (for
// messages), typed value readers that report a wrong value instead of throwing, resource loads by
// path, and deferred work that runs once the whole copy exists (references between its objects).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/JsonPlaces.h"
#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Sprite;
class AudioClip;
class AnimatorController;
class Font;

class PrefabContext {
  public:
    PrefabContext(std::string file, SceneObject* root,
                  std::shared_ptr<const core::JsonPlaces> places = nullptr)
        : _file(std::move(file)), _root(root), _places(std::move(places)) {}

    const std::string& file() const { return _file; }
    // The key path of the entry being read, e.g. "children[2].components[0]".
    const std::string& place() const { return _place; }
    // `entry` is the entry read from now on, of the prefab's tree: faults name its line.
    void SetPlace(std::string place, const nlohmann::json* entry = nullptr) {
        _place = std::move(place);
        _entry = entry;
    }
    SceneObject* root() const { return _root; }
    // An object of this copy by its path from the root ("" is the root itself), or null.
    SceneObject* Find(const std::string& path) const;

    // Runs after every object and component of the copy exists, before it is shown.
    void Later(std::function<void()> fn) { _later.push_back(std::move(fn)); }
    void RunLater();

    // Logs "prefab FILE: line L, column C: PLACE.key: message" as an error (the line of the key's
    // value, or of the entry when the key is not one of its own).
    void Error(const std::string& key, const std::string& message) const;

    // Each returns `fallback` when the key is absent or null, and reports a value of the wrong
    // kind.
    float ReadFloat(const nlohmann::json& j, const char* key, float fallback) const;
    int ReadInt(const nlohmann::json& j, const char* key, int fallback) const;
    bool ReadBool(const nlohmann::json& j, const char* key, bool fallback) const;
    std::string ReadString(const nlohmann::json& j, const char* key,
                           const std::string& fallback = {}) const;
    Vec2 ReadVec2(const nlohmann::json& j, const char* key, Vec2 fallback) const;
    Vec3 ReadVec3(const nlohmann::json& j, const char* key, Vec3 fallback) const;
    Color ReadColor(const nlohmann::json& j, const char* key, Color fallback) const;

    // Resources named by a path field; null when the field is absent or null or the resource
    // missing.
    std::shared_ptr<Sprite> LoadSprite(const nlohmann::json& j, const char* key) const;
    std::shared_ptr<AudioClip> LoadClip(const nlohmann::json& j, const char* key) const;
    std::shared_ptr<AnimatorController> LoadController(const nlohmann::json& j,
                                                       const char* key) const;
    std::shared_ptr<Font> LoadFont(const nlohmann::json& j, const char* key) const;

  private:
    std::string _file;
    std::string _place;
    const nlohmann::json* _entry = nullptr;
    SceneObject* _root;
    std::shared_ptr<const core::JsonPlaces> _places;
    std::vector<std::function<void()>> _later;
};

}  // namespace engine
