#include "engine/backend/sdl/WindowBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SdlMixer.h"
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

WindowBackend::WindowBackend(SdlOptions options)
    : SdlBackend(std::move(options), "", "", AudioOpening::Later) {
    if (!error().empty()) return;
    if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        Fail(std::string("SDL found only its '") + (driver ? driver : "none") +
             "' video driver, which shows nothing");
        return;
    }
    // Controllers plugged in now arrive as added devices with the first events; later ones too.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("no game controllers: ") + SDL_GetError());
    const bool accelerated = Accelerated();
    // Without this SDL backs a software-drawn window with a GL texture: the GL driver loads and
    // the window is made a second time with the GL flag.
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (accelerated) flags |= SDL_WINDOW_OPENGL;
    const SDL_Rect wanted = FirstPlacement(flags);
    _window =
        SDL_CreateWindow(_options.title.c_str(), wanted.x, wanted.y, wanted.w, wanted.h, flags);
    if (!_window) {
        Fail(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    _windowed = wanted;
    SetIcon();
    SDL_SetWindowMinimumSize(_window, std::max(1, _options.width / 4),
                             std::max(1, _options.height / 4));
    if (!Attach(CreateRenderer())) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    _input.SetWindowSize(w, h);
    _lastTick = _lastPresent = SDL_GetPerformanceCounter();
    Log::Info("window " + std::to_string(w) + "x" + std::to_string(h) + " with " +
              graphicsDeviceName() + (_vsync ? " (vsync)" : ""));
}

WindowBackend::~WindowBackend() {
    if (_window && _shown && !_options.placementFile.empty())
        placement().Save(_options.placementFile);
    Detach();
    if (_window) SDL_DestroyWindow(_window);
    _input.ClosePads();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool WindowBackend::Accelerated() const {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && *driver) return SDL_strcasecmp(driver, "software") != 0;
    return _options.renderer == RendererChoice::Accelerated;
}

SDL_Renderer* WindowBackend::CreateRenderer() {
    const Uint32 sync = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = nullptr;
    if (Accelerated()) {
        r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | sync);
        if (!r)
            Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    }
    if (!r) r = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    // SDL's software renderer reports the vsync it was asked for but never waits for one: only an
    // accelerated renderer's vsync paces the loop, else the frame-rate cap does.
    SDL_RendererInfo info{};
    if (r && SDL_GetRendererInfo(r, &info) == 0)
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    return r;
}

std::optional<WindowPlacement> WindowBackend::RestoredPlacement() const {
    if (_options.placementFile.empty()) return std::nullopt;
    return WindowPlacement::Load(_options.placementFile);
}

int WindowBackend::DisplayFor(const SDL_Rect& area) {
    // The display that holds most of it; the first one when none holds any (unplugged since).
    int best = 0, bestArea = 0;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{}, common{};
        if (SDL_GetDisplayBounds(i, &bounds) != 0 || !SDL_IntersectRect(&bounds, &area, &common))
            continue;
        if (common.w * common.h > bestArea) best = i, bestArea = common.w * common.h;
    }
    return best;
}

DesktopArea WindowBackend::UsableArea(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return {};
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect WindowBackend::FirstPlacement(Uint32& flags) {
    if (auto kept = RestoredPlacement()) {
        // Fitted onto a display that exists, frame not yet known: Settle corrects for it.
        const SDL_Rect area{kept->x, kept->y, kept->width, kept->height};
        const WindowPlacement fitted = kept->FittedInto(UsableArea(DisplayFor(area)), {});
        _restored = fitted;
        if (kept->fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        return {fitted.x, fitted.y, fitted.width, fitted.height};
    }
    // A first start: the logical size times the desktop's scale, shrunk into the display.
    // The display's density where SDL can read it, else the X desktop's own scale setting.
    float ddpi = 0;
    const float scale = SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0
                            ? DesktopScaleFromDpi(ddpi)
                            : DesktopScaleFromSetting(std::getenv("GDK_SCALE"));
    int w = std::max(1, static_cast<int>(_options.width * scale));
    int h = std::max(1, static_cast<int>(_options.height * scale));
    FitWindowToDisplay(w, h);
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), w,
            h};
}

