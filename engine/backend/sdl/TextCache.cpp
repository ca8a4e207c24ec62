/*
 * Keeps one texture and its line rectangles per text owner, and rasterises again only when the key
 * or the owner's liveness record differs from the stored one. Get fills and refreshes entries,
 * while Sweep removes those whose owner has gone. Old textures leave through Destroy, which drops
 * the copies made from them first.
 */
#include "engine/backend/sdl/TextCache.h"

#include "engine/core/Ref.h"

namespace engine::sdl {

TextCache::~TextCache() {
    for (auto& [owner, e] : _entries) Destroy(e.rendered.texture);
}

void TextCache::Destroy(SDL_Texture* texture) {
    if (!texture) return;
    if (_copies) _copies->Forget(texture);
    SDL_DestroyTexture(texture);
}

const RenderedText& TextCache::Get(const Object& owner, const TextKey& key) {
    auto [it, fresh] = _entries.try_emplace(&owner);
    Entry& e = it->second;
    // A new object at a dead one's address has another liveness record.
    if (fresh || e.owner != owner.liveness() || !(e.key == key)) {
        // The same text drawn anew (its size or its words changing) is likely to change again.
        const bool changing = !fresh && e.owner == owner.liveness();
        // Holding the record keeps its address from being reused, so comparing pointers tells a
        // new object from a dead one.
        e.owner = owner.liveness();
        // Stored before Rasterise, which reads it; a text that gives no surface is kept too.
        e.key = key;
        Rasterise(e);
        if (changing && _copies && e.rendered.texture) _copies->MarkChanging(e.rendered.texture);
    }
    return e.rendered;
}

void TextCache::Rasterise(Entry& e) {
    Destroy(e.rendered.texture);
    e.rendered = {};
    ++_rasterisations;
    SDL_Surface* surface = _shaper.RenderLines(e.key.lines, e.key.style, e.rendered.lineRects);
    if (!surface) return;
    e.rendered.texture = SoftwareCopies::Create(_renderer, surface->format->format, surface->w,
                                                surface->h, surface->pixels, surface->pitch);
    SDL_FreeSurface(surface);
}

void TextCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (!it->second.owner || !it->second.owner->target) {
            Destroy(it->second.rendered.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
