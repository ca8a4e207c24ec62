#pragma once
// Turns SDL events into the engine's input: the mouse's left button or the first finger is the
// primary pointer (in logical screen pixels, bars removed), the right and middle buttons are read
// beside it, keys get the engine's names, typed text passes through.

#include <SDL.h>

#include <string>

#include "engine/backend/sdl/GamepadSet.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/core/Input.h"

namespace engine::sdl {

class InputMapper {
  public:
    // The engine's name of a key ("Escape", "Left", "A", ...), empty for keys the engine ignores.
    // The Android back key reads as "Escape".
    static std::string KeyName(SDL_Keycode key);
    // The engine's button for an SDL mouse button; false for the side buttons it ignores.
    static bool ButtonOf(Uint8 sdlButton, MouseButton& out);

    void SetLetterbox(const Letterbox& box) { _box = box; }
    // Window size in the units of mouse events (finger positions arrive normalised to it), and
    // the drawable's size in pixels (larger on a high-density display; 0: the same).
    void SetWindowSize(int width, int height, int pixelWidth = 0, int pixelHeight = 0) {
        _windowW = width;
        _windowH = height;
        _pixelsPerUnitX = width > 0 && pixelWidth > 0 ? static_cast<float>(pixelWidth) / width : 1;
        _pixelsPerUnitY =
            height > 0 && pixelHeight > 0 ? static_cast<float>(pixelHeight) / height : 1;
    }

    // Closes the game controllers (before SDL's controller subsystem stops).
    void ClosePads() { _pads.CloseAll(); }

    // Feeds one event; returns false when it asks the program to close.
    bool Handle(const SDL_Event& event, InputState& input);

  private:
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type, InputState& input);
    // A point in window units as a logical screen point.
    Vec2 ToLogical(float x, float y) const {
        return _box.ToLogical({x * _pixelsPerUnitX, y * _pixelsPerUnitY});
    }

    Letterbox _box;
    GamepadSet _pads;
    int _windowW = 540, _windowH = 960;
    float _pixelsPerUnitX = 1, _pixelsPerUnitY = 1;
    SDL_FingerID _primaryFinger = -1;
    bool _fingerDown = false;
};

}  // namespace engine::sdl
