/*
 * Draws the interface's sprites from code. A builder makes a fresh Image, layers shapes on it
 * through a Painter (Pixel simply fills it), and hands it to Sliced or Plain, which attach the
 * stretch borders and the pixels per unit. Later fills cover earlier ones, so the order of the
 * calls is the layering. A Painter given only the image is addressed in pixels; one also given a
 * size is addressed in fractions of that size, y down. All gathers the results under their
 * resource paths.
 */
#include "tools/assetgen/UiArt.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Painter.h"

namespace assetgen {

namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;
const Color kInk = Hex(0x2B2E3A);
const Color kShadow{0, 0, 0, 0.15f};

// Puts the same border on every side. Callers that need uneven sides pass 0 and set the entries
// afterwards, as Ribbon does.
SpriteAsset Sliced(Image img, float border) {
    SpriteAsset s;
    s.image = std::move(img);
    s.pixelsPerUnit = 100;
    for (float& b : s.border) b = border;
    return s;
}

SpriteAsset Plain(Image img, float ppu = 100) {
    SpriteAsset s;
    s.image = std::move(img);
    s.pixelsPerUnit = ppu;
    return s;
}

// Icon shapes in a unit square (y down), drawn in ink.
void PaintIcon(Painter& p, const std::string& n, Color ink) {
    auto line = [&](Vec2 a, Vec2 b, float w = 0.1f) { p.Fill(Shape::Line(a, b, w), ink); };
    // The name picks the drawing. A name without a branch draws nothing and raises no error, so a
    // new entry in IconNames needs a branch here too.
    if (n == "pause") {
        p.Fill(Shape::RoundRect(0.28f, 0.22f, 0.14f, 0.56f, 0.05f), ink);
        p.Fill(Shape::RoundRect(0.58f, 0.22f, 0.14f, 0.56f, 0.05f), ink);
    } else if (n == "play" || n == "next") {
        // Both names share this triangle, grown by 0.03 through its distance field, which also
        // rounds the corners; "next" adds the bar at its tip.
        p.Fill(Shape::Polygon({{0.32f, 0.2f}, {0.78f, 0.5f}, {0.32f, 0.8f}}).Offset(0.03f), ink);
        if (n == "next") p.Fill(Shape::RoundRect(0.74f, 0.22f, 0.1f, 0.56f, 0.04f), ink);
    } else if (n == "replay") {
        // The arc runs clockwise from -63 to 225 degrees, leaving a 72 degree gap at the top. Its
        // start, near (0.62, 0.29), lies under the arrowhead drawn next, so the two read as one
        // arrow.
        p.Fill(Shape::Arc({0.5f, 0.52f}, 0.26f, 0.1f, -kPi * 0.35f, kPi * 1.25f), ink);
        p.Fill(Shape::Polygon({{0.62f, 0.1f}, {0.84f, 0.3f}, {0.56f, 0.38f}}).Offset(0.02f), ink);
    } else if (n == "home") {
        p.Fill(Shape::Polygon({{0.5f, 0.16f}, {0.86f, 0.48f}, {0.14f, 0.48f}}).Offset(0.03f), ink);
        // The door is cut out of the wall rather than painted over it, so the background shows
        // through. It reaches y 0.84, past the wall's end at 0.82, which leaves no strip of ink
        // across the threshold.
        p.Fill(Shape::RoundRect(0.24f, 0.44f, 0.52f, 0.38f, 0.04f)
                   .Subtract(Shape::RoundRect(0.43f, 0.58f, 0.14f, 0.26f, 0.03f)),
               ink);
    } else if (n == "garage") {
        p.Fill(Shape::Polygon({{0.5f, 0.14f}, {0.88f, 0.38f}, {0.12f, 0.38f}}).Offset(0.03f), ink);
        p.Fill(Shape::RoundRect(0.18f, 0.38f, 0.64f, 0.46f, 0.04f)
                   .Subtract(Shape::RoundRect(0.28f, 0.48f, 0.44f, 0.4f, 0.02f)),
               ink);
        // Door slats 0.05 high with gaps of 0.05, kept 0.02 clear of the opening's sides (0.28 to
        // 0.72).
        for (float y : {0.54f, 0.64f, 0.74f})
            p.Fill(Shape::RoundRect(0.3f, y, 0.4f, 0.05f, 0.01f), ink);
    } else if (n == "settings") {
        // Each tooth is the same bar at the top, turned about the centre in steps of 45 degrees.
        // The bar ends at y 0.32, inside the disc whose top is at 0.24, so the teeth join the
        // body.
        Shape gear = Shape::Circle({0.5f, 0.5f}, 0.26f);
        for (int i = 0; i < 8; ++i)
            gear = gear.Union(Shape::RoundRect(0.44f, 0.12f, 0.12f, 0.2f, 0.03f)
                                  .Rotated(i * kPi / 4, {0.5f, 0.5f}));
        // The hub is cut after all the teeth are joined, as a hole and not as a painted disc.
        p.Fill(gear.Subtract(Shape::Circle({0.5f, 0.5f}, 0.11f)), ink);
    } else if (n == "music" || n == "music_off") {
        p.Fill(Shape::Ellipse({0.34f, 0.72f}, {0.12f, 0.09f}), ink);
        p.Fill(Shape::Ellipse({0.7f, 0.64f}, {0.12f, 0.09f}), ink);
        line({0.44f, 0.72f}, {0.44f, 0.24f}, 0.07f);
        line({0.8f, 0.64f}, {0.8f, 0.18f}, 0.07f);
        p.Fill(Shape::Polygon({{0.41f, 0.2f}, {0.83f, 0.12f}, {0.83f, 0.26f}, {0.41f, 0.34f}}),
               ink);
    } else if (n == "sound" || n == "sound_off") {
        p.Fill(Shape::Polygon({{0.14f, 0.38f},
                               {0.3f, 0.38f},
                               {0.52f, 0.18f},
                               {0.52f, 0.82f},
                               {0.3f, 0.62f},
                               {0.14f, 0.62f}})
                   .Offset(0.02f),
               ink);
        // The waves are left out of "sound_off", where the slash takes their place. Both arcs
        // share a centre on the cone's mouth and span 60 degrees up and down.
        if (n == "sound") {
            p.Fill(Shape::Arc({0.52f, 0.5f}, 0.16f, 0.07f, -kPi / 3, kPi / 3), ink);
            p.Fill(Shape::Arc({0.52f, 0.5f}, 0.3f, 0.07f, -kPi / 3, kPi / 3), ink);
        }
    } else if (n == "film") {
        p.Fill(Shape::RoundRect(0.12f, 0.26f, 0.56f, 0.48f, 0.08f), ink);
        p.Fill(Shape::Polygon({{0.66f, 0.5f}, {0.9f, 0.3f}, {0.9f, 0.7f}}).Offset(0.02f), ink);
        // A fixed white, not the ink, so the play mark stands out on the camera body; with white
        // ink it would disappear.
        p.Fill(Shape::Polygon({{0.32f, 0.38f}, {0.5f, 0.5f}, {0.32f, 0.62f}}), Hex(0xFFFFFF));
    } else if (n == "close") {
        line({0.26f, 0.26f}, {0.74f, 0.74f}, 0.13f);
        line({0.74f, 0.26f}, {0.26f, 0.74f}, 0.13f);
    } else if (n == "back") {
        line({0.3f, 0.5f}, {0.8f, 0.5f}, 0.12f);
        line({0.3f, 0.5f}, {0.52f, 0.26f}, 0.12f);
        line({0.3f, 0.5f}, {0.52f, 0.74f}, 0.12f);
    } else if (n == "check") {
        line({0.2f, 0.52f}, {0.42f, 0.74f}, 0.13f);
        line({0.42f, 0.74f}, {0.8f, 0.3f}, 0.13f);
    } else if (n == "star") {
        std::vector<Vec2> pts;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, alternating between the outer radius 0.4 and the inner
            // 0.17. Starting at -90 degrees puts the first tip straight up, at (0.5, 0.13).
            float a = -kPi / 2 + i * kPi / 5, r = (i % 2) ? 0.17f : 0.4f;
            pts.push_back({0.5f + std::cos(a) * r, 0.53f + std::sin(a) * r});
        }
        p.Fill(Shape::Polygon(pts).Offset(0.02f), ink);
    }
    if (n.ends_with("_off")) {
        // The "off" variants carry a slash, so the state reads without colour.
        p.Fill(Shape::Line({0.16f, 0.16f}, {0.84f, 0.84f}, 0.16f), Hex(0xFFFFFF));
        // Half as wide as the white line beneath it, so 0.04 of white stays on either side and
        // separates the slash from the ink.
        p.Fill(Shape::Line({0.16f, 0.16f}, {0.84f, 0.84f}, 0.08f), Hex(0xE76F51));
    }
}

