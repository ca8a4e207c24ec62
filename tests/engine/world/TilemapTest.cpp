/*
 * Checks how a tilemap stores shared tiles by cell and caches what it draws for them. Placing or
 * refreshing a tile makes the map read the tile's data into a per-cell draw record, and later
 * queries use that record until the next refresh. Lock flags decide whether colour and matrix come
 * from the tile or from the cell's own setters. The remaining tests cover conversion between cells
 * and world points, and the visiting order.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/Tile.h"
#include "engine/world/Tilemap.h"

namespace engine {
namespace {

// A tile that counts its reads and, when asked, refreshes the cell to its right as well.
class CountingTile : public Tile {
  public:
    int reads = 0;
    bool refreshRight = false;
    void GetTileData(Vec3Int cell, Tilemap& tm, TileData& data) override {
        ++reads;
        Tile::GetTileData(cell, tm, data);
    }
    void RefreshTile(Vec3Int cell, Tilemap& tm) override {
        // The hook leaves its own cell out, because the map rereads that cell itself whatever the
        // hook does.
        if (refreshRight) tm.RefreshTile({cell.x + 1, cell.y, cell.z});
    }
};

class TilemapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runner.EmptyScene();
        board = SceneObject::Create("Board");
        tilemap = board->AddComponent<Tilemap>();
    }
    // Rotation by 90 degrees goes through floating-point arithmetic, so points are compared with a
    // tolerance.
    static void ExpectNear(Vec2 a, Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 1e-5);
        EXPECT_NEAR(a.y, b.y, 1e-5);
    }
    testing::BareRunner runner;
    SceneObject* board = nullptr;
    Tilemap* tilemap = nullptr;
};

TEST_F(TilemapTest, SetReplaceAndRemoveTiles) {
    auto a = std::make_shared<Tile>();
    auto b = std::make_shared<CountingTile>();
    const Vec3Int cell{0, -4, -10};
    tilemap->SetTile(cell, a);
    EXPECT_TRUE(tilemap->HasTile(cell));
    EXPECT_FALSE(tilemap->HasTile({0, -4, 0}));  // z is part of the cell
    EXPECT_EQ(tilemap->GetTile(cell), a);
    // A typed lookup yields null when the cell holds a tile of another type, not just when it is
    // empty.
    EXPECT_EQ(tilemap->GetTile<CountingTile>(cell), nullptr);
    tilemap->SetTile(cell, b);
    EXPECT_EQ(tilemap->GetTile<CountingTile>(cell), b);
    // Placing a tile reads it exactly once.
    EXPECT_EQ(b->reads, 1);
    tilemap->SetTile(cell, nullptr);
    EXPECT_FALSE(tilemap->HasTile(cell));
    tilemap->SetTile({1, 1, 0}, a);
    tilemap->SetTile({2, 1, 0}, a);  // one tile may sit in many cells
    EXPECT_EQ(tilemap->tileCount(), 2u);
    tilemap->ClearAllTiles();
    EXPECT_EQ(tilemap->tileCount(), 0u);
    EXPECT_EQ(tilemap->GetDraw({1, 1, 0}), nullptr);
}

TEST_F(TilemapTest, RefreshRereadsTheTileAndOnlyThen) {
    auto tile = std::make_shared<CountingTile>();
    auto sprite = std::make_shared<Sprite>();
    const Vec3Int cell{1, 2, 0};
    tilemap->SetTile(cell, tile);
    // Changed after placement on purpose: the cell must keep showing the old data.
    tile->sprite = sprite;
    tile->color = {0.7f, 0.5f, 0.5f, 1};
    EXPECT_EQ(tilemap->GetDraw(cell)->sprite, nullptr);  // cached until refreshed
    tilemap->RefreshTile(cell);
    EXPECT_EQ(tilemap->GetDraw(cell)->sprite, sprite);
    EXPECT_EQ(tilemap->GetDraw(cell)->color, (Color{0.7f, 0.5f, 0.5f, 1}));
    tilemap->RefreshTile({5, 5, 0});  // an empty cell: nothing happens
    // One read from placing and one from the refresh; the empty cell adds none.
    EXPECT_EQ(tile->reads, 2);
}

TEST_F(TilemapTest, ARefreshHookRefreshesNeighboursWithoutRunningAway) {
    auto left = std::make_shared<CountingTile>();
    auto right = std::make_shared<CountingTile>();
    left->refreshRight = right->refreshRight = true;
    tilemap->SetTile({0, 0, 0}, left);
    tilemap->SetTile({1, 0, 0}, right);
    // Placing has already caused reads, so the count starts again just before the refresh under
    // test.
    right->reads = 0;
    tilemap->RefreshTile({0, 0, 0});
    // The single read comes through the left tile's hook. The right tile's own hook then points at
    // (2, 0, 0), which is empty.
    EXPECT_EQ(right->reads, 1);
    // Tiles refreshing each other in a ring stop at the depth limit.
    auto ring = std::make_shared<CountingTile>();
    ring->refreshRight = true;
    // One tile fills 40 cells in a row, so each refresh would pass on to the next cell. Without a
    // depth limit the shared counter would climb towards 40.
    for (int x = 0; x < 40; ++x) tilemap->SetTile({x, 5, 0}, ring);
    ring->reads = 0;
    tilemap->RefreshTile({0, 5, 0});
    EXPECT_LE(ring->reads, 10);
}

TEST_F(TilemapTest, LockFlagsChooseBetweenTileAndCellColourAndMatrix) {
    struct Case {
        TileFlags flags;
        bool tileColour, tileMatrix;
    } cases[] = {{TileFlags::None, false, false},
                 {TileFlags::LockColor, true, false},
                 {TileFlags::LockTransform, false, true},
                 {TileFlags::LockAll, true, true}};
    const Color tileColour{1, 0, 0, 0.5f}, cellColour{0, 1, 0, 1};
    const Matrix2D tileMatrix = Matrix2D::TRS({}, 90, {-1, 1});
    const Matrix2D cellMatrix = Matrix2D::TRS({}, 0, {2, 2});
    // Each round replaces the tile in the same cell, so nothing set in the previous round may leak
    // into the next.
    for (auto& c : cases) {
        auto tile = std::make_shared<Tile>();
        tile->color = tileColour;
        tile->transform = tileMatrix;
        tile->flags = c.flags;
        const Vec3Int cell{0, 0, 0};
        tilemap->SetTile(cell, tile);
        // The setters are called even when the tile holds the lock; a locked cell must go on
        // reporting the tile's value.
        tilemap->SetColor(cell, cellColour);
        tilemap->SetTransformMatrix(cell, cellMatrix);
        EXPECT_EQ(tilemap->GetColor(cell), c.tileColour ? tileColour : cellColour);
        EXPECT_EQ(tilemap->GetTransformMatrix(cell), c.tileMatrix ? tileMatrix : cellMatrix);
    }
}

TEST_F(TilemapTest, APlacedTileStartsItsCellWithItsOwnColourAndMatrix) {
    // Unlocked, the tile's colour and matrix are where the cell starts; the cell's own setters
    // change them afterwards.
    auto tile = std::make_shared<Tile>();
    tile->flags = TileFlags::None;
    tile->color = {1, 0, 0, 1};
    tile->transform = Matrix2D::TRS({}, 90, {1, 1});
    const Vec3Int cell{2, 0, 0};
    tilemap->SetTile(cell, tile);
    EXPECT_EQ(tilemap->GetColor(cell), tile->color);
    EXPECT_EQ(tilemap->GetTransformMatrix(cell), tile->transform);
    tilemap->SetColor(cell, {0, 0, 1, 1});
    tilemap->RefreshTile(cell);
    EXPECT_EQ(tilemap->GetColor(cell), (Color{0, 0, 1, 1})) << "a refresh keeps the cell's colour";
    // Replacing the tile starts the cell afresh from the new one.
    auto other = std::make_shared<Tile>();
    other->flags = TileFlags::None;
    other->color = {0, 1, 0, 1};
    tilemap->SetTile(cell, other);
    EXPECT_EQ(tilemap->GetColor(cell), other->color);
    // The new tile has the default matrix, so the quarter turn of the old tile must be gone.
    EXPECT_EQ(tilemap->GetTransformMatrix(cell), Matrix2D{});
}

TEST_F(TilemapTest, TheDrawMatrixTurnsTheTileAboutItsCellCentre) {
    auto tile = std::make_shared<Tile>();
    tile->flags = TileFlags::LockAll;
    tile->transform = Matrix2D::TRS({}, 90, {1, 1});
    tilemap->SetTile({-2, 3, -10}, tile);
    const TileDraw* d = tilemap->GetDraw({-2, 3, -10});
    // Cell (-2, 3) spans one unit from its corner, so its centre is (-1.5, 3.5), and the tile's
    // own origin lands there.
    ExpectNear(d->matrix.Apply({0, 0}), {-1.5f, 3.5f});
    ExpectNear(d->matrix.Apply({0.5f, 0}), {-1.5f, 4.0f});  // +x turned a quarter counter-clockwise
}

TEST_F(TilemapTest, CellsAndWorldPointsConvert) {
    struct Case {
        Vec3 world;
        // Coordinates round down, not towards zero: -3.5 gives -4 and -0.01 gives -1. A point
        // exactly on an edge belongs to the cell that starts there.
        Vec3Int cell;
    } cases[] = {{{0.5f, -3.5f, 0}, {0, -4, 0}},
                 {{-0.01f, 0.99f, 0}, {-1, 0, 0}},
                 {{2.0f, 3.0f, 0}, {2, 3, 0}}};
    for (auto& c : cases) {
        EXPECT_EQ(tilemap->WorldToCell(c.world), c.cell);
    }
    // A cell's position is its lower-left corner, half a unit below and left of its centre, and z
    // passes through unchanged.
    EXPECT_EQ(tilemap->CellToWorld({0, -4, -10}), Vec3(0, -4, -10));
    EXPECT_EQ(tilemap->GetCellCenterWorld({0, 4, -10}), Vec3(0.5f, 4.5f, -10));
    board->transform().SetLocalPosition({10, 0, 0});
    // The board's offset is taken off first: 10.5 - 10 = 0.5, which is in cell 0.
    EXPECT_EQ(tilemap->WorldToCell({10.5f, 0.5f, 0}), (Vec3Int{0, 0, 0}));
}

TEST_F(TilemapTest, CellsAreVisitedTopRowFirstInADeterministicOrder) {
    auto tile = std::make_shared<Tile>();
    // Placed out of order, so that insertion order cannot satisfy the check.
    for (Vec3Int c : {Vec3Int{1, 0, 0}, Vec3Int{0, 1, 0}, Vec3Int{-1, 0, 0}, Vec3Int{0, 0, -1}})
        tilemap->SetTile(c, tile);
    std::vector<Vec3Int> order;
    tilemap->ForEachCell([&](Vec3Int c, const TileDraw&) { order.push_back(c); });
    // Lower z comes first, then higher y, then lower x.
    std::vector<Vec3Int> want{{0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    EXPECT_EQ(order, want);
}

}  // namespace
}  // namespace engine
