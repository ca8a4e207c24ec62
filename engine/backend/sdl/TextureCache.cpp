/*
 * Maps a texture's id to its upload on the renderer, made by the first Get and handed out again by
 * later ones. Upload takes kept pixels if there are any, else decodes the file. Entries hold their
 * texture weakly, so the cache doesn't keep it alive, and Sweep frees the uploads whose texture
 * has expired.
 */
#include "engine/backend/sdl/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

namespace engine::sdl {

TextureCache::~TextureCache() {
    for (auto& [id, e] : _entries) Destroy(e.texture);
}

void TextureCache::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    if (_copies) _copies->Forget(texture);
    SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    if (auto it = _entries.find(texture->id()); it != _entries.end()) return it->second.texture;
    // An id that failed once gives null from here on, so a broken file isn't decoded and logged
    // again at each draw.
    if (_failed.count(texture->id())) return nullptr;
    SDL_Texture* uploaded = Upload(*texture);
    if (!uploaded) {
        _failed.insert(texture->id());
        return nullptr;
    }
    ++_uploads;
    // The upload is the one copy drawn from; a later upload (another renderer) decodes the file.
    texture->ReleasePixels();
    _entries[texture->id()] = {texture, uploaded};
    return uploaded;
}

SDL_Texture* TextureCache::Upload(const Texture& texture) {
    SDL_Texture* out = nullptr;
    if (texture.hasPixels()) {
        // Kept pixels are passed as tightly packed rows of four bytes a pixel: a width of 100
        // gives a pitch of 400. A converted surface brings its own pitch, as its rows may be
        // padded.
        out =
            SoftwareCopies::Create(_renderer, SDL_PIXELFORMAT_RGBA32, texture.width(),
                                   texture.height(), texture.pixels().data(), texture.width() * 4);
    } else if (!texture.filePath().empty()) {
        if (SDL_Surface* loaded = IMG_Load(texture.filePath().c_str())) {
            if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
                out = SoftwareCopies::Create(_renderer, SDL_PIXELFORMAT_RGBA32, rgba->w, rgba->h,
                                             rgba->pixels, rgba->pitch);
                SDL_FreeSurface(rgba);
            }
            SDL_FreeSurface(loaded);
        }
    }
    if (!out) {
        Log::Error(
            "cannot upload texture " +
            (texture.filePath().empty() ? std::to_string(texture.id()) : texture.filePath()) +
            ": " +
            (texture.hasPixels() || !texture.filePath().empty() ? SDL_GetError() : "no pixels"));
        return nullptr;
    }
    return out;
}

// Works from the weak owner alone, since the texture is already gone; erase returns the next
// entry, so only kept ones advance the iterator.
void TextureCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            Destroy(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
