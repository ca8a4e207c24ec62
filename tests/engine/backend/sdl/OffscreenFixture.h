/*
 * Lets a test draw a small scene into memory and check the colours that come out. The fixture
 * joins the backend to the runner's runtime and empties the scene; a test then adds a camera,
 * sprites or a canvas, steps the runner and reads pixels. Painted sprites and pixels read back
 * both go through Rgba, so expected and drawn colours compare on the same 0 to 255 scale.
 */
#pragma once
// An offscreen backend under a bare runtime, with helpers to build small scenes and read the drawn
// pixels back.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/Camera.h"

namespace engine::sdl::testing {

// The channels are ints so that differences can be negative and -1 can mark a pixel outside the
// surface. Near leaves alpha out and allows the tolerance on each colour channel separately.
struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    bool Near(const Rgba& o, int tolerance = 24) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
    // Adding a half rounds to the nearest step: 0.5 becomes 128 and 1 stays 255. Nothing is
    // clamped, so channels should lie between 0 and 1.
    static Rgba Of(Color c) {
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f), static_cast<int>(c.a * 255 + 0.5f)};
    }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Reads a pixel of an RGBA32 surface.
inline Rgba PixelOf(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1, -1};
    Uint32 v = 0;
    // Rows are found by the pitch, since a surface may pad them beyond four bytes a pixel.
    std::memcpy(&v, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

// A texture painted by `paint(x, y)` (rows top first), as a sprite with `ppu` pixels per unit.
inline std::shared_ptr<Sprite> PaintedSprite(int w, int h, float ppu,
                                             const std::function<Color(int, int)>& paint) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba c = Rgba::Of(paint(x, y));
            // Bytes lie as red, green, blue, alpha, row after row. In a picture 32 wide, pixel (3,
            // 2) starts at byte (2 * 32 + 3) * 4 = 268.
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(c.r);
            p[1] = static_cast<uint8_t>(c.g);
            p[2] = static_cast<uint8_t>(c.b);
            p[3] = static_cast<uint8_t>(c.a);
        }
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(w, h, std::move(px)));
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

// A canvas object whose rectangle is the whole screen; its Canvas is `canvas`, if asked for.
inline SceneObject* FullScreenCanvas(const std::string& name = "Canvas",
                                     Canvas** canvas = nullptr) {
    SceneObject* object = SceneObject::Create(name);
    auto* rect = RectTransform::Ensure(object);
    // With the anchors in opposite corners, sizeDelta is what is added to the parent's size, so
    // zero fills it exactly.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    Canvas* c = object->AddComponent<Canvas>();
    if (canvas) *canvas = c;
    return object;
}

// With the defaults, 8 pixels at 8 per unit make a square one world unit wide.
inline std::shared_ptr<Sprite> SolidSprite(Color c, int size = 8, float ppu = 8) {
    return PaintedSprite(size, size, ppu, [c](int, int) { return c; });
}

class OffscreenTest : public ::testing::Test {
  protected:
    static constexpr int W = 540, H = 960;
    const Color kBackground = Color::Hex(0x102030);

    OffscreenTest() {
        Log::SetEcho(false);
        // A constructor can't use ASSERT_TRUE, so a backend that failed is reported and the test
        // goes on.
        EXPECT_TRUE(backend.ok()) << backend.error();
        runner.runtime().SetBackend(&backend);
        runner.EmptyScene();
    }
    // The world is cleared while the backend is still attached, and the runtime lets go of its
    // pointer before the backend is destroyed.
    ~OffscreenTest() override {
        runner.world().Clear();
        runner.runtime().SetBackend(nullptr);
        Log::SetEcho(true);
    }

    // A main camera at `at` showing `orthographicSize` world units above and below its centre.
    Camera* AddCamera(Vec2 at = {0, 0}, float orthographicSize = 5) {
        auto* o = SceneObject::Create("Main Camera");
        o->transform().SetLocalPosition({at.x, at.y, -10});
        auto* cam = o->AddComponent<Camera>();
        // At the default of 5, 960 pixels show 10 units, or 96 pixels a unit. With the camera at
        // the origin, world (1, 0) is pixel (366, 480).
        cam->orthographicSize = orthographicSize;
        cam->backgroundColor = kBackground;
        return cam;
    }

    Rgba Pixel(int x, int y) const { return PixelOf(backend.surface(), x, y); }
    Rgba Background() const { return Rgba::Of(kBackground); }

    // Declared before the runner so that it is destroyed after it.
    OffscreenBackend backend;
    engine::testing::BareRunner runner;
};

}  // namespace engine::sdl::testing
