/*
 * Builds a scene from its layout prefab, then resolves paths below the layout's root. The
 * constructor sets the root that later lookups search, falling back to a bare object when the
 * layout cannot be had. Path lookups go through Object, and failures end in Fail, which raises the
 * error count and logs under the scene's name, so wiring carries on after a bad path.
 */
#include "game/scenes/SceneWiring.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/prefab/Prefab.h"
#include "game/services/CachedResources.h"

namespace roadmend {

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released here, after the copy into
    // name; free accepts the null left by a failed call.
    std::free(demangled);
    // "engine::Button" reads as "Button".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace

SceneWiring::SceneWiring(std::string sceneName) : _sceneName(std::move(sceneName)) {
    const std::string layout = LAYOUT_PREFIX + _sceneName;
    if (auto prefab = CachedResources::Load<engine::Prefab>(layout))
        _root = engine::Instantiate(prefab);
    // Set before the fallback root replaces the null, so Object can still tell a bare root from a
    // real layout.
    _layoutLoaded = _root != nullptr;
    if (!_layoutLoaded) {
        Fail("no layout at \"" + layout + "\"; the scene opens empty");
        _root = engine::SceneObject::Create(_sceneName);
    }
}

engine::SceneObject* SceneWiring::Object(const std::string& path) {
    if (engine::SceneObject* found = _root->Find(path)) return found;
    // One error for the missing layout is enough.
    if (_layoutLoaded) Fail("no object at \"" + path + "\"");
    return nullptr;
}

engine::SceneObject* SceneWiring::Instantiate(const std::string& prefabPath,
                                              const std::string& parentPath) {
    // The parent is looked up first, so a bad parent path costs one error at most and loads no
    // prefab.
    engine::SceneObject* parent = Object(parentPath);
    if (!parent) return nullptr;
    auto prefab = CachedResources::Load<engine::Prefab>(prefabPath);
    if (!prefab) {
        Fail("no prefab at \"" + prefabPath + "\" for \"" + parentPath + "\"");
        return nullptr;
    }
    return engine::Instantiate(prefab, parent);
}

std::shared_ptr<engine::Prefab> SceneWiring::Template(const std::string& prefabPath) {
    auto prefab = CachedResources::Load<engine::Prefab>(prefabPath);
    if (!prefab) Fail("no template at \"" + prefabPath + "\"");
    return prefab;
}

void SceneWiring::MissingComponent(const std::string& path, const std::type_info& type) {
    Fail("\"" + path + "\" has no " + TypeName(type));
}

void SceneWiring::Fail(const std::string& message) {
    ++_errors;
    engine::Log::Error(_sceneName + ": " + message);
}

}  // namespace roadmend
