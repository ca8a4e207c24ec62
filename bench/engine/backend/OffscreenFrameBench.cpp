// One offscreen frame of a game-like screen in SDL's software renderer at 540 x 960: the 37 tiles
// of a board with its Start and End cells, 200 sprites, 40 UI images and 20 texts. Goal: a median
// under 2 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/OffscreenBackend.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"

namespace {

using namespace engine;

// Makes a plain square picture in memory, so the benchmark needs no art files. The size divided by
// ppu is its width in world units: 96 pixels at 96 is one unit, 48 at 96 is half a unit.
std::shared_ptr<Sprite> Picture(int size, float ppu, uint8_t r, uint8_t g, uint8_t b,
                                bool roundCorners) {
    std::vector<uint8_t> px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // dx and dy are distances to the nearest edges, so one test covers the four corners. A
            // pixel is cleared when it lies outside a circle with a radius of a quarter of the
            // size. For size 96 the radius is 24 and the limit 576: at dx = dy = 7 the sum is
            // 17*17*2 = 578, so it is transparent; at 8 it is 512 and stays opaque.
            const int dx = std::min(x, size - 1 - x), dy = std::min(y, size - 1 - y);
            const bool corner =
                roundCorners && dx < size / 4 && dy < size / 4 &&
                (size / 4 - dx) * (size / 4 - dx) + (size / 4 - dy) * (size / 4 - dy) >
                    size * size / 16;
            px.insert(px.end(), {r, g, b, static_cast<uint8_t>(corner ? 0 : 255)});
        }
    auto s = std::make_shared<Sprite>(std::make_shared<Texture>(size, size, std::move(px)));
    s->pixelsPerUnit = ppu;
    return s;
}

// Builds the measured screen and owns both the backend and the runner that draws to it. The
// backend is declared first so that it is destroyed last, since the runner's runtime holds a plain
// pointer to it.
struct GameLikeScreen {
    engine::sdl::OffscreenBackend backend;
    engine::testing::BareRunner runner;

    // Bit flags, so that parts can be combined: All is 1 + 2 + 4. A value of 0 leaves just the
    // camera, which shows the cost of an empty frame.
    enum Parts { Board = 1, Sprites = 2, Ui = 4, All = 7 };

