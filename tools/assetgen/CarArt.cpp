/*
 * Draws the cars from code, plus three small effect sprites. PaintCar turns a model's kind into
 * proportions with BodyOf and paints the car front-up in a fixed layer order: shadow, wheels,
 * hull, cargo, glass and roof, kind details, lights. That order hides the inner part of the wheels
 * under the hull and keeps the lights visible over cargo. Picture and Garage pick the light
 * direction with LightFor before painting and rotate the finished image afterwards where needed,
 * so both steps have to agree on the heading.
 */
#include "tools/assetgen/CarArt.h"

#include <cmath>
#include <numbers>

#include "tools/assetgen/Painter.h"

namespace assetgen {

namespace {

using engine::Color;
constexpr float kPi = std::numbers::pi_v<float>;
const Color kGlass = Hex(0x27365A);
const Color kTyre = Hex(0x23252D);

// Everything about a silhouette that the shared drawing code needs.
struct Body {
    // World units measured from the car's centre, with negative y towards the front. `w` is the
    // full width, and the defaults describe the sedan, 0.30 wide and 0.58 long.
    float w = 0.30f, front = -0.29f, rear = 0.29f, radius = 0.08f;
    float cabinFront = -0.08f, cabinRear = 0.14f;  // windscreen to rear window
    // `wheelY` is the distance of both axles from the centre, mirrored front and rear; the other
    // two are a wheel's full width and length.
    float wheelY = 0.18f, wheelW = 0.055f, wheelL = 0.11f;
    bool open = false;  // convertible / kart: seats instead of a roof
};

// Starts from the sedan's defaults and overrides what differs, so taxi and police share its
// silhouette and stand apart by colour and roof details. A new kind without a case here would also
// come out sedan-shaped.
Body BodyOf(CarKind k) {
    Body b;
    switch (k) {
        case CarKind::Sedan:
            break;
        case CarKind::Taxi:
            break;
        case CarKind::Police:
            break;
        // The kinds with a cargo box or tank end their cabin 0.02 to 0.04 ahead of it: here the
        // cabin stops at -0.1 and the box in PaintCar starts at -0.06. Glass is painted after
        // cargo, so a longer cabin would be drawn over the box; change the two together.
        case CarKind::Truck:
            b.w = 0.32f;
            b.radius = 0.04f;
            b.cabinFront = -0.2f;
            b.cabinRear = -0.1f;
            b.wheelY = 0.2f;
            break;
        case CarKind::Bus:
            b.w = 0.33f;
            b.radius = 0.05f;
            b.cabinFront = -0.27f;
            b.cabinRear = 0.27f;
            b.wheelY = 0.19f;
            break;
        case CarKind::Van:
            b.w = 0.31f;
            b.radius = 0.07f;
            b.cabinFront = -0.17f;
            b.cabinRear = -0.06f;
            break;
        case CarKind::Sports:
            b.w = 0.31f;
            b.front = -0.3f;
            b.radius = 0.11f;
            b.cabinFront = -0.02f;
            b.cabinRear = 0.13f;
            break;
        case CarKind::Tractor:
            b.w = 0.22f;
            b.radius = 0.05f;
            b.cabinFront = 0.02f;
            b.cabinRear = 0.18f;
            b.wheelY = 0.14f;
            break;
        case CarKind::Ambulance:
            b.w = 0.32f;
            b.radius = 0.05f;
            b.cabinFront = -0.2f;
            b.cabinRear = -0.1f;
            break;
        case CarKind::FireTruck:
            b.w = 0.33f;
            b.radius = 0.04f;
            b.cabinFront = -0.22f;
            b.cabinRear = -0.12f;
            b.wheelY = 0.2f;
            break;
        case CarKind::Jeep:
            b.w = 0.32f;
            b.radius = 0.04f;
            b.cabinFront = -0.06f;
            b.cabinRear = 0.16f;
            break;
        case CarKind::Pickup:
            b.w = 0.31f;
            b.radius = 0.05f;
            b.cabinFront = -0.1f;
            b.cabinRear = 0.02f;
            break;
        case CarKind::Beetle:
            b.w = 0.30f;
            b.front = -0.27f;
            b.rear = 0.27f;
            b.radius = 0.14f;
            b.cabinFront = -0.06f;
            b.cabinRear = 0.1f;
            break;
        case CarKind::Mini:
            b.w = 0.28f;
            b.front = -0.24f;
            b.rear = 0.24f;
            b.radius = 0.07f;
            b.cabinFront = -0.09f;
            b.cabinRear = 0.12f;
            b.wheelY = 0.15f;
            break;
        case CarKind::Limo:
            b.w = 0.29f;
            b.radius = 0.06f;
            b.cabinFront = -0.14f;
            b.cabinRear = 0.2f;
            b.wheelY = 0.21f;
            break;
        case CarKind::IceCream:
            b.w = 0.32f;
            b.radius = 0.06f;
            b.cabinFront = -0.2f;
            b.cabinRear = -0.1f;
            break;
        case CarKind::Racer:
            b.w = 0.2f;
            b.radius = 0.06f;
            b.cabinFront = 0.0f;
            b.cabinRear = 0.1f;
            b.wheelY = 0.2f;
            b.wheelW = 0.07f;
            b.open = true;
            break;
        case CarKind::Camper:
            b.w = 0.32f;
            b.radius = 0.06f;
            b.cabinFront = -0.19f;
            b.cabinRear = -0.1f;
            break;
        case CarKind::Garbage:
            b.w = 0.33f;
            b.radius = 0.04f;
            b.cabinFront = -0.21f;
            b.cabinRear = -0.12f;
            b.wheelY = 0.2f;
            break;
        case CarKind::Mail:
            b.w = 0.3f;
            b.radius = 0.06f;
            b.cabinFront = -0.17f;
            b.cabinRear = -0.07f;
            break;
        case CarKind::Convertible:
            b.w = 0.3f;
            b.radius = 0.1f;
            b.cabinFront = -0.06f;
            b.cabinRear = 0.14f;
            b.open = true;
            break;
        case CarKind::Muscle:
            b.w = 0.32f;
            b.radius = 0.05f;
            b.cabinFront = -0.02f;
            b.cabinRear = 0.14f;
            break;
        case CarKind::Kart:
            b.w = 0.22f;
            b.front = -0.22f;
            b.rear = 0.22f;
            b.radius = 0.06f;
            b.cabinFront = -0.02f;
            b.cabinRear = 0.1f;
            b.wheelY = 0.14f;
            b.open = true;
            break;
        case CarKind::Tanker:
            b.w = 0.32f;
            b.radius = 0.05f;
            b.cabinFront = -0.21f;
            b.cabinRear = -0.12f;
            b.wheelY = 0.21f;
            break;
    }
    return b;
}

// Takes two corners instead of a corner and a size. The first must be the smaller in both x and y,
// since the size is their difference.
Shape Rect(float x0, float y0, float x1, float y1, float r) {
    return Shape::RoundRect(x0, y0, x1 - x0, y1 - y0, r);
}

// Paints a car centred on (0, 0), front towards −y. `light` is the direction (in the car's frame)
// the light comes from, so the highlight and shadow stay true to the screen's top in every turn.
void PaintCar(Painter& p, const CarModel& m, Vec2 light) {
    const Body b = BodyOf(m.kind);
    const Color body = Hex(m.body);
    const float hw = b.w / 2;
    // The shadow falls 0.025 units opposite the light, which is 5 pixels at 200 pixels per unit.
    // This relies on `light` having length 1.
    Vec2 away{-light.x * 0.025f, -light.y * 0.025f};
    Shape hull = Rect(-hw, b.front, hw, b.rear, b.radius);

    // Shadow and wheels first; wheels peek out at the sides.
    p.Shadow(hull.Offset(0.01f), 0.035f, away, {0, 0, 0, 0.28f});
    // Keeps the wheels' outer edge within 0.18, half of kWidth. A sedan gets min(0.1525, 0.155) =
    // 0.1525, so its wheels end exactly at 0.18 and show 0.03 beyond the hull; the narrow racer
    // gets min(0.145, 0.105) = 0.105.
    const float wx = std::min(0.18f - b.wheelW / 2, hw + 0.005f);
    bool tractor = m.kind == CarKind::Tractor;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            float wl = b.wheelL, ww = b.wheelW;
            if (tractor) {
                // Positive sy is the rear axle, so the tractor's large wheels sit at the back.
                wl = sy > 0 ? 0.2f : 0.1f;
                ww = sy > 0 ? 0.09f : 0.06f;
            }
            // Both tractor axles are placed so their outer edge lands on 0.18 despite the
            // different wheel widths. The front one also moves forward, from -0.14 to -0.22, to
            // sit beside the nose.
            float cx = sx * (tractor ? 0.18f - ww / 2 : wx),
                  cy = sy * b.wheelY - (tractor && sy < 0 ? 0.08f : 0);
            p.Fill(Rect(cx - ww / 2, cy - wl / 2, cx + ww / 2, cy + wl / 2, 0.02f), kTyre);
        }

