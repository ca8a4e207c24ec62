/*
 * Gives component readers typed access to their JSON fields, with faults logged under the prefab's
 * file, line and key path. The value readers look a key up through Field, convert it, and on a
 * wrong kind call Error and return the fallback, so one bad value does not stop the build. The
 * resource loaders share LoadPath in the same way, with null as their fallback. SetPlace must have
 * been called for the entry being read, since Error takes its position from there. Queued work
 * waits until RunLater.
 */
#include "engine/prefab/PrefabContext.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/JsonDocument.h"
#include "engine/prefab/JsonValues.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Font.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"

namespace engine {

namespace {
// Folds three cases into null: j is not an object, the key is absent, or its value is JSON null.
// The pointer refers into j, so it lasts only while j is left unchanged.
const nlohmann::json* Field(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

template <class T>
std::shared_ptr<T> LoadPath(const PrefabContext& ctx, const nlohmann::json& j, const char* key) {
    const nlohmann::json* v = Field(j, key);
    if (!v) return nullptr;
    if (!v->is_string()) {
        ctx.Error(key, "expected a resource path");
        return nullptr;
    }
    const std::string& path = v->get_ref<const std::string&>();
    // An empty path means "no resource": it gives null without a load or a message.
    return path.empty() ? nullptr : Resources::Load<T>(path);
}
}  // namespace

SceneObject* PrefabContext::Find(const std::string& path) const {
    return _root ? _root->Find(path) : nullptr;
}

void PrefabContext::RunLater() {
    // Deferred work may defer more.
    for (size_t i = 0; i < _later.size(); ++i) {
        // Moved out before the call because fn may call Later, and the push_back can reallocate
        // _later under a function that is still running. The index loop is needed for the same
        // reason: if the first of two jobs defers a third, size() becomes 3 and the new job runs
        // at i = 2.
        auto fn = std::move(_later[i]);
        fn();
    }
    _later.clear();
}

void PrefabContext::Error(const std::string& key, const std::string& message) const {
    std::string where;
    if (_entry) {
        // A key the entry does not have, or an entry that is not an object, ends at end(), and the
        // position of the entry itself is reported instead.
        const auto it = _entry->is_object() ? _entry->find(key) : _entry->end();
        where = JsonDocument::PlacePrefix(_places.get(), it != _entry->end() ? *it : *_entry);
    }
    Log::Error("prefab " + _file + ": " + where + JsonDocument::Key(_place, key) + ": " + message);
}

float PrefabContext::ReadFloat(const nlohmann::json& j, const char* key, float fallback) const {
    const nlohmann::json* v = Field(j, key);
    float out = fallback;
    if (v && !JsonValues::ToFloat(*v, out)) {
        Error(key, "expected a number");
        // Returns fallback and not out, so whatever a failed conversion wrote to out is dropped.
        // The vector and colour readers do the same.
        return fallback;
    }
    return out;
}

int PrefabContext::ReadInt(const nlohmann::json& j, const char* key, int fallback) const {
    const nlohmann::json* v = Field(j, key);
    if (!v) return fallback;
    if (!JsonValues::IsKind(*v, FieldKind::Integer)) {
        Error(key, "expected an integer");
        return fallback;
    }
    // Reading as double accepts whichever numeric form the JSON library stored; the kind check
    // above has to come first, because get throws on a non-number.
    return static_cast<int>(v->get<double>());
}

bool PrefabContext::ReadBool(const nlohmann::json& j, const char* key, bool fallback) const {
    const nlohmann::json* v = Field(j, key);
    if (!v) return fallback;
    // Strict: 1 or "true" is reported and gives the fallback.
    if (!v->is_boolean()) {
        Error(key, "expected true or false");
        return fallback;
    }
    return v->get<bool>();
}

std::string PrefabContext::ReadString(const nlohmann::json& j, const char* key,
                                      const std::string& fallback) const {
    const nlohmann::json* v = Field(j, key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Error(key, "expected a string");
        return fallback;
    }
    // An empty string that is present is returned as it is, not replaced by the fallback.
    return v->get<std::string>();
}

Vec2 PrefabContext::ReadVec2(const nlohmann::json& j, const char* key, Vec2 fallback) const {
    const nlohmann::json* v = Field(j, key);
    Vec2 out = fallback;
    if (v && !JsonValues::ToVec2(*v, out)) {
        Error(key, "expected [x, y]");
        return fallback;
    }
    return out;
}

Vec3 PrefabContext::ReadVec3(const nlohmann::json& j, const char* key, Vec3 fallback) const {
    const nlohmann::json* v = Field(j, key);
    Vec3 out = fallback;
    // fallback.z is passed along because the [x, y] form has no z of its own.
    if (v && !JsonValues::ToVec3(*v, out, fallback.z)) {
        Error(key, "expected [x, y] or [x, y, z]");
        return fallback;
    }
    return out;
}

Color PrefabContext::ReadColor(const nlohmann::json& j, const char* key, Color fallback) const {
    const nlohmann::json* v = Field(j, key);
    Color out = fallback;
    if (v && !JsonValues::ToColor(*v, out)) {
        Error(key, "expected a colour");
        return fallback;
    }
    return out;
}

// These loaders are defined here because the header only forward-declares the resource types,
// while LoadPath is instantiated with their full definitions.
std::shared_ptr<Sprite> PrefabContext::LoadSprite(const nlohmann::json& j, const char* key) const {
    return LoadPath<Sprite>(*this, j, key);
}
std::shared_ptr<AudioClip> PrefabContext::LoadClip(const nlohmann::json& j, const char* key) const {
    return LoadPath<AudioClip>(*this, j, key);
}
std::shared_ptr<AnimatorController> PrefabContext::LoadController(const nlohmann::json& j,
                                                                  const char* key) const {
    return LoadPath<AnimatorController>(*this, j, key);
}
std::shared_ptr<Font> PrefabContext::LoadFont(const nlohmann::json& j, const char* key) const {
    return LoadPath<Font>(*this, j, key);
}

}  // namespace engine
