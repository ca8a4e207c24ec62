#include "engine/backend/sdl/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace engine::sdl {

SdlSession::SdlSession(const std::string& videoDriver) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // An earlier offscreen session's choice must not stick to a later window.
        if (videoDriver.empty())
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        else
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, videoDriver.c_str(), SDL_HINT_OVERRIDE);
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Touches are read as finger events; mouse copies of them are ignored by the input mapper.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    _video = true;
    if (TTF_Init() != 0) {
        _error = std::string("SDL_ttf: ") + TTF_GetError();
        return;
    }
    _ttf = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        _error = std::string("SDL_image: ") + IMG_GetError();
        return;
    }
    _image = true;
    _ok = true;
}

SdlSession::~SdlSession() {
    // IMG_Quit and TTF_Quit are not safe while another session still uses them; TTF counts, IMG
    // does not, so the image library stays loaded until SDL_Quit at exit.
    if (_ttf) TTF_Quit();
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user lets SDL release what it holds process-wide (its D-Bus connection and such).
    if (_video && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

}  // namespace engine::sdl
