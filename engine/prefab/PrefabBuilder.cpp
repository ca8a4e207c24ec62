/*
 * Turns a parsed prefab into live scene objects. Build makes the root, Fill walks down the node
 * tree setting transforms and creating children, and AddComponent passes an entry's JSON to the
 * reader registered for its type. One PrefabContext travels through the whole pass, so messages
 * carry the current place and readers can queue work that Build runs once the tree is complete. A
 * component type without a reader is logged and skipped, and the rest of the copy is still built.
 */
#include "engine/prefab/PrefabBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/ComponentRegistry.h"
#include "engine/prefab/JsonDocument.h"

namespace engine {

SceneObject* PrefabBuilder::Build(SceneObject* parent) {
    const PrefabNode& node = _prefab.root;
    SceneObject* root = SceneObject::Create(node.name, parent);
    root->SetActive(false);
    PrefabContext ctx(_prefab.path(), root, _prefab.places);
    Fill(*root, node, "", ctx);
    ctx.RunLater();
    root->SetActive(node.active);
    return root;
}

void PrefabBuilder::Fill(SceneObject& object, const PrefabNode& node, const std::string& place,
                         PrefabContext& ctx) {
    Transform& t = object.transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    // Added first, so the readers of the components list run with the RectTransform already on the
    // object.
    if (node.rect) {
        PrefabComponent rect{"RectTransform", true, node.rect};
        AddComponent(object, rect, JsonDocument::Key(place, "rect"), ctx);
    }
    // Components are read before the children are created, so a reader that needs a child object
    // has to look it up inside ctx.Later.
    for (size_t i = 0; i < node.components.size(); ++i)
        AddComponent(object, node.components[i],
                     JsonDocument::Index(JsonDocument::Key(place, "components"), i), ctx);
    for (size_t i = 0; i < node.children.size(); ++i) {
        const PrefabNode& childNode = node.children[i];
        SceneObject* child = SceneObject::Create(childNode.name, &object);
        child->SetActive(childNode.active);  // under the hidden root: no component hears of it
        Fill(*child, childNode, JsonDocument::Index(JsonDocument::Key(place, "children"), i), ctx);
    }
}

void PrefabBuilder::AddComponent(SceneObject& object, const PrefabComponent& entry,
                                 const std::string& place, PrefabContext& ctx) {
    ComponentReader reader = ComponentRegistry::Reader(entry.type);
    if (!reader) {
        Log::Error("prefab " + _prefab.path() + ": " + place + ": no reader for component type \"" +
                   entry.type + "\"");
        return;
    }
    size_t before = object.components().size();
    // Static because ctx keeps the raw pointer given to SetPlace after this call returns.
    static const nlohmann::json kEmpty = nlohmann::json::object();
    const nlohmann::json& fields = entry.fields ? *entry.fields : kEmpty;
    ctx.SetPlace(place, &fields);
    reader(object, fields, ctx);
    // A reader may add several components, and those from index `before` on are its own: with 2
    // beforehand and 4 afterwards, 2 and 3 are switched off.
    if (!entry.enabled)
        for (size_t i = before; i < object.components().size(); ++i)
            object.components()[i]->SetEnabled(false);
}

SceneObject* Instantiate(const Prefab& prefab, SceneObject* parent) {
    return PrefabBuilder(prefab).Build(parent);
}

SceneObject* Instantiate(const std::shared_ptr<Prefab>& prefab, SceneObject* parent) {
    if (!prefab) {
        Log::Error("Instantiate: the prefab is null (it did not load)");
        return nullptr;
    }
    return Instantiate(*prefab, parent);
}

}  // namespace engine