    // Body with a light-side sheen.
    p.Fill(hull,
           Paint::Linear(light * 0.3f, light * -0.3f, Shade(body, 0.22f), Shade(body, -0.15f)));
    p.Outline(hull.Offset(-0.004f), 0.008f, Shade(body, -0.3f));

    // Kind-specific cargo and roof parts.
    auto box = [&](float y0, float y1, Color c) {
        // Inset by 0.01 on each side so a rim of the body colour stays visible. Callers pass 0.29
        // as the far end, which matches the default `rear`; a kind that shortens its rear would
        // need its own value.
        Shape s = Rect(-hw + 0.01f, y0, hw - 0.01f, y1, 0.03f);
        p.Shadow(s, 0.015f, away * 0.5f, {0, 0, 0, 0.2f});
        p.Fill(s, Paint::Linear(light * 0.3f, light * -0.3f, Shade(c, 0.2f), Shade(c, -0.1f)));
    };
    switch (m.kind) {
        case CarKind::Truck:
            box(-0.06f, 0.29f, Hex(0xE9ECEF));
            break;
        case CarKind::FireTruck:
            box(-0.08f, 0.29f, Shade(body, -0.1f));
            // Seven rungs, from -0.05 to 0.25. The two rails are painted after them and cover
            // their ends.
            for (float y = -0.05f; y < 0.27f; y += 0.05f)
                p.Fill(Rect(-0.06f, y, 0.06f, y + 0.015f, 0.005f), Hex(0xC9CED6));
            p.Fill(Rect(-0.065f, -0.06f, -0.045f, 0.28f, 0.005f), Hex(0xC9CED6));
            p.Fill(Rect(0.045f, -0.06f, 0.065f, 0.28f, 0.005f), Hex(0xC9CED6));
            break;
        case CarKind::Garbage:
            box(-0.09f, 0.29f, Hex(0x6FA35A));
            for (float y : {0.0f, 0.1f, 0.2f})
                p.Fill(Rect(-hw + 0.02f, y, hw - 0.02f, y + 0.012f, 0), Hex(0x4E7A3F));
            break;
        case CarKind::Tanker: {
            // The corner radius of 0.13 is almost the half-width of 0.14, which gives the tank
            // nearly semicircular ends, and the side-to-side gradient makes it look cylindrical.
            // That is why it doesn't go through `box`.
            Shape tank = Rect(-hw + 0.02f, -0.08f, hw - 0.02f, 0.29f, 0.13f);
            p.Shadow(tank, 0.015f, away * 0.5f, {0, 0, 0, 0.2f});
            p.Fill(tank, Paint::Linear({-hw, 0}, {hw, 0}, Hex(0xDDE3EA), Hex(0x9AA6B2)));
            p.Fill(Shape::Circle({0, 0.1f}, 0.035f), Hex(0x8A96A3));
            break;
        }
        case CarKind::Ambulance:
            box(-0.08f, 0.29f, Hex(0xFFFFFF));
            // The upright and the crossbar share the centre (0, 0.11), and joining them gives one
            // cross to fill.
            p.Fill(Rect(-0.02f, 0.04f, 0.02f, 0.18f, 0.005f)
                       .Union(Rect(-0.07f, 0.09f, 0.07f, 0.13f, 0.005f)),
                   Hex(0xE63946));
            break;
        case CarKind::IceCream:
            box(-0.08f, 0.29f, Hex(0xFFF1F5));
            // Stripes and gaps are both 0.04 long: the first stripe covers -0.04 to 0 and the next
            // 0.04 to 0.08.
            for (int i = 0; i < 4; ++i)
                p.Fill(Rect(-hw + 0.02f, -0.04f + i * 0.08f, hw - 0.02f, i * 0.08f, 0.01f),
                       Hex(0xFF9EBB));
            p.Fill(Shape::Circle({0, 0.12f}, 0.05f), Hex(0xFFD6A5));
            p.Fill(Shape::Circle({0, 0.1f}, 0.035f), Hex(0xFF7AA2));
            break;
        case CarKind::Camper:
            box(-0.08f, 0.29f, Hex(0xFFF4E0));
            p.Fill(Rect(-hw + 0.02f, 0.0f, hw - 0.02f, 0.04f, 0.01f), body);
            p.Fill(Rect(-0.06f, 0.1f, 0.06f, 0.2f, 0.02f), Hex(0x8FB8DE));
            break;
        case CarKind::Mail:
            box(-0.05f, 0.29f, Hex(0xF2F4F7));
            p.Fill(Rect(-hw + 0.01f, 0.1f, hw - 0.01f, 0.14f, 0), Hex(0x2B5DAA));
            break;
        case CarKind::Pickup:
            // The open bed is a darker recess in the hull rather than a raised box, so it casts no
            // shadow. It starts at 0.06, behind the cabin's end at 0.02.
            p.Fill(Rect(-hw + 0.025f, 0.06f, hw - 0.025f, 0.27f, 0.02f), Shade(body, -0.3f));
            p.Fill(Rect(-0.07f, 0.1f, 0.07f, 0.2f, 0.02f), Hex(0xC08A4A));
            break;
        case CarKind::Bus:
            // This is the bus's roof; its windows follow in the glass step, which has its own
            // branch for the bus.
            p.Fill(Rect(-hw + 0.03f, -0.22f, hw - 0.03f, 0.26f, 0.03f), Shade(body, 0.12f));
            for (float y = -0.18f; y < 0.24f; y += 0.09f)
                p.Fill(Shape::Circle({0, y}, 0.018f), Shade(body, -0.2f));
            break;
        default:
            break;
    }

