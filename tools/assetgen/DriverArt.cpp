/*
 * Paints the driver as separate body, head and arm pictures that share one set of colours, so
 * sleeve and shirt, hand and face match where the parts meet. Each method creates a transparent
 * image, paints from back to front with later fills covering earlier ones, and returns it. Painter
 * coordinates are fractions of the image's width, so y goes past 1 in the taller pictures.
 */
#include "tools/assetgen/DriverArt.h"

#include "tools/assetgen/Painter.h"

namespace assetgen {

namespace {
const engine::Color kSkin = Hex(0xFFD3B0);
const engine::Color kShirt = Hex(0x3A86FF);
const engine::Color kTrousers = Hex(0x2B2E3A);
}  // namespace

Image DriverArt::Body() {
    // 0.3 × 0.4 units: shirt over trousers, feet at the bottom edge.
    Image img(120, 160);
    // With 120 pixels to the unit, y reaches 160 / 120 ≈ 1.33 at the bottom edge; the shoes end at
    // 1.3.
    Painter p(img, 120);
    p.Shadow(Shape::Ellipse({0.5f, 1.26f}, {0.34f, 0.05f}), 0.04f, {0, 0}, {0, 0, 0, 0.25f});
    p.Fill(Shape::RoundRect(0.27f, 0.75f, 0.2f, 0.5f, 0.06f), kTrousers);
    p.Fill(Shape::RoundRect(0.53f, 0.75f, 0.2f, 0.5f, 0.06f), kTrousers);
    p.Fill(Shape::RoundRect(0.22f, 1.2f, 0.26f, 0.1f, 0.05f), Hex(0x6D4C41));
    p.Fill(Shape::RoundRect(0.52f, 1.2f, 0.26f, 0.1f, 0.05f), Hex(0x6D4C41));
    // The shirt reaches down to 0.86, over the trousers that start at 0.75, so no gap shows at the
    // waist.
    Shape shirt = Shape::RoundRect(0.18f, 0.1f, 0.64f, 0.76f, 0.2f);
    p.Fill(shirt, Paint::Linear({0, 0.1f}, {0, 0.86f}, Shade(kShirt, 0.15f), Shade(kShirt, -0.1f)));
    p.Fill(Shape::RoundRect(0.46f, 0.16f, 0.08f, 0.6f, 0.02f), Hex(0xFFFFFF, 0.35f));
    return img;
}

Image DriverArt::Head() {
    // 0.2 × 0.2 units, a face under a cap.
    Image img(80, 80);
    Painter p(img, 80);
    p.Fill(Shape::Circle({0.5f, 0.56f}, 0.36f), kSkin);
    // Intersecting with a rectangle that ends at y = 0.42 keeps just the upper half of the circle.
    p.Fill(Shape::Circle({0.5f, 0.42f}, 0.38f).Intersect(Shape::RoundRect(0, 0, 1, 0.42f, 0)),
           Hex(0xE63946));
    p.Fill(Shape::RoundRect(0.5f, 0.36f, 0.44f, 0.08f, 0.04f), Hex(0xC1121F));
    for (float x : {0.38f, 0.62f}) p.Fill(Shape::Circle({x, 0.58f}, 0.04f), Hex(0x2B2E3A));
    p.Fill(Shape::Arc({0.5f, 0.66f}, 0.1f, 0.035f, 0.5f, 2.64f), Hex(0x9C4A3A));
    for (float x : {0.28f, 0.72f}) p.Fill(Shape::Circle({x, 0.7f}, 0.05f), Hex(0xFF9EBB, 0.6f));
    return img;
}

Image DriverArt::Arm() {
    // 0.08 × 0.3 units; the pivot is the shoulder at the top.
    Image img(32, 120);
    Painter p(img, 32);
    p.Fill(Shape::RoundRect(0.12f, 0.05f, 0.76f, 2.4f, 0.38f), kShirt);
    p.Fill(Shape::Circle({0.5f, 3.3f}, 0.4f), kSkin);
    // The forearm starts at 2.3, inside the sleeve that ends at 2.45, and runs to the middle of
    // the hand, which hides both joints.
    p.Fill(Shape::RoundRect(0.2f, 2.3f, 0.6f, 1.0f, 0.3f), kSkin);
    return img;
}

}  // namespace assetgen
