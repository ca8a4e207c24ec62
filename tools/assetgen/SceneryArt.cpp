/*
 * Paints one scenery picture per board cell: themed ground first, then a single object picked by
 * cycling through the theme's list. Shapes are placed in cell units from 0 to 1 with y down, so
 * negative sines point up. Each object is built from back to front, because a later fill covers an
 * earlier one; the order of calls is part of the picture. One random source, seeded from the
 * variant, is handed to the kinds that vary, so an extra draw shifts the later details of that
 * tile and leaves other tiles alone.
 */
#include "tools/assetgen/SceneryArt.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Rng.h"
#include "tools/assetgen/RoadArt.h"

namespace assetgen {

namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;
const Color kShadow{0, 0, 0, 0.18f};

// Call this before painting the object, or the shadow darkens the object's foot instead of lying
// under it.
void GroundShadow(Painter& p, Vec2 c, float rx, float ry) {
    p.Shadow(Shape::Ellipse(c, {rx, ry}), 0.03f, {0, 0}, kShadow);
}

// Fills a shape with a top-lit gradient: lighter above, darker below.
void Lit(Painter& p, const Shape& s, Color base, float light = 0.18f) {
    // The gradient spans the shape's own bounds, so small and large shapes get the same contrast.
    // The bottom darkens by less than the top lightens: the default 0.18 gives +0.18 above and
    // -0.126 below.
    const Box& b = s.bounds();
    p.Fill(s, Paint::Linear({0, b.y0}, {0, b.y1}, Shade(base, light), Shade(base, -light * 0.7f)));
}

// The trunk runs from y 0.5 to 0.82 and is painted first; the crown reaches down to 0.70, which
// leaves 0.12 of trunk showing. Without fruit, the fruit colour is ignored and nothing is drawn
// from rng.
void Tree(Painter& p, Color leaves, Color fruit, bool withFruit, Rng& rng) {
    GroundShadow(p, {0.5f, 0.82f}, 0.26f, 0.07f);
    p.Fill(Shape::RoundRect(0.455f, 0.5f, 0.09f, 0.32f, 0.03f), Hex(0x8B5E3C));
    // Joined into one shape so the shadow and the gradient run across the whole crown; separate
    // fills would show each circle's edge.
    Shape crown = Shape::Circle({0.5f, 0.4f}, 0.22f)
                      .Union(Shape::Circle({0.33f, 0.5f}, 0.15f))
                      .Union(Shape::Circle({0.67f, 0.5f}, 0.15f))
                      .Union(Shape::Circle({0.5f, 0.56f}, 0.14f));
    p.Shadow(crown, 0.03f, {0, 0.03f}, kShadow);
    Lit(p, crown, leaves, 0.2f);
    p.Fill(Shape::Circle({0.42f, 0.3f}, 0.07f), WithAlpha(Shade(leaves, 0.35f), 0.8f));
    if (withFruit)
        for (int i = 0; i < 7; ++i) {
            // Braces evaluate left to right, so x takes the first draw and y the second. The range
            // keeps fruit over the crown's middle.
            Vec2 c{rng.Uniform(0.32f, 0.68f), rng.Uniform(0.3f, 0.6f)};
            p.Fill(Shape::Circle(c, 0.03f), fruit);
            p.Fill(Shape::Circle({c.x - 0.008f, c.y - 0.01f}, 0.01f), Shade(fruit, 0.5f));
        }
}

void Bush(Painter& p, Color leaves, Color berry) {
    GroundShadow(p, {0.5f, 0.7f}, 0.3f, 0.07f);
    // The flat rounded bar fills the gaps between the circles at the bottom, giving the bush a
    // level base at y 0.7.
    Shape b = Shape::Circle({0.36f, 0.58f}, 0.14f)
                  .Union(Shape::Circle({0.52f, 0.5f}, 0.17f))
                  .Union(Shape::Circle({0.66f, 0.6f}, 0.13f))
                  .Union(Shape::RoundRect(0.24f, 0.58f, 0.54f, 0.12f, 0.06f));
    Lit(p, b, leaves);
    for (Vec2 c : {Vec2{0.4f, 0.5f}, Vec2{0.56f, 0.44f}, Vec2{0.62f, 0.6f}, Vec2{0.46f, 0.62f}})
        p.Fill(Shape::Circle(c, 0.025f), berry);
}

// `r` scales the whole flower around its centre `c`: petals reach 1.4 r outwards and the stem ends
// 2.4 r below. The stem goes first so that the petals and the yellow middle cover its top.
void Flower(Painter& p, Vec2 c, float r, Color petal) {
    p.Fill(Shape::Line({c.x, c.y}, {c.x, c.y + r * 2.4f}, r * 0.35f), Hex(0x4F8A3C));
    for (int i = 0; i < 5; ++i) {
        float a = i * 2 * kPi / 5;
        p.Fill(
            Shape::Circle({c.x + std::cos(a) * r * 0.8f, c.y + std::sin(a) * r * 0.8f}, r * 0.6f),
            petal);
    }
    p.Fill(Shape::Circle(c, r * 0.45f), Hex(0xFFE08A));
}

void Flowers(Painter& p, const Theme& t, Rng& rng) {
    // The count must match the exclusive bound 5 passed to rng.Int below, which yields indexes 0
    // to 4.
    const Color petals[] = {Hex(0xFF6B8B), Hex(0xFFFFFF), t.accent, Hex(0xB388FF), Hex(0xFF9F5A)};
    for (int i = 0; i < 9; ++i) {
        // The margins keep blooms inside the cell: at x 0.8 with the largest r of 0.05, petals end
        // at 0.87, and a stem from y 0.7 ends at about 0.82.
        Vec2 c{rng.Uniform(0.2f, 0.8f), rng.Uniform(0.22f, 0.7f)};
        Flower(p, c, rng.Uniform(0.035f, 0.05f), petals[rng.Int(0, 5)]);
    }
}

void Pond(Painter& p, const Theme& t) {
    Shape water = Shape::Ellipse({0.5f, 0.52f}, {0.34f, 0.24f});
    Color deep = t.night ? Hex(0x2A4E7A) : Hex(0x4AA8E0);
    // The bank is the water outline grown by 0.035; filled first, it stays visible only as a rim.
    p.Fill(water.Offset(0.035f), Shade(t.ground, -0.15f));
    // Runs from the ellipse's top (0.52 - 0.24) to its bottom (0.52 + 0.24), dark to light, the
    // reverse of Lit, so the water looks sunken instead of raised.
    p.Fill(water, Paint::Linear({0, 0.28f}, {0, 0.76f}, Shade(deep, -0.1f), Shade(deep, 0.25f)));
    p.Fill(Shape::Arc({0.42f, 0.46f}, 0.13f, 0.02f, -2.6f, -1.7f), Hex(0xFFFFFF, 0.7f));
    // A lily pad: the wedge has its tip at the pad's centre and extends to x 0.72, past the rim at
    // 0.70, so the notch is open at the edge.
    p.Fill(Shape::Circle({0.64f, 0.6f}, 0.06f)
               .Subtract(Shape::Polygon({{0.64f, 0.6f}, {0.72f, 0.56f}, {0.72f, 0.62f}})),
           Hex(0x5DBB63));
}

void Rocks(Painter& p, Color rock) {
    GroundShadow(p, {0.5f, 0.7f}, 0.3f, 0.06f);
    Shape big = Shape::Polygon({{0.28f, 0.7f},
                                {0.3f, 0.48f},
                                {0.42f, 0.36f},
                                {0.56f, 0.4f},
                                {0.62f, 0.56f},
                                {0.58f, 0.7f}});
    Shape small = Shape::Polygon(
        {{0.56f, 0.72f}, {0.6f, 0.56f}, {0.7f, 0.52f}, {0.78f, 0.6f}, {0.76f, 0.72f}});
    // The small rock is painted second and slightly darker, so it stands in front of the big one
    // and the two stay distinct where they overlap.
    Lit(p, big.Offset(0.02f), rock, 0.22f);
    Lit(p, small.Offset(0.015f), Shade(rock, -0.08f), 0.22f);
    p.Fill(Shape::Polygon({{0.34f, 0.5f}, {0.42f, 0.4f}, {0.5f, 0.42f}, {0.4f, 0.5f}}),
           WithAlpha(Shade(rock, 0.45f), 0.7f));
}

void HayBale(Painter& p) {
    GroundShadow(p, {0.5f, 0.72f}, 0.3f, 0.06f);
    Shape bale = Shape::RoundRect(0.22f, 0.36f, 0.56f, 0.36f, 0.1f);
    Lit(p, bale, Hex(0xE9C46A));
    // Two rings on the left end suggest the rolled straw; the strap is filled after them.
    for (float r : {0.05f, 0.1f})
        p.Outline(Shape::Circle({0.36f, 0.54f}, r), 0.012f, Hex(0xC9A24A));
    p.Fill(Shape::RoundRect(0.5f, 0.36f, 0.03f, 0.36f, 0.01f), Hex(0xB5523B));
}

void Palm(Painter& p) {
    GroundShadow(p, {0.52f, 0.84f}, 0.22f, 0.06f);
    for (int i = 0; i < 7; ++i) {
        float t = i / 6.0f;
        // Trunk segments climb from (0.46, 0.82) to (0.56, 0.32). Squaring t in x makes the trunk
        // nearly upright at the base and lean more towards the top, where the fronds start.
        Vec2 c{0.46f + 0.1f * t * t, 0.82f - 0.5f * t};
        p.Fill(Shape::Circle(c, 0.045f - 0.01f * t), Shade(Hex(0xA47148), (i % 2) ? 0.1f : -0.05f));
    }
    Vec2 top{0.56f, 0.3f};
    for (int i = 0; i < 6; ++i) {
        // Six angles from about -3.24 to -0.1 radians fan the fronds over the upper half. Each
        // frond is centred out along its angle and turned by that angle about its own centre, so
        // moving it means changing both copies of the centre.
        float a = -kPi + i * kPi / 5 - 0.1f;
        Shape frond =
            Shape::Ellipse({top.x + std::cos(a) * 0.15f, top.y + std::sin(a) * 0.1f + 0.04f},
                           {0.16f, 0.05f})
                .Rotated(a, {top.x + std::cos(a) * 0.15f, top.y + std::sin(a) * 0.1f + 0.04f});
        Lit(p, frond, Hex(0x3FA34D));
    }
    // The coconuts come last so they hide the place where the fronds meet the trunk.
    p.Fill(Shape::Circle({0.54f, 0.34f}, 0.035f), Hex(0x7A5230));
    p.Fill(Shape::Circle({0.6f, 0.35f}, 0.032f), Hex(0x6B4728));
}

void Umbrella(Painter& p, Color accent) {
    p.Fill(Shape::RoundRect(0.26f, 0.62f, 0.42f, 0.2f, 0.03f), Hex(0xFF8FA3));
    for (float x : {0.32f, 0.44f, 0.56f})
        p.Fill(Shape::RoundRect(x, 0.62f, 0.05f, 0.2f, 0), Hex(0xFFFFFF, 0.8f));
    p.Fill(Shape::Line({0.5f, 0.3f}, {0.52f, 0.76f}, 0.025f), Hex(0x7A6A5A));
    // The clip rectangle ends at y 0.36, the circle's centre, so only the upper half disc remains.
    // The pole is already painted, and the canopy covers its top.
    Shape canopy =
        Shape::Circle({0.5f, 0.36f}, 0.28f).Intersect(Shape::RoundRect(0.1f, 0.0f, 0.8f, 0.36f, 0));
    p.Shadow(canopy, 0.03f, {0, 0.03f}, kShadow);
    p.Fill(canopy, accent);
    for (int i = 0; i < 3; ++i) {
        // White panels 30 degrees wide, 60 degrees apart: 195 to 225, 255 to 285 and 315 to 345.
        // Their corners lie 0.4 from the centre, beyond the 0.28 canopy, so the straight outer
        // edge is cut away and the curved rim remains.
        float a0 = kPi + i * kPi / 3 + kPi / 12, a1 = a0 + kPi / 6;
        Shape wedge = Shape::Polygon({{0.5f, 0.36f},
                                      {0.5f + std::cos(a0) * 0.4f, 0.36f + std::sin(a0) * 0.4f},
                                      {0.5f + std::cos(a1) * 0.4f, 0.36f + std::sin(a1) * 0.4f}});
        p.Fill(wedge.Intersect(canopy), Hex(0xFFFFFF));
    }
}

void Cactus(Painter& p) {
    Color green = Hex(0x4C9A5B);
    GroundShadow(p, {0.5f, 0.84f}, 0.2f, 0.05f);
    // Each arm is an upright line plus a short connector ending inside the trunk (x 0.42 to 0.58).
    // One union gives trunk and arms a single gradient without seams.
    Shape body = Shape::RoundRect(0.42f, 0.22f, 0.16f, 0.62f, 0.08f)
                     .Union(Shape::Line({0.36f, 0.38f}, {0.36f, 0.54f}, 0.1f))
                     .Union(Shape::Line({0.36f, 0.56f}, {0.44f, 0.58f}, 0.1f))
                     .Union(Shape::Line({0.66f, 0.32f}, {0.66f, 0.46f}, 0.09f))
                     .Union(Shape::Line({0.66f, 0.48f}, {0.56f, 0.5f}, 0.09f));
    Lit(p, body, green);
    for (float x : {0.47f, 0.53f})
        p.Fill(Shape::Line({x, 0.28f}, {x, 0.8f}, 0.01f), Shade(green, -0.25f));
    p.Fill(Shape::Circle({0.5f, 0.22f}, 0.035f), Hex(0xFF7AA2));
}

void Tumbleweed(Painter& p) {
    GroundShadow(p, {0.5f, 0.74f}, 0.22f, 0.05f);
    Color c = Hex(0xA9743F);
    for (int i = 0; i < 7; ++i) {
        // Seven steps of 0.9 radians make about one full turn. Each step moves the arc's centre
        // around a small circle and turns its start, and the 2.6 radian sweep makes neighbouring
        // arcs overlap into a tangle.
        float a = i * 0.9f;
        p.Fill(Shape::Arc({0.5f + 0.05f * std::cos(a), 0.52f + 0.05f * std::sin(a)}, 0.15f, 0.018f,
                          a, a + 2.6f),
               Shade(c, (i % 3) * 0.08f));
    }
}

void Mesa(Painter& p, const Theme& t) {
    GroundShadow(p, {0.5f, 0.8f}, 0.38f, 0.06f);
    Shape m = Shape::Polygon(
        {{0.12f, 0.8f}, {0.22f, 0.38f}, {0.34f, 0.3f}, {0.7f, 0.3f}, {0.8f, 0.4f}, {0.88f, 0.8f}});
    // Taken from the ground colour, so the rock suits the theme it stands in.
    Color rock = Shade(t.ground, -0.25f);
    Lit(p, m, rock, 0.15f);
    // The strata are wider than the rock and are clipped to it, so they follow the sloping sides;
    // a change to the outline needs no change here.
    for (float y : {0.44f, 0.58f, 0.7f})
        p.Fill(Shape::RoundRect(0.1f, y, 0.8f, 0.03f, 0).Intersect(m), Shade(rock, 0.18f));
    p.Fill(Shape::RoundRect(0.3f, 0.3f, 0.42f, 0.04f, 0.02f).Intersect(m), Shade(rock, 0.3f));
}

void Snowman(Painter& p, Color accent) {
    GroundShadow(p, {0.5f, 0.86f}, 0.24f, 0.05f);
    Color snow = Hex(0xFFFFFF);
    Shape body = Shape::Circle({0.5f, 0.7f}, 0.17f)
                     .Union(Shape::Circle({0.5f, 0.45f}, 0.12f))
                     .Union(Shape::Circle({0.5f, 0.27f}, 0.09f));
    // Slanted from upper left to lower right, and spanning the three balls together so they read
    // as one lit body.
    p.Fill(body, Paint::Linear({0.3f, 0.2f}, {0.7f, 0.85f}, snow, Hex(0xC9D9E8)));
    // The scarf covers the neck, where the head ends at y 0.36 and the middle ball begins at 0.33.
    p.Fill(Shape::RoundRect(0.38f, 0.34f, 0.24f, 0.05f, 0.025f), accent);
    p.Fill(Shape::RoundRect(0.55f, 0.34f, 0.05f, 0.14f, 0.02f), accent);
    p.Fill(Shape::RoundRect(0.42f, 0.15f, 0.16f, 0.06f, 0.01f)
               .Union(Shape::RoundRect(0.45f, 0.08f, 0.1f, 0.1f, 0.01f)),
           Hex(0x2B2E3A));
    for (float x : {0.47f, 0.53f}) p.Fill(Shape::Circle({x, 0.26f}, 0.012f), Hex(0x2B2E3A));
    p.Fill(Shape::Polygon({{0.5f, 0.28f}, {0.6f, 0.3f}, {0.5f, 0.31f}}), Hex(0xF4A261));
    for (float y : {0.45f, 0.55f, 0.68f}) p.Fill(Shape::Circle({0.5f, y}, 0.014f), Hex(0x2B2E3A));
}

void SnowPine(Painter& p, const Theme& t) {
    GroundShadow(p, {0.5f, 0.86f}, 0.26f, 0.05f);
    p.Fill(Shape::RoundRect(0.46f, 0.72f, 0.08f, 0.14f, 0.02f), Hex(0x6B4A32));
    Color pine = Hex(0x2F6F5E);
    for (int i = 0; i < 3; ++i) {
        // Tiers start at y 0.12, 0.29 and 0.46 with half widths 0.18, 0.25 and 0.32. Each is 0.3
        // tall, so it overlaps the one above by 0.13, and painting downwards lets its snowy tip
        // cover that tier's lower edge.
        float top = 0.12f + i * 0.17f, w = 0.18f + i * 0.07f;
        Shape tier = Shape::Polygon({{0.5f, top}, {0.5f + w, top + 0.3f}, {0.5f - w, top + 0.3f}})
                         .Offset(0.015f);
        Lit(p, tier, pine);
        p.Fill(Shape::Polygon(
                   {{0.5f, top}, {0.5f + w * 0.5f, top + 0.14f}, {0.5f - w * 0.5f, top + 0.14f}})
                   .Offset(0.01f),
               Hex(0xF2F8FF));
    }
    const Color bulbs[] = {t.accent, Hex(0xFFD166), Hex(0xFF5D8F)};
    for (int i = 0; i < 7; ++i) {
        // Multiplying by 3 modulo 5 scatters the heights without using rng: i = 0 to 6 gives steps
        // 0, 3, 1, 4, 2, 0, 3, so y goes 0.40, 0.55, 0.45, 0.60 and so on while x moves evenly to
        // the right.
        Vec2 c{0.36f + 0.045f * i, 0.4f + 0.05f * float((i * 3) % 5)};
        p.Glow(Shape::Circle(c, 0.045f), 0.04f, WithAlpha(bulbs[i % 3], 0.5f));
        p.Fill(Shape::Circle(c, 0.015f), bulbs[i % 3]);
    }
    p.Fill(Shape::Polygon({{0.5f, 0.05f}, {0.53f, 0.11f}, {0.5f, 0.14f}, {0.47f, 0.11f}}),
           Hex(0xFFD166));
}

// Paints a grid whose top left window starts at (x0, y0), with a pitch of window size plus gap.
void Windows(Painter& p, float x0, float y0, int cols, int rows, float w, float h, float gap,
             bool lit, Rng& rng) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Roughly seven windows in ten glow. When `lit` is false the test stops early and
            // takes no draw.
            bool on = lit && rng.Uniform() < 0.7f;
            Shape win = Shape::RoundRect(x0 + c * (w + gap), y0 + r * (h + gap), w, h, 0.008f);
            if (on) p.Glow(win.Offset(0.02f), 0.02f, WithAlpha(Hex(0xFFD27A), 0.45f));
            p.Fill(win, on ? Hex(0xFFE3A0) : Hex(0x8FB8DE));
        }
}

