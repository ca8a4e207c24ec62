/*
 * Implements the scene tree: each object owns its children and components through unique pointers,
 * and a scene owns its root objects. An object is effectively active only when it and all its
 * ancestors are flagged active, and changes of that state reach components as OnEnable and
 * OnDisable. Destruction takes two steps: Destroy flags things and disables them at once, then
 * RemoveDestroyed frees them later, so pointers stay usable in between.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

SceneObject::~SceneObject() {
    // Children first, then own components, so OnDestroy sees a whole parent.
    _children.clear();
    // Each component gets OnDestroy before the list is cleared, so one can still reach its
    // neighbours on this object.
    for (auto& c : _components) c->OnDestroy();
    _components.clear();
}

// The new object takes its parent's scene, which need not be the active one. Without a parent
// there must be an active scene, since the object is added to its roots.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    World& world = Runtime::Current().world();
    Scene* scene = parent ? parent->_scene : world.active();
    // The constructor is private, so std::make_unique could not call it.
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
    SceneObject* raw = owned.get();
    if (parent) {
        raw->_parent = parent;
        parent->_children.push_back(std::move(owned));
    } else {
        scene->_roots.push_back(std::move(owned));
    }
    return raw;
}

Scene* SceneObject::scene() const {
    return _scene;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_active) return false;
    return true;
}

// Effective state is read before the flag changes, because PropagateActive acts only on a real
// difference. Turning on a child under an inactive parent goes from false to false, so no callback
// runs.
void SceneObject::SetActive(bool active) {
    if (_active == active) return;
    bool was = activeInHierarchy();
    _active = active;
    PropagateActive(was);
}

void SceneObject::PropagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now == wasActive) return;
    if (now) Runtime::Current().world().NoteNewComponent();
    for (auto& c : _components) {
        if (!c->_enabled) continue;
        if (now) {
            c->OnEnable();
        } else {
            c->StopAllSequences();  // a hidden object's sequences end, as its owner expects
            c->OnDisable();
        }
    }
    // A child whose own flag is off was inactive before and stays so, hence its branch is skipped.
    // The others shared this object's old state, so wasActive holds for them too.
    for (auto& ch : _children) {
        if (!ch->_active) continue;
        ch->PropagateActive(wasActive);
    }
}

// Owner, list and version are up to date before OnEnable runs, so the callback can already use its
// object. On an active object this happens inside AddComponent, before the caller has the pointer.
void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->_owner = this;
    Runtime::Current().world().NoteNewComponent();
    Component* raw = component.get();
    _components.push_back(std::move(component));
    ++_componentsVersion;
    if (activeInHierarchy()) raw->OnEnable();
}

// Ownership passes through a local pointer between the old list and the new one, and the object
// lands last among its new siblings. The ancestor walk comes first, as a cycle would leave the
// branch owning itself and make walks up the parents endless.
void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) return;
    for (SceneObject* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error("SetParent: '" + _name + "' cannot become a child of its own descendant");
            return;
        }
    std::unique_ptr<SceneObject> self;
    if (_parent) {
        self = _parent->DetachChild(this);
    } else {
        auto& roots = _scene->_roots;
        auto it =
            std::find_if(roots.begin(), roots.end(), [&](auto& r) { return r.get() == this; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    }
    _parent = parent;
    if (parent) {
        std::function<void(SceneObject&)> rescene = [&](SceneObject& o) {
            o._scene = parent->_scene;
        };
        // The whole branch must change scene, not just its top, because siblingIndex and SetParent
        // find a root's list through _scene.
        Visit(rescene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it =
        std::find_if(_children.begin(), _children.end(), [&](auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    // Ownership is moved out before the erase, which would otherwise delete the child.
    auto owned = std::move(*it);
    _children.erase(it);
    return owned;
}

int SceneObject::siblingIndex() const {
    const auto& list = _parent ? _parent->_children : _scene->_roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int cur = siblingIndex();
    if (cur < 0) return;
    auto owned = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The clamp uses the size after removal, so the largest index means last place. With A, B, C,
    // moving A to 5 leaves two entries, clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
}

// Takes one name per turn: "root/Fx" looks for "root", then for "Fx" below it. Among equal names
// the first sibling not awaiting destruction wins, and there is no backtracking if the rest of the
// path fails under it.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto& ch : cur->_children)
            if (ch->_name == part && !ch->_destroyPending) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(cur);
}

std::string SceneObject::Path() const {
    std::string p = _name;
    for (const SceneObject* o = _parent; o; o = o->_parent) p = o->_name + "/" + p;
    return p;
}

bool SceneObject::SendMessage(const std::string& method, const std::string& argument) {
    bool handled = false;
    // Copy: a handler may add components.
    std::vector<Component*> comps;
    for (auto& c : _components) comps.push_back(c.get());
    // The |= does not short-circuit, so later components get the message even after one has
    // handled it.
    for (Component* c : comps) handled |= c->HandleMessage(method, argument);
    return handled;
}

void SceneObject::Visit(const std::function<void(SceneObject&)>& fn) {
    fn(*this);
    // The index loop reads the size anew each turn, so fn may append children, and those are
    // visited too.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->Visit(fn);
}

void SceneObject::MarkDestroyed() {
    if (_destroyPending) return;
    _destroyPending = true;
    for (auto& c : _components) c->_destroyPending = true;
    for (auto& ch : _children) ch->MarkDestroyed();
}

// Components removed from a surviving object get OnDestroy here; those of an erased child get it
// from the child's destructor. Erasing first means the recursion enters only surviving children.
void SceneObject::RemoveDestroyed() {
    for (auto& c : _components)
        if (c->_destroyPending) c->OnDestroy();
    if (std::erase_if(_components, [](auto& c) { return c->_destroyPending; }) > 0)
        ++_componentsVersion;
    std::erase_if(_children, [](auto& ch) { return ch->_destroyPending; });
    for (auto& ch : _children) ch->RemoveDestroyed();
}

void Destroy(SceneObject* object) {
    if (!object || object->destroyPending()) return;
    bool wasActive = object->activeInHierarchy();
    // Flags are set before any callback, so a handler that destroys the same object again returns
    // at once. An object that was already inactive gets no OnDisable here.
    object->MarkDestroyed();
    if (wasActive) {
        object->Visit([](SceneObject& o) {
            for (auto& c : o.components())
                if (c->enabled() && o.activeInHierarchy()) {
                    c->StopAllSequences();
                    c->OnDisable();
                }
        });
    }
}

void Destroy(Component* component) {
    if (!component || component->destroyPending()) return;
    if (component->isActiveAndEnabled()) component->OnDisable();
    // This applies to a disabled component too, since the scheduler checks whether the object is
    // active, not whether the component is enabled.
    component->StopAllSequences();
    component->_destroyPending = true;  // its object drops it at the end of the frame
}

}  // namespace engine
