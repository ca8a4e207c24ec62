#pragma once
// Turns a prefab document into its object tree, checking every key on the way and collecting the
// resources its components name.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/prefab/JsonDocument.h"
#include "engine/prefab/Prefab.h"

namespace engine {

class PrefabParser {
  public:
    explicit PrefabParser(const std::string& file) : _doc(file) {}
    std::shared_ptr<Prefab> Parse(const std::string& text);
    const std::string& error() const { return _doc.error(); }

  private:
    bool Node(nlohmann::json& j, const std::string& place, PrefabNode& out, int depth);
    bool Transform(const nlohmann::json& j, const std::string& place, PrefabNode& out);
    bool Rect(nlohmann::json& j, const std::string& place, PrefabNode& out);
    bool Component(nlohmann::json& j, const std::string& place, PrefabComponent& out);
    bool Fields(const nlohmann::json& j, const std::string& place, const std::string& type,
                const std::vector<FieldRule>& rules);
    void Depend(FieldKind kind, const nlohmann::json& value);

    JsonDocument _doc;
    std::vector<AssetDependency> _deps;
};

}  // namespace engine
