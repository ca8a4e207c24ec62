/*
 * Works out which part of a sprite goes where for sliced, partly filled and radially filled
 * images, without drawing anything. Target areas are in own space with y up while source
 * rectangles have y down, so the vertical order is reversed between the two. The pieces and fans
 * returned are plain values that the caller maps to the screen.
 */
#include "engine/backend/sdl/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

std::vector<ImagePiece> ImageGeometry::Sliced(const Sprite& sprite, Rect area,
                                              const SpriteBorder& border, bool fillCenter) {
    const Rect src = sprite.rect;
    const SpriteBorder b = sprite.border;
    const SpriteBorder fit = Fit(border, area);
    const float l = fit.left, r = fit.right, bo = fit.bottom, t = fit.top;
    // Columns left to right, rows bottom to top in own space; the texture's rows run top down.
    const float xs[4] = {area.x, area.x + l, area.x + area.width - r, area.x + area.width};
    const float ys[4] = {area.y, area.y + bo, area.y + area.height - t, area.y + area.height};
    const float sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
    const float sy[4] = {src.y + src.height, src.y + src.height - b.bottom, src.y + b.top, src.y};
    std::vector<ImagePiece> pieces;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const Rect a{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Row 0 is the bottom one, so its source is the lowest strip. With a source 30 high
            // and borders of 10, sy is 30, 20, 10, 0 and row 0 reads from y 20 with height 10.
            const Rect s{sx[col], sy[row + 1], sx[col + 1] - sx[col], sy[row] - sy[row + 1]};
            // A zero border, or borders that use up the whole area, leave empty cells that need no
            // quad.
            if (a.width <= 0 || a.height <= 0 || s.width <= 0 || s.height <= 0) continue;
            pieces.push_back({s, a});
        }
    return pieces;
}

SpriteBorder ImageGeometry::Fit(SpriteBorder b, const Rect& area) {
    // Borders too wide for the area shrink in proportion so they meet without overlapping: 30 and
    // 10 in a width of 20 become 15 and 5. The second test keeps the division away from zero.
    if (b.left + b.right > area.width && b.left + b.right > 0) {
        const float k = area.width / (b.left + b.right);
        b.left *= k;
        b.right *= k;
    }
    if (b.bottom + b.top > area.height && b.bottom + b.top > 0) {
        const float k = area.height / (b.bottom + b.top);
        b.bottom *= k;
        b.top *= k;
    }
    return b;
}

ImagePiece ImageGeometry::Filled(const Rect& source, Rect area, bool vertical, int origin,
                                 float amount) {
    amount = Clamp01(amount);
    ImagePiece p{source, area};
    if (!vertical) {
        // Area and source are cut by the same fraction, so the picture is revealed and not
        // squeezed. At 0.25 with origin 1, a width of 100 keeps its last 25, starting at x + 75.
        p.area.width = area.width * amount;
        p.source.width = source.width * amount;
        if (origin == 1) {
            p.area.x = area.x + area.width - p.area.width;
            p.source.x = source.x + source.width - p.source.width;
        }
    } else {
        p.area.height = area.height * amount;
        p.source.height = source.height * amount;
        if (origin == 1) {
            p.area.y = area.y + area.height - p.area.height;  // from the top down
        } else {
            // Source rows run downwards, so filling from the bottom keeps the last rows; filling
            // from the top leaves the source's y as it is.
            p.source.y = source.y + source.height - p.source.height;  // from the bottom up
        }
    }
    return p;
}

ImageFan ImageGeometry::Radial(Rect area, int origin, float amount, bool clockwise) {
    amount = Clamp01(amount);
    ImageFan fan;
    fan.center = area.Center();
    fan.centerUv = {0.5f, 0.5f};
    if (amount <= 0) return fan;
    constexpr float kPi = 3.14159265358979f;
    // Start directions in own space (y up), angles counter-clockwise from +x.
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = starts[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);
    // The rectangle is treated as a square of half-size 1, so corners sit at odd multiples of 45°.
    auto pointAt = [&](float angle) {
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Dividing by the larger part pushes the direction out to the square's edge: 45° gives (1,
        // 1), the corner itself.
        const float m = std::max(std::abs(dx), std::abs(dy));
        const float u = dx / m, v = dy / m;
        fan.points.push_back(
            {fan.center.x + u * area.width / 2, fan.center.y + v * area.height / 2});
        fan.uvs.push_back({0.5f + u / 2, 0.5f - v / 2});
    };
    pointAt(start);
    // Every corner passed on the way, then the end.
    const float step = kPi / 2;
    const float dir = clockwise ? -1.0f : 1.0f;
    // The nearest corner at or below the start angle; a counter-clockwise sweep begins one further
    // on. From 0° that is -45° clockwise and 45° counter-clockwise.
    float corner = std::floor((start - kPi / 4) / step) * step + kPi / 4;
    if (dir > 0) corner += step;
    for (int i = 0; i < 5; ++i, corner += dir * step) {
        // A corner that coincides with the end is left to the last point, so it is not added
        // twice. A quarter counter-clockwise from 0° gives points at 0°, 45° and 90°, stopping at
        // 135°.
        if ((corner - start) * dir >= std::abs(sweep) - 1e-5f) break;
        if ((corner - start) * dir <= 1e-5f) continue;
        pointAt(corner);
    }
    pointAt(start + sweep);
    return fan;
}

}  // namespace engine::sdl
