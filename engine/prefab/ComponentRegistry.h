#pragma once
// Readers that turn a prefab's component entries into components, by the entry's "type":
//
//   ComponentRegistry::Register("Image", [](SceneObject& o, const nlohmann::json& j, PrefabContext&
//   ctx) {
//       auto* image = o.AddComponent<Image>();
//       image->sprite = ctx.LoadSprite(j, "sprite");
//   }, {{"sprite", FieldKind::Sprite}, {"color", FieldKind::Color}});
//
// The field list, when given, is what a document is checked against as it loads: an unknown key or
// a value of the wrong kind is an error naming the file and the place. The keys "type" and
// "enabled" belong to every entry. The object-level "rect" block is read by the reader registered
// as "RectTransform". Thread-safe.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;
class PrefabContext;

// What a field holds. Sprite, AudioClip, Controller and Font are resource paths (a string, or null
// for none); those resources are loaded together with the prefab.
enum class FieldKind {
    Any,
    Bool,
    Number,
    Integer,
    String,
    Vec2,
    Vec3,
    Color,
    Array,
    Object,
    Sprite,
    AudioClip,
    Controller,
    Font
};

const char* FieldKindName(FieldKind kind);

struct FieldRule {
    std::string name;
    FieldKind kind = FieldKind::Any;
};

using ComponentReader = std::function<void(SceneObject&, const nlohmann::json&, PrefabContext&)>;

class ComponentRegistry {
  public:
    // Registers or replaces the reader of `type`. An empty field list accepts any keys.
    static void Register(const std::string& type, ComponentReader reader,
                         std::vector<FieldRule> fields = {});
    static bool Has(const std::string& type);
    // A copy of the reader, or an empty function.
    static ComponentReader Reader(const std::string& type);
    // The declared fields (empty: unchecked).
    static std::vector<FieldRule> Fields(const std::string& type);
    static std::vector<std::string> Types();
};

}  // namespace engine
