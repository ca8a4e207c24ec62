#include "engine/backend/sdl/TextureCache.h"

#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/resources/Texture.h"

namespace engine::sdl {

TextureCache::~TextureCache() {
    for (auto& [id, e] : _entries)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    if (auto it = _entries.find(texture->id()); it != _entries.end()) return it->second.texture;
    if (_failed.count(texture->id())) return nullptr;
    SDL_Texture* uploaded = Upload(*texture);
    if (!uploaded) {
        _failed.insert(texture->id());
        return nullptr;
    }
    ++_uploads;
    _entries[texture->id()] = {texture, uploaded};
    return uploaded;
}

SDL_Texture* TextureCache::Upload(const Texture& texture) {
    SDL_Texture* out = nullptr;
    if (texture.hasPixels()) {
        out = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width(),
                                texture.height());
        if (out) SDL_UpdateTexture(out, nullptr, texture.pixels().data(), texture.width() * 4);
    } else if (!texture.filePath().empty()) {
        out = IMG_LoadTexture(_renderer, texture.filePath().c_str());
    }
    if (!out) {
        Log::Error("cannot upload texture " + (texture.filePath().empty() ? std::to_string(texture.id()) : texture.filePath()) +
                   ": " + (texture.hasPixels() || !texture.filePath().empty() ? SDL_GetError() : "no pixels"));
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    return out;
}

void TextureCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
