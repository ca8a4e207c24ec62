/*
 * Finds the graphic under the pointer and turns presses, movement, wheel steps and keys into calls
 * on the controls above it. Each frame Process first refreshes the layout, so hits are tested
 * against current rectangles, then handles down or held, up, wheel and keyboard in that order.
 * What a press landed on is remembered from PointerDown until PointerUp, and PointerHeld may turn
 * it from a click into a drag on the way. A second refresh at the end of the frame takes in what
 * changed since.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// Holds plain pointers without owning them; the EventSystem destructor removes its own entry.
std::map<Runtime*, EventSystem*>& Systems() {
    static std::map<Runtime*, EventSystem*> systems;
    return systems;
}

// Graphics under `o` that the pointer hits at `screen`, in drawing order (parents, then children
// in sibling order).
void CollectHits(SceneObject& o, Vec2 screen, std::vector<Graphic*>& out) {
    // Testing activeSelf is enough because the walk comes down from an active root canvas and
    // stops at the first inactive object.
    if (!o.activeSelf() || o.destroyPending()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Raycast(screen)) out.push_back(g);
    for (auto& child : o.children()) CollectHits(*child, screen, out);
}

// Nearest match first, starting with the object itself, so a graphic on the control's own object
// counts. Disabled components are passed over and the search goes on upwards.
template <typename T>
T* FirstAbove(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Gathers Refs before anything is called, because the calls made on the results may create or
// destroy objects, which would upset a walk still in progress.
template <typename T>
void CollectAll(SceneObject& o, std::vector<Ref<T>>& out) {
    if (!o.activeSelf() || o.destroyPending()) return;
    for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->enabled()) out.emplace_back(t);
    for (auto& child : o.children()) CollectAll(*child, out);
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime) {}

EventSystem::~EventSystem() {
    auto& systems = Systems();
    // The entry is erased only if it still points to this system, so destroying another one made
    // for the same runtime leaves the registered one in place.
    auto it = systems.find(&_runtime);
    if (it != systems.end() && it->second == this) systems.erase(it);
}

EventSystem& EventSystem::current() {
    Runtime& rt = Runtime::Current();
    auto& systems = Systems();
    if (auto it = systems.find(&rt); it != systems.end()) return *it->second;
    // The runtime's hooks own it, so it goes when the runtime does.
    auto owned = std::make_shared<EventSystem>(rt);
    systems[&rt] = owned.get();
    rt.AddHook(FramePhase::UiEvents, [owned] { owned->Process(); });
    rt.AddHook(FramePhase::EndOfFrame, [owned] { owned->Refresh(); });
    return *owned;
}

bool EventSystem::IsPointerOverUI() {
    // Without a current runtime there is nothing to ask, and current() would need one.
    if (!Runtime::HasCurrent()) return false;
    EventSystem& es = current();
    return es.RaycastTop(es._runtime.input().pointerPosition()) != nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> out;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    // Canvases come in drawing order, so both they and the hits within each are reversed to put
    // the top-most first.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (!c->receivesEvents || c->drawnBehindWorld()) continue;
        std::vector<Graphic*> hits;
        CollectHits(*c->gameObject(), screen, hits);
        out.insert(out.end(), hits.rbegin(), hits.rend());
    }
    return out;
}

Graphic* EventSystem::RaycastTop(Vec2 screen) const {
    std::vector<Graphic*> all = RaycastAll(screen);
    return all.empty() ? nullptr : all.front();
}

Selectable* EventSystem::SelectableAt(Vec2 screen) const {
    Graphic* top = RaycastTop(screen);
    return top ? FirstAbove<Selectable>(top->gameObject()) : nullptr;
}

InputField* EventSystem::focusedInput() const {
    auto* input = dynamic_cast<InputField*>(_selected.get());
    return input && input->isFocused() ? input : nullptr;
}

SceneObject* EventSystem::currentSelectedGameObject() const {
    Selectable* s = _selected.get();
    return s ? s->gameObject() : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) {
    Select(object ? FirstAbove<Selectable>(object) : nullptr);
}

void EventSystem::Select(Selectable* selectable) {
    Selectable* previous = _selected.get();
    // Selecting the same control again sends no callbacks, so pressing a focused input does not
    // end its edit.
    if (previous == selectable) return;
    // Stored before the callbacks run, so they already see the new selection.
    _selected = selectable;
    if (previous) previous->OnDeselect();
    if (selectable) selectable->OnSelect();
}

void EventSystem::Process() {
    Refresh();
    InputState& in = _runtime.input();
    const Vec2 p = in.pointerPosition();
    // Down and up are tested separately, so a press and release within one frame still make a
    // click.
    if (in.pointerDown())
        PointerDown(p);
    else if (in.pointerHeld() && _pressActive)
        PointerHeld(p);
    if (in.pointerUp()) PointerUp(p);
    if (in.scroll() != 0) Scroll(p, in.scroll());
    Keyboard();
}

void EventSystem::PointerDown(Vec2 screen) {
    Graphic* top = RaycastTop(screen);
    _pressOverUI = top != nullptr;
    _pressActive = true;
    _dragging = false;
    _pressPosition = screen;
    SceneObject* hit = top ? top->gameObject() : nullptr;
    Selectable* s = hit ? FirstAbove<Selectable>(hit) : nullptr;
    // Both the control and the scroll view are noted, as it is not yet known whether this press
    // will be a tap or a drag.
    _dragScroll = hit ? FirstAbove<ScrollRect>(hit) : nullptr;
    auto* bar = dynamic_cast<Scrollbar*>(s);
    _dragBar = bar && bar->IsInteractable() ? bar : nullptr;
    _pressed = s && s->IsInteractable() ? s : nullptr;
    // Null when the press missed every control or hit one that is not interactable, which clears
    // the selection and takes the focus from an input.
    Select(_pressed.get());
    if (Selectable* pressed = _pressed.get()) pressed->OnPointerDown();
    if (Scrollbar* b = _dragBar.get()) b->OnBeginDrag(screen);
}

void EventSystem::PointerHeld(Vec2 screen) {
    // A held scrollbar takes all the movement, so a scroll view around it does not drag as well.
    if (Scrollbar* bar = _dragBar.get()) {
        bar->OnDrag(screen);
        return;
    }
    ScrollRect* scroll = _dragScroll.get();
    if (!scroll) return;
    // With a threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10 pixels
    // and starts the drag.
    if (!_dragging && (screen - _pressPosition).Length() >= dragThreshold) {
        // A drag, not a tap: the control under the press will not be clicked.
        _dragging = true;
        if (Selectable* pressed = _pressed.get()) pressed->OnPointerUp();
        _pressed = nullptr;
        // The drag begins from the press position and OnDrag follows in the same frame, so the
        // distance covered before the threshold is passed on too.
        scroll->OnBeginDrag(_pressPosition);
    }
    if (_dragging) scroll->OnDrag(screen);
}

void EventSystem::PointerUp(Vec2 screen) {
    if (Selectable* pressed = _pressed.get()) {
        pressed->OnPointerUp();
        // The control is looked up again at the release point, so sliding off it before letting go
        // cancels the click. After a drag began, _pressed is null and this is not reached.
        if (SelectableAt(screen) == pressed && pressed->IsInteractable()) pressed->OnPointerClick();
    }
    if (ScrollRect* scroll = _dragScroll.get(); scroll && _dragging) scroll->OnEndDrag();
    _pressed = nullptr;
    _dragScroll = nullptr;
    _dragBar = nullptr;
    _pressActive = false;
    _dragging = false;
}

void EventSystem::Scroll(Vec2 screen, float steps) {
    Graphic* top = RaycastTop(screen);
    if (ScrollRect* scroll = top ? FirstAbove<ScrollRect>(top->gameObject()) : nullptr)
        scroll->OnScroll(steps);
}

void EventSystem::Keyboard() {
    InputField* input = focusedInput();
    if (!input) return;
    InputState& in = _runtime.input();
    // Text goes in before the keys, so characters typed in the same frame as Enter are part of the
    // edit that it ends.
    if (!in.text().empty()) input->AppendText(in.text());
    for (const char* key : {"Backspace", "Delete", "Left", "Right", "Home", "End", "Enter"}) {
        if (!in.KeyDown(key)) continue;
        input->ProcessKey(key);
        if (!input->isFocused()) break;  // Enter ended the edit
    }
}

void EventSystem::Refresh() {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        SceneObject* root = canvas->gameObject();
        // The scale comes first, since the canvas size in canvas units depends on it.
        if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            scaler->Apply();
        // Groups first: turning a toggle on may build the objects the layout then places.
        std::vector<Ref<ToggleGroup>> groups;
        CollectAll(*root, groups);
        for (auto& g : groups)
            if (g) g->EnsureValidState();
        LayoutRebuilder::RebuildBranch(root);
        std::vector<Ref<ScrollRect>> scrolls;
        CollectAll(*root, scrolls);
        // Runs after the rebuild so that the bounds come from the new layout. Each Ref is tested
        // because an earlier call may have removed its target.
        for (auto& s : scrolls)
            if (s) s->UpdateBounds();
    }
}

}  // namespace engine
