#pragma once
// An RGBA picture held as premultiplied floats, so layered anti-aliased shapes blend exactly.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace assetgen {

class Image {
  public:
    Image() = default;
    Image(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width == 0 || _height == 0; }

    // Straight-alpha colour of one pixel (transparent outside the picture).
    engine::Color At(int x, int y) const;
    // Source-over blend of a straight-alpha colour weighted by coverage 0..1.
    void Blend(int x, int y, engine::Color c, float coverage);
    void Fill(engine::Color c);

    // Draws another picture scaled by `scale` (box-filtered when shrinking) with its top-left at
    // (x, y), turned `quarterTurnsCcw` times by 90 degrees counter-clockwise first.
    void Draw(const Image& src, float x, float y, float scale = 1.0f, int quarterTurnsCcw = 0,
              float alpha = 1.0f);
    // Multiplies every pixel's colour (not alpha) towards black by `amount` 0..1.
    void Darken(float amount);

    // 8-bit straight-alpha RGBA rows, top row first.
    std::vector<uint8_t> ToRgba8() const;

  private:
    struct Px {
        float r = 0, g = 0, b = 0, a = 0;
    };
    Px Sample(float x, float y, float footprint) const;

    int _width = 0, _height = 0;
    std::vector<Px> _px;
};

}  // namespace assetgen
