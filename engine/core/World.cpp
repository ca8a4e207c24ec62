/*
 * Holds two scenes, a replaceable active one and a keep-alive one that survives scene changes, and
 * drives the components in both. RequestLoad only records a name; EndFrame first removes marked
 * objects, then builds the recorded scene through Apply, which LoadNow reaches directly. RunStarts
 * and RunUpdates each work from a snapshot taken by Runnable and recheck every component just
 * before calling it. RunUpdates skips whatever RunStarts has not started yet.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ExceptionGuard.h"
#include "engine/core/Log.h"

namespace engine {

World::World()
    : _active(std::make_unique<Scene>("", -1)),
      _keepAlive(std::make_unique<Scene>("KeepAlive", -1)) {}

World::~World() {
    // Members are destroyed in reverse order of declaration, which would take the keep-alive scene
    // first; the explicit resets make the active scene go before it.
    _active.reset();
    _keepAlive.reset();
}

void World::Register(const std::string& name, int buildIndex, Builder builder) {
    _registry[name] = Entry{buildIndex, std::move(builder)};
}

bool World::IsRegistered(const std::string& name) const {
    return _registry.count(name) != 0;
}

bool World::RequestLoad(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scenes.Load: no scene named '" + name + "' is registered");
        return false;
    }
    _pending = name;
    return true;
}

bool World::RequestLoad(int buildIndex) {
    // The registry is ordered by name, so if two scenes share an index, the first by name is
    // requested.
    for (auto& [name, e] : _registry)
        if (e.buildIndex == buildIndex) return RequestLoad(name);
    Log::Error("Scenes.Load: no scene with build index " + std::to_string(buildIndex));
    return false;
}

bool World::LoadNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scenes.Load: no scene named '" + name + "' is registered");
        return false;
    }
    Apply(name);
    return true;
}

void World::LoadEmpty(const std::string& name) {
    _active = std::make_unique<Scene>(name, -1);
}

void World::Apply(const std::string& name) {
    // Objects of the old scene go (keep-alive ones already live in their own scene).
    _active.reset();
    _active = std::make_unique<Scene>(name, _registry[name].buildIndex);
    // Runs a copy, so a builder that registers its own name again does not replace the function
    // being executed.
    Builder builder = _registry[name].builder;
    if (builder) builder();
    if (onSceneLoaded) onSceneLoaded(name);
}

void World::MarkKeepAlive(SceneObject* object) {
    if (!object) return;
    while (object->parent()) object = object->parent();  // keep-alive applies to a whole root
    if (object->_scene == _keepAlive.get()) return;
    auto& roots = object->_scene->_roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == object; });
    if (it == roots.end()) return;
    // Taking ownership first keeps the tree alive through the erase. Every object in it, not just
    // the root, then gets the new scene pointer.
    auto owned = std::move(*it);
    roots.erase(it);
    owned->Visit([&](SceneObject& o) { o._scene = _keepAlive.get(); });
    _keepAlive->_roots.push_back(std::move(owned));
}

SceneObject* World::FindRoot(const std::string& name) const {
    if (auto* r = _active->FindRoot(name)) return r;
    return _keepAlive->FindRoot(name);
}

SceneObject* World::FindPath(const std::string& path) const {
    auto slash = path.find('/');
    // Without a slash, substr(0, npos) is the whole path and the root itself is the answer.
    // "Canvas/Panel/Button" finds the root Canvas, then asks it for "Panel/Button".
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->Find(path.substr(slash + 1));
}

void World::VisitAll(const std::function<void(SceneObject&)>& fn) {
    // Indexing against the current size lets fn append roots, which could invalidate a range-for's
    // iterators; the appended ones are visited too.
    for (Scene* s : {_keepAlive.get(), _active.get()})
        for (size_t i = 0; i < s->_roots.size(); ++i) s->_roots[i]->Visit(fn);
}

namespace {
// Collects the components to run first: running them may add or destroy objects.
std::vector<Ref<Component>> Runnable(World& world) {
    std::vector<Ref<Component>> out;
    world.VisitAll([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.destroyPending()) return;
        for (auto& c : o.components())
            if (c->enabled() && !c->destroyPending()) out.emplace_back(c.get());
    });
    return out;
}
}  // namespace

void World::RunStarts() {
    // Nothing was added or shown since the last look: no component can be waiting to start.
    if (_newComponents == 0) return;
    // Cleared before any Start runs, so a component noted during a Start still triggers the next
    // RunStarts.
    _newComponents = 0;
    for (auto& ref : Runnable(*this)) {
        Component* c = ref.get();
        if (!c || c->_started || !c->isActiveAndEnabled()) continue;
        // Set ahead of the call, so a Start that throws is not tried again.
        c->_started = true;
        ExceptionGuard::Run(c, "Start", [c] { c->Start(); });
    }
}

void World::RunUpdates() {
    for (auto& ref : Runnable(*this)) {
        Component* c = ref.get();
        // Components added this frame start on the next one, before their first Update.
        if (!c || !c->_started || !c->isActiveAndEnabled()) continue;
        ExceptionGuard::Run(c, "Update", [c] { c->Update(); });
    }
}

void World::DestroyMarked() {
    for (Scene* s : {_keepAlive.get(), _active.get()}) {
        std::erase_if(s->_roots, [](auto& r) { return r->destroyPending(); });
        for (auto& r : s->_roots) r->RemoveDestroyed();
    }
}

bool World::EndFrame() {
    DestroyMarked();
    if (!_pending) return false;
    // The name is copied out and the request cleared before Apply, so a RequestLoad made by the
    // builder stays pending for the next EndFrame.
    std::string name = *_pending;
    _pending.reset();
    Apply(name);
    return true;
}

void World::Clear() {
    _active = std::make_unique<Scene>("", -1);
    _keepAlive = std::make_unique<Scene>("KeepAlive", -1);
    _pending.reset();
}

size_t World::objectCount() {
    size_t n = 0;
    VisitAll([&](SceneObject&) { ++n; });
    return n;
}

}  // namespace engine