void House(Painter& p, const Theme& t, Rng& rng) {
    GroundShadow(p, {0.5f, 0.84f}, 0.34f, 0.05f);
    Shape body = Shape::RoundRect(0.22f, 0.44f, 0.56f, 0.4f, 0.02f);
    Lit(p, body, t.night ? Hex(0xC9B7A0) : Hex(0xF6E7D2), 0.08f);
    Shape roof = Shape::Polygon({{0.14f, 0.46f}, {0.5f, 0.16f}, {0.86f, 0.46f}}).Offset(0.02f);
    p.Shadow(roof, 0.03f, {0, 0.03f}, kShadow);
    Lit(p, roof, Hex(0xD1495B), 0.15f);
    // The chimney is painted over the roof. Its base at y 0.34 lies below the roof slope at both
    // of its sides (about 0.26 and 0.33), so no gap shows under it.
    p.Fill(Shape::RoundRect(0.62f, 0.2f, 0.08f, 0.14f, 0.01f), Hex(0x8C5A4A));
    p.Fill(Shape::RoundRect(0.44f, 0.62f, 0.12f, 0.22f, 0.03f), Hex(0x6D4C41));
    // With one column and one row the gap has no effect. The two calls draw separately, so at
    // night one window may be lit and the other dark.
    Windows(p, 0.27f, 0.52f, 1, 1, 0.12f, 0.1f, 0, t.night, rng);
    Windows(p, 0.61f, 0.52f, 1, 1, 0.12f, 0.1f, 0, t.night, rng);
}

