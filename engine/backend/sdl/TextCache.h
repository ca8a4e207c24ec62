#pragma once
// Keeps each drawn text's rasterised lines until the lines or their style change, so a text is
// rasterised again only when it changes. Pictures are white: the drawer tints them.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <vector>

#include "engine/backend/sdl/SoftwareCopies.h"
#include "engine/backend/sdl/TextShaper.h"

namespace engine {
class Object;
struct Liveness;
}  // namespace engine

namespace engine::sdl {

struct TextKey {
    std::vector<std::string> lines;
    TextStyle style;
    bool operator==(const TextKey&) const = default;
};

struct RenderedText {
    SDL_Texture* texture = nullptr;   // null for an empty text
    std::vector<SDL_Rect> lineRects;  // each line's pixels in the texture
};

class TextCache {
  public:
    TextCache(SDL_Renderer* renderer, TextShaper& shaper, SoftwareCopies* copies)
        : _renderer(renderer), _shaper(shaper), _copies(copies) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The picture of `owner`'s text as `key` describes it.
    const RenderedText& Get(const Object& owner, const TextKey& key);
    // Drops pictures whose owner is gone.
    void Sweep();
    uint64_t rasterisations() const { return _rasterisations; }
    size_t size() const { return _entries.size(); }

  private:
    struct Entry {
        std::shared_ptr<Liveness> owner;
        TextKey key;
        RenderedText rendered;
    };
    void Rasterise(Entry& entry);
    void Destroy(SDL_Texture* texture);

    SDL_Renderer* _renderer;
    TextShaper& _shaper;
    SoftwareCopies* _copies;
    std::unordered_map<const Object*, Entry> _entries;
    uint64_t _rasterisations = 0;
};

}  // namespace engine::sdl
