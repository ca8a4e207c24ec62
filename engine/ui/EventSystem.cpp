/*
 * Turns a runtime's input into calls on its UI controls, through two frame hooks: one handles
 * events, the other brings the layout up to date at the end of the frame. Each event pass
 * refreshes the layout first, then deals with pointer, wheel, text keys and focus movement. What a
 * press hit is settled when it begins and kept until the release, which is how a tap is told from
 * a drag. The selection, moved by presses and keys, is separate from the keyboard focus, which
 * only the keys move.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// One system per runtime. The pointers do not own; the hooks added in current() do.
std::map<Runtime*, EventSystem*>& Systems() {
    static std::map<Runtime*, EventSystem*> systems;
    return systems;
}

// Graphics under `o` that the pointer hits at `screen`, in drawing order (parents, then children
// in sibling order).
void CollectHits(SceneObject& o, Vec2 screen, std::vector<Graphic*>& out) {
    // Returning here drops the whole branch, so the walk never has to look back up for an inactive
    // parent.
    if (!o.activeSelf() || o.destroyPending()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Raycast(screen)) out.push_back(g);
    for (auto& child : o.children()) CollectHits(*child, screen, out);
}

// The search starts at `o` itself and the nearest match wins, so a hit on a label inside a button
// finds the button. A disabled match is passed over and the search goes on upwards.
template <typename T>
T* FirstAbove(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Testing only each object's own flags is enough because the walk comes down from the root. The
// results are Refs because callers run callbacks while going through them.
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
    auto it = systems.find(&_runtime);
    // Without this, a later runtime at the same address would find a dangling pointer.
    if (it != systems.end() && it->second == this) systems.erase(it);
}

// The first call for a runtime creates its system and adds the hooks; later calls find it in the
// map.
EventSystem& EventSystem::current() {
    Runtime& rt = Runtime::Current();
    auto& systems = Systems();
    if (auto it = systems.find(&rt); it != systems.end()) return *it->second;
    // The runtime's hooks own it, so it goes when the runtime does.
    auto owned = std::make_shared<EventSystem>(rt);
    systems[&rt] = owned.get();
    rt.AddHook(FramePhase::UiEvents, [owned] { owned->Process(); });
    rt.AddHook(FramePhase::EndOfFrame, [owned] { owned->Refresh(); });
    // dump["ui"]["focus"]: the path of the control whose focus ring shows, or "none".
    rt.AddDumpContributor([system = owned.get()](nlohmann::json& dump) {
        dump["ui"]["focus"] =
            system->focusShown() ? system->focused()->gameObject()->Path() : "none";
    });
    return *owned;
}

// Unlike current(), this never creates a system and returns null when there is none.
EventSystem* EventSystem::existing() {
    if (!Runtime::HasCurrent()) return nullptr;
    auto& systems = Systems();
    auto it = systems.find(&Runtime::Current());
    return it == systems.end() ? nullptr : it->second;
}

// Any graphic that takes the hit counts, not only those that belong to a control.
bool EventSystem::IsPointerOverUI() {
    if (!Runtime::HasCurrent()) return false;
    EventSystem& es = current();
    return es.RaycastTop(es._runtime.input().pointerPosition()) != nullptr;
}

// Topmost first, so both orders are reversed: if canvas A is drawn first with hits a1, a2 and then
// B with b1, the result is b1, a2, a1.
std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<Graphic*> out;
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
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

// Only the topmost graphic is asked. One that belongs to no control therefore blocks the controls
// beneath it.
Selectable* EventSystem::SelectableAt(Vec2 screen) const {
    Graphic* top = RaycastTop(screen);
    return top ? FirstAbove<Selectable>(top->gameObject()) : nullptr;
}

InputField* EventSystem::focusedInput() const {
    auto* input = dynamic_cast<InputField*>(_selected.get());
    // Being selected is not enough: a field can stay selected after its edit has ended.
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
    if (previous == selectable) return;
    // Changed before the callbacks run, so one that asks for the selection gets the new one. The
    // old control is told before the new.
    _selected = selectable;
    if (previous) previous->OnDeselect();
    if (selectable) selectable->OnSelect();
}

void EventSystem::Process() {
    // Hit tests below use the rectangles, so these must first reflect what has changed since the
    // last refresh.
    Refresh();
    InputState& in = _runtime.input();
    const Vec2 p = in.pointerPosition();
    if (in.pointerDown())
        PointerDown(p);
    else if (in.pointerHeld() && _pressActive)
        PointerHeld(p);
    // Not an else: a press and release reported in the same frame still make a click.
    if (in.pointerUp()) PointerUp(p);
    if (in.scroll() != 0) Scroll(p, in.scroll());
    Keyboard();
    Navigate();
}

Selectable* EventSystem::focused() const {
    return _focus.get();
}

// A control counts as reachable only if a pointer at its centre would hit it, which leaves out
// those covered by something else, such as a panel on top.
bool EventSystem::Reaches(Selectable* s) const {
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable() || dynamic_cast<Scrollbar*>(s))
        return false;
    RectTransform* r = RectTransform::Of(s->gameObject());
    if (!r) return false;
    const Vec2 c = r->screenCenter();
    if (c.x < 0 || c.y < 0 || c.x >= _runtime.screenWidth() || c.y >= _runtime.screenHeight())
        return false;
    return SelectableAt(c) == s;
}

// Next and Previous step through this order, and its first control takes the focus when there was
// none.
std::vector<Selectable*> EventSystem::Reachable() const {
    std::vector<Selectable*> out;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (!canvas->receivesEvents || canvas->drawnBehindWorld()) continue;
        std::vector<Ref<Selectable>> all;
        CollectAll(*canvas->gameObject(), all);
        for (auto& s : all)
            if (Reaches(s.get())) out.push_back(s.get());
    }
    // Rows a few pixels apart read as one row.
    constexpr float kRow = 8;
    // Needs no null test, since Reaches turns away controls without a RectTransform; Nearest
    // relies on the same.
    auto centre = [](Selectable* s) { return RectTransform::Of(s->gameObject())->screenCenter(); };
    std::stable_sort(out.begin(), out.end(), [&](Selectable* a, Selectable* b) {
        const Vec2 ca = centre(a), cb = centre(b);
        if (std::abs(ca.y - cb.y) > kRow) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

Selectable* EventSystem::Nearest(const std::vector<Selectable*>& among, Vec2 from,
                                 Vec2 direction) const {
    // Ahead along the direction, closest first, a sideways step counting double.
    constexpr float kSidewaysWeight = 2;
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : among) {
        const Vec2 d = RectTransform::Of(s->gameObject())->screenCenter() - from;
        const float ahead = d.x * direction.x + d.y * direction.y;
        // Leaves out what lies behind and the starting control itself, whose distance is 0.
        if (ahead <= 1) continue;
        const float sideways = std::abs(d.x * direction.y - d.y * direction.x);
        // Going right from (0, 0), a control at (100, 0) scores 100 and one at (60, 30) scores 60
        // + 2 * 30 = 120, so the first wins although the second is nearer. On equal scores the
        // earlier in the list stays.
        const float score = ahead + kSidewaysWeight * sideways;
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    return best;
}

void EventSystem::Navigate() {
    InputState& in = _runtime.input();
    // Only the ring is hidden; `_focus` stays, so the next key shows it where it was.
    if (in.pointerMoved() || !navigation) _focusShown = false;
    // While a field is being edited, the keys belong to its text.
    if (!navigation || focusedInput()) return;
    Selectable* current = _focus.get();
    // The focused control may have been hidden, disabled or covered since the last frame.
    if (current && !Reaches(current)) current = nullptr, _focus = nullptr, _focusShown = false;
    if (in.ActionDown(InputAction::Submit) && _focusShown && current) {
        current->OnSubmit();
        return;
    }
    struct Step {
        InputAction action;
        Vec2 direction;
    };
    // Screen y grows downwards, so up is -1.
    static constexpr Step kSteps[] = {{InputAction::Up, {0, -1}},
                                      {InputAction::Down, {0, 1}},
                                      {InputAction::Left, {-1, 0}},
                                      {InputAction::Right, {1, 0}}};
    const bool next = in.ActionDown(InputAction::Next),
               previous = in.ActionDown(InputAction::Previous);
    const Step* step = nullptr;
    // With several direction keys down in one frame the last in the table wins, and any direction
    // goes before Next and Previous.
    for (const Step& candidate : kSteps)
        if (in.ActionDown(candidate.action)) step = &candidate;
    if (!step && !next && !previous) return;
    const std::vector<Selectable*> all = Reachable();
    if (all.empty()) return;
    Selectable* target = nullptr;
    if (!_focusShown || !current) {
        // The first key only shows where the focus is.
        target = current ? current : all.front();
    } else if (step) {
        target =
            Nearest(all, RectTransform::Of(current->gameObject())->screenCenter(), step->direction);
    } else {
        const auto at = std::find(all.begin(), all.end(), current);
        const long n = static_cast<long>(all.size());
        const long i = at == all.end() ? 0 : at - all.begin();
        // Wraps at both ends. Of 3 controls, Next from index 2 gives 3 % 3 = 0; Previous from 0
        // gives -1, which % leaves negative, so n is added: (-1 + 3) % 3 = 2.
        target = all[static_cast<size_t>(((next ? i + 1 : i - 1) % n + n) % n)];
    }
    // Nothing lies in that direction, so the focus stays put.
    if (!target) target = current;
    _focus = target;
    _focusShown = true;
    Select(target);
}

void EventSystem::PointerDown(Vec2 screen) {
    Graphic* top = RaycastTop(screen);
    _pressOverUI = top != nullptr;
    _pressActive = true;
    _dragging = false;
    _pressPosition = screen;
    SceneObject* hit = top ? top->gameObject() : nullptr;
    Selectable* s = hit ? FirstAbove<Selectable>(hit) : nullptr;
    // A button inside a scroll area sets both this and `_pressed`; how far the pointer then moves
    // decides which of them gets the gesture.
    _dragScroll = hit ? FirstAbove<ScrollRect>(hit) : nullptr;
    auto* bar = dynamic_cast<Scrollbar*>(s);
    _dragBar = bar && bar->IsInteractable() ? bar : nullptr;
    _pressed = s && s->IsInteractable() ? s : nullptr;
    // A press on empty space or on a control that is not interactable passes null and so clears
    // the selection.
    Select(_pressed.get());
    // Read again from the Ref because Select has run callbacks in between.
    if (Selectable* pressed = _pressed.get()) pressed->OnPointerDown();
    if (Scrollbar* b = _dragBar.get()) b->OnBeginDrag(screen);
}

void EventSystem::PointerHeld(Vec2 screen) {
    // A scrollbar follows from the first move, without the threshold, and keeps the scroll area
    // around it from moving.
    if (Scrollbar* bar = _dragBar.get()) {
        bar->OnDrag(screen);
        return;
    }
    ScrollRect* scroll = _dragScroll.get();
    if (!scroll) return;
    // Measured from where the press began. Once passed, the drag lasts until the release, even if
    // the pointer comes back.
    if (!_dragging && (screen - _pressPosition).Length() >= dragThreshold) {
        // A drag, not a tap: the control under the press will not be clicked.
        _dragging = true;
        if (Selectable* pressed = _pressed.get()) pressed->OnPointerUp();
        _pressed = nullptr;
        // Begins at the press point, not the current one, and the first OnDrag follows in this
        // same call.
        scroll->OnBeginDrag(_pressPosition);
    }
    if (_dragging) scroll->OnDrag(screen);
}

void EventSystem::PointerUp(Vec2 screen) {
    if (Selectable* pressed = _pressed.get()) {
        pressed->OnPointerUp();
        // Sliding off the control before letting go cancels the click, as does a control that
        // stopped being interactable meanwhile.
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
    // Typed text goes in before the keys, so an Enter in the same frame ends the edit with that
    // text included.
    if (!in.text().empty()) input->AppendText(in.text());
    for (const char* key : {"Backspace", "Delete", "Left", "Right", "Home", "End", "Enter"}) {
        if (!in.KeyDown(key)) continue;
        input->ProcessKey(key);
        if (!input->isFocused()) break;  // Enter ended the edit
    }
}

// The order matters: the scale factor sets the canvas size that the layout works in, and scroll
// bounds depend on the sizes the layout produces. Nested canvases are handled with their root.
void EventSystem::Refresh() {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        SceneObject* root = canvas->gameObject();
        if (auto* scaler = root->GetComponent<CanvasScaler>(); scaler && scaler->enabled())
            scaler->Apply();
        // Groups first: turning a toggle on may build the objects the layout then places.
        std::vector<Ref<ToggleGroup>> groups;
        CollectAll(*root, groups);
        // Each Ref is tested at its turn, since the calls made for an earlier group may have
        // changed the tree.
        for (auto& g : groups)
            if (g) g->EnsureValidState();
        LayoutRebuilder::RebuildBranch(root);
        std::vector<Ref<ScrollRect>> scrolls;
        CollectAll(*root, scrolls);
        for (auto& s : scrolls)
            if (s) s->UpdateBounds();
    }
}

}  // namespace engine