void Lamp(Painter& p, const Theme& t) {
    GroundShadow(p, {0.5f, 0.88f}, 0.12f, 0.04f);
    Color metal = Hex(0x3D4250);
    p.Fill(Shape::RoundRect(0.44f, 0.82f, 0.12f, 0.06f, 0.02f), metal);
    p.Fill(Shape::RoundRect(0.48f, 0.26f, 0.04f, 0.6f, 0.02f), metal);
    // From pi to 2 pi is the upper half circle with y down; it leaves the post at x 0.48 and comes
    // down at 0.64 in the lamp head.
    p.Fill(Shape::Arc({0.56f, 0.26f}, 0.08f, 0.035f, kPi, 2 * kPi), metal);
    Shape head = Shape::RoundRect(0.58f, 0.26f, 0.12f, 0.06f, 0.03f);
    // The halo comes before the head so that the metal stays solid against it. The pale bulb below
    // is painted by day as well.
    if (t.night)
        p.Glow(Shape::Circle({0.64f, 0.34f}, 0.3f), 0.28f, WithAlpha(Hex(0xFFE6A0), 0.55f));
    p.Fill(head, metal);
    p.Fill(Shape::Ellipse({0.64f, 0.33f}, {0.05f, 0.025f}), Hex(0xFFF1C1));
}

