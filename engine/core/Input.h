#pragma once
// This frame's input: the primary pointer (mouse or touch) in screen pixels, the other mouse
// buttons, and keys by name ("Escape", "F", "LeftShift", "LeftControl", "Enter", "Backspace",
// "Left", "Right", "Up", "Down").

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The mouse's buttons. The left one is the primary pointer that touches also drive; the others
// come from a mouse only.
enum class MouseButton { Left, Right, Middle };
constexpr int MOUSE_BUTTON_COUNT = 3;

// What a key or a game controller's button asks for, whatever the device: the UI and the game
// read these rather than key names, so a keyboard, a controller (its buttons and d-pad arrive as
// the keys "PadA", "PadB", "PadX", "PadY", "PadStart", "PadBack", "PadUp", "PadDown", "PadLeft",
// "PadRight") and a later platform's own keys all steer alike.
enum class InputAction { Up, Down, Left, Right, Next, Previous, Submit, Cancel, Pause };

// One event as a backend or a script fed it.
struct InputEvent {
    enum Kind { Pointer, Move, KeyEv, Text, Scroll } kind;
    Vec2 pos;
    bool pressed = false;
    std::string name;  // key name, or typed text
    float amount = 0;
    MouseButton button = MouseButton::Left;  // of a Pointer event
};

class InputState {
  public:
    // Sees every fed event before it is queued; returning false drops it (a replay keeps the live
    // user out this way). Empty keeps every event.
    using FeedFilter = std::function<bool(const InputEvent&)>;
    void SetFeedFilter(FeedFilter filter) { _filter = std::move(filter); }
    // Queues an event past the filter: what a replay feeds.
    void Inject(const InputEvent& event) { _pending.push_back(event); }

    // Fed by a backend or a script before the frame runs.
    void FeedPointer(Vec2 screen, bool pressed);
    // A mouse button at a screen point; the left one is the primary pointer.
    void FeedMouseButton(Vec2 screen, MouseButton button, bool pressed);
    void FeedPointerMove(Vec2 screen);
    void FeedKey(const std::string& name, bool pressed);
    void FeedText(const std::string& utf8);
    void FeedScroll(float dy);
    // Turns fed events into this frame's edges; called once at the start of a frame.
    void BeginFrame();

    bool pointerDown() const { return _pointerDown; }  // pressed this frame
    bool pointerHeld() const { return _pointerHeld; }
    bool pointerUp() const { return _pointerUp; }  // released this frame
    Vec2 pointerPosition() const { return _pointer; }
    // Any mouse button read the same way; Left is the primary pointer above.
    bool ButtonDown(MouseButton button) const;
    bool Button(MouseButton button) const;
    bool ButtonUp(MouseButton button) const;
    bool KeyDown(const std::string& name) const;
    bool Key(const std::string& name) const;
    bool KeyUp(const std::string& name) const;
    const std::string& text() const { return _text; }
    float scroll() const { return _scroll; }
    // A key or button of the action went down this frame (Previous: Tab with a Shift held).
    bool ActionDown(InputAction action) const;
    // The pointer moved or pressed this frame: keyboard and controller cursors step aside.
    bool pointerMoved() const { return _pointerMoved; }

  private:
    using Pending = InputEvent;
    void Feed(const InputEvent& event);
    int ButtonBits(MouseButton button) const;
    FeedFilter _filter;
    std::vector<Pending> _pending;
    Vec2 _pointer;
    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false, _pointerMoved = false;
    std::map<std::string, int> _keys;       // bit 1: held, 2: down this frame, 4: up this frame
    int _buttons[MOUSE_BUTTON_COUNT] = {};  // the buttons other than Left, bits as for keys
    std::string _text;
    float _scroll = 0;
};

// Static view of the current runtime's input.
class Input {
  public:
    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    static Vec2 mousePosition();
    static bool GetKeyDown(const std::string& name);
    static bool GetKey(const std::string& name);
    static bool GetKeyUp(const std::string& name);
    static const std::string& inputString();
    static bool GetActionDown(InputAction action);
    static bool pointerMoved();
};

}  // namespace engine
