/*
 * Runs the backend without a window, on SDL's dummy drivers, with a software renderer that draws
 * into a surface in memory. The constructor stops early when the base class reports an error or
 * the surface cannot be made, so the surface may be null and SaveScreenshot checks for it. Alerts
 * and web addresses are answered from stored state.
 */
#include "engine/backend/sdl/OffscreenBackend.h"

#include "engine/backend/sdl/SdlMixer.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine::sdl {

int OffscreenBackend::AlertAnswerFromEnvironment() {
    const char* v = std::getenv("ROADMEND_ALERT_ANSWER");
    if (!v || !*v) return 0;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    // "2x" stops at the x and is refused; a number too large for long is clamped by strtol and
    // fails the upper limit.
    if (*end != '\0' || n < -1 || n > 1000) {
        Log::Warning(std::string("ROADMEND_ALERT_ANSWER='") + v +
                     "' is not a button index; using 0");
        return 0;
    }
    return static_cast<int>(n);
}

OffscreenBackend::OffscreenBackend(SdlOptions options)
    : SdlBackend(std::move(options), "dummy", "dummy", AudioOpening::Now) {
    // Read before the error check, so the answer is set even when the base class failed.
    _alertAnswer = AlertAnswerFromEnvironment();
    if (!error().empty()) return;
    // ARGB8888: the format SDL's software blitters are fastest on (textures there are made alike).
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) {
        Fail(std::string("no offscreen surface: ") + SDL_GetError());
        return;
    }
    Attach(SDL_CreateSoftwareRenderer(_surface));
    _input.SetWindowSize(_options.width, _options.height);
}

OffscreenBackend::~OffscreenBackend() {
    // The renderer draws into the surface, so it has to go before the surface is freed.
    Detach();
    if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenBackend::Present(const std::vector<SDL_Rect>&) {
    if (renderer()) SDL_RenderPresent(renderer());
}

bool OffscreenBackend::SaveScreenshot(const std::string& path) {
    if (!_surface) return false;
    return WritePng(_surface, path);
}

void OffscreenBackend::OpenURL(const std::string& url) {
    Log::Info("OpenURL (offscreen, not opened): " + url);
    _openedUrls.push_back(url);
}

void OffscreenBackend::ShowAlert(const std::string& title, const std::string& message,
                                 const std::vector<std::string>& buttons,
                                 std::function<void(int)> done) {
    // An index with no button counts as dismissed: answer 2 with two buttons gives -1.
    const int answer =
        _alertAnswer >= 0 && _alertAnswer < static_cast<int>(buttons.size()) ? _alertAnswer : -1;
    Log::Info("alert (offscreen): " + title + ": " + message + " -> " +
              (answer >= 0 ? "button " + std::to_string(answer) + " '" + buttons[answer] + "'"
                           : "dismissed"));
    // Answered on the next frame, as a person's press would be.
    if (done) Runtime::Current().Post([done = std::move(done), answer] { done(answer); });
}

}  // namespace engine::sdl
