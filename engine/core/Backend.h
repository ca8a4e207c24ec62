#pragma once
// What a presentation backend (window, offscreen surface) gives the runtime. The bare runner uses
// none: nothing is drawn and the services answer from memory.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class InputState;
class Runtime;
class Mixer;
class ImageDecoder;

class Backend {
  public:
    virtual ~Backend() = default;

    // Feeds this frame's events into `input`; returns false when the user closed the window.
    virtual bool PollEvents(InputState& input) = 0;
    virtual void Draw(Runtime& runtime) = 0;
    // Writes the last drawn frame as PNG.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    // Real seconds since the last call (window runner); the offscreen runner returns its fixed
    // step.
    virtual double FrameSeconds() = 0;
    virtual bool fixedStep() const = 0;

    virtual std::string GetClipboard() = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    virtual void OpenURL(const std::string& url) = 0;
    // Shows a modal alert; `done` gets the index of the pressed button (-1: dismissed).
    virtual void ShowAlert(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons,
                           std::function<void(int)> done) = 0;
    virtual std::string graphicsDeviceName() const = 0;
    // Whether the window has the keyboard focus (a window of its own always does).
    virtual bool hasFocus() const { return true; }

    // Frames drawn so far: a frame that would look like the last one drawn is not drawn again.
    virtual uint64_t framesDrawn() const { return 0; }
    // Frames in a row, up to the last, that were not drawn for that reason.
    virtual unsigned stillFrames() const { return 0; }
    // Sleeps until the next input event, for at most `seconds` (a still screen waits here). Called
    // after every frame; where the program runs inside a host's own loop (a browser page), the
    // host takes its turn here, however short the wait.
    virtual void WaitForEvent(double /*seconds*/) {}

    // Audio mixing and pixel decoding; null means the runtime's defaults (a silent clock, sizes
    // only).
    virtual Mixer* mixer() { return nullptr; }
    virtual ImageDecoder* imageDecoder() { return nullptr; }
};

}  // namespace engine
