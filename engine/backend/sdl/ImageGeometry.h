#pragma once
// Where the pieces of a UI image go: a sliced sprite's nine parts (corners at their size, edges
// and middle stretched), a partly filled bar, or a radial wipe as a triangle fan. Rectangles in the
// image's own space (y up); sources in texture pixels (y down).

#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Sprite.h"

namespace engine::sdl {

struct ImagePiece {
    Rect source;  // texture pixels, origin top-left
    Rect area;    // own space, x, y = bottom-left, y up
};

// A fan around `center`: each triangle is (center, points[i], points[i + 1]).
struct ImageFan {
    Vec2 center, centerUv;
    std::vector<Vec2> points, uvs;  // own space / normalised inside the sprite rect (v down)
};

class ImageGeometry {
  public:
    // `border` is the sprite's border in own units (the sprite's own border is in its pixels).
    // Borders wider than the area shrink in proportion so opposite corners meet.
    static std::vector<ImagePiece> Sliced(const Sprite& sprite, Rect area,
                                          const SpriteBorder& border, bool fillCenter);
    // The border as drawn in `area`: shrunk in proportion where opposite borders would overlap.
    static SpriteBorder Fit(SpriteBorder border, const Rect& area);
    // Horizontal (origin 0 left, 1 right) or vertical (0 bottom, 1 top) fill.
    static ImagePiece Filled(const Rect& source, Rect area, bool vertical, int origin,
                             float amount);
    // A radial wipe of `amount` of a full turn from `origin` (0 bottom, 1 right, 2 top, 3 left).
    static ImageFan Radial(Rect area, int origin, float amount, bool clockwise);
};

}  // namespace engine::sdl
