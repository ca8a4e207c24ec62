#pragma once
// Draws shapes into an Image. Shapes are given in drawing units; the painter maps them to pixels
// with a scale and an origin, so one drawing routine serves every picture size.

#include "tools/assetgen/Image.h"
#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

class Painter {
  public:
    // `pixelsPerUnit` pixels per drawing unit; drawing point (0, 0) lands on pixel `origin`.
    explicit Painter(Image& image, float pixelsPerUnit = 1.0f, Vec2 origin = {0, 0});

    void Fill(const Shape& shape, const Paint& paint);
    // A stroke of `width` units centred on the shape's outline.
    void Outline(const Shape& shape, float width, const Paint& paint);
    // A blurred copy of the shape: `blur` units of softness, moved by `offset`.
    void Shadow(const Shape& shape, float blur, Vec2 offset, engine::Color colour);
    // The shape's inside, faded towards its border over `falloff` units (glows, soft spots).
    void Glow(const Shape& shape, float falloff, const Paint& paint);

    float pixelsPerUnit() const { return _ppu; }
    Image& image() { return _image; }

  private:
    template <class Coverage>
    void Raster(const Shape& shape, float marginUnits, const Paint& paint, Coverage coverage);

    Image& _image;
    float _ppu;
    Vec2 _origin;
};

}  // namespace assetgen
