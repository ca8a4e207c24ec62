/*
 * Decodes an image held in memory through SDL_image, converts it to RGBA32 and copies it into a
 * tightly packed buffer. On failure it fills the error text and leaves the output untouched.
 */
#include "engine/backend/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine::sdl {

bool SdlImageDecoder::Decode(const std::vector<uint8_t>& bytes, DecodedImage& out,
                             std::string& error) {
    if (bytes.empty()) {
        error = "no bytes";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream over: IMG_Load_RW closes it whether or not loading succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        error = std::string("not a readable image: ") + IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("cannot convert the image: ") + SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied singly because a surface's pitch may exceed its row: at width 3 a packed row
    // takes 12 bytes, whatever the pitch.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine::sdl