    explicit GameLikeScreen(int parts = All) {
        runner.runtime().SetBackend(&backend);
        runner.EmptyScene();
        auto* cam = SceneObject::Create("Main Camera");
        // The board's five columns start at cells -2 to 2 and so cover x from -2 to 3, whose
        // middle is 0.5.
        cam->transform().SetLocalPosition({0.5f, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5.6f;
        if (parts & Board) BuildBoard();
        if (parts & Sprites) BuildSprites();
        if (parts & Ui) BuildUi();
        runner.Step(2);  // uploads and first rasterisations happen here, not in the measured frames
    }
    ~GameLikeScreen() {
        // The world is emptied while the backend is still attached; the pointer is cleared
        // afterwards, before the members themselves are destroyed.
        runner.world().Clear();
        runner.runtime().SetBackend(nullptr);
    }

    // Fills 7 rows of 5 cells plus one cell below and one above, 37 in total. Each cell gets its
    // own Tile because the turn is stored in the tile, while the sprite is shared by them all.
    void BuildBoard() {
        auto* grid = SceneObject::Create("Grid");
        auto* map = grid->AddComponent<Tilemap>();
        auto road = Picture(96, 96, 74, 78, 90, false);
        auto add = [&](int x, int y, float degrees) {
            auto tile = std::make_shared<Tile>();
            tile->sprite = road;
            tile->transform = Matrix2D::TRS({}, degrees, {1, 1});
            tile->flags = TileFlags::LockAll;
            map->SetTile({x, y, -10}, tile);
        };
        // Neighbouring cells differ by a quarter turn, so the four directions all occur: row 1,
        // column 2 gives 3 * 90 = 270 degrees.
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) add(col - 2, 3 - row, 90.0f * ((row + col) % 4));
        add(0, -4, 0);
        add(0, 4, 0);
    }

    void BuildSprites() {
        auto car = Picture(48, 96, 230, 57, 70, true), spark = Picture(16, 96, 255, 209, 102, true);
        // The sprites form 10 rows of 20, with x from -2.4 to 2.54 and y from -4.5 to 3.6. Every
        // fourth one is a car, which makes 50 cars and 150 sparks.
        for (int i = 0; i < 200; ++i) {
            auto* o = SceneObject::Create("S" + std::to_string(i));
            o->transform().SetLocalPosition({-2.4f + (i % 20) * 0.26f, -4.5f + (i / 20) * 0.9f, 0});
            // Quarter turns like the tiles, and a few cars mid-turn.
            if (i % 7 == 0) o->transform().SetLocalRotation(90.0f * (i % 4));
            // Comes after the quarter turn so that it wins where both apply, as at i = 140. These
            // ten sprites are all cars, because a multiple of 20 is also a multiple of 4.
            if (i % 20 == 0) o->transform().SetLocalRotation(30);
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = i % 4 == 0 ? car : spark;
            // Spreads both pictures over three sorting orders, so drawing order does not simply
            // follow creation order.
            r->sortingOrder = i % 3;
        }
    }

    void BuildUi() {
        auto* canvas = SceneObject::Create("Canvas");
        auto* rt = RectTransform::Ensure(canvas);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        auto card = Picture(96, 100, 255, 255, 255, true);
        // Borders of 40 on a 96 pixel picture leave a middle of 16 pixels to stretch when the
        // image is sliced.
        card->border = {40, 40, 40, 40};
        for (int i = 0; i < 40; ++i) {
            RectTransform* box = RectTransform::CreateObject("Box" + std::to_string(i), canvas);
            box->anchorMin = box->anchorMax = {0.5f, 1};
            // Boxes hang from the top centre in 8 rows of 5. Box 7 is in column 2 of row 1, so it
            // sits at (0, -340).
            box->anchoredPosition = {-400.0f + (i % 5) * 200, -120.0f - (i / 5) * 220};
            box->sizeDelta = {180, 160};
            auto* image = box->gameObject()->AddComponent<Image>();
            image->sprite = card;
            image->type = i % 2 ? Image::Type::Sliced : Image::Type::Simple;
            image->color = {1, 1, 1, 0.9f};
            // Even boxes, the ones with simple images, carry the 20 labels. Half of them are
            // Korean (i divisible by 4), so glyphs of both scripts are drawn.
            if (i % 2 == 0) {
                auto* text = RectTransform::CreateObject("Label", box->gameObject())
                                 ->gameObject()
                                 ->AddComponent<Text>();
                text->rectTransform()->sizeDelta = {180, 160};
                text->text = i % 4 ? "Stage " + std::to_string(i) : "한국어 " + std::to_string(i);
                text->fontSize = 44;
                text->color = Color::Hex(0x23262E);
                text->alignment = TextAnchor::MiddleCenter;
            }
        }
    }
};

// The screen is built before the timed loop, so each iteration is one frame step. Log echo is off
// meanwhile, which keeps console output out of the timings.
void RunFrames(benchmark::State& state, int parts) {
    Log::SetEcho(false);
    GameLikeScreen screen(parts);
    for (auto _ : state) screen.runner.Step();
    Log::SetEcho(true);
}

void BM_OffscreenGameLikeFrame(benchmark::State& state) {
    RunFrames(state, GameLikeScreen::All);
}
// Five repetitions are needed for a median to mean something, and only the aggregates are printed.
BENCHMARK(BM_OffscreenGameLikeFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same frame's parts alone, to see where the time goes.
void BM_OffscreenFramePart(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)));
}
// The argument is a Parts mask. The run with 0 is the baseline to subtract from the others.
BENCHMARK(BM_OffscreenFramePart)
    ->ArgName("parts")
    ->Arg(0)
    ->Arg(GameLikeScreen::Board)
    ->Arg(GameLikeScreen::Sprites)
    ->Arg(GameLikeScreen::Ui)
    ->Unit(benchmark::kMillisecond);

}  // namespace
