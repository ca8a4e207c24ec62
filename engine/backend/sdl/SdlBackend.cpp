/*
 * Keeps a logical screen up to date on an SDL renderer and repaints as little of it as it can.
 * Each Draw first probes the scene for a fingerprint, then skips the frame, repaints the
 * rectangles that differ or repaints everything. A subclass hands its renderer to Attach before
 * drawing and calls Detach before closing its target. The calls and stale rectangles kept from
 * earlier frames decide what the next one repaints, so they must match what the target shows.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL_image.h>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/Painter.h"
#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlImageDecoder.h"
#include "engine/backend/sdl/SdlMixer.h"
#include "engine/backend/sdl/SdlTextMeasurer.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Resumes on the browser's next animation frame (the program's stack is kept across the wait).
EM_ASYNC_JS(void, WaitForBrowserFrame, (), {
    await new Promise(function(resume) { requestAnimationFrame(function() { resume(); }); });
});
#endif

namespace engine::sdl {

SdlBackend::SdlBackend(SdlOptions options, const std::string& videoDriver,
                       const std::string& audioDriver, AudioOpening opening)
    : _options(std::move(options)),
      _session(videoDriver),
      _box(_options.width, _options.height),
      _decoder(std::make_unique<SdlImageDecoder>()) {
    // A failure here leaves the mixer null, but the object can still be destroyed and asked for
    // its error.
    if (_options.width <= 0 || _options.height <= 0) {
        Fail("the screen size must be positive");
        return;
    }
    if (!_session.ok()) {
        Fail(_session.error());
        return;
    }
    // SDL reads the driver hint when audio starts, so it is set only before that. An empty name
    // resets it, so a driver hinted earlier in the process does not linger.
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        // Normal priority: SDL_AUDIODRIVER in the environment still wins.
        if (audioDriver.empty())
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        else
            SDL_SetHint(SDL_HINT_AUDIODRIVER, audioDriver.c_str());
    }
    _mixer = std::make_unique<SdlMixer>(opening);
    // Only an immediate opening can be judged here; a background one is kept whatever its state,
    // as its device may still be on the way.
    if (opening == AudioOpening::Now && !_mixer->ok()) _mixer.reset();
}

SdlBackend::~SdlBackend() {
    Detach();
    _mixer.reset();
}

Mixer* SdlBackend::mixer() {
    return _mixer.get();
}

ImageDecoder* SdlBackend::imageDecoder() {
    return _decoder.get();
}

// The first reason is kept, since later failures often just follow from it.
void SdlBackend::Fail(const std::string& why) {
    _ok = false;
    if (_error.empty()) _error = why;
}

// Takes ownership of the renderer: Detach destroys it.
bool SdlBackend::Attach(SDL_Renderer* renderer) {
    if (!renderer) {
        Fail(std::string("no renderer: ") + SDL_GetError());
        return false;
    }
    _renderer = renderer;
    _fonts = std::make_unique<FontLibrary>();
    _painter = std::make_unique<Painter>(renderer);
    _scene = std::make_unique<SceneRenderer>(renderer, *_fonts);
    // UI layout measures with the faces it is drawn with while this backend lives.
    TextMeasurer::Install(&_scene->measurer());
    // An error recorded by the constructor still counts, so a working renderer does not turn a
    // failed backend into a good one.
    _ok = _error.empty();
    return _ok;
}

// Order matters: the measurer belongs to the scene, so it is uninstalled first, and only if no
// other has replaced it. The scene goes before the renderer it draws with and before the fonts it
// refers to. A second call, as from the destructor, does nothing more.
void SdlBackend::Detach() {
    if (_scene && &TextMeasurer::Current() == &_scene->measurer()) TextMeasurer::Install(nullptr);
    _scene.reset();
    _painter.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    _fonts.reset();
}

bool SdlBackend::PollEvents(InputState& input) {
    bool open = true;
    SDL_Event e;
    // The queue is emptied even after an event asks to close, so input that came with it is still
    // handled.
    while (SDL_PollEvent(&e))
        if (!Intercept(e) && !_input.Handle(e, input)) open = false;
    return open;
}

bool SdlBackend::Intercept(const SDL_Event& e) {
    // Shown again, uncovered or resized: the window's pixels are not what was drawn.
    if (e.type == SDL_WINDOWEVENT)
        for (Uint8 lost : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED,
                           SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED})
            if (e.window.event == lost) _redraw = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _focused = false;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
        _focused = true;
    // Nothing is used up, so the input mapper sees these events too. An override that skips this
    // version loses the redraw and focus tracking.
    return false;
}

void SdlBackend::OutputSize(int& width, int& height) const {
    width = _options.width;
    height = _options.height;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &width, &height);
}

void SdlBackend::FitLetterbox() {
    int w = 0, h = 0;
    OutputSize(w, h);
    _box.Fit(w, h);
    _input.SetLetterbox(_box);
    _painter->SetLetterbox(_box);
}

void SdlBackend::Render(Runtime& runtime) {
    if (!_renderer) return;
    FitLetterbox();
    _scene->Draw(runtime, *_painter);
}

void SdlBackend::Draw(Runtime& runtime) {
    if (!_renderer) return;
    FitLetterbox();
    const uint64_t fingerprint = _scene->Fingerprint(runtime, *_painter);
    for (const SDL_Rect& r : _painter->TakeStandIns()) _stale.push_back(r);
    if (!_redraw && fingerprint == _lastFingerprint && _stale.empty()) {
        ++_stillFrames;
        return;
    }
    // Must come before the lines below, which overwrite the previous calls and clear the stale
    // areas and redraw flag it reads.
    const std::optional<std::vector<SDL_Rect>> areas = ChangedRectangles();
    _lastFingerprint = fingerprint;
    _lastCalls = _painter->shownCalls();
    _stale.clear();
    _redraw = false;
    // No value means the whole frame, while an empty list means nothing visible changed. The
    // painter reads an empty list as the whole target, hence the single empty rectangle.
    if (areas && areas->empty()) {
        // Only what cannot be seen changed: the frame is walked as if drawn (its pictures asked
        // for, its caches kept as a whole frame keeps them), nothing is drawn.
        _painter->SetDirty({SDL_Rect{0, 0, 0, 0}});
        _scene->Draw(runtime, *_painter);
        _painter->SetDirty({});
        ++_stillFrames;
        return;
    }
    static const std::vector<SDL_Rect> kWhole;
    const std::vector<SDL_Rect>& drawn = areas ? *areas : kWhole;
    _painter->SetDirty(drawn);
    _scene->Draw(runtime, *_painter);
    _painter->SetDirty({});
    Present(drawn);
    _stillFrames = 0;
    ++_framesDrawn;
    if (areas) ++_partialFrames;
}

std::optional<std::vector<SDL_Rect>> SdlBackend::ChangedRectangles() const {
    // A target that may have lost its pixels, or one an accelerated renderer swaps, is drawn
    // whole; so is the first frame.
    if (_redraw || _options.redraw == FrameRedraw::Whole || !_scene->copies() ||
        _framesDrawn == 0)
        return std::nullopt;
    // Stale areas are added by hand because their calls may be identical in both frames and so
    // would not show up as a difference.
    ChangedAreas changed(_lastCalls, _painter->shownCalls());
    for (const SDL_Rect& r : _stale) changed.Add(r);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return changed.Rectangles(_painter->shownCalls(), {0, 0, w, h});
}

void SdlBackend::WaitForEvent(double seconds) {
#ifdef __EMSCRIPTEN__
    // The page's loop runs while this frame waits for the browser's next one (a still screen
    // needs no more: the browser's frames come at the display's rate).
    (void)seconds;
    WaitForBrowserFrame();
#else
    // The null event leaves whatever arrives in the queue for PollEvents. Fractions of a
    // millisecond are dropped: 0.0169 s waits at most 16 ms, and 0.0005 s does not wait.
    if (seconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
#endif
}

SDL_Surface* SdlBackend::ReadLogicalScreen() {
    if (!_renderer) return nullptr;
    const Rect v = _box.viewport();
    // The corner is cut down to whole pixels and the size rounded: x 10.7 becomes 10, width 539.6
    // becomes 540.
    SDL_Rect area{static_cast<int>(v.x), static_cast<int>(v.y), static_cast<int>(v.width + 0.5f),
                  static_cast<int>(v.height + 0.5f)};
    if (area.w <= 0 || area.h <= 0) return nullptr;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return nullptr;
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) !=
        0) {
        Log::Error(std::string("cannot read the drawn frame: ") + SDL_GetError());
        SDL_FreeSurface(shot);
        return nullptr;
    }
    return shot;
}

bool SdlBackend::WritePng(SDL_Surface* surface, const std::string& path) {
    // Accepts the null that a failed ReadLogicalScreen returns; the surface stays the caller's to
    // free.
    if (!surface) return false;
    if (IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::Error("cannot save the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

std::string SdlBackend::GetClipboard() {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL allocated the text, so SDL must free it, after the copy is made.
    SDL_free(text);
    return out;
}

void SdlBackend::SetClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("clipboard: ") + SDL_GetError());
}

std::string SdlBackend::graphicsDeviceName() const {
    // Gives "SDL software" under the software renderer, and plain "SDL" when there is no renderer
    // or it cannot be queried.
    SDL_RendererInfo info{};
    if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "SDL";
    return std::string("SDL ") + info.name;
}

}  // namespace engine::sdl
