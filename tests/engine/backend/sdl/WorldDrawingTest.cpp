// The world lands where the camera says: sprites at their world points with colour and alpha, in
// sorting order, tiles turned and mirrored by their matrix, particles drawn.

#include <SDL_image.h>

#include <filesystem>

#include "engine/backend/sdl/SceneRenderer.h"
#include "engine/backend/sdl/SoftwareCopies.h"
#include "engine/backend/sdl/TextureCache.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

// Places sprites, tiles and particles in a scene, steps the runner and checks the colours at the
// screen points where the camera should put them. Expected points come from one world-to-screen
// formula that holds for the default camera, and the test with a different camera works out its
// own. Most probes sit well inside or outside an edge, so that rounding does not matter. The last
// tests look at resources instead: prepared copies, texture uploads and the release of pixels
// after an upload.
const Color kRed = Color::Hex(0xE03030), kGreen = Color::Hex(0x30C040),
            kBlue = Color::Hex(0x3050E0);

// Camera at the origin with orthographic size 5 over 960 px: 96 px per unit, world (0, 0) at (270,
// 480).
constexpr float kPpu = 96;
// World y points up and screen y down, hence the minus: (1, 2) lands at (270 + 96, 480 - 192) =
// (366, 288). The result is right only for a camera at the origin with size 5.
Vec2 ScreenOf(Vec2 world) {
    return {270 + world.x * kPpu, 480 - world.y * kPpu};
}

