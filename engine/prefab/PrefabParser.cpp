/*
 * Checks a prefab document and converts it into a Prefab in one recursive pass. Parse reads the
 * JSON, then Node validates an object's keys, fills its PrefabNode through Transform, Rect and
 * Component, and calls itself for the children. Fields compares component keys with the registered
 * rules and gives accepted values to Depend, which gathers the resources to load. The first fault
 * ends the parse: _doc.Fail records it, false travels up through the callers, and Parse returns
 * null with the message in error(). Component types must be registered before parsing, or their
 * entries are refused.
 */
#include "engine/prefab/PrefabParser.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/prefab/JsonValues.h"

namespace engine {

std::shared_ptr<Prefab> PrefabParser::Parse(const std::string& text) {
    nlohmann::json j;
    if (!_doc.Parse(text, j)) return nullptr;
    auto prefab = std::make_shared<Prefab>();
    if (!Node(j, "", prefab->root, 0)) return nullptr;
    // The list is moved out of the parser, so use a new parser for each document.
    prefab->dependencies = std::move(_deps);
    prefab->places = _doc.places();
    return prefab;
}

bool PrefabParser::Node(nlohmann::json& j, const std::string& place, PrefabNode& out, int depth) {
    if (!j.is_object()) return _doc.Fail(j, place, "expected an object");
    // Checked before going deeper, which bounds the recursion on hostile or runaway nesting. The
    // root has depth 0, so an object at exactly kMaxDepth passes and its children fail.
    if (depth > JsonDocument::kMaxDepth) return _doc.Fail(j, place, "objects nested too deeply");
    if (!_doc.OnlyKeys(
            j, place,
            {"name", "active", "position", "rotation", "scale", "rect", "components", "children"}))
        return false;
    if (!_doc.Check(j, place, "name", FieldKind::String, true)) return false;
    // The required check above matters here: on a non-const object, operator[] would insert a null
    // for a missing name.
    out.name = j["name"].get<std::string>();
    if (!_doc.Check(j, place, "active", FieldKind::Bool)) return false;
    // value() throws when the key holds another type, so the Bool check has to come first.
    out.active = j.value("active", true);
    if (!Transform(j, place, out) || !Rect(j, place, out)) return false;

    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array())
            return _doc.Fail(*it, JsonDocument::Key(place, "components"), "expected an array");
        for (size_t i = 0; i < it->size(); ++i) {
            PrefabComponent c;
            if (!Component((*it)[i], JsonDocument::Index(JsonDocument::Key(place, "components"), i),
                           c))
                return false;
            out.components.push_back(std::move(c));
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array())
            return _doc.Fail(*it, JsonDocument::Key(place, "children"), "expected an array");
        // Sized once up front, so each child is parsed straight into its final slot and the
        // reference passed down stays valid during the recursion.
        out.children.resize(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            if (!Node((*it)[i], JsonDocument::Index(JsonDocument::Key(place, "children"), i),
                      out.children[i], depth + 1))
                return false;
    }
    return true;
}

// An absent key leaves the default that PrefabNode was built with.
bool PrefabParser::Transform(const nlohmann::json& j, const std::string& place, PrefabNode& out) {
    if (auto it = j.find("position"); it != j.end() && !JsonValues::ToVec3(*it, out.position))
        return _doc.Fail(*it, JsonDocument::Key(place, "position"), "expected [x, y] or [x, y, z]");
    if (auto it = j.find("rotation"); it != j.end() && !JsonValues::ToFloat(*it, out.rotation))
        return _doc.Fail(*it, JsonDocument::Key(place, "rotation"), "expected a number (degrees)");
    if (auto it = j.find("scale"); it != j.end() && !JsonValues::ToScale(*it, out.scale))
        return _doc.Fail(*it, JsonDocument::Key(place, "scale"),
                         "expected a number, [x, y] or [x, y, z]");
    return true;
}