    // Glass: windscreen, rear window and side windows, with a roof between them.
    if (b.open) {
        p.Fill(Rect(-hw + 0.03f, b.cabinFront, hw - 0.03f, b.cabinRear, 0.04f), Hex(0x3A2E2A));
        // Works as a flag: above zero means two seats side by side, zero means one in the middle.
        // The seat positions themselves are the ±0.06 below.
        float seat = m.kind == CarKind::Convertible ? 0.05f : 0.0f;
        // Both branches must be vectors so the conditional has a single type; the loop keeps the
        // temporary alive until it ends.
        for (float x : seat > 0 ? std::vector<float>{-0.06f, 0.06f} : std::vector<float>{0.0f})
            p.Fill(Rect(x - 0.045f, b.cabinFront + 0.02f, x + 0.045f, b.cabinRear - 0.01f, 0.02f),
                   Hex(0x7A5A4A));
        p.Fill(Shape::Circle({seat > 0 ? -0.06f : 0.0f, b.cabinFront + 0.05f}, 0.04f),
               Hex(0xF2C94C));  // driver's helmet
        // With no roof to surround, the windscreen is a strip just ahead of the cockpit.
        p.Fill(Rect(-hw + 0.03f, b.cabinFront - 0.045f, hw - 0.03f, b.cabinFront - 0.02f, 0.01f),
               WithAlpha(kGlass, 0.8f));
    } else if (m.kind == CarKind::Bus) {
        p.Fill(Rect(-hw + 0.02f, -0.285f, hw - 0.02f, -0.24f, 0.02f), kGlass);
        // Six windows a side. Every strip is centred on the hull's edge, and the intersection cuts
        // off the outer half as well as anything beyond the rounded corners.
        for (float sx : {-1.0f, 1.0f})
            for (float y = -0.2f; y < 0.25f; y += 0.085f)
                p.Fill(
                    Rect(sx * hw - 0.018f, y, sx * hw + 0.018f, y + 0.065f, 0.01f).Intersect(hull),
                    kGlass);
    } else {
        // The roof is smaller than the cabin, and the glass left uncovered becomes the windows:
        // 0.05 at the front, 0.035 at the rear and 0.02 along the sides.
        float roofFront = b.cabinFront + 0.05f, roofRear = b.cabinRear - 0.035f;
        Shape cabin = Rect(-hw + 0.02f, b.cabinFront, hw - 0.02f, b.cabinRear, 0.05f);
        p.Fill(cabin, kGlass);
        // A light rim keeps the glass apart from dark bodies.
        p.Outline(cabin, 0.008f, Shade(body, 0.45f));
        // Short cabins would leave almost no roof, so it is kept at least 0.02 long. The garbage
        // truck's cabin, -0.21 to -0.12, would give a roof from -0.16 to -0.155; the maximum moves
        // the rear edge to -0.14.
        Shape roof =
            Rect(-hw + 0.04f, roofFront, hw - 0.04f, std::max(roofRear, roofFront + 0.02f), 0.03f);
        p.Fill(roof,
               Paint::Linear(light * 0.2f, light * -0.2f, Shade(body, 0.3f), Shade(body, -0.05f)));
        // A glint on the windscreen from the light side.
        p.Fill(Shape::Line({-hw * 0.5f, b.cabinFront + 0.02f}, {-hw * 0.1f, b.cabinFront + 0.02f},
                           0.01f),
               Hex(0x9FB7E0, 0.8f));
    }

