#pragma once
// Uploads each engine texture to the renderer once, on its first draw, and lets the upload go when
// the texture itself is gone. A texture without kept pixels is decoded from its file. Once uploaded,
// a texture that came from a file lets its decoded pixels go, so only the upload holds them.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/backend/sdl/SoftwareCopies.h"

namespace engine {
class Texture;
}

namespace engine::sdl {

class TextureCache {
  public:
    // `copies` (software renderer only) hears of every upload that goes.
    TextureCache(SDL_Renderer* renderer, SoftwareCopies* copies)
        : _renderer(renderer), _copies(copies) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The uploaded copy; null when the texture has neither pixels nor a readable file.
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // Frees uploads whose texture no longer exists.
    void Sweep();
    size_t size() const { return _entries.size(); }
    // How many uploads were made so far (each texture counts once while it lives).
    uint64_t uploads() const { return _uploads; }

  private:
    struct Entry {
        std::weak_ptr<Texture> owner;
        SDL_Texture* texture = nullptr;
    };
    SDL_Texture* Upload(const Texture& texture);

    void Destroy(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    SoftwareCopies* _copies;
    std::unordered_map<uint64_t, Entry> _entries;
    std::set<uint64_t> _failed;
    uint64_t _uploads = 0;
};

}  // namespace engine::sdl