void Tower(Painter& p, const Theme& t, Rng& rng) {
    GroundShadow(p, {0.5f, 0.9f}, 0.3f, 0.04f);
    Color wall = t.night ? Hex(0x5B6380) : Hex(0x9DB4D0);
    // The blocks overlap between x 0.52 and 0.54. The right one is darker and painted first, so it
    // appears to stand behind.
    Shape b1 = Shape::RoundRect(0.26f, 0.14f, 0.28f, 0.76f, 0.02f);
    Shape b2 = Shape::RoundRect(0.52f, 0.36f, 0.24f, 0.54f, 0.02f);
    Lit(p, b2, Shade(wall, -0.12f), 0.1f);
    Lit(p, b1, wall, 0.1f);
    // Window grids must fit their blocks: here the last column ends at 0.3 + 2 * 0.085 + 0.05 =
    // 0.52, inside the edge at 0.54, and the last row ends at 0.845, above the base at 0.9.
    Windows(p, 0.3f, 0.2f, 3, 8, 0.05f, 0.05f, 0.035f, t.night, rng);
    Windows(p, 0.56f, 0.42f, 3, 5, 0.04f, 0.05f, 0.03f, t.night, rng);
    p.Fill(Shape::Line({0.4f, 0.14f}, {0.4f, 0.05f}, 0.012f), Hex(0x3D4250));
    p.Fill(Shape::Circle({0.4f, 0.05f}, 0.014f), Hex(0xFF5D8F));
}

