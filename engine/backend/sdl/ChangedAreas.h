#pragma once
// Where a frame differs from the one before it, worked out from the calls that drew each (as the
// painter's probe records them), so that a target that keeps its pixels (a software surface) need
// only have those rectangles drawn again.
//
// A pixel outside every rectangle is the same in both frames: the calls that reach it are the same
// calls in the same order, since unmatched calls (new, gone or changed) all lie inside, and calls
// are matched in order.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine::sdl {

// One call that shows in a frame: its fingerprint, the window pixels it may change, and whether it
// may be cut anywhere and still give the same pixels inside the cut (fills and 1:1 blits) or must
// be drawn whole (scaled blits and triangles, which SDL samples from the cut's edge).
struct ShownCall {
    uint64_t hash = 0;
    SDL_Rect reach{};
    bool cutsCleanly = true;
    bool operator==(const ShownCall& o) const {
        return hash == o.hash && reach.x == o.reach.x && reach.y == o.reach.y &&
               reach.w == o.reach.w && reach.h == o.reach.h;
    }
};
using ShownCalls = std::vector<ShownCall>;

class ChangedAreas {
  public:
    // Redrawing more than this share of the screen by rectangles costs about as much as the whole.
    static constexpr float kMostOfTheScreen = 0.5f;

    ChangedAreas() = default;
    // The reach of every call of `before` and `after` that has no match in the other, matched in
    // order.
    ChangedAreas(const ShownCalls& before, const ShownCalls& after);

    void Add(const SDL_Rect& area);
    bool empty() const { return _areas.empty(); }

    // Disjoint rectangles on `screen` holding every changed pixel, each holding whole every call
    // of `drawn` that must be drawn whole and touches it; none when nothing changed. Nullopt when
    // drawing the whole screen is as cheap.
    std::optional<std::vector<SDL_Rect>> Rectangles(const ShownCalls& drawn,
                                                    const SDL_Rect& screen) const;

  private:
    std::vector<SDL_Rect> _areas;
};

}  // namespace engine::sdl
