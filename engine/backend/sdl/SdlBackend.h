#pragma once
// What the window and offscreen backends share: an SDL renderer over a logical screen, the scene
// renderer, fonts, the SDL clipboard and PNG screenshots of the logical screen.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/sdl/ChangedAreas.h"
#include "engine/backend/sdl/InputMapper.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlSession.h"
#include "engine/core/Backend.h"

namespace engine::sdl {

class FontLibrary;
class Painter;
class SceneRenderer;
class SdlImageDecoder;
class SdlMixer;
enum class AudioOpening;

// SDL's software renderer is the default: the game's flat 2D art at a portrait window's size costs
// it little, it starts at once, and it needs no GL driver, which takes some 70 MiB and, where the
// GL is itself a software rasteriser (virtual machines, remote desktops), more processor time than
// SDL's own blitters. SDL_RENDER_DRIVER in the environment picks another.
enum class RendererChoice { Software, Accelerated };

// How a software-drawn frame that changed is drawn: only the rectangles where it differs from the
// last one (the target keeps its pixels), or all of it.
enum class FrameRedraw { ChangedAreas, Whole };

struct SdlOptions {
    int width = 540, height = 960;  // the logical screen
    std::string title = "Roadmend";
    double fixedStep = 1.0 / 60.0;  // offscreen
    double maxFrameSeconds = 0.1;   // window: a longer frame (a stall, a drag) counts as this long
    int maxFramesPerSecond = 60;    // window without vsync
    bool vsync = true;
    RendererChoice renderer = RendererChoice::Software;  // window
    FrameRedraw redraw = FrameRedraw::ChangedAreas;      // software renderer
    std::string placementFile;  // window: keeps its size, place and full screen (empty: not kept)
    std::string iconFile;       // window: a PNG shown by the desktop for the window (empty: none)
};

class SdlBackend : public Backend {
  public:
    ~SdlBackend() override;

    // False when SDL, the window or the renderer could not start; `error` says why.
    bool ok() const { return _ok; }
    const std::string& error() const { return _error; }

    bool PollEvents(InputState& input) override;
    void Draw(Runtime& runtime) override;
    bool hasFocus() const override { return _focused; }
    uint64_t framesDrawn() const override { return _framesDrawn; }
    // Of those, the frames drawn by rectangles, not whole.
    uint64_t partialFramesDrawn() const { return _partialFrames; }
    unsigned stillFrames() const override { return _stillFrames; }
    void WaitForEvent(double seconds) override;
    int screenWidth() const override { return _options.width; }
    int screenHeight() const override { return _options.height; }
    std::string GetClipboard() override;
    void SetClipboard(const std::string& text) override;
    std::string graphicsDeviceName() const override;
    // Null when no audio device opened: the runtime's silent mixer keeps time instead.
    Mixer* mixer() override;
    ImageDecoder* imageDecoder() override;
    SdlMixer* sdlMixer() const { return _mixer.get(); }
    SceneRenderer* sceneRenderer() const { return _scene.get(); }

    const Letterbox& letterbox() const { return _box; }
    SDL_Renderer* renderer() const { return _renderer; }

  protected:
    // Empty driver names leave the choice to SDL (and the environment). A device opened in the
    // background keeps time silently until it is there.
    SdlBackend(SdlOptions options, const std::string& videoDriver, const std::string& audioDriver,
               AudioOpening opening);
    // Subclasses call this once their renderer exists.
    bool Attach(SDL_Renderer* renderer);
    // Drops the renderer and everything made with it; subclasses call it before closing their
    // target.
    void Detach();
    void Fail(const std::string& why);
    // Draws the runtime's world into the current target without presenting.
    void Render(Runtime& runtime);
    // The next frame is drawn even if it looks like the last (the target lost its pixels).
    void RequestRedraw() { _redraw = true; }
    // The logical screen as it stands in the target, as an RGBA surface (caller frees); null on
    // error.
    SDL_Surface* ReadLogicalScreen();
    bool WritePng(SDL_Surface* surface, const std::string& path);
    // Shows the frame drawn: only `changed` (window pixels) has new pixels; empty: all of it.
    virtual void Present(const std::vector<SDL_Rect>& changed) { (void)changed; }
    // Window events before the input sees them; true when the event is used up here.
    virtual bool Intercept(const SDL_Event& event);
    // The target's size in pixels (window drawable or surface).
    virtual void OutputSize(int& width, int& height) const;

    SdlOptions _options;
    SdlSession _session;
    InputMapper _input;
    Letterbox _box;

  private:
    void FitLetterbox();
    // The rectangles the frame just probed needs drawn (none: it looks like the last); nullopt
    // for the whole frame.
    std::optional<std::vector<SDL_Rect>> ChangedRectangles() const;

    bool _focused = true;
    bool _redraw = true;
    uint64_t _framesDrawn = 0, _partialFrames = 0, _lastFingerprint = 0;
    // What the target shows: the calls of the last frame drawn, and the pixels since drawn with
    // stand-ins for copies.
    ShownCalls _lastCalls;
    std::vector<SDL_Rect> _stale;
    unsigned _stillFrames = 0;
    bool _ok = false;
    std::string _error;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<FontLibrary> _fonts;
    std::unique_ptr<Painter> _painter;
    std::unique_ptr<SceneRenderer> _scene;
    std::unique_ptr<SdlMixer> _mixer;
    std::unique_ptr<SdlImageDecoder> _decoder;
};

}  // namespace engine::sdl