bool PrefabParser::Rect(nlohmann::json& j, const std::string& place, PrefabNode& out) {
    auto it = j.find("rect");
    if (it == j.end()) return true;
    std::string at = JsonDocument::Key(place, "rect");
    if (!it->is_object()) return _doc.Fail(*it, at, "expected an object");
    // Refused here, while the fault can still be tied to a place in the file; the builder could
    // only log it and carry on without the component.
    if (!ComponentRegistry::Has("RectTransform"))
        return _doc.Fail(*it, at, "no reader for RectTransform is registered (the UI registers it)");
    if (!Fields(*it, at, "RectTransform", ComponentRegistry::Fields("RectTransform"))) return false;
    // Moves the subtree out of the document instead of copying it, leaving null behind. Nothing
    // may read "rect" from j after this.
    out.rect = std::make_shared<const nlohmann::json>(std::move(*it));
    return true;
}

bool PrefabParser::Component(nlohmann::json& j, const std::string& place, PrefabComponent& out) {
    if (!j.is_object()) return _doc.Fail(j, place, "expected a component object with a \"type\"");
    if (!_doc.Check(j, place, "type", FieldKind::String, true)) return false;
    out.type = j["type"].get<std::string>();
    if (!ComponentRegistry::Has(out.type))
        return _doc.Fail(j["type"], JsonDocument::Key(place, "type"),
                         "unknown component type \"" + out.type + "\"");
    if (!_doc.Check(j, place, "enabled", FieldKind::Bool)) return false;
    out.enabled = j.value("enabled", true);
    if (!Fields(j, place, out.type, ComponentRegistry::Fields(out.type))) return false;
    // The whole entry is taken, "type" and "enabled" included, and j is null afterwards, so this
    // must stay the last step, after the type, the flag and the fields have been read.
    out.fields = std::make_shared<const nlohmann::json>(std::move(j));
    return true;
}

bool PrefabParser::Fields(const nlohmann::json& j, const std::string& place,
                          const std::string& type, const std::vector<FieldRule>& rules) {
    // With no rules, Depend is not reached either, so resources named by such a component do not
    // appear in the prefab's dependencies.
    if (rules.empty()) return true;  // the reader takes any keys
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // These two belong to every component entry, not to one type's rules; Component has
        // already checked them.
        if (key == "type" || key == "enabled") continue;
        auto rule = std::find_if(rules.begin(), rules.end(),
                                 [&](const FieldRule& s) { return s.name == key; });
        if (rule == rules.end()) {
            // The message lists the accepted names: with rules "sprite" and "color", a key
            // "colour" gives "(known: sprite, color)".
            std::string known;
            for (auto& s : rules) known += (known.empty() ? "" : ", ") + s.name;
            return _doc.Fail(it.value(), JsonDocument::Key(place, key),
                             "unknown field of " + type + " (known: " + known + ")");
        }
        if (!_doc.Check(j, place, key.c_str(), rule->kind)) return false;
        Depend(rule->kind, *it);
    }
    return true;
}

void PrefabParser::Depend(FieldKind kind, const nlohmann::json& value) {
    // Only a string can name a resource path.
    if (!value.is_string()) return;
    AssetKind asset;
    switch (kind) {
        case FieldKind::Sprite:
            asset = AssetKind::Sprite;
            break;
        case FieldKind::AudioClip:
            asset = AssetKind::AudioClip;
            break;
        case FieldKind::Controller:
            asset = AssetKind::AnimatorController;
            break;
        case FieldKind::Font:
            asset = AssetKind::Font;
            break;
        default:
            // Other kinds, plain strings among them, name no resource. Returning here also means
            // asset is set whenever the code below uses it.
            return;
    }
    const std::string& path = value.get_ref<const std::string&>();
    if (path.empty()) return;
    // Duplicates are matched on kind and path together: "ui/a" used by two sprite fields is listed
    // once, but as a sprite and as a font it is listed twice.
    for (auto& d : _deps)
        if (d.kind == asset && d.path == path) return;
    _deps.push_back({asset, path});
}

}  // namespace engine
