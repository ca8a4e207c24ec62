/*
 * Paints one portrait background in layers from back to front: a sky gradient, then stars with a
 * moon or a sun with clouds, then a horizon chosen by the ground texture. The helpers share one
 * Painter, so later shapes cover earlier ones. The random helpers also share one generator made
 * from the theme's id, so the order of their calls is part of the picture: an added or removed
 * draw shifts the numbers for whatever follows.
 */
#include "tools/assetgen/BackgroundArt.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {

namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;

// Drawing units: x 0..1 across, y 0..(16/9) down.
constexpr float kH = 16.0f / 9.0f;

void Cloud(Painter& p, Vec2 c, float s, Color col) {
    // The parts are joined into one shape before filling, so a translucent colour doesn't build up
    // where they overlap. `c` is the centre of the left puff, not of the cloud: at s = 1 the shape
    // reaches from c.x - 0.06 to c.x + 0.205.
    Shape cl = Shape::Circle({c.x, c.y}, 0.06f * s)
                   .Union(Shape::Circle({c.x + 0.07f * s, c.y - 0.03f * s}, 0.075f * s))
                   .Union(Shape::Circle({c.x + 0.15f * s, c.y}, 0.055f * s))
                   .Union(Shape::RoundRect(c.x - 0.02f * s, c.y - 0.01f * s, 0.2f * s, 0.07f * s,
                                           0.035f * s));
    p.Fill(cl, col);
}

void Stars(Painter& p, Rng& rng, int n, float maxY) {
    for (int i = 0; i < n; ++i) {
        Vec2 c{rng.Uniform(0.02f, 0.98f), rng.Uniform(0.02f, maxY)};
        float r = rng.Uniform(0.002f, 0.005f);
        p.Glow(Shape::Circle(c, r * 3), r * 3, Hex(0xFFFFFF, 0.35f));
        p.Fill(Shape::Circle(c, r), Hex(0xFFFFFF, rng.Uniform(0.6f, 1.0f)));
    }
}

// A band of rolling hills with its top near `y`.
void Hills(Painter& p, float y, float amp, float freq, float phase, Color c) {
    // The outline starts below the canvas, follows 41 crest points and ends below it again,
    // overshooting by 0.05 at both sides so its straight edges stay out of the picture.
    std::vector<Vec2> pts{{-0.05f, kH + 0.05f}};
    for (int i = 0; i <= 40; ++i) {
        float x = -0.05f + 1.1f * i / 40.0f;
        // y grows downwards, so the crest swings between y - amp and y: with y = 1.6 and amp =
        // 0.05 it stays within 1.55 to 1.6. `freq` is the number of waves per picture width.
        pts.push_back({x, y - amp * (0.5f + 0.5f * std::sin(x * freq * 2 * kPi + phase))});
    }
    pts.push_back({1.05f, kH + 0.05f});
    p.Fill(Shape::Polygon(pts), c);
}

void Skyline(Painter& p, Rng& rng, float base, Color wall, bool lit) {
    float x = -0.02f;
    while (x < 1.02f) {
        float w = rng.Uniform(0.06f, 0.12f), h = rng.Uniform(0.12f, 0.32f);
        // The wall runs 0.5 past `base`, so the caller has to paint the ground afterwards to hide
        // that part.
        p.Fill(Shape::RoundRect(x, base - h, w, h + 0.5f, 0.006f), wall);
        // Each window position takes one draw even when it stays unpainted, so `lit` changes which
        // windows appear but not the buildings that follow.
        for (float wy = base - h + 0.02f; wy < base - 0.02f; wy += 0.035f)
            for (float wx = x + 0.012f; wx < x + w - 0.02f; wx += 0.025f)
                if (rng.Uniform() < (lit ? 0.55f : 0.3f))
                    p.Fill(Shape::RoundRect(wx, wy, 0.012f, 0.018f, 0.002f),
                           lit ? Hex(0xFFD27A, 0.9f) : Shade(wall, 0.25f));
        x += w + rng.Uniform(0.0f, 0.02f);
    }
}

void Mountains(Painter& p, float base, Color c, Color snow, Rng& rng) {
    float x = -0.25f;
    while (x < 1.0f) {
        float w = rng.Uniform(0.45f, 0.65f), h = rng.Uniform(0.14f, 0.24f);
        Vec2 peak{x + w / 2, base - h};
        Shape m = Shape::Polygon({{x, base + 0.05f}, peak, {x + w, base + 0.05f}});
        p.Fill(m, Paint::Linear({x, 0}, {x + w, 0}, Shade(c, 0.12f), Shade(c, -0.08f)));
        // Snow cap: the top third of the peak with a wavy lower edge.
        float k = 0.32f;
        Vec2 l{peak.x - w / 2 * k, peak.y + h * k}, r{peak.x + w / 2 * k, peak.y + h * k};
        p.Fill(Shape::Polygon({peak,
                               r,
                               {r.x - w * 0.05f, r.y - h * 0.06f},
                               {peak.x, l.y + h * 0.04f},
                               {l.x + w * 0.05f, l.y - h * 0.06f},
                               l}),
               snow);
        // Moving on by 55% of the width makes the next mountain overlap this one's right side.
        x += w * 0.55f;
    }
}

}  // namespace