void Fountain(Painter& p, const Theme& t) {
    Shape basin = Shape::Ellipse({0.5f, 0.62f}, {0.34f, 0.2f});
    p.Shadow(basin, 0.03f, {0, 0.03f}, kShadow);
    p.Fill(basin, Hex(0xD8DCE4));
    p.Fill(Shape::Ellipse({0.5f, 0.6f}, {0.28f, 0.15f}), t.night ? Hex(0x3C6FA8) : Hex(0x6EC6F0));
    p.Fill(Shape::RoundRect(0.46f, 0.38f, 0.08f, 0.24f, 0.03f), Hex(0xC6CBD4));
    // The left jet is the upper left quarter of a circle, the right jet the upper right quarter,
    // and the middle one a wider arc over the top, so the water falls away to both sides.
    for (float dx : {-0.12f, 0.0f, 0.12f})
        p.Fill(Shape::Arc({0.5f + dx * 0.6f, 0.46f}, 0.12f, 0.02f,
                          dx < 0 ? kPi : (dx > 0 ? 1.5f * kPi : 1.2f * kPi),
                          dx < 0 ? 1.5f * kPi : (dx > 0 ? 2 * kPi : 1.8f * kPi)),
               Hex(0xE6F6FF, 0.9f));
    p.Fill(Shape::Circle({0.5f, 0.3f}, 0.035f), Hex(0xE6F6FF));
}

