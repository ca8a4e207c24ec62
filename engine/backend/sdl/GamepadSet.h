#pragma once
// The game controllers plugged in, opened as they arrive and closed as they go (SDL's game
// controller API, so any pad in its mapping database reads the same). Their buttons and d-pad
// become the engine's keys "PadA", "PadB", "PadX", "PadY", "PadBack", "PadStart",
// "PadLeftShoulder", "PadRightShoulder", "PadUp", "PadDown", "PadLeft", "PadRight"; the left stick
// pushed well over reads as the d-pad.

#include <SDL.h>

#include <map>
#include <string>

#include "engine/core/Input.h"

namespace engine::sdl {

class GamepadSet {
  public:
    GamepadSet() = default;
    ~GamepadSet();
    GamepadSet(const GamepadSet&) = delete;
    GamepadSet& operator=(const GamepadSet&) = delete;

    // The engine's key for a controller button; empty for buttons the engine ignores.
    static std::string KeyName(Uint8 button);

    // Feeds a controller event (device added or removed, button, axis); false for other events.
    bool Handle(const SDL_Event& event, InputState& input);
    size_t connected() const { return _pads.size(); }
    // Closes every pad (before the controller subsystem stops).
    void CloseAll();

  private:
    void Axis(const SDL_ControllerAxisEvent& axis, InputState& input);

    std::map<SDL_JoystickID, SDL_GameController*> _pads;
    // Per pad and stick axis: -1, 0 or 1, the d-pad key the stick holds down.
    std::map<std::pair<SDL_JoystickID, Uint8>, int> _stick;
};

}  // namespace engine::sdl
