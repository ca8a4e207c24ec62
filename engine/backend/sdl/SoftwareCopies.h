#pragma once
// For SDL's software renderer only. Its blitters are fast for a plain blend of a picture at its own
// size, and about ten times slower once a colour or alpha is modulated, the picture is scaled, or
// it is drawn as triangles (turned tiles). So each distinct (picture, size, quarter turn or mirror,
// tint) is made once as a plain copy and blitted as it is; copies unused for a while are let go.
// Textures are made streaming here, so that the renderer's own pixels can be read back.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine::sdl {

// How a picture lands on the screen when it stays axis-aligned: the picture's x running along the
// screen's y (a quarter turn) and/or reversed on either axis.
struct Orientation {
    bool transposed = false, flipU = false, flipV = false;
    bool identity() const { return !transposed && !flipU && !flipV; }
    bool operator==(const Orientation&) const = default;
};

// A nine-slice copy: borders of the source (texture pixels) that keep their own size as the given
// borders of the copy (copy pixels); the middle stretches, or stays empty without `fillCenter`.
struct Slices {
    int srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool fillCenter = true;
    bool operator==(const Slices&) const = default;
};

// A turned copy: the picture's top-left corner at `origin` inside the copy and its x and y edges
// along `xEdge` and `yEdge` (copy pixels, in sixteenths so equal turns share a copy).
struct Turn {
    int xEdgeX = 0, xEdgeY = 0, yEdgeX = 0, yEdgeY = 0, originX = 0, originY = 0;
    bool operator==(const Turn&) const = default;
    bool any() const { return xEdgeX || xEdgeY || yEdgeX || yEdgeY; }
    static constexpr float kUnit = 16;
};

// Opaque parts of a picture, surely painted over whatever lies below, in the picture's pixels: a
// wide and a tall rectangle through its middle (a rounded panel's cross); empty where there is
// none.
struct OpaqueBands {
    SDL_Rect rows{}, columns{};
};

class SoftwareCopies {
  public:
    explicit SoftwareCopies(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SoftwareCopies();
    SoftwareCopies(const SoftwareCopies&) = delete;
    SoftwareCopies& operator=(const SoftwareCopies&) = delete;

    static bool IsSoftware(SDL_Renderer* renderer);
    // A texture of `format` filled from `pixels`: streaming under the software renderer (so its
    // pixels can be read back), static otherwise; blended and linearly filtered.
    static SDL_Texture* Create(SDL_Renderer* renderer, Uint32 format, int w, int h,
                               const void* pixels, int pitch);

    // Tells textures made by Create apart even where one takes a gone one's address (0: another).
    static uint64_t SerialOf(SDL_Texture* texture) {
        return texture ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
    }

    // A copy of `source` of `base` as `w` x `h` pixels in `orientation`, tinted by `tint`, to blit
    // upright without modulation. Null when it cannot be made (the caller draws the slow way).
    // A picture asked for recently at other sizes, turns or tints and never at this one may be
    // changing (an animation): null then, and the caller draws it the slow way, rather than a
    // copy being made anew each frame. The copy is made once the same key is asked again.
    SDL_Texture* Get(SDL_Texture* base, const SDL_Rect& source, int w, int h,
                     Orientation orientation, SDL_Color tint, const Slices& slices = {},
                     const Turn& turn = {});
    // The copy Get would hand out if it is made already; nothing changes.
    SDL_Texture* Find(SDL_Texture* base, const SDL_Rect& source, int w, int h,
                      Orientation orientation, SDL_Color tint, const Slices& slices = {},
                      const Turn& turn = {}) const;
    // The opaque bands of `area` of a texture made by Create or a copy (kept until it goes);
    // empty when its pixels cannot be read.
    OpaqueBands Opaque(SDL_Texture* texture, const SDL_Rect& area);
    // `texture` replaces a picture that was changing (a text drawn at a new size): it is drawn
    // the slow way, like a picture asked for at a new size, until it is asked for again.
    void MarkChanging(SDL_Texture* texture) { _changing.insert(texture); }
    // True once since a stand-in was drawn for a copy not made yet.
    bool TakeStandIns() { return std::exchange(_standIns, false); }
    // Copies of a texture about to be destroyed go with it.
    void Forget(SDL_Texture* base);
    // Once per frame: lets go of copies not used for a while, and of the oldest above the budget.
    void EndFrame();

    size_t size() const { return _entries.size(); }
    uint64_t made() const { return _made; }

  private:
    struct Key {
        SDL_Texture* base;
        int sx, sy, sw, sh, w, h;
        Orientation orientation;
        uint32_t tint;
        Slices slices;
        Turn turn;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;
        uint64_t lastUsed = 0;
        int64_t pixels = 0;
    };
    struct AreaKey {
        SDL_Texture* texture;
        int x, y, w, h;
        bool operator==(const AreaKey&) const = default;
    };
    struct AreaKeyHash {
        size_t operator()(const AreaKey& k) const;
    };
    static Key KeyOf(SDL_Texture* base, const SDL_Rect& source, int w, int h,
                     Orientation orientation, SDL_Color tint, const Slices& slices,
                     const Turn& turn);
    void ForgetBands(SDL_Texture* texture);
    SDL_Texture* Make(const Key& key);
    void Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it);

    SDL_Renderer* _renderer;
    std::unordered_map<Key, Entry, KeyHash> _entries;
    // Keys asked for once without a copy, and pictures asked for (keys without size, tint, turn
    // and drawn borders), each with the last frame it was asked in.
    std::unordered_map<Key, uint64_t, KeyHash> _askedOnce, _families;
    std::unordered_map<AreaKey, OpaqueBands, AreaKeyHash> _bands;
    std::unordered_set<SDL_Texture*> _changing;
    bool _standIns = false;
    uint64_t _frame = 0, _made = 0;
    int64_t _pixels = 0;
};

}  // namespace engine::sdl
