#include "engine/backend/sdl/WindowBackend.h"

#include <algorithm>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine::sdl {

namespace {
// Video drivers SDL falls back to without a display: a window there is seen by no one.
bool ShowsNothing(const char* driver) {
    if (!driver) return true;
    for (const char* name : {"offscreen", "dummy", "evdev"})
        if (SDL_strcasecmp(driver, name) == 0) return true;
    return false;
}
}  // namespace

WindowBackend::WindowBackend(SdlOptions options) : SdlBackend(std::move(options), "", "") {
    if (!error().empty()) return;
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        Fail(std::string("SDL found only its '") + (driver ? driver : "none") +
             "' video driver, which shows nothing");
        return;
    }
    int w = _options.width, h = _options.height;
    FitWindowToDisplay(w, h);
    _window =
        SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_window) {
        Fail(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowMinimumSize(_window, std::max(1, _options.width / 4),
                             std::max(1, _options.height / 4));
    if (!Attach(CreateRenderer())) return;
    SDL_GetWindowSize(_window, &w, &h);
    _input.SetWindowSize(w, h);
    _lastTick = _lastPresent = SDL_GetPerformanceCounter();
    Log::Info("window " + std::to_string(w) + "x" + std::to_string(h) + " with " +
              graphicsDeviceName() + (_vsync ? " (vsync)" : ""));
}

WindowBackend::~WindowBackend() {
    Detach();
    if (_window) SDL_DestroyWindow(_window);
}

SDL_Renderer* WindowBackend::CreateRenderer() {
    const Uint32 sync = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | sync);
    if (!r) {
        Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0)
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    return r;
}

void WindowBackend::FitWindowToDisplay(int& width, int& height) const {
    // A 960 px tall window does not fit every laptop: shrink it, aspect kept, into the usable area.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float s = std::min({1.0f, usable.w * 0.95f / width, usable.h * 0.92f / height});
    width = std::max(1, static_cast<int>(width * s));
    height = std::max(1, static_cast<int>(height * s));
}

void WindowBackend::OutputSize(int& width, int& height) const {
    width = _options.width;
    height = _options.height;
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &width, &height);
}

bool WindowBackend::PollEvents(InputState& input) {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    _input.SetWindowSize(w, h);
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (!_input.Handle(e, input)) open = false;
    return open;
}

void WindowBackend::Draw(Runtime& runtime) {
    _lastDrawn = &runtime;
    SdlBackend::Draw(runtime);
}

void WindowBackend::Present() {
    if (!renderer()) return;
    SDL_RenderPresent(renderer());
    // Typed text (and a phone's on-screen keyboard) only while a text input has the focus.
    const bool typing = sceneRenderer() && sceneRenderer()->focusedInputShown();
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Without vsync the loop would spin as fast as it can; hold it to the frame-rate cap.
    if (!_vsync && _options.maxFramesPerSecond > 0) {
        const double budget = 1.0 / _options.maxFramesPerSecond;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - _lastPresent) /
                             SDL_GetPerformanceFrequency();
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    _lastPresent = SDL_GetPerformanceCounter();
}

double WindowBackend::FrameSeconds() {
    const Uint64 now = SDL_GetPerformanceCounter();
    double seconds = static_cast<double>(now - _lastTick) / SDL_GetPerformanceFrequency();
    _lastTick = now;
    return std::clamp(seconds, 0.0, _options.maxFrameSeconds);
}

bool WindowBackend::SaveScreenshot(const std::string& path) {
    // After presenting, the back buffer holds nothing dependable: draw the same frame again
    // (nothing has changed since) and read it before it is shown.
    if (!_lastDrawn) return false;
    Render(*_lastDrawn);
    SDL_Surface* shot = ReadLogicalScreen();
    bool ok = WritePng(shot, path);
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

void WindowBackend::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("cannot open " + url + ": " + SDL_GetError());
}

void WindowBackend::ShowAlert(const std::string& title, const std::string& message,
                              const std::vector<std::string>& buttons,
                              std::function<void(int)> done) {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Uint32 flags = i == 0 ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
        if (i + 1 == buttons.size() && buttons.size() > 1)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back({flags, static_cast<int>(i), buttons[i].c_str()});
    }
    const SDL_MessageBoxData box{
        SDL_MESSAGEBOX_INFORMATION,    _window,     title.c_str(), message.c_str(),
        static_cast<int>(data.size()), data.data(), nullptr};
    int pressed = -1;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        Log::Warning(std::string("cannot show the alert '") + title + "': " + SDL_GetError());
        pressed = -1;
    }
    // The box blocked the frame; the answer arrives on the next one, like the other runners'.
    if (done) Runtime::Current().Post([done = std::move(done), pressed] { done(pressed); });
}

}  // namespace engine::sdl