void Crystal(Painter& p, const Theme& t) {
    GroundShadow(p, {0.5f, 0.8f}, 0.28f, 0.05f);
    p.Glow(Shape::Circle({0.5f, 0.5f}, 0.36f), 0.3f, WithAlpha(t.accent, 0.25f));
    // `base` is the middle of the foot and `w` half the width. The sides rise to three quarters of
    // `h` before narrowing to the point, and the tilt turns about the foot, so that stays planted.
    auto shard = [&](Vec2 base, float h, float w, float tilt, Color c) {
        Shape s = Shape::Polygon({{base.x - w, base.y},
                                  {base.x - w, base.y - h * 0.75f},
                                  {base.x, base.y - h},
                                  {base.x + w, base.y - h * 0.75f},
                                  {base.x + w, base.y}})
                      .Rotated(tilt, base);
        p.Fill(s,
               Paint::Linear({base.x - w, 0}, {base.x + w, 0}, Shade(c, 0.35f), Shade(c, -0.2f)));
    };
    shard({0.36f, 0.78f}, 0.3f, 0.06f, -0.35f, Hex(0xB388FF));
    shard({0.64f, 0.78f}, 0.32f, 0.06f, 0.35f, Hex(0x9B5DE5));
    // The tall middle shard is last so it overlaps the feet of the two leaning ones.
    shard({0.5f, 0.8f}, 0.5f, 0.08f, 0, Hex(0xC77DFF));
}