// c is the anchor the parts are placed around and s the car's full width. With s = 150 the roof is
// 45 px above c and the wheels reach 55.5 px below it.
void PaintCarGlyph(Painter& p, Vec2 c, float s, Color body) {
    // A small side-view car for buttons.
    Shape hull = Shape::RoundRect(c.x - 0.5f * s, c.y - 0.05f * s, s, 0.3f * s, 0.1f * s)
                     .Union(Shape::RoundRect(c.x - 0.28f * s, c.y - 0.3f * s, 0.56f * s, 0.32f * s,
                                             0.12f * s));
    p.Fill(hull, body);
    p.Fill(Shape::RoundRect(c.x - 0.2f * s, c.y - 0.22f * s, 0.17f * s, 0.18f * s, 0.04f * s),
           Hex(0x9FD8F5));
    p.Fill(Shape::RoundRect(c.x + 0.03f * s, c.y - 0.22f * s, 0.17f * s, 0.18f * s, 0.04f * s),
           Hex(0x9FD8F5));
    // The wheels are centred on the hull's lower edge, 0.25 s below c, so half of each one hangs
    // below the body.
    for (float dx : {-0.28f, 0.28f}) {
        p.Fill(Shape::Circle({c.x + dx * s, c.y + 0.25f * s}, 0.12f * s), kInk);
        p.Fill(Shape::Circle({c.x + dx * s, c.y + 0.25f * s}, 0.05f * s), Hex(0xD5D8DE));
    }
}

}  // namespace

