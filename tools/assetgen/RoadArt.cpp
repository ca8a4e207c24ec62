#include "tools/assetgen/RoadArt.h"

#include <cmath>
#include <numbers>

#include "game/rules/Constants.h"
#include "tools/assetgen/Rng.h"

namespace assetgen {

namespace {

constexpr float kHalf = RoadArt::kRoadWidth / 2;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kLine = 0.024f;  // centre line width
constexpr float kDash = 0.125f;  // dash length; the period is twice that and divides a cell
constexpr float kOver = 0.2f;  // roads run past the cell edge so the edge pixels are fully covered

Shape Horizontal(float x0, float x1) {
    return Shape::RoundRect(x0, 0.5f - kHalf, x1 - x0, 2 * kHalf, 0);
}
Shape Vertical(float y0, float y1) {
    return Shape::RoundRect(0.5f - kHalf, y0, 2 * kHalf, y1 - y0, 0);
}

// The outer outline of each shape's road (kerbs included), before clipping to the cell.
Shape Outline(int shape) {
    switch (shape) {
        case 1:
            return Horizontal(-kOver, 1 + kOver);
        case 2:
            return Shape::Ring({0, 0}, 0.5f, RoadArt::kRoadWidth);
        case 3:
            return Vertical(-kOver, 1 + kOver).SmoothUnion(Horizontal(0.5f, 1 + kOver), 0.08f);
        case 4:
            return Shape::RoundRect(0.5f - kHalf, 0.2f, 2 * kHalf, 1 + kOver, kHalf);
        default:
            return Vertical(-kOver, 1 + kOver).SmoothUnion(Horizontal(-kOver, 1 + kOver), 0.08f);
    }
}

// Dashes along a straight centre line from `from` to `to` (cell units, one axis), keeping only
// dashes that start at or after `keepFrom` and end at or before `keepTo`.
void StraightDashes(Painter& p, bool horizontal, float keepFrom, float keepTo, engine::Color c) {
    for (int k = -1; k < 5; ++k) {
        float a = 0.0625f + k * 2 * kDash, b = a + kDash;
        if (a < keepFrom - 1e-4f || b > keepTo + 1e-4f) continue;
        Shape dash = horizontal ? Shape::RoundRect(a, 0.5f - kLine / 2, kDash, kLine, kLine / 2)
                                : Shape::RoundRect(0.5f - kLine / 2, a, kLine, kDash, kLine / 2);
        p.Fill(dash, c);
    }
}

void CurveDashes(Painter& p, engine::Color c) {
    // Three dash periods over the quarter circle, half a gap at each end like the straights.
    const int n = 3;
    for (int k = 0; k < n; ++k) {
        float a0 = (k + 0.25f) / n * kPi / 2, a1 = (k + 0.75f) / n * kPi / 2;
        p.Fill(Shape::Arc({0, 0}, 0.5f, kLine, a0 + 0.02f, a1 - 0.02f), c);
    }
}

void Barrier(Painter& p) {
    // A rounded red-and-white board across the road's end, on two posts.
    const float w = 0.5f, h = 0.1f, y = 0.22f;
    Shape board = Shape::RoundRect(0.5f - w / 2, y, w, h, h / 2);
    p.Shadow(board, 0.03f, {0, 0.025f}, {0, 0, 0, 0.25f});
    for (float x : {0.5f - w / 2 + 0.07f, 0.5f + w / 2 - 0.07f})
        p.Fill(Shape::RoundRect(x - 0.018f, y + h - 0.01f, 0.036f, 0.08f, 0.012f), Hex(0x6B6F7A));
    p.Fill(board, Hex(0xFFFFFF));
    for (int i = -3; i < 6; ++i) {
        float x = 0.5f - w / 2 + i * 0.1f;
        Shape stripe =
            Shape::Polygon({{x, y + h}, {x + 0.05f, y + h}, {x + 0.05f + h, y}, {x + h, y}});
        p.Fill(stripe.Intersect(board), Hex(0xE63946));
    }
    p.Outline(board, 0.008f, Hex(0xB02A35));
}

}  // namespace

void RoadArt::PaintRoad(Painter& p, int shape, engine::Color asphalt, engine::Color kerb,
                        engine::Color line, bool details) {
    Shape cell = Shape::RoundRect(0, 0, 1, 1, 0);
    Shape outer = Outline(shape).Intersect(cell);
    Shape inner = Outline(shape).Offset(-kKerb).Intersect(cell.Offset(0.05f));
    if (details)
        p.Shadow(outer, 0.035f, {0, 0}, {0, 0, 0, 0.16f});  // soft verge, the same in every turn
    p.Fill(outer, kerb);
    p.Fill(inner, asphalt);
    if (details) {
        // A faint lighter lane in the middle of the asphalt: light from the top reads as a slight
        // crown.
        p.Fill(Outline(shape).Offset(-kKerb - 0.06f).Intersect(cell.Offset(0.05f)),
               Shade(asphalt, 0.05f));
    }
    const float j = kHalf;  // junction half size
    switch (shape) {
        case 1:
            StraightDashes(p, true, -1, 2, line);
            break;
        case 2:
            CurveDashes(p, line);
            break;
        case 3:
            StraightDashes(p, false, -1, 2, line);
            StraightDashes(p, true, 0.5f + j, 2, line);
            break;
        case 4:
            StraightDashes(p, false, 0.42f, 2, line);
            Barrier(p);
            break;
        default: {
            StraightDashes(p, false, 0.5f + j, 2, line);
            StraightDashes(p, false, -1, 0.5f - j, line);
            StraightDashes(p, true, 0.5f + j, 2, line);
            StraightDashes(p, true, -1, 0.5f - j, line);
            // The small square junction, a shade darker, with white stop lines at its four sides.
            float s = j - kKerb;
            p.Fill(Shape::RoundRect(0.5f - s, 0.5f - s, 2 * s, 2 * s, 0.02f),
                   Shade(asphalt, -0.08f));
            for (int side = 0; side < 4; ++side) {
                Shape bar = Shape::RoundRect(0.5f - s, 0.5f - s - 0.03f, 2 * s, 0.018f, 0.006f);
                p.Fill(bar.Rotated(side * kPi / 2, {0.5f, 0.5f}), WithAlpha(line, 0.8f));
            }
            break;
        }
    }
}

void RoadArt::PaintGround(Painter& p, const Theme& t, unsigned seed) {
    p.Fill(Shape::RoundRect(-0.1f, -0.1f, 1.2f, 1.2f, 0), t.ground);
    Rng rng(seed * 7919u + 17u);
    // Texture marks stay inside the cell so neighbouring tiles never show a seam.
    auto spot = [&] { return Vec2{rng.Uniform(0.06f, 0.94f), rng.Uniform(0.06f, 0.94f)}; };
    switch (t.texture) {
        case GroundTexture::Grass:
            for (int i = 0; i < 14; ++i) {
                Vec2 c = spot();
                engine::Color g = Shade(t.ground, rng.Uniform(-0.16f, -0.06f));
                float s = rng.Uniform(0.025f, 0.04f);
                p.Fill(Shape::Line(c, {c.x - s * 0.6f, c.y - s}, 0.012f), g);
                p.Fill(Shape::Line(c, {c.x + s * 0.6f, c.y - s}, 0.012f), g);
                p.Fill(Shape::Line(c, {c.x, c.y - s * 1.2f}, 0.012f), g);
            }
            for (int i = 0; i < 6; ++i)
                p.Fill(Shape::Circle(spot(), 0.012f), Shade(t.ground, 0.18f));
            break;
        case GroundTexture::Sand:
            for (int i = 0; i < 26; ++i)
                p.Fill(Shape::Circle(spot(), rng.Uniform(0.006f, 0.012f)),
                       Shade(t.ground, rng.Uniform(-0.14f, 0.1f)));
            for (int i = 0; i < 3; ++i) {
                Vec2 c = spot();
                p.Fill(Shape::Arc(c, 0.06f, 0.01f, -2.4f, -0.7f), Shade(t.ground, -0.08f));
            }
            break;
        case GroundTexture::Snow:
            for (int i = 0; i < 10; ++i)
                p.Fill(Shape::Ellipse(spot(), {rng.Uniform(0.03f, 0.06f), 0.014f}),
                       Shade(t.ground, -0.05f));
            for (int i = 0; i < 12; ++i) p.Fill(Shape::Circle(spot(), 0.008f), Hex(0xFFFFFF, 0.9f));
            break;
        case GroundTexture::Pavement: {
            // Paving slabs: joints on a quarter grid, so the pattern continues across cells.
            engine::Color joint = Shade(t.ground, t.night ? 0.1f : -0.1f);
            for (int k = 1; k < 4; ++k) {
                p.Fill(Shape::RoundRect(k * 0.25f - 0.005f, 0, 0.01f, 1, 0), joint);
                p.Fill(Shape::RoundRect(0, k * 0.25f - 0.005f, 1, 0.01f, 0), joint);
            }
            p.Fill(Shape::RoundRect(-0.005f, 0, 0.01f, 1, 0), joint);
            p.Fill(Shape::RoundRect(0, -0.005f, 1, 0.01f, 0), joint);
            p.Fill(Shape::RoundRect(0.995f, 0, 0.01f, 1, 0), joint);
            p.Fill(Shape::RoundRect(0, 0.995f, 1, 0.01f, 0), joint);
            break;
        }
        case GroundTexture::Stardust:
            for (int i = 0; i < 18; ++i) {
                Vec2 c = spot();
                float r = rng.Uniform(0.005f, 0.012f);
                p.Glow(Shape::Circle(c, r * 2.5f), r * 2, WithAlpha(Hex(0xFFE9A8), 0.7f));
                p.Fill(Shape::Circle(c, r * 0.6f), Hex(0xFFF6D5));
            }
            break;
    }
}

Image RoadArt::Tile(const Theme& t, int shape) {
    Image img(kCellPixels, kCellPixels);
    Painter p(img, float(kCellPixels));
    PaintGround(p, t, unsigned(shape) * 31u + unsigned(t.id.size()));
    engine::Color line = t.night ? Hex(0xFFE38A) : Hex(0xFFFFFF);
    PaintRoad(p, shape, t.road, t.kerb, line, true);
    return img;
}

Image RoadArt::Ground(const Theme& t) {
    Image img(kCellPixels, kCellPixels);
    Painter p(img, float(kCellPixels));
    PaintGround(p, t, unsigned(t.id.size()));
    return img;
}

Image RoadArt::Square() {
    Image img(kCellPixels, kCellPixels);
    Painter p(img, float(kCellPixels));
    Shape sq = Shape::RoundRect(0.04f, 0.04f, 0.92f, 0.92f, 0.1f);
    p.Fill(sq, Hex(0xFFFFFF, 0.22f));
    p.Outline(sq.Offset(-0.01f), 0.02f, Hex(0xFFFFFF, 0.45f));
    return img;
}

Image RoadArt::PreviewBase() {
    Image img(kIconPixels, kIconPixels);
    Painter p(img, float(kIconPixels));
    Shape badge = Shape::RoundRect(0.06f, 0.06f, 0.88f, 0.88f, 0.22f);
    p.Shadow(badge, 0.06f, {0, 0.04f}, {0, 0, 0, 0.3f});
    p.Fill(badge, Hex(0xFFFFFF));
    p.Outline(badge.Offset(-0.04f), 0.025f, Hex(0xFFD166));
    return img;
}

Image RoadArt::Preview(int code) {
    Image img(kIconPixels, kIconPixels);
    if (!roadmend::Constants::IsRoad(code)) {
        // No next piece: a small grey dot, so the icon reads as "nothing queued".
        Painter p(img, float(kIconPixels));
        p.Fill(Shape::Circle({0.5f, 0.5f}, 0.1f), Hex(0x9AA0AE));
        return img;
    }
    // A small cell with the shape's road drawn plain (no crown or verge, which would blur at this
    // size), turned exactly as the board turns the code's picture.
    const int cellPx = 40, inset = (kIconPixels - cellPx) / 2;
    Image cellImg(cellPx, cellPx);
    Painter cp(cellImg, float(cellPx));
    cp.Fill(Shape::RoundRect(0, 0, 1, 1, 0.14f), Hex(0xE9EDF2));
    PaintRoad(cp, roadmend::Constants::BaseTile(code), Hex(0x3F4452), Hex(0xFFFFFF), Hex(0xFFD166),
              false);
    img.Draw(cellImg, float(inset), float(inset), 1.0f, roadmend::Constants::BaseRotate(code) / 90);
    return img;
}

Image RoadArt::Lock() {
    Image img(kIconPixels, kIconPixels);
    Painter p(img, float(kIconPixels));
    Shape body = Shape::RoundRect(0.2f, 0.42f, 0.6f, 0.46f, 0.1f);
    Shape shackle = Shape::Arc({0.5f, 0.42f}, 0.19f, 0.09f, kPi, 2 * kPi);
    Shape legs = Shape::RoundRect(0.31f - 0.045f, 0.4f, 0.09f, 0.1f, 0)
                     .Union(Shape::RoundRect(0.69f - 0.045f, 0.4f, 0.09f, 0.1f, 0));
    Shape all = body.Union(shackle).Union(legs);
    p.Shadow(all, 0.05f, {0, 0.04f}, {0, 0, 0, 0.3f});
    p.Fill(shackle.Union(legs), Hex(0xB8BFCC));
    p.Fill(body, Paint::Linear({0, 0.42f}, {0, 0.88f}, Hex(0xFFD166), Hex(0xF4A261)));
    p.Fill(Shape::Circle({0.5f, 0.6f}, 0.06f), Hex(0x5A4E48));
    p.Fill(Shape::RoundRect(0.475f, 0.6f, 0.05f, 0.14f, 0.02f), Hex(0x5A4E48));
    return img;
}

}  // namespace assetgen