    // Kind-specific roof details.
    switch (m.kind) {
        case CarKind::Taxi:
            p.Fill(Rect(-0.06f, 0.0f, 0.06f, 0.045f, 0.015f), Hex(0xFFF3B0));
            p.Fill(Rect(-0.05f, 0.012f, 0.05f, 0.033f, 0.008f), Hex(0x2B2E3A));
            // Seven checks, 0.02 wide with equal gaps, across the boot behind the cabin. The loop
            // stops 0.02 before the side so the last check stays on the hull.
            for (float x = -hw + 0.01f; x < hw - 0.02f; x += 0.04f)
                p.Fill(Rect(x, 0.2f, x + 0.02f, 0.22f, 0), Hex(0x2B2E3A));
            break;
        case CarKind::Police:
            p.Fill(Rect(-0.07f, 0.0f, 0.0f, 0.04f, 0.012f), Hex(0xE63946));
            p.Fill(Rect(0.0f, 0.0f, 0.07f, 0.04f, 0.012f), Hex(0x3A86FF));
            p.Fill(Rect(-hw + 0.01f, -0.2f, hw - 0.01f, -0.15f, 0.0f), Hex(0xFFFFFF));
            break;
        case CarKind::Ambulance:
        case CarKind::FireTruck:
            // The beacon bar lies over the back of the cab, ahead of the box that starts at -0.08.
            p.Fill(Rect(-0.08f, -0.135f, 0.08f, -0.11f, 0.01f), Hex(0xFF4D4D));
            break;
        case CarKind::Sports:
        case CarKind::Muscle:
            // The values are left edges. With a width of 0.015 the stripes cover -0.035 to -0.02
            // and 0.02 to 0.035, mirrored about the centre line. Painting them after the roof lets
            // them run unbroken from bonnet to boot.
            for (float x : {-0.035f, 0.02f})
                p.Fill(Rect(x, b.front + 0.01f, x + 0.015f, b.rear - 0.01f, 0.005f),
                       m.kind == CarKind::Muscle ? Hex(0x1D3557) : Hex(0xFFFFFF, 0.85f));
            p.Fill(Rect(-hw + 0.01f, b.rear - 0.04f, hw - 0.01f, b.rear - 0.015f, 0.01f),
                   Shade(body, -0.35f));
            break;
        case CarKind::Racer:
            // The wings are wider than the 0.2 body, yet at 0.17 from the centre they stay inside
            // the 0.18 limit used for the wheels.
            p.Fill(Rect(-0.17f, b.front - 0.005f, 0.17f, b.front + 0.035f, 0.01f),
                   Shade(body, -0.2f));
            p.Fill(Rect(-0.16f, b.rear - 0.04f, 0.16f, b.rear, 0.01f), Shade(body, -0.2f));
            p.Fill(Shape::Circle({0, -0.16f}, 0.02f), Hex(0xFFFFFF));
            break;
        case CarKind::Tractor:
            // The tractor's cabin starts at 0.02, so this long bonnet fills the hull ahead of it;
            // the slats and the exhaust go on top.
            p.Fill(Rect(-0.08f, -0.29f, 0.08f, -0.02f, 0.03f), Shade(body, -0.05f));
            for (float y = -0.26f; y < -0.05f; y += 0.04f)
                p.Fill(Rect(-0.06f, y, 0.06f, y + 0.015f, 0.005f), Shade(body, -0.3f));
            p.Fill(Shape::Circle({0.05f, -0.05f}, 0.018f), Hex(0x3D4250));
            break;
        case CarKind::Jeep:
            // A spare wheel seen from above, centred on the rear edge. The intersection trims the
            // part over the body to 0.02, while 0.045 sticks out behind, to y = 0.335. Picture's
            // canvas reaches 0.36, so it still fits.
            p.Fill(Shape::Circle({0, b.rear + 0.0f}, 0.045f)
                       .Intersect(Rect(-0.1f, b.rear - 0.02f, 0.1f, b.rear + 0.05f, 0)),
                   kTyre);
            for (float x : {-0.07f, 0.0f, 0.07f})
                p.Fill(Rect(x - 0.012f, 0.02f, x + 0.012f, 0.12f, 0.005f), Shade(body, -0.2f));
            break;
        default:
            break;
    }

