#include "engine/core/Input.h"

#include "engine/core/Runtime.h"

namespace engine {

void InputState::Feed(const InputEvent& event) {
    if (!_filter || _filter(event)) _pending.push_back(event);
}
void InputState::FeedPointer(Vec2 screen, bool pressed) {
    Feed({Pending::Pointer, screen, pressed, {}, 0});
}
void InputState::FeedPointerMove(Vec2 screen) {
    Feed({Pending::Move, screen, false, {}, 0});
}
void InputState::FeedKey(const std::string& name, bool pressed) {
    Feed({Pending::KeyEv, {}, pressed, name, 0});
}
void InputState::FeedText(const std::string& utf8) {
    Feed({Pending::Text, {}, false, utf8, 0});
}
void InputState::FeedScroll(float dy) {
    Feed({Pending::Scroll, {}, false, {}, dy});
}

void InputState::BeginFrame() {
    _pointerDown = _pointerUp = false;
    _text.clear();
    _scroll = 0;
    for (auto& [name, bits] : _keys) bits &= 1;
    // A press and release fed for the same frame are both seen: down now, up on the next frame.
    std::vector<Pending> later;
    for (auto& e : _pending) {
        switch (e.kind) {
            case Pending::Pointer:
                if (e.pressed) {
                    if (_pointerUp || _pointerDown) {
                        later.push_back(e);
                        break;
                    }
                    _pointer = e.pos;
                    _pointerDown = !_pointerHeld;
                    _pointerHeld = true;
                } else {
                    if (_pointerDown) {
                        later.push_back(e);
                        break;
                    }
                    _pointer = e.pos;
                    _pointerUp = _pointerHeld;
                    _pointerHeld = false;
                }
                break;
            case Pending::Move:
                _pointer = e.pos;
                break;
            case Pending::KeyEv: {
                int& bits = _keys[e.name];
                if (e.pressed) {
                    if (bits & 4) {
                        later.push_back(e);
                        break;
                    }
                    if (!(bits & 1)) bits |= 2;
                    bits |= 1;
                } else {
                    if (bits & 2) {
                        later.push_back(e);
                        break;
                    }
                    if (bits & 1) bits |= 4;
                    bits &= ~1;
                }
                break;
            }
            case Pending::Text:
                _text += e.name;
                break;
            case Pending::Scroll:
                _scroll += e.amount;
                break;
        }
    }
    _pending = std::move(later);
}

bool InputState::KeyDown(const std::string& n) const {
    auto it = _keys.find(n);
    return it != _keys.end() && (it->second & 2);
}
bool InputState::Key(const std::string& n) const {
    auto it = _keys.find(n);
    return it != _keys.end() && (it->second & 1);
}
bool InputState::KeyUp(const std::string& n) const {
    auto it = _keys.find(n);
    return it != _keys.end() && (it->second & 4);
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
const std::string& Input::inputString() {
    return Runtime::Current().input().text();
}

}  // namespace engine