// These strings serve both as the selector in PaintIcon and as the file name in All, so renaming
// one changes the resource path as well.
const std::vector<std::string>& UiArt::IconNames() {
    static const std::vector<std::string> names = {
        "pause",     "play",  "replay",    "home", "garage", "next", "settings", "music",
        "music_off", "sound", "sound_off", "film", "close",  "back", "check",    "star"};
    return names;
}

// Only icons drawn purely in ink belong here: "film" and the "_off" icons also use fixed colours
// that would not follow the white.
const std::vector<std::string>& UiArt::WhiteIconNames() {
    static const std::vector<std::string> names = {"star", "close"};
    return names;
}

SpriteAsset UiArt::Panel() {
    // 40 px corners with a soft 6 px drop shadow baked in; sliced, so it stretches to any card.
    Image img(160, 160);
    Painter p(img);
    Shape card = Shape::RoundRect(16, 12, 128, 128, 40);
    p.Shadow(card, 12, {0, 6}, kShadow);
    p.Fill(card, Hex(0xFFFFFF));
    // The border must cover the margin plus the rounded corner: 16 + 40 = 56 at the sides and 20 +
    // 40 = 60 at the bottom. 64 does, and leaves 32 px in the middle to stretch.
    return Sliced(std::move(img), 64);
}

SpriteAsset UiArt::Ribbon(uint32_t colour) {
    Image img(320, 96);
    Painter p(img);
    Color c = Hex(colour);
    // Both ends are notched 20 px deep at mid-height, from x 4 to 24 and from 316 to 296.
    Shape band = Shape::Polygon({{4, 10}, {316, 10}, {296, 48}, {316, 86}, {4, 86}, {24, 48}});
    p.Shadow(band, 6, {0, 4}, kShadow);
    p.Fill(band, Paint::Linear({0, 10}, {0, 86}, Shade(c, 0.12f), Shade(c, -0.08f)));
    p.Fill(Shape::RoundRect(30, 18, 260, 6, 3), WithAlpha(Hex(0xFFFFFF), 0.35f));
    SpriteAsset s = Sliced(std::move(img), 0);
    // The 48 px borders keep the notched ends out of the stretched part; the other two sides stay
    // at 0.
    s.border[0] = s.border[2] = 48;
    return s;
}