    // Lights: headlights at the front, tail lights at the rear.
    if (m.kind != CarKind::Racer && m.kind != CarKind::Kart) {
        for (float sx : {-1.0f, 1.0f}) {
            p.Fill(Shape::Ellipse({sx * (hw - 0.045f), b.front + 0.018f}, {0.03f, 0.014f}),
                   Hex(0xFFF6C8));
            p.Fill(Rect(sx * (hw - 0.045f) - 0.03f, b.rear - 0.022f, sx * (hw - 0.045f) + 0.03f,
                        b.rear - 0.006f, 0.006f),
                   Hex(0xE63946));
        }
    }
}

// A car heading left has the screen's top on its right-hand side, which is +x in its own frame;
// heading right puts it on the left, -x. Up is the default case. These values must match the
// quarter turns made in Picture and Garage.
Vec2 LightFor(Heading h) {
    // The screen's top expressed in the car's own frame (front = −y) once the car has turned to h.
    switch (h) {
        case Heading::Left:
            return {1, 0};
        case Heading::Down:
            return {0, 1};
        case Heading::Right:
            return {-1, 0};
        default:
            return {0, -1};
    }
}

}  // namespace

// The table is built once, on the first call, and C++ makes that initialisation thread-safe. The
// returned reference stays valid until the program ends. Ids run from 1 to 24 in table order,
// which differs from the order of CarKind, so an id can't be cast to a kind.
const std::vector<CarModel>& CarArt::Models() {
    static const std::vector<CarModel> models = {
        {1, CarKind::Sedan, 0xE63946, "sedan"},
        {2, CarKind::Taxi, 0xFFC93C, "taxi"},
        {3, CarKind::Van, 0x4D96FF, "van"},
        {4, CarKind::Sports, 0xFF7F11, "sports car"},
        {5, CarKind::Truck, 0x2A9D8F, "truck"},
        {6, CarKind::Bus, 0xFFB703, "bus"},
        {7, CarKind::Tractor, 0x5CB85C, "tractor"},
        {8, CarKind::Police, 0x1D3557, "police car"},
        {9, CarKind::Beetle, 0x9BF6FF, "beetle"},
        {10, CarKind::Pickup, 0x8D6E63, "pickup"},
        {11, CarKind::Ambulance, 0xF1F3F5, "ambulance"},
        {12, CarKind::Jeep, 0x6B8E23, "jeep"},
        {13, CarKind::Mini, 0xFF5D8F, "mini"},
        {14, CarKind::FireTruck, 0xD62828, "fire truck"},
        {15, CarKind::Limo, 0x3C3F58, "limousine"},
        {16, CarKind::IceCream, 0xFFAFCC, "ice-cream van"},
        {17, CarKind::Racer, 0x3A86FF, "racer"},
        {18, CarKind::Camper, 0x80C2A0, "camper"},
        {19, CarKind::Garbage, 0x8AB17D, "garbage truck"},
        {20, CarKind::Mail, 0xE9C46A, "mail van"},
        {21, CarKind::Convertible, 0xB388FF, "convertible"},
        {22, CarKind::Muscle, 0xB8C0CC, "muscle car"},
        {23, CarKind::Kart, 0x06D6A0, "kart"},
        {24, CarKind::Tanker, 0xF4A261, "tanker"},
    };
    return models;
}

