/*
 * Keeps a picture as rows of premultiplied pixels and blends colours or other pictures over it.
 * Straight colours are multiplied by alpha on entry, in Blend and Fill, and divided by it again on
 * the way out, in At and ToRgba8. Draw stays premultiplied throughout: it maps each target pixel
 * back to a point in the source and lets Sample average the pixels round it. Pixel (x, y) lies at
 * y × width + x.
 */
#include "tools/assetgen/Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Pixels start at zero, which is fully transparent. The cast makes the product size_t, so it can't
// overflow int.
Image::Image(int width, int height) : _width(width), _height(height), _px(size_t(width) * height) {}

engine::Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return engine::Color::Clear();
    const Px& p = _px[size_t(y) * _width + x];
    // A pixel with no alpha has no colour to recover, and the division below needs a value above
    // zero.
    if (p.a <= 0) return engine::Color::Clear();
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void Image::Blend(int x, int y, engine::Color c, float coverage) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // Half-covered opaque white gives a = 0.5; over opaque black it leaves 0.5 in each colour and
    // 0.5 + 1 × 0.5 = 1 in alpha.
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Px& p = _px[size_t(y) * _width + x];
    float k = 1 - a;
    p.r = c.r * a + p.r * k;
    p.g = c.g * a + p.g * k;
    p.b = c.b * a + p.b * k;
    p.a = a + p.a * k;
}

// Replaces what was there, even when the colour is transparent.
void Image::Fill(engine::Color c) {
    for (Px& p : _px) p = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

Image::Px Image::Sample(float x, float y, float footprint) const {
    // Box filter over the source footprint; bilinear when enlarging.
    Px out;
    if (footprint <= 1.0f) {
        // Pixel centres lie at halves, so x = 2.5 reads pixel 2 alone and x = 3 mixes pixels 2 and
        // 3 equally.
        float fx = x - 0.5f, fy = y - 0.5f;
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                // Clamping repeats the border pixels, so edges don't fade when a picture is drawn
                // at full size or enlarged.
                int sx = std::clamp(x0 + i, 0, _width - 1), sy = std::clamp(y0 + j, 0, _height - 1);
                float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
                const Px& p = _px[size_t(sy) * _width + sx];
                out.r += p.r * w;
                out.g += p.g * w;
                out.b += p.b * w;
                out.a += p.a * w;
            }
        return out;
    }
    // Takes n × n evenly spaced points: a footprint of 2.5 gives n = 3 with a step of about 0.83.
    int n = int(std::ceil(footprint));
    float step = footprint / n, total = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int sx = int(x - footprint / 2 + (i + 0.5f) * step),
                sy = int(y - footprint / 2 + (j + 0.5f) * step);
            if (sx < 0 || sy < 0 || sx >= _width || sy >= _height) {
                // Points outside count as transparent, so a shrunken picture's border softens
                // instead of growing heavier.
                total += 1;
                continue;
            }
            const Px& p = _px[size_t(sy) * _width + sx];
            out.r += p.r;
            out.g += p.g;
            out.b += p.b;
            out.a += p.a;
            total += 1;
        }
    out.r /= total;
    out.g /= total;
    out.b /= total;
    out.a /= total;
    return out;
}

void Image::Draw(const Image& src, float x, float y, float scale, int quarterTurnsCcw,
                 float alpha) {
    // The source must be another image, because target pixels are overwritten while the source is
    // still being read.
    if (src.empty() || scale <= 0) return;
    // Brings negative and large counts into 0 to 3: −1 becomes 3, a quarter turn clockwise.
    int turns = ((quarterTurnsCcw % 4) + 4) % 4;
    int sw = (turns % 2) ? src._height : src._width, sh = (turns % 2) ? src._width : src._height;
    int dw = int(std::ceil(sw * scale)), dh = int(std::ceil(sh * scale));
    // Positions are rounded down to whole pixels, so a fractional x or y doesn't shift the
    // sampling.
    int ox = int(std::floor(x)), oy = int(std::floor(y));
    for (int j = 0; j < dh; ++j)
        for (int i = 0; i < dw; ++i) {
            int dx = ox + i, dy = oy + j;
            if (dx < 0 || dy < 0 || dx >= _width || dy >= _height) continue;
            // Position in the turned source, then back to the unturned source.
            float u = (i + 0.5f) / scale, v = (j + 0.5f) / scale;
            float su = u, sv = v;
            switch (turns) {
                // The target's top-left corner, u and v near 0, reads the source's top-right
                // corner, as a counter-clockwise turn requires.
                case 1:
                    su = src._width - v;
                    sv = u;
                    break;  // 90 ccw
                case 2:
                    su = src._width - u;
                    sv = src._height - v;
                    break;
                case 3:
                    su = v;
                    sv = src._height - u;
                    break;  // 90 cw
                default:
                    break;
            }
            // Rounding the size up can leave a last column beyond the source: width 3 at scale 0.4
            // gives 2 columns, and the second has u = 1.5 / 0.4 = 3.75.
            if (su < 0 || sv < 0 || su > src._width || sv > src._height) continue;
            Px s = src.Sample(su, sv, 1.0f / scale);
            // Premultiplied colour has to fade together with alpha.
            s.r *= alpha;
            s.g *= alpha;
            s.b *= alpha;
            s.a *= alpha;
            Px& p = _px[size_t(dy) * _width + dx];
            float k = 1 - s.a;
            p.r = s.r + p.r * k;
            p.g = s.g + p.g * k;
            p.b = s.b + p.b * k;
            p.a = s.a + p.a * k;
        }
}

void Image::Darken(float amount) {
    for (Px& p : _px) {
        p.r *= 1 - amount;
        p.g *= 1 - amount;
        p.b *= 1 - amount;
    }
}

std::vector<uint8_t> Image::ToRgba8() const {
    std::vector<uint8_t> out(_px.size() * 4);
    auto q = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < _px.size(); ++i) {
        const Px& p = _px[i];
        uint8_t a = q(p.a);
        // Alpha that rounds to 0, such as 0.001, is written as four zeros, so invisible pixels
        // carry no stray colour and the divisions below never meet zero.
        if (a == 0) {
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = out[i * 4 + 3] = 0;
            continue;
        }
        out[i * 4 + 0] = q(p.r / p.a);
        out[i * 4 + 1] = q(p.g / p.a);
        out[i * 4 + 2] = q(p.b / p.a);
        out[i * 4 + 3] = a;
    }
    return out;
}

}  // namespace assetgen