SpriteAsset UiArt::Button(uint32_t fill) {
    // Corner 36 px; a darker lip at the bottom gives the press something to sink into. The body
    // fills the picture, so a button is as tall on screen as its rectangle; its drop shadow is the
    // button's Shadow component, not baked in.
    Image img(200, 180);
    Painter p(img);
    Color c = Hex(fill);
    // The full height is painted dark first. The face drawn over it is only 170 px high, so the
    // lip is the 10 px left uncovered.
    p.Fill(Shape::RoundRect(0, 0, 200, 180, 36), Shade(c, -0.18f));
    p.Fill(Shape::RoundRect(0, 0, 200, 170, 36),
           Paint::Linear({0, 0}, {0, 170}, Shade(c, 0.08f), c));
    // A thin edge a shade darker, so a white button still reads on a white card.
    p.Outline(Shape::RoundRect(0, 0, 200, 180, 36).Offset(-1.5f), 3, Shade(c, -0.16f));
    // Lip and corner together take 10 + 36 = 46 px at the bottom, within the 56 px border.
    return Sliced(std::move(img), 56);
}

// A flat colour has no corners to protect, so the border is 0.
SpriteAsset UiArt::Pixel() {
    Image img(8, 8);
    img.Fill(Hex(0xFFFFFF));
    return Sliced(std::move(img), 0);
}

SpriteAsset UiArt::Icon(const std::string& name) {
    Image img(128, 128);
    Painter p(img, 128);
    PaintIcon(p, name, kInk);
    return Plain(std::move(img));
}

SpriteAsset UiArt::WhiteIcon(const std::string& name) {
    Image img(128, 128);
    Painter p(img, 128);
    PaintIcon(p, name, Hex(0xFFFFFF));
    return Plain(std::move(img));
}

SpriteAsset UiArt::QuestionBubble() {
    // A speech bubble with a question mark, shown over the car at a fork (about 0.5 cell).
    Image img(128, 128);
    Painter p(img, 128);
    // The tail is joined to the circle before painting, so shadow, fill and outline follow one
    // contour with no seam between the two.
    Shape bubble = Shape::Circle({0.5f, 0.44f}, 0.36f)
                       .Union(Shape::Polygon({{0.26f, 0.66f}, {0.42f, 0.76f}, {0.16f, 0.92f}}));
    p.Shadow(bubble, 0.04f, {0, 0.04f}, {0, 0, 0, 0.25f});
    p.Fill(bubble, Hex(0xFFFFFF));
    p.Outline(bubble.Offset(-0.01f), 0.03f, Hex(0xFFD166));
    Color ink = Hex(0x3A86FF);
    // The hook sweeps clockwise from the left over the top to 63 degrees, ending near (0.55,
    // 0.45), exactly where the short stroke below begins.
    p.Fill(Shape::Arc({0.5f, 0.34f}, 0.12f, 0.08f, -kPi * 1.05f, kPi * 0.35f), ink);
    p.Fill(Shape::Line({0.55f, 0.45f}, {0.5f, 0.52f}, 0.08f), ink);
    p.Fill(Shape::Circle({0.5f, 0.64f}, 0.05f), ink);
    // 128 px at 256 per unit gives the half cell.
    return Plain(std::move(img), 256);
}

