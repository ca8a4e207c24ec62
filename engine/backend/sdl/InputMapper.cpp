/*
 * Sorts each SDL event into the engine's input state. Handle offers the event to the game
 * controllers first, then switches on its type: mouse points go through the letterbox to logical
 * pixels, key codes through KeyName, and touches to HandleFinger, which remembers between events
 * which finger steers the pointer. Only a quit or a window-close request returns false; unknown
 * events are dropped and return true. Points come out right only while the window size and
 * letterbox match the real window.
 */
#include "engine/backend/sdl/InputMapper.h"

#include "engine/core/Input.h"

namespace engine::sdl {

std::string InputMapper::KeyName(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return "Escape";
        case SDLK_LSHIFT:
            return "LeftShift";
        case SDLK_RSHIFT:
            return "RightShift";
        case SDLK_LCTRL:
            return "LeftControl";
        case SDLK_RCTRL:
            return "RightControl";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_TAB:
            return "Tab";
        case SDLK_SPACE:
            return "Space";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_HOME:
            return "Home";
        case SDLK_END:
            return "End";
        default:
            break;
    }
    // SDL numbers the letter keys in a row by their lowercase ASCII codes, so the distance from
    // SDLK_a picks the capital: SDLK_c is 2 past it and gives "C".
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9)
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // SDLK_F5 lies 4 past SDLK_F1 and gives "F5"; F13 and up fall through to the empty name.
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + key - SDLK_F1);
    return {};
}

bool InputMapper::ButtonOf(Uint8 sdlButton, MouseButton& out) {
    struct Entry {
        Uint8 sdl;
        MouseButton button;
    };
    static constexpr Entry kButtons[] = {{SDL_BUTTON_LEFT, MouseButton::Left},
                                         {SDL_BUTTON_RIGHT, MouseButton::Right},
                                         {SDL_BUTTON_MIDDLE, MouseButton::Middle}};
    for (const Entry& entry : kButtons)
        if (entry.sdl == sdlButton) {
            out = entry.button;
            return true;
        }
    // `out` is left untouched here, so a caller may read it only after true.
    return false;
}

bool InputMapper::Handle(const SDL_Event& e, InputState& input) {
    if (_pads.Handle(e, input)) return true;
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            return e.window.event != SDL_WINDOWEVENT_CLOSE;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; their mouse copies would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            MouseButton button;
            if (!ButtonOf(e.button.button, button)) break;
            input.FeedMouseButton(
                ToLogical(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), button,
                e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.FeedPointerMove(
                ToLogical(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            input.FeedScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(e.tfinger, e.type, input);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated downs; dropping them leaves one press and one release per
            // hold.
            if (e.key.repeat) break;
            std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) input.FeedKey(name, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            input.FeedText(e.text.text);
            break;
        default:
            break;
    }
    return true;
}

void InputMapper::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type, InputState& input) {
    // Only the first finger down steers the pointer until it lifts; others are ignored.
    if (type == SDL_FINGERDOWN) {
        // The extra finger's id is not stored, so its later moves and its lift fail the id test
        // below as well.
        if (_fingerDown) return;
        _fingerDown = true;
        _primaryFinger = f.fingerId;
    } else if (!_fingerDown || f.fingerId != _primaryFinger) {
        return;
    }
    // Finger positions run from 0 to 1 across the window: 0.5 on a 540 wide window is 270, the
    // same units as a mouse event.
    Vec2 logical =
        ToLogical(f.x * static_cast<float>(_windowW), f.y * static_cast<float>(_windowH));
    if (type == SDL_FINGERMOTION) {
        input.FeedPointerMove(logical);
        return;
    }
    input.FeedPointer(logical, type == SDL_FINGERDOWN);
    // Cleared only after the release is fed. A finger still resting on the screen does not take
    // over; the next one to come down does.
    if (type == SDL_FINGERUP) _fingerDown = false;
}

}  // namespace engine::sdl
