/*
 * Rasterises shapes through their distance function, which is negative inside and positive
 * outside. Each drawing method supplies a curve from distance in pixels to coverage, and Raster
 * walks the shape's grown bounds and blends the paint wherever the coverage is above zero.
 */
#include "tools/assetgen/Painter.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Painter::Painter(Image& image, float pixelsPerUnit, Vec2 origin)
    : _image(image), _ppu(pixelsPerUnit), _origin(origin) {}

template <class Coverage>
void Painter::Raster(const Shape& shape, float marginUnits, const Paint& paint, Coverage coverage) {
    if (!shape.valid()) return;
    // The extra 1.5 pixels, converted to units, leave room for the soft edge.
    Box b = shape.bounds().Grown(marginUnits + 1.5f / _ppu);
    int x0 = std::max(0, int(std::floor(b.x0 * _ppu + _origin.x)));
    int y0 = std::max(0, int(std::floor(b.y0 * _ppu + _origin.y)));
    int x1 = std::min(_image.width() - 1, int(std::ceil(b.x1 * _ppu + _origin.x)));
    int y1 = std::min(_image.height() - 1, int(std::ceil(b.y1 * _ppu + _origin.y)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Samples at the pixel's centre, mapped back to drawing units, which both Distance and
            // the paint expect.
            Vec2 p{(x + 0.5f - _origin.x) / _ppu, (y + 0.5f - _origin.y) / _ppu};
            float dPx = shape.Distance(p) * _ppu;
            float cov = coverage(dPx);
            if (cov > 0) _image.Blend(x, y, paint.At(p), cov);
        }
}

void Painter::Fill(const Shape& shape, const Paint& paint) {
    // The edge fades over one pixel: d = -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    Raster(shape, 0, paint, [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); });
}

void Painter::Outline(const Shape& shape, float width, const Paint& paint) {
    float half = width * _ppu / 2;
    Raster(shape, width, paint,
           [half](float d) { return std::clamp(half + 0.5f - std::abs(d), 0.0f, 1.0f); });
}

void Painter::Shadow(const Shape& shape, float blur, Vec2 offset, engine::Color colour) {
    float blurPx = std::max(1.0f, blur * _ppu);
    // A smoothstep across twice the blur: 1 at d = -blurPx, 0.5 on the border, 0 at d = blurPx.
    Raster(shape.Moved(offset), blur, colour, [blurPx](float d) {
        float t = std::clamp((d + blurPx) / (2 * blurPx), 0.0f, 1.0f);
        return 1 - t * t * (3 - 2 * t);
    });
}

void Painter::Glow(const Shape& shape, float falloff, const Paint& paint) {
    float f = std::max(1.0f, falloff * _ppu);
    Raster(shape, 0, paint, [f](float d) {
        float t = std::clamp(-d / f, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    });
}

}  // namespace assetgen