class WorldDrawingTest : public OffscreenTest {
  protected:
    // Returns the renderer so that a test can set the colour, flip or rotation before the first
    // step draws it.
    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Sprite> sprite, Vec2 at,
                              int order = 0) {
        auto* o = SceneObject::Create(name);
        o->transform().SetLocalPosition({at.x, at.y, 0});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(WorldDrawingTest, SpriteAtAWorldPointCoversItsPixels) {
    AddCamera();
    AddSprite("Red", SolidSprite(kRed), {1, 2});  // 1 x 1 unit around (1, 2)
    runner.Step();
    const Vec2 c = ScreenOf({1, 2});
    EXPECT_TRUE(Pixel(c.x, c.y).Near(Rgba::Of(kRed))) << Pixel(c.x, c.y);
    // 48 px either side is its edge: inside at 44, background at 52.
    for (Vec2 d : {Vec2{44, 0}, {-44, 0}, {0, 44}, {0, -44}})
        EXPECT_TRUE(Pixel(c.x + d.x, c.y + d.y).Near(Rgba::Of(kRed))) << d.x << "," << d.y;
    for (Vec2 d : {Vec2{52, 0}, {-52, 0}, {0, 52}, {0, -52}})
        EXPECT_TRUE(Pixel(c.x + d.x, c.y + d.y).Near(Background())) << d.x << "," << d.y;
}

TEST_F(WorldDrawingTest, CameraPositionAndSizeMoveTheView) {
    // The view is 2 * 2.5 = 5 units high over 960 px, which gives the 192. The sprite's centre is
    // half a unit right of the camera, at x 366, and it reaches 96 px to either side, from 270 to
    // 462. That is why 456 is red and 260 is background.
    AddCamera({2, 1}, 2.5f);  // 192 px per unit, centred on (2, 1)
    AddSprite("Red", SolidSprite(kRed), {2.5f, 1});
    runner.Step();
    EXPECT_TRUE(Pixel(270 + 96, 480).Near(Rgba::Of(kRed)));
    EXPECT_TRUE(Pixel(270 + 96 + 90, 480).Near(Rgba::Of(kRed)));
    EXPECT_TRUE(Pixel(270 - 10, 480).Near(Background()));
}

TEST_F(WorldDrawingTest, SortingOrderDecidesWhatIsOnTopAndColourTints) {
    AddCamera();
    // The sprite that belongs on top is added first, so drawing in order of creation would leave
    // red at the centre and fail the check.
    AddSprite("Top", SolidSprite(Color::White()), {0, 0}, 5)->color = kBlue;
    AddSprite("Below", SolidSprite(kRed), {0, 0}, 1);
    // Two units to the right is 192 px, clear of the other sprites, so the half-transparent white
    // mixes with the background alone.
    auto* faded = AddSprite("Faded", SolidSprite(Color::White()), {2, 0}, 0);
    faded->color = {1, 1, 1, 0.5f};
    runner.Step();
    EXPECT_TRUE(Pixel(270, 480).Near(Rgba::Of(kBlue))) << Pixel(270, 480);
    // Half white over the background.
    const Rgba bg = Background(), mixed = Pixel(270 + 192, 480);
    // At an alpha of 0.5 each channel is the mean of 255 and the background's. The tolerance
    // allows for rounding in the blend and in the stored alpha.
    EXPECT_TRUE(mixed.Near({(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2}, 6)) << mixed;
}

TEST_F(WorldDrawingTest, FlippedAndRotatedSpritesTurnTheirPicture) {
    AddCamera();
    // Red left half, green right half.
    auto halves = [] {
        // Sixteen pixels at 16 per unit make the sprite one unit, 96 px on the screen. Each half
        // is 48 px wide, so probes 24 px from the centre hit the middle of a half.
        return PaintedSprite(16, 16, 16, [](int x, int) { return x < 8 ? kRed : kGreen; });
    };
    AddSprite("Plain", halves(), {-2, 0});
    AddSprite("Flipped", halves(), {0, 0})->flipX = true;
    AddSprite("Turned", halves(), {2, 0})
        ->transform()
        .SetLocalRotation(90);  // left half now at the bottom
    runner.Step();
    const Vec2 plain = ScreenOf({-2, 0}), flipped = ScreenOf({0, 0}), turned = ScreenOf({2, 0});
    EXPECT_TRUE(Pixel(plain.x - 24, plain.y).Near(Rgba::Of(kRed)));
    EXPECT_TRUE(Pixel(flipped.x - 24, flipped.y).Near(Rgba::Of(kGreen)));
    EXPECT_TRUE(Pixel(flipped.x + 24, flipped.y).Near(Rgba::Of(kRed)));
    // A positive angle turns counter-clockwise, which takes the left side to the bottom. On the
    // screen that is a larger y.
    EXPECT_TRUE(Pixel(turned.x, turned.y + 24).Near(Rgba::Of(kRed)))
        << Pixel(turned.x, turned.y + 24);
    EXPECT_TRUE(Pixel(turned.x, turned.y - 24).Near(Rgba::Of(kGreen)));
}

// A tile whose top-left quarter is red and the rest green shows where its matrix put that corner.
TEST_F(WorldDrawingTest, TileMatricesTurnAndMirrorTheTile) {
    AddCamera();
    auto sprite =
        PaintedSprite(16, 16, 16, [](int x, int y) { return x < 8 && y < 8 ? kRed : kGreen; });
    auto* grid = SceneObject::Create("Grid");
    auto* map = grid->AddComponent<Tilemap>();
    struct Case {
        const char* name;
        int cellX;
        Matrix2D matrix;
        Vec2 redCorner;  // which quarter holds the red corner: (-1, 1) is top-left
    };
    // The red corner starts at (-1, 1). A turn of 90 degrees maps (x, y) to (-y, x) and so gives
    // (-1, -1). In the last case the mirror applies first, giving (1, 1), and the half turn then
    // takes it to (-1, -1).
    const Case cases[] = {
        {"upright", -3, Matrix2D{}, {-1, 1}},
        {"turned 90", -2, Matrix2D::TRS({}, 90, {1, 1}), {-1, -1}},
        {"turned 180", -1, Matrix2D::TRS({}, 180, {1, 1}), {1, -1}},
        {"turned 270", 0, Matrix2D::TRS({}, 270, {1, 1}), {1, 1}},
        {"mirrored", 1, Matrix2D::TRS({}, 0, {-1, 1}), {1, 1}},
        {"mirrored and turned 180", 2, Matrix2D::TRS({}, 180, {-1, 1}), {-1, -1}},
    };
    // The tiles share one sprite and sit in separate cells from -3 to 2, so any difference between
    // them comes from the matrix alone.
    for (const Case& c : cases) {
        auto tile = std::make_shared<Tile>();
        tile->sprite = sprite;
        tile->transform = c.matrix;
        tile->flags = TileFlags::LockAll;
        map->SetTile({c.cellX, 0, 0}, tile);
    }
    runner.Step();
    for (const Case& c : cases) {
        // A cell's origin is its lower-left corner, so its centre is half a unit further on: cell
        // -3 has its centre at (-2.5, 0.5), which is (30, 432) on the screen.
        const Vec2 centre = ScreenOf({c.cellX + 0.5f, 0.5f});
        for (int qx : {-1, 1})
            for (int qy : {-1, 1}) {
                // Probes the middle of each quarter, 24 px from the centre of a 96 px tile. The y
                // offset is subtracted because the quarters are named with y up.
                const Rgba px = Pixel(centre.x + qx * 24, centre.y - qy * 24);
                const bool red = qx == c.redCorner.x && qy == c.redCorner.y;
                EXPECT_TRUE(px.Near(Rgba::Of(red ? kRed : kGreen)))
                    << c.name << " quarter " << qx << "," << qy << " " << px;
            }
    }
}

TEST_F(WorldDrawingTest, TileColourAndTheTilemapsTransformApply) {
    AddCamera();
    auto* grid = SceneObject::Create("Grid");
    // Without the offset and the scale the cell would cover (0, 0) to (1, 1), and both probes at
    // 1.3 and -0.3 would miss it. The probe at 1.7 lies just past the scaled tile's right edge at
    // 1.5.
    grid->transform().SetLocalPosition({-0.5f, -0.5f, 0});
    grid->transform().SetLocalScale({2, 2, 1});
    auto* map = grid->AddComponent<Tilemap>();
    auto tile = std::make_shared<Tile>();
    tile->sprite = SolidSprite(Color::White());
    tile->color = kBlue;
    map->SetTile({0, 0, 0}, tile);  // covers world (-0.5, -0.5) .. (1.5, 1.5)
    runner.Step();
    EXPECT_TRUE(Pixel(ScreenOf({1.3f, 1.3f}).x, ScreenOf({1.3f, 1.3f}).y).Near(Rgba::Of(kBlue)));
    EXPECT_TRUE(
        Pixel(ScreenOf({-0.3f, -0.3f}).x, ScreenOf({-0.3f, -0.3f}).y).Near(Rgba::Of(kBlue)));
    EXPECT_TRUE(Pixel(ScreenOf({1.7f, 0}).x, ScreenOf({1.7f, 0}).y).Near(Background()));
    // The tilemap's own colour tints every cell (a white tile under a blue map draws blue).
    tile->color = Color::White();
    map->color = kBlue;
    // The tile object was altered after it had been placed, so its cell is refreshed before the
    // next frame is drawn.
    map->RefreshTile({0, 0, 0});
    runner.Step();
    EXPECT_TRUE(Pixel(ScreenOf({1.3f, 1.3f}).x, ScreenOf({1.3f, 1.3f}).y).Near(Rgba::Of(kBlue)));
}

TEST_F(WorldDrawingTest, ParticlesAreDrawnWhereTheyAre) {
    AddCamera();
    auto* o = SceneObject::Create("Fx");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->looping = false;
    // Nothing is emitted over time, and the particles neither move by a start speed nor vary in
    // size, so the five emitted by hand are one unit wide and easy to hit.
    ps->rateOverTime = 0;
    ps->startSpeedMin = ps->startSpeedMax = 0;
    ps->startSizeMin = ps->startSizeMax = 1;
    ps->startLifetimeMin = ps->startLifetimeMax = 10;
    ps->startColor = kRed;
    ps->Play();
    ps->Emit(5);
    runner.Step();
    // Stops here when nothing was emitted, because the next line reads the first particle. Its
    // position is read after the step, so it belongs to the frame that was drawn.
    ASSERT_FALSE(ps->particles().empty());
    const Vec2 at = ScreenOf(ps->particles()[0].position);
    EXPECT_TRUE(Pixel(at.x, at.y).Near(Rgba::Of(kRed))) << Pixel(at.x, at.y);
}

TEST_F(WorldDrawingTest, LivingParticlesMakeNoPreparedCopies) {
    AddCamera();
    auto* ps = SceneObject::Create("Fx")->AddComponent<ParticleSystem>();
    // Varied sizes, a fade to transparent and gravity make the particles differ from one another
    // and from frame to frame. Copies prepared for such short-lived looks would hardly be used
    // again.
    ps->rateOverTime = 60;
    ps->startSizeMin = 0.2f;
    ps->startSizeMax = 0.6f;
    ps->colorEnd = Color{1, 1, 1, 0};
    ps->gravity = {0, -2};
    ps->Play();
    runner.Step(30);
    // A count of zero copies means something only if enough particles were alive to cause some.
    ASSERT_GT(ps->particles().size(), 10u);
    ASSERT_NE(backend.sceneRenderer()->copies(), nullptr);
    EXPECT_EQ(backend.sceneRenderer()->copies()->made(), 0u)
        << "each particle's size and colour became a prepared copy";
    EXPECT_EQ(backend.framesDrawn(), 30u) << "moving particles are drawn every frame";
}

TEST_F(WorldDrawingTest, EachImageIsUploadedOnce) {
    AddCamera();
    auto shared = SolidSprite(kRed);
    for (int i = 0; i < 5; ++i) AddSprite("S" + std::to_string(i), shared, {i - 2.0f, 0});
    AddSprite("Other", SolidSprite(kGreen), {0, 2});
    runner.Step(3);
    ASSERT_NE(backend.sceneRenderer(), nullptr);
    // Six sprites over three frames use two pictures, so uploads go by picture and not by sprite
    // or by frame.
    EXPECT_EQ(backend.sceneRenderer()->textures().uploads(), 2u);
}

TEST_F(WorldDrawingTest, AnUploadedFilePictureLetsItsPixelsGoAndIsDecodedAgainWhereNeeded) {
    // The same green square as pixels in memory and, for the file picture, as a PNG file.
    auto fromFile = SolidSprite(kGreen), inMemory = SolidSprite(kBlue);
    // The surface borrows the texture's pixels without copying them, so it has to be freed before
    // the step below lets those pixels go. The cast is needed because SDL takes a writable
    // pointer, though saving only reads. A row is 8 pixels of 4 bytes.
    SDL_Surface* png = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(fromFile->texture->pixels().data()), 8, 8, 32, 8 * 4,
        SDL_PIXELFORMAT_RGBA32);
    const std::string path =
        (std::filesystem::temp_directory_path() / "roadmend-upload-test.png").string();
    ASSERT_EQ(IMG_SavePNG(png, path.c_str()), 0);
    SDL_FreeSurface(png);
    // The path is set only once the file exists, since from then on the texture can be read from
    // it again. The other picture gets no path and therefore has to keep its pixels.
    fromFile->texture->SetFilePath(path);

    AddCamera();
    AddSprite("File", fromFile, {-1, 0});
    AddSprite("Memory", inMemory, {1, 0});
    runner.Step();
    EXPECT_FALSE(fromFile->texture->hasPixels()) << "the upload is the only copy";
    EXPECT_TRUE(inMemory->texture->hasPixels()) << "nothing could make these again";
    const Vec2 file = ScreenOf({-1, 0}), memory = ScreenOf({1, 0});
    EXPECT_TRUE(Pixel(file.x, file.y).Near(Rgba::Of(kGreen))) << Pixel(file.x, file.y);

    // Another renderer uploads the file picture from its file.
    OffscreenBackend other;
    ASSERT_TRUE(other.ok()) << other.error();
    // The new backend has uploaded nothing yet, so it must decode the file for the green square
    // and use the pixels still in memory for the blue one.
    runner.runtime().SetBackend(&other);
    runner.Step();
    EXPECT_TRUE(PixelOf(other.surface(), file.x, file.y).Near(Rgba::Of(kGreen)))
        << PixelOf(other.surface(), file.x, file.y);
    EXPECT_TRUE(PixelOf(other.surface(), memory.x, memory.y).Near(Rgba::Of(kBlue)));
    // The fixture's backend is put back before the local one is destroyed at the end of the test,
    // so the runtime is not left pointing at it. The file is removed only now because the second
    // upload needed it.
    runner.runtime().SetBackend(&backend);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::sdl::testing
