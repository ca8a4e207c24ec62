#include "engine/backend/sdl/TextCache.h"

#include "engine/core/Ref.h"

namespace engine::sdl {

TextCache::~TextCache() {
    for (auto& [owner, e] : _entries)
        if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
}

const RenderedText& TextCache::Get(const Object& owner, const TextKey& key) {
    auto [it, fresh] = _entries.try_emplace(&owner);
    Entry& e = it->second;
    // A new object at a dead one's address has another liveness record.
    if (fresh || e.owner != owner.liveness() || !(e.key == key)) {
        e.owner = owner.liveness();
        e.key = key;
        Rasterise(e);
    }
    return e.rendered;
}

void TextCache::Rasterise(Entry& e) {
    if (e.rendered.texture) SDL_DestroyTexture(e.rendered.texture);
    e.rendered = {};
    ++_rasterisations;
    SDL_Surface* surface = _shaper.RenderLines(e.key.lines, e.key.style, e.rendered.lineRects);
    if (!surface) return;
    e.rendered.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
    if (e.rendered.texture) {
        SDL_SetTextureBlendMode(e.rendered.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.rendered.texture, SDL_ScaleModeLinear);
    }
}

void TextCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.owner || !it->second.owner->target) {
            if (it->second.rendered.texture) SDL_DestroyTexture(it->second.rendered.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
