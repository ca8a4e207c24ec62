/*
 * Turns geometric parameters into closures that return a signed distance, each paired with a
 * bounding box. Factories capture their parameters by value and combinators copy the operands'
 * closures into a new one, so a result outlives the shapes it was built from. Each further
 * operation adds a level of calls to every distance sample. Combinators call the stored function
 * directly, without the check in Distance, so their operands must be valid().
 */
#include "tools/assetgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Len(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float bb = Dot(ba, ba);
    // Clamping the projection measures to an end point beyond either end: a = (0, 0), b = (10, 0),
    // p = (14, 3) turns 1.4 into 1 and returns 5. When a equals b the division is skipped and the
    // segment acts as a point.
    float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.0f, 1.0f) : 0.0f;
    return Len(pa - ba * h);
}

Box Merge(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

Box Overlap(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace

Shape Shape::Circle(Vec2 c, float r) {
    return Shape([c, r](Vec2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r});
}

Shape Shape::Ellipse(Vec2 c, Vec2 rad) {
    // Scaled-circle approximation: exact on the axes, close enough for soft organic shapes.
    float k = std::min(rad.x, rad.y);
    return Shape(
        [c, rad, k](Vec2 p) {
            Vec2 q{(p.x - c.x) / rad.x, (p.y - c.y) / rad.y};
            float l = Len(q);
            return (l - 1.0f) * k;
        },
        {c.x - rad.x, c.y - rad.y, c.x + rad.x, c.y + rad.y});
}

Shape Shape::RoundRect(float x, float y, float w, float h, float radius) {
    Vec2 c{x + w / 2, y + h / 2}, half{w / 2, h / 2};
    // The cap at half the shorter side keeps corner arcs from overlapping: 20 by 10 with radius 8
    // gets 5.
    float r = std::min({radius, half.x, half.y});
    return Shape(
        [c, half, r](Vec2 p) {
            // Symmetry folds p into one quadrant, with q measured from the corner arc's centre.
            // For half (10, 5), r = 2 and an offset of (11, 7), q is (3, 4) and the distance 5 - 2
            // = 3. At the centre q is (-8, -3), which gives -5, the depth to the nearer side.
            Vec2 q{std::abs(p.x - c.x) - half.x + r, std::abs(p.y - c.y) - half.y + r};
            Vec2 m{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Len(m) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        {x, y, x + w, y + h});
}

Shape Shape::Ring(Vec2 c, float radius, float thickness) {
    float outer = radius + thickness / 2;
    return Shape(
        [c, radius, thickness](Vec2 p) { return std::abs(Len(p - c) - radius) - thickness / 2; },
        {c.x - outer, c.y - outer, c.x + outer, c.y + outer});
}

Shape Shape::Arc(Vec2 c, float radius, float thickness, float a0, float a1) {
    if (a1 < a0) std::swap(a0, a1);
    Vec2 e0{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius};
    Vec2 e1{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius};
    float outer = radius + thickness / 2;
    return Shape(
        [=](Vec2 p) {
            Vec2 d = p - c;
            float a = std::atan2(d.y, d.x);
            // Bring the angle into [a0, a0 + 2pi).
            const float tau = 2 * std::numbers::pi_v<float>;
            while (a < a0) a += tau;
            while (a >= a0 + tau) a -= tau;
            // Outside the sweep the nearer end point takes over, which forms the round caps. The
            // wrap above matters for arcs crossing pi: with a0 = 3 and a1 = 4, an atan2 result of
            // -2.5 becomes about 3.78 and counts as inside the sweep.
            float dist = a <= a1 ? std::abs(Len(d) - radius) : std::min(Len(p - e0), Len(p - e1));
            return dist - thickness / 2;
        },
        {c.x - outer, c.y - outer, c.x + outer, c.y + outer});
}

Shape Shape::Line(Vec2 a, Vec2 b, float width) {
    float r = width / 2;
    return Shape([a, b, r](Vec2 p) { return SegmentDistance(p, a, b) - r; },
                 {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                  std::max(a.y, b.y) + r});
}

Shape Shape::Polygon(std::vector<Vec2> pts) {
    // Starts inverted so that the first merged point sets all four edges. The box must be finished
    // before pts is moved into the closure.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 p : pts) b = Merge(b, {p.x, p.y, p.x, p.y});
    return Shape(
        [pts = std::move(pts)](Vec2 p) {
            float d = 1e9f;
            bool inside = false;
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                d = std::min(d, SegmentDistance(p, pts[j], pts[i]));
                // Even-odd test: each edge crossed to the right of p flips the state. The first
                // condition also rules out horizontal edges, so the division below never has a
                // zero divisor.
                if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                    p.x <
                        (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                    inside = !inside;
            }
            return inside ? -d : d;
        },
        b);
}

Shape Shape::Union(const Shape& o) const {
    auto a = _sdf, b = o._sdf;
    return Shape([a, b](Vec2 p) { return std::min(a(p), b(p)); }, Merge(_bounds, o._bounds));
}

Shape Shape::SmoothUnion(const Shape& o, float r) const {
    auto a = _sdf, b = o._sdf;
    return Shape(
        [a, b, r](Vec2 p) {
            float da = a(p), db = b(p);
            // h reaches 1 where this shape is nearer by at least r and 0 where the other is;
            // between them the blend dips by up to r / 4. With da = db = 1 and r = 8 the result is
            // -1, so the gap fills. r must be above zero.
            float h = std::clamp(0.5f + 0.5f * (db - da) / r, 0.0f, 1.0f);
            return db + (da - db) * h - r * h * (1 - h);
        },
        Merge(_bounds, o._bounds));
}

Shape Shape::Intersect(const Shape& o) const {
    auto a = _sdf, b = o._sdf;
    return Shape([a, b](Vec2 p) { return std::max(a(p), b(p)); }, Overlap(_bounds, o._bounds));
}

Shape Shape::Subtract(const Shape& o) const {
    auto a = _sdf, b = o._sdf;
    return Shape([a, b](Vec2 p) { return std::max(a(p), -b(p)); }, _bounds);
}

Shape Shape::Offset(float d) const {
    auto a = _sdf;
    return Shape([a, d](Vec2 p) { return a(p) - d; }, _bounds.Grown(std::max(d, 0.0f)));
}

Shape Shape::Moved(Vec2 d) const {
    auto a = _sdf;
    return Shape([a, d](Vec2 p) { return a(p - d); },
                 {_bounds.x0 + d.x, _bounds.y0 + d.y, _bounds.x1 + d.x, _bounds.y1 + d.y});
}

Shape Shape::Rotated(float radians, Vec2 pivot) const {
    auto a = _sdf;
    float c = std::cos(radians), s = std::sin(radians);
    // Rotated bounds: turn the four corners.
    Box r{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 q : {Vec2{_bounds.x0, _bounds.y0}, Vec2{_bounds.x1, _bounds.y0},
                   Vec2{_bounds.x0, _bounds.y1}, Vec2{_bounds.x1, _bounds.y1}}) {
        Vec2 d = q - pivot;
        Vec2 t{pivot.x + d.x * c - d.y * s, pivot.y + d.x * s + d.y * c};
        r = Merge(r, {t.x, t.y, t.x, t.y});
    }
    return Shape(
        [a, c, s, pivot](Vec2 p) {
            Vec2 d = p - pivot;
            // Samples the source with the inverse turn, hence the flipped signs of s. For a
            // quarter turn about the origin, corner (1, 0) lands on (0, 1), and sampling (0, 1)
            // reads (1, 0).
            return a({pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c});
        },
        r);
}

Shape Shape::Scaled(Vec2 k, Vec2 pivot) const {
    auto a = _sdf;
    float m = std::min(k.x, k.y);
    Box b{pivot.x + (_bounds.x0 - pivot.x) * k.x, pivot.y + (_bounds.y0 - pivot.y) * k.y,
          pivot.x + (_bounds.x1 - pivot.x) * k.x, pivot.y + (_bounds.y1 - pivot.y) * k.y};
    if (b.x0 > b.x1) std::swap(b.x0, b.x1);
    if (b.y0 > b.y1) std::swap(b.y0, b.y1);
    return Shape(
        [a, k, m, pivot](Vec2 p) {
            // Maps p back to the unscaled shape, so neither factor may be zero. The smaller factor
            // then converts the distance to the new units.
            return a({pivot.x + (p.x - pivot.x) / k.x, pivot.y + (p.y - pivot.y) / k.y}) *
                   std::abs(m);
        },
        b);
}

}  // namespace assetgen
