#include "game/puzzle/RoadTile.h"

#include <functional>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/game/puzzle/BoardFixture.h"

namespace roadmend {
namespace {

using testing::BoardFixture;

class RoadTileTest : public BoardFixture {};

TEST_F(RoadTileTest, BrokenCellStringShowsSceneryZeroWithOneError) {
    std::vector<std::string> errors;
    int id =
        engine::Log::AddListener([&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    auto tile = Place(Cell(1, 2), "4,x,2");
    engine::Log::RemoveListener(id);
    EXPECT_EQ(tile->currentTile(), 0);
    EXPECT_TRUE(tile->tileQueue().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("(1, 2)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("4,x,2"), std::string::npos) << errors[0];
}

// Code 3 under a vertical straight: joined only once a turn opens its top edge.
TEST_F(RoadTileTest, JoinsFollowTurnsOnBothSides) {
    auto straight = Place(Cell(0, 1), "2");
    auto curve = Place(Cell(0, 0), "3");
    struct Step {
        int code;
        bool joinedUp;
    };
    const Step steps[] = {{3, false}, {4, false}, {6, true}, {5, true}, {3, false}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].code);
        if (i > 0) curve->Rotate();
        EXPECT_EQ(curve->currentTile(), steps[i].code);
        EXPECT_EQ(curve->connected()[2], steps[i].joinedUp ? straight.get() : nullptr);
        EXPECT_EQ(straight->connected()[0], steps[i].joinedUp ? curve.get() : nullptr);
    }
}

// The board is its owner's: a tile taken off the tilemap leaves its cell as it was, and a new tile
// in the cell draws the same cell.
TEST_F(RoadTileTest, TheBoardOutlivesTheTilesThatDrawIt) {
    auto top = Place(Cell(0, 1), "2");
    Place(Cell(0, 0), "2");
    ASSERT_NE(top->connected()[0], nullptr);
    tilemap->SetTile(Cell(0, 0), nullptr);
    EXPECT_EQ(top->connected()[0], nullptr);  // no tile to point at
    EXPECT_NE(play->board().Connected(top->index(), 0), Board::NONE);
    auto redrawn = std::make_shared<RoadTile>();
    tilemap->SetTile(Cell(0, 0), redrawn);
    EXPECT_EQ(top->connected()[0], redrawn.get());
}

// A tile with no board stands for no cell: it reads as an empty cell and its edits do nothing.
TEST_F(RoadTileTest, ATileWithNoBoardChangesNothing) {
    auto tile = std::make_shared<RoadTile>();
    tile->SetMember(nullptr, tilemap, Cell(0, 0), TileType::None, "3,4", preview, "1-1");
    tile->PopTile();
    tile->Rotate();
    tile->SetTile(5, false);
    EXPECT_EQ(tile->index(), Board::NONE);
    EXPECT_EQ(tile->currentTile(), Constants::EMPTY_TILE);
    EXPECT_FALSE(tile->Rotatable());
    EXPECT_EQ(play->board(), Board{});
}

struct WayCase {
    const char* name;
    const char* center;
    std::map<int, const char*> neighbours;  // side -> cell string
    Direction heading;
    int connected, walkable;
};

TEST_F(RoadTileTest, DetermineDirection) {
    const WayCase cases[] = {
        {"T fork left and right", "7", {{1, "1"}, {3, "1"}}, Direction::Up, -1, -1},
        {"T only right joined", "7", {{1, "1"}}, Direction::Up, 1, 3},
        {"T right joined, left dead end", "7", {{1, "1"}, {3, "14"}}, Direction::Up, 1, 3},
        {"T left joined", "7", {{3, "1"}}, Direction::Up, 3, -1},
        {"straight joined ahead", "2", {{2, "2"}}, Direction::Up, 2, -1},
        {"straight, neighbour closed", "2", {{2, "1"}}, Direction::Up, -1, 2},
        {"straight, dead end ahead", "2", {{2, "11"}}, Direction::Up, -1, 2},
        {"straight, nothing ahead", "2", {}, Direction::Up, -1, 2},
        {"crossroads, left joined", "15", {{3, "1"}}, Direction::Up, 3, 2},
        {"crossroads, entry side does not count", "15", {{0, "2"}, {2, "2"}}, Direction::Up, 2, -1},
        {"crossroads fork", "15", {{0, "2"}, {1, "1"}}, Direction::Right, -1, -1},
        {"curve turning right", "3", {{1, "1"}}, Direction::Up, 1, -1},
        {"curve open right", "3", {}, Direction::Up, -1, 1},
        {"curve entered from the right", "3", {{0, "2"}}, Direction::Left, 0, -1},
        {"heading down into a straight", "2", {{0, "2"}}, Direction::Down, 0, -1},
        {"scenery", "0", {{1, "1"}}, Direction::Up, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tilemap->ClearAllTiles();
        play->board() = Board{};
        const auto center = Cell(0, 0);
        for (auto [side, nums] : c.neighbours)
            Place(Cell(Constants::DX[side], Constants::DY[side]), nums);
        auto tile = Place(center, c.center);
        int connected = -1, walkable = -1;
        tile->DetermineDirection(c.heading, connected, walkable);
        EXPECT_EQ(connected, c.connected);
        EXPECT_EQ(walkable, c.walkable);
    }
}

TEST_F(RoadTileTest, CarLeavingBringsOnTheQueueAndDeadEndsGetTheirType) {
    auto tile = Place(Cell(-1, 2), "2,13");
    EXPECT_EQ(tile->currentTile(), 2);
    EXPECT_TRUE(tile->Changeable());
    EXPECT_EQ(tile->PeekQueue(), 13);
    tile->SetCarOn(true);
    EXPECT_EQ(tile->currentTile(), 2);
    tile->SetCarOn(false);
    EXPECT_EQ(tile->currentTile(), 13);
    EXPECT_EQ(tile->tileType(), TileType::DEAD_END);
    EXPECT_FALSE(tile->Changeable());
    EXPECT_EQ(preview->IconAt(PreviewCorner(Cell(-1, 2))), nullptr);
    // Leaving again with an empty queue changes nothing.
    tile->SetCarOn(true);
    tile->SetCarOn(false);
    EXPECT_EQ(tile->currentTile(), 13);
    tile->LoadTile(2);
    EXPECT_EQ(tile->tileType(), TileType::None);
}

TEST_F(RoadTileTest, EndKeepsItsTypeThroughCodeChanges) {
    auto end = Place(Cell(0, 4), "2,1", TileType::End);
    end->PopTile();
    EXPECT_EQ(end->currentTile(), 1);
    EXPECT_EQ(end->tileType(), TileType::End);
    EXPECT_FALSE(end->Rotatable());
}

TEST_F(RoadTileTest, PreviewIconShowsTheNextQueuedCode) {
    struct Case {
        const char* nums;
        const char* sprite;  // null: no icon
    };
    const Case cases[] = {{"5", nullptr},         {"5,9", "preview_09"},  {"5,13,2", "preview_13"},
                          {"4,-2", "preview_00"}, {"6,15", "preview_15"}, {"3", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nums);
        const auto cell = Cell(1, 1);
        Place(cell, c.nums);
        auto* icon = preview->IconAt(PreviewCorner(cell));
        if (!c.sprite) {
            EXPECT_EQ(icon, nullptr);
            continue;
        }
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->name(), "TilePreview");
        EXPECT_EQ(icon->transform().position(), PreviewCorner(cell));
        auto* renderer =
            icon->Find("preview_base/preview_tile")->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer->sprite, nullptr);
        EXPECT_EQ(renderer->sprite->path(), std::string("Art/Sprites/Preview/") + c.sprite);
    }
}

TEST_F(RoadTileTest, LockIconFollowsTheLockedFlag) {
    const auto cell = Cell(-2, 3);
    auto tile = Place(cell, "1");
    EXPECT_EQ(preview->IconAt(LockCorner(cell)), nullptr);
    tile->SetFixed(true);
    auto* icon = preview->IconAt(LockCorner(cell));
    ASSERT_NE(icon, nullptr);
    auto* renderer = icon->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, 2);
    EXPECT_EQ(renderer->sprite->path(), "Art/Sprites/lock");
    tile->SetFixed(false);
    EXPECT_EQ(preview->IconAt(LockCorner(cell)), nullptr);
    tile->SetFixed(true);
    preview->DestoyAll();
    EXPECT_EQ(preview->iconCount(), 0u);
}

TEST_F(RoadTileTest, RotateAndShuffleRefuseTilesThatMayNotTurn) {
    struct Case {
        const char* name;
        const char* nums;
        TileType type;
        std::function<void(RoadTile&)> prepare;
    };
    const Case cases[] = {
        {"locked", "3", TileType::None, [](RoadTile& t) { t.SetFixed(true); }},
        {"dead end", "12", TileType::None, [](RoadTile&) {}},
        {"crossroads", "15", TileType::None, [](RoadTile&) {}},
        {"start", "2", TileType::Start, [](RoadTile&) {}},
        {"end", "2", TileType::End, [](RoadTile&) {}},
        {"car on", "7", TileType::None, [](RoadTile& t) { t.SetCarOn(true); }},
        {"change animation", "1", TileType::None, [](RoadTile& t) { t.SetRotatable(false); }},
        {"scenery", "-1", TileType::None, [](RoadTile&) {}},
        {"empty", "-999", TileType::None, [](RoadTile&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = Place(Cell(0, 0), c.nums, c.type);
        c.prepare(*tile);
        const int before = tile->currentTile();
        EXPECT_FALSE(tile->Rotatable());
        tile->Rotate();
        for (int i = 0; i < 20; ++i) tile->Shuffle();
        EXPECT_EQ(tile->currentTile(), before);
    }
    auto free = Place(Cell(0, 0), "7");
    EXPECT_TRUE(free->Rotatable());
    free->Rotate();
    EXPECT_EQ(free->currentTile(), 9);
}

TEST_F(RoadTileTest, ShuffleNeverGivesThreeQuarterTurns) {
    struct Case {
        const char* nums;
        std::set<int> allowed;
    };
    const Case cases[] = {{"3", {3, 4, 6}}, {"5", {5, 3, 4}}, {"7", {7, 9, 10}}, {"1", {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nums);
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::Random::InitState(seed);
            auto tile = Make(Cell(0, 0), c.nums);
            tile->Shuffle();
            seen.insert(tile->currentTile());
        }
        EXPECT_EQ(seen, c.allowed);
    }
    // The same seed gives the same board.
    auto draw = [&] {
        engine::Random::InitState(77);
        std::vector<int> codes;
        for (int i = 0; i < 10; ++i) {
            auto t = Make(Cell(0, 0), "3");
            t->Shuffle();
            codes.push_back(t->currentTile());
        }
        return codes;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(RoadTileTest, FlipMirrorsSceneryOnly) {
    auto road = Place(Cell(0, 0), "4");
    const auto before = road->transform;
    road->Flip();
    EXPECT_FALSE(road->flip());
    EXPECT_EQ(road->transform, before);

    auto scenery = Place(Cell(1, 0), "-2");
    scenery->Flip();
    EXPECT_TRUE(scenery->flip());
    EXPECT_FLOAT_EQ(scenery->transform.a, -1.0f);
    EXPECT_LT(tilemap->GetDraw(Cell(1, 0))->matrix.Determinant(), 0.0f);
    scenery->Flip();
    EXPECT_FALSE(scenery->flip());
    EXPECT_FLOAT_EQ(scenery->transform.a, 1.0f);
    // Mirrored scenery stays mirrored when its code changes.
    scenery->Flip();
    scenery->LoadTile(-1);
    EXPECT_FLOAT_EQ(scenery->transform.a, -1.0f);
}

// The map tool puts a road piece on mirrored scenery: the road is drawn unmirrored and the cell
// exports flip 0, as a board built from that export would show it.
TEST_F(RoadTileTest, ARoadPieceOnMirroredSceneryClearsTheMirror) {
    auto tile = Place(Cell(0, 0), "-1");
    tile->Flip();
    ASSERT_TRUE(tile->flip());
    tile->SetTile(5, false);
    EXPECT_FALSE(tile->flip());
    EXPECT_GT(tilemap->GetDraw(Cell(0, 0))->matrix.Determinant(), 0.0f);
    EXPECT_FALSE(play->board().Snapshot().flipData[static_cast<size_t>(tile->index())]);
    tile->SetTile(-2, false);  // back to scenery: unmirrored until flipped again
    EXPECT_FLOAT_EQ(tile->transform.a, 1.0f);
}

TEST_F(RoadTileTest, ArtFollowsTheShapeAndTheTurn) {
    auto tile = Place(Cell(0, 0), "3");
    ASSERT_NE(tile->sprite, nullptr);
    EXPECT_EQ(tile->sprite->path(), "Art/Sprites/Road/episode_1-1/tile_2");
    // Code 3 is the curve turned 180 degrees.
    EXPECT_NEAR(tile->transform.a, -1.0f, 1e-6);
    EXPECT_NEAR(tile->transform.d, -1.0f, 1e-6);
    tile->LoadTile(7);
    EXPECT_EQ(tile->sprite->path(), "Art/Sprites/Road/episode_1-1/tile_3");
    tile->LoadTile(-999);
    EXPECT_EQ(tile->sprite->path(), "Art/Sprites/Road/square");
    tile->LoadTile(-3);
    EXPECT_EQ(tile->sprite->path(), "Art/Sprites/Road/episode_1-1/tile_0_3");
    tile->SetAlpha(0.25f);
    tile->ColorTile(true);
    EXPECT_EQ(tilemap->GetDraw(Cell(0, 0))->color, (engine::Color{0.7f, 0.5f, 0.5f, 0.25f}));
}

TEST_F(RoadTileTest, MapToolQueueEdits) {
    auto tile = Place(Cell(0, 0), "3,4,5");
    tile->SetTile(6, true);
    EXPECT_EQ(tile->CellString(), "3,4,5,6");
    tile->ChangeTileAtIdx(2, 9);
    EXPECT_EQ(tile->CellString(), "3,4,9,6");
    tile->ChangeTileAtIdx(1, Constants::EMPTY_TILE);
    EXPECT_EQ(tile->CellString(), "3,9,6");
    tile->ChangeTileAtIdx(7, 1);
    EXPECT_EQ(tile->CellString(), "3,9,6");
    tile->ChangeTileAtIdx(0, Constants::EMPTY_TILE);  // shows the next piece
    EXPECT_EQ(tile->CellString(), "9,6");
    tile->ChangeTileAtIdx(0, 2);
    EXPECT_EQ(tile->CellString(), "2,6");
    auto scenery = Place(Cell(1, 0), "0");
    scenery->SetTile(5, true);  // no queue behind scenery: the code is shown instead
    EXPECT_EQ(scenery->CellString(), "5");
}

}  // namespace
}  // namespace roadmend