void WindowBackend::SetIcon() {
    if (_options.iconFile.empty()) return;
    SDL_Surface* icon = IMG_Load(_options.iconFile.c_str());
    if (!icon) {
        Log::Warning("no window icon: " + _options.iconFile + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(_window, icon);
    SDL_FreeSurface(icon);
}

void WindowBackend::Settle() {
    // The window manager puts its frame where the window was asked to be (or moves it onto the
    // screen) some frames after it is shown: put the window's inside back where it was kept,
    // frame and all on the display. A manager that will not have it is not fought for long.
    if (!_restored || fullscreen() || _settleMoves >= kMostSettleMoves ||
        SDL_GetTicks64() > _settleUntil)
        return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(_window, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0)
        frame = {};
    const SDL_Rect area{_restored->x, _restored->y, _restored->width, _restored->height};
    const WindowPlacement target = _restored->FittedInto(UsableArea(DisplayFor(area)), frame);
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(_window, &x, &y);
    SDL_GetWindowSize(_window, &w, &h);
    if (x == target.x && y == target.y && w == target.width && h == target.height) return;
    ++_settleMoves;
    if (w != target.width || h != target.height)
        SDL_SetWindowSize(_window, target.width, target.height);
    if (x != target.x || y != target.y) SDL_SetWindowPosition(_window, target.x, target.y);
    _windowed = {target.x, target.y, target.width, target.height};
}

bool WindowBackend::fullscreen() const {
    return _window &&
           (_fullscreenByHand || (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

bool WindowBackend::Framed() const {
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) == 0 &&
           (top | left | bottom | right) != 0;
}

void WindowBackend::SetFullscreen(bool on) {
    if (!_window || on == fullscreen()) return;
    if (on) RememberWindowed();
    // Without a window manager (no frame round the window) nobody carries out a full-screen
    // request, though SDL then reports the display's size: the window is made to cover its
    // display by hand instead, and given back its place and frame after.
    if (_fullscreenByHand || (on && !Framed())) return SetFullscreenByHand(on);
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot change full screen: ") + SDL_GetError());
}

void WindowBackend::SetFullscreenByHand(bool on) {
    _fullscreenByHand = on;
    SDL_SetWindowBordered(_window, on ? SDL_FALSE : SDL_TRUE);
    SDL_Rect area = _windowed;
    if (on && SDL_GetDisplayBounds(DisplayFor(_windowed), &area) != 0) {
        Log::Warning(std::string("cannot read the display's size: ") + SDL_GetError());
        area = _windowed;
    }
    SDL_SetWindowPosition(_window, area.x, area.y);
    SDL_SetWindowSize(_window, area.w, area.h);
}

void WindowBackend::RememberWindowed() {
    if (!_window || fullscreen()) return;
    SDL_GetWindowPosition(_window, &_windowed.x, &_windowed.y);
    SDL_GetWindowSize(_window, &_windowed.w, &_windowed.h);
}

WindowPlacement WindowBackend::placement() const {
    const_cast<WindowBackend*>(this)->RememberWindowed();
    return {_windowed.x, _windowed.y, _windowed.w, _windowed.h, fullscreen()};
}

bool WindowBackend::Intercept(const SDL_Event& e) {
    SdlBackend::Intercept(e);
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
        if (!e.key.repeat) SetFullscreen(!fullscreen());
        return true;
    }
    return false;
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
    int w = 0, h = 0, pw = 0, ph = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    if (renderer()) SDL_GetRendererOutputSize(renderer(), &pw, &ph);
    _input.SetWindowSize(w, h, pw, ph);
    if (_shown) Settle();
    return SdlBackend::PollEvents(input);
}

void WindowBackend::Draw(Runtime& runtime) {
    _lastDrawn = &runtime;
    _unpaced = runtime.promptFrameRequested();
    _wakeIn = runtime.secondsToNextWake();
    // A prompt frame sooner than the frame-rate cap would show one is not drawn: the next frame
    // that is drawn shows what changed, so the window still changes at most at the cap's rate.
    if (_unpaced && _shown && !_vsync && SecondsSincePresent() < FrameBudget()) return;
    SdlBackend::Draw(runtime);
}

double WindowBackend::FrameBudget() const {
    return _options.maxFramesPerSecond > 0 ? 1.0 / _options.maxFramesPerSecond : 0;
}

double WindowBackend::SecondsSincePresent() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _lastPresent) /
           SDL_GetPerformanceFrequency();
}

void WindowBackend::Present(const std::vector<SDL_Rect>& changed) {
    if (!renderer()) return;
    // Shown with its first frame, so the desktop never maps an empty window.
    const bool first = !_shown;
    if (first) {
        SDL_ShowWindow(_window);
        _shown = true;
        _settleUntil = SDL_GetTicks64() + kSettleMilliseconds;
    }
    ShowDrawn(changed);
    if (first && sdlMixer()) sdlMixer()->OpenInBackground();
    // Typed text (and a phone's on-screen keyboard) only while a text input has the focus.
    const bool typing = sceneRenderer() && sceneRenderer()->focusedInputShown();
    if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (typing)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Without vsync the loop would spin as fast as it can; hold it to the frame-rate cap (unless
    // the next frame was asked for at once), but not past a timer or a timed wait due sooner.
    if (!_vsync && !_unpaced && _options.maxFramesPerSecond > 0) {
        const double paced = FrameBudget() - SecondsSincePresent();
        // Whole milliseconds: a wake is rounded up, so the frame after it finds the wait over.
        if (_wakeIn >= 0 && _wakeIn < paced)
            SDL_Delay(static_cast<Uint32>(std::ceil(_wakeIn * 1000)));
        else if (paced > 0)
            SDL_Delay(static_cast<Uint32>(paced * 1000));
    }
    _lastPresent = SDL_GetPerformanceCounter();
}

void WindowBackend::ShowDrawn(const std::vector<SDL_Rect>& changed) {
    // The software renderer draws into the window's own surface: only the changed rectangles
    // need go to the screen.
    if (!changed.empty()) {
        SDL_RenderFlush(renderer());
        if (SDL_UpdateWindowSurfaceRects(_window, changed.data(),
                                         static_cast<int>(changed.size())) == 0)
            return;
    }
    SDL_RenderPresent(renderer());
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
    if (!_lastDrawn) {
        Log::Error("cannot save the screenshot " + path + ": no frame has been drawn yet");
        return false;
    }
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
