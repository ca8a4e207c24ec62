/*
 * Queues raw input events and turns them, once a frame, into state that stays fixed until the next
 * frame. The Feed functions build an event and pass it through the optional filter into the queue;
 * BeginFrame drains that queue in order and rewrites the pointer flags, key and button bits, text
 * and scroll that the query methods read. Events are therefore invisible until BeginFrame runs.
 * The static Input functions forward to the current runtime's InputState, so they need a live
 * Runtime: Runtime::Current logs and aborts without one.
 */
#include "engine/core/Input.h"

#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

namespace {
// Separate bits, so one int holds both the lasting state and this frame's edges. A key pressed and
// later released reads 3 in the frame of the press, 1 while it stays held, 4 in the frame of the
// release and 0 after that.
constexpr int HELD = 1, WENT_DOWN = 2, WENT_UP = 4;

// Applies a press or release to a key's or button's bits; false when it must wait for the next
// frame (a press after this frame's release, or a release after this frame's press).
bool ApplyEdge(int& bits, bool pressed) {
    if (pressed) {
        if (bits & WENT_UP) return false;
        // A repeated press of something already held makes no second edge, so key repeat does not
        // look like new presses.
        if (!(bits & HELD)) bits |= WENT_DOWN;
        bits |= HELD;
    } else {
        if (bits & WENT_DOWN) return false;
        // Tested before HELD is cleared below: a release of something that was not held gives no
        // up edge.
        if (bits & HELD) bits |= WENT_UP;
        bits &= ~HELD;
    }
    return true;
}
}  // namespace

void InputState::Feed(const InputEvent& event) {
    if (!_filter || _filter(event)) _pending.push_back(event);
}
void InputState::FeedPointer(Vec2 screen, bool pressed) {
    // The event's button stays at its default, Left, which sends it down the primary pointer's
    // branch in BeginFrame.
    Feed({Pending::Pointer, screen, pressed, {}, 0});
}
void InputState::FeedMouseButton(Vec2 screen, MouseButton button, bool pressed) {
    InputEvent event{Pending::Pointer, screen, pressed, {}, 0};
    event.button = button;
    Feed(event);
}
void InputState::FeedPointerMove(Vec2 screen) {
    Feed({Pending::Move, screen, false, {}, 0});
}
void InputState::FeedKey(const std::string& name, bool pressed) {
    Feed({Pending::KeyEv, {}, pressed, name, 0});
}
void InputState::FeedText(const std::string& utf8) {
    // Typed text travels in the same field as a key name; only the kind tells them apart.
    Feed({Pending::Text, {}, false, utf8, 0});
}
void InputState::FeedScroll(float dy) {
    Feed({Pending::Scroll, {}, false, {}, dy});
}

// Edges, text and scroll last for exactly one call, while held state and the pointer position
// carry over. A second call in the same frame would wipe the edges before anyone read them.
void InputState::BeginFrame() {
    _pointerDown = _pointerUp = _pointerMoved = false;
    _text.clear();
    _scroll = 0;
    for (auto& [name, bits] : _keys) bits &= HELD;
    for (int& bits : _buttons) bits &= HELD;
    // A press and release fed for the same frame are both seen: down now, up on the next frame.
    std::vector<Pending> later;
    for (auto& e : _pending) {
        switch (e.kind) {
            case Pending::Pointer:
                if (e.button != MouseButton::Left) {
                    const int button = static_cast<int>(e.button);
                    // The enum value indexes _buttons, so a value outside the array is dropped
                    // before it is used.
                    if (button < 0 || button >= MOUSE_BUTTON_COUNT) break;
                    // The pointer takes the event's position only when the edge is applied; a
                    // deferred event brings its position along on a later frame.
                    if (ApplyEdge(_buttons[button], e.pressed))
                        _pointer = e.pos;
                    else
                        later.push_back(e);
                    break;
                }
                if (e.pressed) {
                    // At most one pointer edge is applied per frame, and order is kept. Press,
                    // release and press fed together take three frames: down, then up, then down
                    // again.
                    if (_pointerUp || _pointerDown) {
                        later.push_back(e);
                        break;
                    }
                    _pointerMoved = true;
                    _pointer = e.pos;
                    // Must read _pointerHeld before the next line sets it; a press while already
                    // held moves the pointer but gives no down edge.
                    _pointerDown = !_pointerHeld;
                    _pointerHeld = true;
                } else {
                    if (_pointerDown) {
                        later.push_back(e);
                        break;
                    }
                    _pointer = e.pos;
                    // A release without a held press still updates the position but reports no up
                    // edge.
                    _pointerUp = _pointerHeld;
                    _pointerHeld = false;
                }
                break;
            case Pending::Move:
                // Compared before the position is overwritten, and combined with the earlier
                // result so that a later event at the same spot does not erase a movement already
                // seen this frame.
                _pointerMoved = _pointerMoved || e.pos.x != _pointer.x || e.pos.y != _pointer.y;
                _pointer = e.pos;
                break;
            case Pending::KeyEv:
                // A name met for the first time gets an entry with bits 0, meaning neither held
                // nor changed.
                if (!ApplyEdge(_keys[e.name], e.pressed)) later.push_back(e);
                break;
            case Pending::Text:
                // Several text events in one frame are joined in the order they were fed; scroll
                // amounts below are summed likewise.
                _text += e.name;
                break;
            case Pending::Scroll:
                _scroll += e.amount;
                break;
        }
    }
    // Deferred events become the front of the queue, ahead of whatever is fed next, and do not
    // pass the filter a second time.
    _pending = std::move(later);
}