Image CarArt::Picture(const CarModel& m, Heading h, bool turnsWithRoad) {
    // Canvas of 0.48 × 0.72 units leaves room for the soft shadow around a 0.36 × 0.60 car.
    const int w = int(0.48f * kPixelsPerUnit), l = int(0.72f * kPixelsPerUnit);
    Image up(w, l);
    // Puts the drawing origin in the middle of the 96 × 144 canvas, because PaintCar centres the
    // car on (0, 0).
    Painter p(up, kPixelsPerUnit, {w / 2.0f, l / 2.0f});
    // The heading matters here even for a picture that isn't rotated below: it decides which side
    // of the car is lit.
    PaintCar(p, m, LightFor(h));
    if (turnsWithRoad || h == Heading::Up) return up;
    // A car that keeps its rotation shows its heading in the picture itself.
    int turns = int(h);  // Left = one quarter turn counter-clockwise, Down = two, Right = three
    // An odd number of quarter turns swaps width and length, so a left-facing car gets a 144 × 96
    // image.
    Image out((turns % 2) ? l : w, (turns % 2) ? w : l);
    out.Draw(up, 0, 0, 1.0f, turns);
    return out;
}

Image CarArt::Garage(const CarModel& m) {
    const float ppu = 360;
    const int w = int(0.8f * ppu), h = int(0.56f * ppu);
    Image img(w, h);
    // The canvas has the card's dimensions swapped, 201 × 288 against 288 × 201, so that it fills
    // the card exactly once turned.
    Image up(int(0.56f * ppu), int(0.8f * ppu));
    Painter p(up, ppu, {up.width() / 2.0f, up.height() / 2.0f});
    PaintCar(p, m, LightFor(Heading::Right));  // turned to face right
    // Three counter-clockwise quarter turns make the front face right, matching the light chosen
    // above.
    img.Draw(up, 0, 0, 1.0f, 3);
    return img;
}