void StarLamp(Painter& p, const Theme& t) {
    GroundShadow(p, {0.5f, 0.88f}, 0.12f, 0.04f);
    p.Fill(Shape::RoundRect(0.48f, 0.36f, 0.04f, 0.52f, 0.02f), Hex(0x1E1630));
    p.Glow(Shape::Circle({0.5f, 0.28f}, 0.3f), 0.28f, WithAlpha(t.accent, 0.5f));
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Starts straight up and goes round in steps of 36 degrees; even points are tips at 0.14
        // and odd ones notches at 0.06, making five tips.
        float a = -kPi / 2 + i * kPi / 5, r = (i % 2) ? 0.06f : 0.14f;
        star.push_back({0.5f + std::cos(a) * r, 0.28f + std::sin(a) * r});
    }
    p.Fill(Shape::Polygon(star).Offset(0.008f), t.accent);
}

}  // namespace

// Kinds that take no rng look the same for every seed. There is no default case, so a new Scenery
// value needs its own case here or its tile shows bare ground.
void SceneryArt::PaintObject(Painter& p, Scenery kind, const Theme& t, unsigned seed) {
    Rng rng(seed);
    // A darker ground colour, mixed into the greens below so that plants match the theme.
    Color leaves = Shade(t.ground, -0.3f);
    switch (kind) {
        case Scenery::Tree:
            Tree(p, Mix(leaves, Hex(0x3E8E41), 0.5f), {}, false, rng);
            break;
        case Scenery::FruitTree:
            Tree(p, Mix(leaves, Hex(0x4C9A2A), 0.5f), Hex(0xE63946), true, rng);
            break;
        case Scenery::Bush:
            Bush(p, Mix(leaves, Hex(0x2E7D32), 0.4f), Hex(0xFF6B8B));
            break;
        case Scenery::Flowers:
            Flowers(p, t, rng);
            break;
        case Scenery::Pond:
            Pond(p, t);
            break;
        case Scenery::Rocks:
            Rocks(p, t.night ? Hex(0x7B6F9A) : Mix(Hex(0x9AA0A8), t.ground, 0.25f));
            break;
        case Scenery::HayBale:
            HayBale(p);
            break;
        case Scenery::Palm:
            Palm(p);
            break;
        case Scenery::Umbrella:
            Umbrella(p, t.accent);
            break;
        case Scenery::Cactus:
            Cactus(p);
            break;
        // This kind is painted as a tumbleweed.
        case Scenery::Skull:
            Tumbleweed(p);
            break;
        case Scenery::Mesa:
            Mesa(p, t);
            break;
        case Scenery::Snowman:
            Snowman(p, t.accent);
            break;
        case Scenery::SnowPine:
            SnowPine(p, t);
            break;
        case Scenery::House:
            House(p, t, rng);
            break;
        case Scenery::Lamp:
            Lamp(p, t);
            break;
        case Scenery::Tower:
            Tower(p, t, rng);
            break;
        case Scenery::Fountain:
            Fountain(p, t);
            break;
        case Scenery::Crystal:
            Crystal(p, t);
            break;
        case Scenery::StarLamp:
            StarLamp(p, t);
            break;
    }
}

// The theme must list at least one scenery kind, since the modulo divides by the list's size. With
// five kinds, variant 7 picks index 2 and object seed 52; variant 2 picks the same kind with seed
// 17, so its random details differ.
Image SceneryArt::Tile(const Theme& t, int variant) {
    Image img(RoadArt::kCellPixels, RoadArt::kCellPixels);
    Painter p(img, float(RoadArt::kCellPixels));
    // Must come before the object, because it fills the whole cell.
    RoadArt::PaintGround(p, t, 100u + unsigned(variant));
    Scenery kind = t.scenery[size_t(variant) % t.scenery.size()];
    PaintObject(p, kind, t, 7u * unsigned(variant) + 3u);
    return img;
}

}  // namespace assetgen