SpriteAsset UiArt::SlowCarSign() {
    // A round road sign with a turtle: the slow car is on.
    Image img(160, 160);
    Painter p(img, 160);
    Shape sign = Shape::Circle({0.5f, 0.5f}, 0.44f);
    p.Shadow(sign, 0.04f, {0, 0.03f}, {0, 0, 0, 0.25f});
    p.Fill(sign, Hex(0xE63946));
    p.Fill(Shape::Circle({0.5f, 0.5f}, 0.35f), Hex(0xFFFFFF));
    Color green = Hex(0x2A9D8F);
    // Head and feet come before the shell so that it overlaps them and they seem to stick out from
    // under it.
    p.Fill(Shape::Circle({0.74f, 0.54f}, 0.07f), Hex(0x8AB17D));
    for (float x : {0.36f, 0.6f})
        p.Fill(Shape::RoundRect(x - 0.04f, 0.58f, 0.08f, 0.1f, 0.03f), Hex(0x8AB17D));
    // The rectangle cuts the circle off at y 0.62, keeping a dome from 0.4 down to there. The feet
    // go on to 0.68 and so stay visible.
    Shape shell = Shape::Circle({0.48f, 0.6f}, 0.2f).Intersect(Shape::RoundRect(0, 0, 1, 0.62f, 0));
    p.Fill(shell, green);
    p.Outline(Shape::Circle({0.48f, 0.5f}, 0.07f), 0.02f, Shade(green, -0.3f));
    p.Fill(Shape::RoundRect(0.26f, 0.6f, 0.44f, 0.04f, 0.02f), Shade(green, -0.2f));
    p.Fill(Shape::Circle({0.76f, 0.52f}, 0.014f), kInk);
    return Plain(std::move(img), 200);
}

SpriteAsset UiArt::Hand() {
    // A pointing hand for the tutorials, fingertip at the top-left.
    Image img(160, 200);
    // The scale is the width, so x runs from 0 to 1 but y runs to 200 / 160 = 1.25; the cuff at
    // 1.0 to 1.2 relies on that.
    Painter p(img, 160);
    Color skin = Hex(0xFFD3B0);
    Shape hand = Shape::RoundRect(0.3f, 0.5f, 0.5f, 0.55f, 0.16f)
                     .Union(Shape::RoundRect(0.3f, 0.08f, 0.16f, 0.62f, 0.08f))
                     .Union(Shape::Line({0.26f, 0.68f}, {0.12f, 0.5f}, 0.13f));
    // Two folded fingers side by side, joined into the hand before the shadow and outline are
    // drawn from it.
    for (float x : {0.5f, 0.64f}) hand = hand.Union(Shape::RoundRect(x, 0.44f, 0.14f, 0.3f, 0.07f));
    p.Shadow(hand, 0.04f, {0, 0.04f}, {0, 0, 0, 0.25f});
    p.Fill(hand, skin);
    p.Outline(hand.Offset(-0.01f), 0.02f, Shade(skin, -0.3f));
    // Drawn last, so the cuff hides the palm's lower edge at y 1.05 together with its outline.
    p.Fill(Shape::RoundRect(0.26f, 1.0f, 0.58f, 0.2f, 0.04f), Hex(0x3A86FF));
    return Plain(std::move(img));
}

SpriteAsset UiArt::AdCarButton(bool enabled) {
    // The garage's "get a car" button: a car and a film badge on a wide pill.
    Image img(480, 200);
    Painter p(img);
    Shape body = Shape::RoundRect(12, 10, 456, 166, 60);
    // enabled changes colours only. Size, shape and borders are the same in both states, so
    // swapping the sprites shifts nothing.
    Color fill = enabled ? Hex(0xFFD166) : Hex(0xC9CED6);
    p.Shadow(body, 8, {0, 6}, kShadow);
    p.Fill(body, Shade(fill, -0.18f));
    p.Fill(Shape::RoundRect(12, 10, 456, 156, 60),
           Paint::Linear({0, 10}, {0, 166}, Shade(fill, 0.1f), fill));
    PaintCarGlyph(p, {130, 92}, 150, enabled ? Hex(0xE63946) : Hex(0x9AA0AE));
    SpriteAsset s = Sliced(std::move(img), 0);
    s.border[0] = s.border[2] = 72;
    s.border[1] = s.border[3] = 70;
    return s;
}

SpriteAsset UiArt::BoardCursor() {
    // White with a dark rim on both sides, so it reads on light and dark ground alike, and open in
    // the middle so the tile stays visible.
    constexpr float kCell = 96, kInset = 4, kCorner = 18, kRim = 2, kRing = 7;
    Image img(static_cast<int>(kCell), static_cast<int>(kCell));
    Painter p(img);
    const Shape outline = Shape::RoundRect(kInset, kInset, kCell - 2 * kInset, kCell - 2 * kInset,
                                           kCorner);
    // The dark band covers 0 to 9 px inward from the outline, and the white one drawn next covers
    // 2 to 7, leaving a 2 px dark rim on each side. With the 4 px inset, 96 - 2 * 13 = 70 px stay
    // open in the middle.
    p.Fill(outline.Subtract(outline.Offset(-(kRing + kRim))), Hex(0x2B2B2B));
    p.Fill(outline.Offset(-kRim).Subtract(outline.Offset(-kRing)), Hex(0xFFFFFF));
    // Using the picture's own width as pixels per unit makes the cursor exactly one unit wide,
    // which is one board cell.
    return Plain(std::move(img), kCell);
}