namespace {
struct ActionKeys {
    InputAction action;
    std::vector<const char*> keys;
};
// Escape is both the way back and the pause of a game; a controller keeps them apart.
const ActionKeys kActionKeys[] = {
    {InputAction::Up, {"Up", "PadUp"}},
    {InputAction::Down, {"Down", "PadDown"}},
    {InputAction::Left, {"Left", "PadLeft"}},
    {InputAction::Right, {"Right", "PadRight"}},
    {InputAction::Next, {"PadRightShoulder"}},
    {InputAction::Previous, {"PadLeftShoulder"}},
    {InputAction::Submit, {"Enter", "Space", "PadA"}},
    {InputAction::Cancel, {"Escape", "PadB", "PadBack"}},
    {InputAction::Pause, {"Escape", "PadStart"}},
};
}  // namespace

// Tab is decided ahead of the table because its meaning depends on Shift, which counts as held
// even when pressed in this same frame. Only down edges are tested, so holding a key triggers its
// action once.
bool InputState::ActionDown(InputAction action) const {
    const bool shifted = Key("LeftShift") || Key("RightShift");
    if (action == InputAction::Next && KeyDown("Tab") && !shifted) return true;
    if (action == InputAction::Previous && KeyDown("Tab") && shifted) return true;
    for (const ActionKeys& entry : kActionKeys)
        if (entry.action == action)
            for (const char* key : entry.keys)
                if (KeyDown(key)) return true;
    return false;
}

// Looks the name up without inserting it, so asking about a key that was never fed returns false
// and leaves the map unchanged.
bool InputState::KeyDown(const std::string& n) const {
    auto it = _keys.find(n);
    return it != _keys.end() && (it->second & WENT_DOWN);
}
bool InputState::Key(const std::string& n) const {
    auto it = _keys.find(n);
    return it != _keys.end() && (it->second & HELD);
}
bool InputState::KeyUp(const std::string& n) const {
    auto it = _keys.find(n);
    return it != _keys.end() && (it->second & WENT_UP);
}

// A value outside the array yields 0, which makes each button query answer false.
int InputState::ButtonBits(MouseButton button) const {
    const int i = static_cast<int>(button);
    return i >= 0 && i < MOUSE_BUTTON_COUNT ? _buttons[i] : 0;
}
bool InputState::ButtonDown(MouseButton button) const {
    // Left is read from the pointer flags because BeginFrame never records it in _buttons.
    return button == MouseButton::Left ? _pointerDown : (ButtonBits(button) & WENT_DOWN) != 0;
}
bool InputState::Button(MouseButton button) const {
    return button == MouseButton::Left ? _pointerHeld : (ButtonBits(button) & HELD) != 0;
}
bool InputState::ButtonUp(MouseButton button) const {
    return button == MouseButton::Left ? _pointerUp : (ButtonBits(button) & WENT_UP) != 0;
}

bool Input::GetMouseButtonDown() {
    return Runtime::Current().input().pointerDown();
}
bool Input::GetMouseButton() {
    return Runtime::Current().input().pointerHeld();
}
bool Input::GetMouseButtonUp() {
    return Runtime::Current().input().pointerUp();
}
bool Input::GetMouseButtonDown(MouseButton button) {
    return Runtime::Current().input().ButtonDown(button);
}
bool Input::GetMouseButton(MouseButton button) {
    return Runtime::Current().input().Button(button);
}
bool Input::GetMouseButtonUp(MouseButton button) {
    return Runtime::Current().input().ButtonUp(button);
}
Vec2 Input::mousePosition() {
    return Runtime::Current().input().pointerPosition();
}
bool Input::GetKeyDown(const std::string& n) {
    return Runtime::Current().input().KeyDown(n);
}
bool Input::GetKey(const std::string& n) {
    return Runtime::Current().input().Key(n);
}
bool Input::GetKeyUp(const std::string& n) {
    return Runtime::Current().input().KeyUp(n);
}
// The reference is to the live buffer, which the next BeginFrame clears; copy the string to keep
// it longer.
const std::string& Input::inputString() {
    return Runtime::Current().input().text();
}
bool Input::GetActionDown(InputAction action) {
    return Runtime::Current().input().ActionDown(action);
}
bool Input::pointerMoved() {
    return Runtime::Current().input().pointerMoved();
}

}  // namespace engine