Image CarArt::Spark() {
    Image img(32, 32);
    Painter p(img, 32);
    // The wide warm glow goes first and the small white one on top, giving a bright core that
    // fades outwards.
    p.Glow(Shape::Circle({0.5f, 0.5f}, 0.5f), 0.45f, Hex(0xFFD166));
    p.Glow(Shape::Circle({0.5f, 0.5f}, 0.22f), 0.2f, Hex(0xFFFFFF));
    return img;
}

Image CarArt::Star() {
    Image img(48, 48);
    Painter p(img, 48);
    std::vector<Vec2> pts;
    for (int i = 0; i < 8; ++i) {
        // Eight points with alternating radii make a four-pointed star: even ones are tips at
        // 0.46, odd ones notches at 0.12. Since y grows downwards, starting at -π/2 puts the first
        // tip at the top, (0.5, 0.04).
        float a = -kPi / 2 + i * kPi / 4, r = (i % 2) ? 0.12f : 0.46f;
        pts.push_back({0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r});
    }
    p.Glow(Shape::Circle({0.5f, 0.5f}, 0.3f), 0.3f, Hex(0xFFF3B0, 0.8f));
    p.Fill(Shape::Polygon(pts), Hex(0xFFFFFF));
    return img;
}

Image CarArt::Burst() {
    Image img(256, 256);
    Painter p(img, 256);
    for (int i = 0; i < 16; ++i) {
        // Rays start every π/8 and are π/16 wide, so ray and gap are equal: the first spans 0 to
        // 11.25 degrees and the next starts at 22.5.
        float a0 = i * kPi / 8, a1 = a0 + kPi / 16;
        Shape ray = Shape::Polygon({{0.5f, 0.5f},
                                    {0.5f + std::cos(a0) * 0.5f, 0.5f + std::sin(a0) * 0.5f},
                                    {0.5f + std::cos(a1) * 0.5f, 0.5f + std::sin(a1) * 0.5f}});
        p.Fill(ray.Intersect(Shape::Circle({0.5f, 0.5f}, 0.5f)),
               Paint::Radial({0.5f, 0.5f}, 0.5f, Hex(0xFFF3B0, 0.9f), Hex(0xFFD166, 0.0f)));
    }
    // Painted last to cover the point where the rays meet.
    p.Glow(Shape::Circle({0.5f, 0.5f}, 0.3f), 0.3f, Hex(0xFFFFFF, 0.9f));
    return img;
}

}  // namespace assetgen