SpriteAsset UiArt::GarageCell() {
    // White card tinted by the game (current car, owned car); a car not owned keeps this grey look.
    Image img(200, 200);
    Painter p(img);
    Shape card = Shape::RoundRect(10, 8, 180, 180, 32);
    p.Shadow(card, 8, {0, 6}, kShadow);
    p.Fill(card, Hex(0xFFFFFF));
    p.Outline(card.Offset(-6), 4, Hex(0xE9ECF1));
    // The corner ends 10 + 32 = 42 px from the side, so a 56 px border also holds the inner
    // outline's bend.
    return Sliced(std::move(img), 56);
}

SpriteAsset UiArt::ProgressStep(bool filled) {
    Image img(64, 64);
    Painter p(img, 64);
    Shape dot = Shape::Circle({0.5f, 0.5f}, 0.4f);
    p.Fill(dot, filled ? Hex(0xFFD166) : Hex(0xE3E6EC));
    p.Outline(dot.Offset(-0.04f), 0.06f, filled ? Hex(0xF4A261) : Hex(0xC9CED6));
    // The tick tells a filled step from an empty one without relying on colour. Its two strokes
    // meet at (0.45, 0.64) and are filled as one shape.
    if (filled)
        p.Fill(Shape::Line({0.32f, 0.52f}, {0.45f, 0.64f}, 0.1f)
                   .Union(Shape::Line({0.45f, 0.64f}, {0.7f, 0.38f}, 0.1f)),
               Hex(0xFFFFFF));
    return Plain(std::move(img));
}

SpriteAsset UiArt::Glow() {
    Image img(256, 256);
    Painter p(img, 256);
    // The circle spans the whole picture, touching the middle of each side.
    p.Glow(Shape::Circle({0.5f, 0.5f}, 0.5f), 0.5f, Hex(0xFFFFFF));
    return Plain(std::move(img));
}

// Paints every sprite afresh on each call. A builder's result is included only if it is listed
// here, with its path below the ui prefix.
std::vector<std::pair<std::string, SpriteAsset>> UiArt::All() {
    const std::string ui = "Art/Sprites/UI/";
    std::vector<std::pair<std::string, SpriteAsset>> out = {
        {ui + "Common/panel", Panel()},
        {ui + "Common/ribbon_success", Ribbon(0xFFD166)},
        {ui + "Common/ribbon_fail", Ribbon(0xE76F51)},
        {ui + "Common/button_primary", Button(0xFFD166)},
        {ui + "Common/button_secondary", Button(0xFFFFFF)},
        {ui + "Common/pixel", Pixel()},
        {ui + "Common/glow", Glow()},
        {ui + "InGame/question_bubble", QuestionBubble()},
        {ui + "InGame/speed_down", SlowCarSign()},
        {ui + "InGame/hand", Hand()},
        {ui + "InGame/board_cursor", BoardCursor()},
        {ui + "GarageScene/ADCarOn", AdCarButton(true)},
        {ui + "GarageScene/ADCarOff", AdCarButton(false)},
        {ui + "GarageScene/cell", GarageCell()},
        {ui + "GarageScene/progress_on", ProgressStep(true)},
        {ui + "GarageScene/progress_off", ProgressStep(false)},
    };
    for (const std::string& n : IconNames()) out.push_back({ui + "Icons/" + n, Icon(n)});
    // The White folder keeps these apart from the ink versions: "star" is stored as both
    // Icons/star and Icons/White/star.
    for (const std::string& n : WhiteIconNames())
        out.push_back({ui + "Icons/White/" + n, WhiteIcon(n)});
    return out;
}

}  // namespace assetgen
