/*
 * Evaluates a paint at a point and blends colours. The factories store a gradient's geometry and
 * its two end colours; At turns the point into a fraction from 0 to 1, and Mix blends by it.
 */
#include "tools/assetgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Paint Paint::Linear(engine::Vec2 from, engine::Vec2 to, engine::Color c0, engine::Color c1) {
    Paint p;
    p._kind = Kind::Linear;
    p._from = from;
    p._to = to;
    p._c0 = c0;
    p._c1 = c1;
    return p;
}

Paint Paint::Radial(engine::Vec2 centre, float radius, engine::Color inner, engine::Color outer) {
    Paint p;
    p._kind = Kind::Radial;
    p._from = centre;
    p._radius = radius;
    p._c0 = inner;
    p._c1 = outer;
    return p;
}

engine::Color Paint::At(engine::Vec2 p) const {
    switch (_kind) {
        case Kind::Solid:
            return _c0;
        case Kind::Linear: {
            engine::Vec2 d = _to - _from;
            float len2 = d.x * d.x + d.y * d.y;
            // Projects the point onto the axis: from (0, 0) to (10, 0), point (5, 3) gives 50 /
            // 100 = 0.5. Equal end points give 0 instead of a division by zero.
            float t = len2 > 0 ? ((p.x - _from.x) * d.x + (p.y - _from.y) * d.y) / len2 : 0;
            return Mix(_c0, _c1, std::clamp(t, 0.0f, 1.0f));
        }
        case Kind::Radial: {
            float t = (p - _from).Length() / _radius;
            return Mix(_c0, _c1, std::clamp(t, 0.0f, 1.0f));
        }
    }
    return _c0;
}

engine::Color Hex(uint32_t rgb, float alpha) {
    return engine::Color::Hex(rgb, alpha);
}

engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

engine::Color Shade(engine::Color c, float amount) {
    // The target carries c's own alpha, so only the colour channels move.
    if (amount >= 0) return Mix(c, {1, 1, 1, c.a}, amount);
    return Mix(c, {0, 0, 0, c.a}, -amount);
}

engine::Color WithAlpha(engine::Color c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace assetgen
