#include "tools/assetgen/IconArt.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Paint.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Shape.h"

namespace assetgen {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

Image IconArt::AppIcon(int pixels) {
    Image img(pixels, pixels);
    Painter p(img, float(pixels));
    // One unit is the whole icon; the road turns from the bottom edge to the right edge.
    const Shape tile = Shape::RoundRect(0.04f, 0.04f, 0.92f, 0.92f, 0.2f);
    p.Shadow(tile, 0.03f, {0, 0.015f}, {0, 0, 0, 0.25f});
    p.Fill(tile, Paint::Linear({0, 0.04f}, {0, 0.96f}, Hex(0x8ED66F), Hex(0x6AB35A)));
    const Vec2 turn{0.96f, 0.96f};
    const float radius = 0.46f;
    auto road = [&](float width) {
        return Shape::Arc(turn, radius, width, kPi, 1.5f * kPi).Intersect(tile);
    };
    p.Fill(road(0.34f), Hex(0xFFFFFF));  // kerbs
    p.Fill(road(0.28f), Hex(0x4A4E5A));
    for (int dash = 0; dash < 4; ++dash) {
        const float a = kPi + (dash + 0.3f) * (0.5f * kPi / 4);
        p.Fill(Shape::Arc(turn, radius, 0.025f, a, a + 0.16f), Hex(0xFFFFFF));
    }
    // The car on the road's middle, near the bottom edge, turned into the bend.
    const float carY = 0.74f;
    const Vec2 car{turn.x - std::sqrt(radius * radius - (turn.y - carY) * (turn.y - carY)), carY};
    const Shape body = Shape::RoundRect(car.x - 0.085f, car.y - 0.13f, 0.17f, 0.26f, 0.06f);
    p.Shadow(body, 0.02f, {0, 0.015f}, {0, 0, 0, 0.3f});
    p.Fill(body,
           Paint::Linear({0, car.y - 0.13f}, {0, car.y + 0.13f}, Hex(0xFFD166), Hex(0xF4A261)));
    p.Fill(Shape::RoundRect(car.x - 0.06f, car.y - 0.08f, 0.12f, 0.06f, 0.02f), Hex(0x1D2B53));
    p.Fill(Shape::RoundRect(car.x - 0.06f, car.y + 0.04f, 0.12f, 0.04f, 0.02f), Hex(0x1D2B53));
    return img;
}

}  // namespace assetgen