Image BackgroundArt::Episode(const Theme& t) {
    Image img(kWidth, kHeight);
    // 540 pixels per unit makes the 960-pixel height 16/9 units, which is kH.
    Painter p(img, float(kWidth));
    Rng rng = Rng::Named(t.id, 5);
    p.Fill(Shape::RoundRect(-0.1f, -0.1f, 1.2f, kH + 0.2f, 0),
           Paint::Linear({0, 0}, {0, kH}, t.skyTop, t.skyBottom));

    const Color white = Hex(0xFFFFFF, 0.85f);
    if (t.night) {
        Stars(p, rng, 90, kH * 0.7f);
        p.Glow(Shape::Circle({0.8f, 0.16f}, 0.14f), 0.12f, Hex(0xFFF6D5, 0.35f));
        // The subtracted disc sits to the upper right, leaving a crescent on the lower left.
        p.Fill(Shape::Circle({0.8f, 0.16f}, 0.06f).Subtract(Shape::Circle({0.83f, 0.14f}, 0.055f)),
               Hex(0xFFF6D5));
    } else {
        p.Glow(Shape::Circle({0.82f, 0.12f}, 0.2f), 0.18f, Hex(0xFFF3B0, 0.6f));
        p.Fill(Shape::Circle({0.82f, 0.12f}, 0.07f), Hex(0xFFE38A));
        for (int i = 0; i < 5; ++i)
            Cloud(p, {rng.Uniform(-0.05f, 0.85f), rng.Uniform(0.05f, 0.5f)},
                  rng.Uniform(0.7f, 1.3f), white);
    }

    // The horizon at the bottom, under the board's Start cell.
    const float base = kH * 0.9f;
    const Color g = t.ground;
    // In each case the layer in the theme's plain ground colour comes last, where it covers the
    // feet of what stands behind it.
    switch (t.texture) {
        case GroundTexture::Grass:
            Hills(p, base - 0.08f, 0.06f, 1.2f, 0.5f, Shade(g, -0.1f));
            Hills(p, base, 0.05f, 1.7f, 2.0f, g);
            break;
        case GroundTexture::Sand:
            // Three looks share the sand texture, so the name decides; names other than these two
            // get plain dunes.
            if (t.name == "coast") {
                Hills(p, base - 0.05f, 0.01f, 4.0f, 0.0f, Hex(0x2EC4B6));
                Hills(p, base - 0.02f, 0.012f, 5.0f, 1.0f, Hex(0x7FDBD4));
                Hills(p, base + 0.04f, 0.02f, 1.5f, 0.3f, g);
            } else if (t.name == "canyon") {
                for (int i = 0; i < 3; ++i) {
                    float x = 0.1f + i * 0.35f, w = 0.26f, h = 0.14f + 0.04f * i;
                    p.Fill(Shape::Polygon({{x - 0.05f, base + 0.1f},
                                           {x, base - h},
                                           {x + w, base - h},
                                           {x + w + 0.05f, base + 0.1f}}),
                           Shade(g, -0.15f - 0.05f * i));
                }
                Hills(p, base + 0.03f, 0.02f, 1.3f, 0.0f, g);
            } else {
                Hills(p, base - 0.05f, 0.05f, 0.9f, 1.0f, Shade(g, 0.08f));
                Hills(p, base + 0.01f, 0.04f, 1.4f, 3.0f, g);
            }
            break;
        case GroundTexture::Snow:
            Mountains(p, base - 0.02f, t.night ? Hex(0x3A4A78) : Hex(0x9DB8D6), Hex(0xF2F8FF), rng);
            Hills(p, base + 0.02f, 0.03f, 1.2f, 0.0f, g);
            break;
        case GroundTexture::Pavement:
            Skyline(p, rng, base + 0.02f, t.night ? Hex(0x232842) : Hex(0x8FA6C4), t.night);
            p.Fill(Shape::RoundRect(-0.1f, base + 0.02f, 1.2f, 0.5f, 0), g);
            break;
        case GroundTexture::Stardust:
            // Aurora ribbons over a purple horizon.
            for (int i = 0; i < 3; ++i) {
                std::vector<Vec2> pts;
                for (int k = 0; k <= 30; ++k) {
                    float x = -0.05f + 1.1f * k / 30.0f;
                    pts.push_back({x, 0.35f + 0.12f * i + 0.05f * std::sin(x * 5 + i)});
                }
                // The lower edge is added from right to left so the outline closes as a band;
                // running it left to right would cross the shape over itself.
                for (int k = 30; k >= 0; --k) {
                    float x = -0.05f + 1.1f * k / 30.0f;
                    pts.push_back({x, 0.43f + 0.12f * i + 0.06f * std::sin(x * 4 + i * 2)});
                }
                p.Glow(Shape::Polygon(pts), 0.05f,
                       WithAlpha(i % 2 ? t.accent : Hex(0x9BF6FF), 0.3f));
            }
            Hills(p, base, 0.04f, 1.1f, 1.0f, g);
            break;
    }
    return img;
}

}  // namespace assetgen
