#pragma once
// Routes the pointer and the keyboard to the UI once per frame (FramePhase::UiEvents): a press goes
// to the top-most raycast target (canvas order, then later siblings on top) and the control above
// it; a release over the same control clicks it; moving a held pointer past a few pixels drags the
// scroll view (or scrollbar) under the press instead; the wheel scrolls the view under the pointer;
// keys and typed text go to the focused input. Hidden objects, masks and CanvasGroups are
// respected. One per runtime, made when the first canvas appears (or on first use).
// Keyboard and controller: the arrows (or d-pad) move a visible focus to the nearest control the
// pointer could reach in that direction, Tab (shoulders) walks them in reading order, Enter (A)
// presses the focused one; a pointer that moves hides the focus again.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Graphic;
class Selectable;
class InputField;
class ScrollRect;
class Scrollbar;
class SceneObject;
class Runtime;

class EventSystem {
  public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The current runtime's event system, made (and hooked into its frame) on first use.
    static EventSystem& current();
    // The current runtime's event system if one was made, else null (drawing asks this way).
    static EventSystem* existing();
    // Is the pointer over a UI raycast target now? The world asks before treating a press as a tap.
    static bool IsPointerOverUI();

    // Pixels a held pointer moves before the press becomes a drag.
    float dragThreshold = 10;
    // Off while the scene steers with the arrow keys itself (a cursor on a board): the focus hides
    // and the arrows, Tab and Enter are left to the scene.
    bool navigation = true;

    // Raycast targets under a screen point, top-most first.
    std::vector<Graphic*> RaycastAll(Vec2 screen) const;
    Graphic* RaycastTop(Vec2 screen) const;
    // The control a press at `screen` would reach (the nearest Selectable at or above the hit), or
    // null.
    Selectable* SelectableAt(Vec2 screen) const;

    // The focused input (null: none) and the selected control.
    InputField* focusedInput() const;
    SceneObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(SceneObject* object);

    // The control the keyboard or controller is on, and whether its focus ring shows.
    Selectable* focused() const;
    bool focusShown() const { return _focusShown && focused(); }
    // Controls a press could reach now (active, interactable, not covered), in reading order:
    // top to bottom, then left to right.
    std::vector<Selectable*> Reachable() const;

    // True when this frame's press landed on the UI.
    bool pressWasOverUI() const { return _pressOverUI; }

    // One frame's routing (the UiEvents hook).
    void Process();
    // Layouts, toggle groups and scroll views brought up to date (before events and before
    // drawing).
    void Refresh();

  private:
    void PointerDown(Vec2 screen);
    void PointerHeld(Vec2 screen);
    void PointerUp(Vec2 screen);
    void Keyboard();
    void Navigate();
    // The reachable control nearest to the focus in a direction (dx, dy: screen, y down).
    Selectable* Nearest(const std::vector<Selectable*>& among, Vec2 from, Vec2 direction) const;
    bool Reaches(Selectable* s) const;
    void Select(Selectable* selectable);
    void Scroll(Vec2 screen, float steps);

    Runtime& _runtime;
    Ref<Selectable> _pressed;     // the control under the press
    Ref<ScrollRect> _dragScroll;  // the scroll view under the press
    Ref<Scrollbar> _dragBar;      // or the scrollbar under it
    Ref<Selectable> _selected;
    Vec2 _pressPosition;
    bool _pressActive = false;
    bool _dragging = false;
    bool _pressOverUI = false;
    Ref<Selectable> _focus;
    bool _focusShown = false;
};

}  // namespace engine
