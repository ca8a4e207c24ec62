#pragma once
// A template of objects (.prefab.json): a tree of named objects with transforms and component
// entries, checked when it loads. Instantiate builds a fresh, independent copy of it.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/JsonPlaces.h"
#include "engine/core/Math.h"
#include "engine/resources/Asset.h"

namespace engine {

class SceneObject;

struct PrefabComponent {
    std::string type;
    bool enabled = true;
    std::shared_ptr<const nlohmann::json> fields;  // the entry as written
};

struct PrefabNode {
    std::string name;
    bool active = true;
    Vec3 position{0, 0, 0};
    float rotation = 0;  // degrees counter-clockwise
    Vec3 scale{1, 1, 1};
    std::shared_ptr<const nlohmann::json> rect;  // the "rect" block, or null
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
};

// A resource a prefab or controller names; loaded along with it.
struct AssetDependency {
    AssetKind kind;
    std::string path;
};

class Prefab : public Asset {
  public:
    static constexpr AssetKind kKind = AssetKind::Prefab;
    AssetKind kind() const override { return kKind; }

    PrefabNode root;
    std::vector<AssetDependency> dependencies;
    // Where the entries' values begin in the file, for the faults found while instantiating.
    std::shared_ptr<const core::JsonPlaces> places;

    // Parses and checks a document. On a fault returns null and sets `error` to one line naming
    // `file` and the place ("line 3, column 7" or "children[2].components[0].type").
    static std::shared_ptr<Prefab> Parse(const std::string& text, const std::string& file,
                                         std::string& error);
    // Number of objects in the tree.
    size_t objectCount() const;
};

// A new copy of the prefab under `parent` (null: a root of the active scene), shown at once when
// its root is active. Null (with an error logged) for a null prefab.
SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, SceneObject* parent = nullptr);
SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);

}  // namespace engine
