/*
 * Turns SDL controller events into named keys for InputState, so a pad is read like a keyboard.
 * Handle opens and closes pads as they come and go, feeds buttons through a name table, and passes
 * stick movement to Axis, which makes the left stick press the d-pad's keys.
 */
#include "engine/backend/sdl/GamepadSet.h"

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
// The stick presses its d-pad key past the first value and lets go under the second, so a
// stick resting near the line does not chatter.
constexpr int kStickPress = 20000, kStickRelease = 12000;

struct ButtonKey {
    Uint8 button;
    const char* key;
};
constexpr ButtonKey kButtonKeys[] = {
    {SDL_CONTROLLER_BUTTON_A, "PadA"},
    {SDL_CONTROLLER_BUTTON_B, "PadB"},
    {SDL_CONTROLLER_BUTTON_X, "PadX"},
    {SDL_CONTROLLER_BUTTON_Y, "PadY"},
    {SDL_CONTROLLER_BUTTON_BACK, "PadBack"},
    {SDL_CONTROLLER_BUTTON_START, "PadStart"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "PadLeftShoulder"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "PadRightShoulder"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadUp"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDown"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadLeft"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadRight"},
};
}  // namespace

GamepadSet::~GamepadSet() {
    CloseAll();
}

// Closes each pad before its pointer is dropped, and forgets the stick directions without feeding
// any release.
void GamepadSet::CloseAll() {
    for (auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    _pads.clear();
    _stick.clear();
}

// Empty for a button outside the table, which Handle takes as nothing to feed.
std::string GamepadSet::KeyName(Uint8 button) {
    for (const ButtonKey& entry : kButtonKeys)
        if (entry.button == button) return entry.key;
    return {};
}

// True for controller events handled here, even when no key came of them; false leaves the event
// to the caller.
bool GamepadSet::Handle(const SDL_Event& e, InputState& input) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is the device index here, the instance id everywhere else.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                _pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                const char* name = SDL_GameControllerName(pad);
                Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
            } else {
                Log::Warning(std::string("cannot open a game controller: ") + SDL_GetError());
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad that could not be opened has no entry, so its removal closes nothing.
            if (auto it = _pads.find(e.cdevice.which); it != _pads.end()) {
                SDL_GameControllerClose(it->second);
                _pads.erase(it);
                Log::Info("game controller disconnected");
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (std::string key = KeyName(e.cbutton.button); !key.empty())
                input.FeedKey(key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis, input);
            return true;
        default:
            return false;
    }
}

void GamepadSet::Axis(const SDL_ControllerAxisEvent& axis, InputState& input) {
    const char* negative = nullptr;
    const char* positive = nullptr;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) negative = "PadLeft", positive = "PadRight";
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) negative = "PadUp", positive = "PadDown";
    // Only the left stick counts; other axes are dropped here.
    if (!negative) return;
    // The direction held by this pad's axis: -1, 0 or 1, starting at 0.
    int& held = _stick[{axis.which, axis.axis}];
    int now = held;
    // Between the two limits the direction stays as it was. From rest, 15000 presses nothing;
    // 21000 presses, 15000 then keeps holding, and 11000 lets go.
    if (axis.value <= -kStickPress) now = -1;
    if (axis.value >= kStickPress) now = 1;
    if (axis.value > -kStickRelease && axis.value < kStickRelease) now = 0;
    if (now == held) return;
    // A stick flung from one side to the other in a single event releases the old key before
    // pressing the new one, so opposite keys are not held together by it.
    if (held != 0) input.FeedKey(held < 0 ? negative : positive, false);
    if (now != 0) input.FeedKey(now < 0 ? negative : positive, true);
    held = now;
}

}  // namespace engine::sdl
