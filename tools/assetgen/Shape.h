#pragma once
// A 2D shape as a signed distance field (negative inside) with a bounding box, in drawing units.
// Distances make anti-aliasing, outlines and soft shadows one formula each.

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace assetgen {

using engine::Vec2;

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

class Shape {
  public:
    Shape() = default;
    Shape(std::function<float(Vec2)> sdf, Box bounds) : _sdf(std::move(sdf)), _bounds(bounds) {}

    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    // Axis-aligned rectangle from (x, y) with size (w, h), corners rounded by `radius`.
    static Shape RoundRect(float x, float y, float w, float h, float radius);
    static Shape Ring(Vec2 centre, float radius, float thickness);
    // Ring segment from angle a0 to a1 (radians, y down so positive turns clockwise on screen),
    // round caps.
    static Shape Arc(Vec2 centre, float radius, float thickness, float a0, float a1);
    // Thick line with round caps.
    static Shape Line(Vec2 a, Vec2 b, float width);
    static Shape Polygon(std::vector<Vec2> points);

    Shape Union(const Shape& o) const;
    // Union whose inner corners are filleted with radius r.
    Shape SmoothUnion(const Shape& o, float r) const;
    Shape Intersect(const Shape& o) const;
    Shape Subtract(const Shape& o) const;
    // Grows (positive) or shrinks the shape by d.
    Shape Offset(float d) const;
    Shape Moved(Vec2 d) const;
    // Turned by `radians` about `pivot` (y down: positive is clockwise on screen).
    Shape Rotated(float radians, Vec2 pivot) const;
    Shape Scaled(Vec2 s, Vec2 pivot) const;

    float Distance(Vec2 p) const { return _sdf ? _sdf(p) : 1e9f; }
    const Box& bounds() const { return _bounds; }
    bool valid() const { return bool(_sdf); }

  private:
    std::function<float(Vec2)> _sdf;
    Box _bounds;
};

}  // namespace assetgen
