#pragma once
// What fills a shape: one colour or a linear/radial gradient, evaluated in drawing units.

#include "engine/core/Math.h"

namespace assetgen {

class Paint {
  public:
    Paint(engine::Color c) : _c0(c), _c1(c) {}  // NOLINT: a colour is a paint
    static Paint Linear(engine::Vec2 from, engine::Vec2 to, engine::Color c0, engine::Color c1);
    static Paint Radial(engine::Vec2 centre, float radius, engine::Color inner,
                        engine::Color outer);

    engine::Color At(engine::Vec2 p) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    Kind _kind = Kind::Solid;
    engine::Color _c0, _c1;
    engine::Vec2 _from, _to;
    float _radius = 1;
};

// Colour helpers shared by every painter.
engine::Color Hex(uint32_t rgb, float alpha = 1.0f);
engine::Color Mix(engine::Color a, engine::Color b, float t);
engine::Color Shade(engine::Color c, float amount);  // > 0 lightens towards white, < 0 darkens
engine::Color WithAlpha(engine::Color c, float a);

}  // namespace assetgen
