// The picture of the board: a road tile draws the cell it is handed (art, turn, mirror, colour and
// the corner icons), and the board's view draws the 37 cells from the board and then only the
// cells the board lists as changed. The rules themselves are the board's (BoardTest,
// PlayBoardTest).

#include "game/puzzle/RoadTile.h"

#include <set>

#include "engine/resources/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "game/puzzle/BoardView.h"
#include "game/rules/LevelRecord.h"
#include "tests/game/puzzle/BoardFixture.h"

namespace roadmend {
namespace {

using testing::BoardFixture;

class RoadTileTest : public BoardFixture {};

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
    // The last piece on: no icon.
    auto tile = Place(Cell(0, 0), "2,13");
    board().SetCarOn(tile->index(), true);
    board().SetCarOn(tile->index(), false);
    Redraw(*tile);
    EXPECT_EQ(tile->currentTile(), 13);
    EXPECT_EQ(preview->IconAt(PreviewCorner(Cell(0, 0))), nullptr);
}

TEST_F(RoadTileTest, LockIconFollowsTheLockedFlag) {
    const auto cell = Cell(-2, 3);
    auto tile = Place(cell, "1");
    EXPECT_EQ(preview->IconAt(LockCorner(cell)), nullptr);
    board().SetFixed(tile->index(), true);
    Redraw(*tile);
    auto* icon = preview->IconAt(LockCorner(cell));
    ASSERT_NE(icon, nullptr);
    auto* renderer = icon->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sortingOrder, 2);
    EXPECT_EQ(renderer->sprite->path(), "Art/Sprites/lock");
    board().SetFixed(tile->index(), false);
    Redraw(*tile);
    EXPECT_EQ(preview->IconAt(LockCorner(cell)), nullptr);
    board().SetFixed(tile->index(), true);
    Redraw(*tile);
    preview->DestoyAll();
    EXPECT_EQ(preview->iconCount(), 0u);
}

TEST_F(RoadTileTest, MirroredSceneryIsDrawnMirrored) {
    auto road = Place(Cell(0, 0), "4");
    const auto before = road->transform;
    board().Flip(road->index());
    Redraw(*road);
    EXPECT_EQ(road->transform, before);

    auto scenery = Place(Cell(1, 0), "-2");
    board().Flip(scenery->index());
    Redraw(*scenery);
    EXPECT_FLOAT_EQ(scenery->transform.a, -1.0f);
    EXPECT_LT(tilemap->GetDraw(Cell(1, 0))->matrix.Determinant(), 0.0f);
    board().SetTile(scenery->index(), 5, false);  // a road piece clears the mirror
    Redraw(*scenery);
    EXPECT_GT(tilemap->GetDraw(Cell(1, 0))->matrix.Determinant(), 0.0f);
}

TEST_F(RoadTileTest, ArtFollowsTheShapeAndTheTurn) {
    auto tile = Place(Cell(0, 0), "3");
    ASSERT_NE(tile->sprite, nullptr);
    EXPECT_EQ(tile->sprite->path(), "Art/Sprites/Road/episode_1-1/tile_2");
    // Code 3 is the curve turned 180 degrees.
    EXPECT_NEAR(tile->transform.a, -1.0f, 1e-6);
    EXPECT_NEAR(tile->transform.d, -1.0f, 1e-6);
    const struct {
        int code;
        const char* sprite;
    } steps[] = {{7, "Art/Sprites/Road/episode_1-1/tile_3"},
                 {-999, "Art/Sprites/Road/square"},
                 {-3, "Art/Sprites/Road/episode_1-1/tile_0_3"}};
    for (const auto& s : steps) {
        board().LoadTile(tile->index(), s.code);
        Redraw(*tile);
        EXPECT_EQ(tile->sprite->path(), s.sprite) << s.code;
    }
    tile->SetAlpha(0.25f);
    tile->ColorTile(true);
    EXPECT_EQ(tilemap->GetDraw(Cell(0, 0))->color, (engine::Color{0.7f, 0.5f, 0.5f, 0.25f}));
}

// The loader's shuffle: 0 to 2 quarter turns, the same board for the same seed.
TEST_F(RoadTileTest, ShuffleNeverGivesThreeQuarterTurns) {
    const int cell = 17;
    auto shuffled = [&](int code) {
        board().CreateCell(cell, {code}, {.shuffle = StageLoader::ShuffleTurns});
        return board().cell(cell).tileNum;
    };
    struct Case {
        int code;
        std::set<int> allowed;
    };
    const Case cases[] = {{3, {3, 4, 6}}, {5, {5, 3, 4}}, {7, {7, 9, 10}}, {1, {1, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::set<int> seen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            engine::Random::InitState(seed);
            seen.insert(shuffled(c.code));
        }
        EXPECT_EQ(seen, c.allowed);
    }
    auto draw = [&] {
        engine::Random::InitState(77);
        std::vector<int> codes;
        for (int i = 0; i < 10; ++i) codes.push_back(shuffled(3));
        return codes;
    };
    EXPECT_EQ(draw(), draw());
}

// The view draws all 37 cells from the board, then only what the board lists as changed: a tap
// redraws its cell, and a piece that comes on behind the car during a frame shows that frame.
TEST_F(RoadTileTest, TheViewDrawsTheBoardAndThenItsChangedCells) {
    LevelRecord record;
    record.pieces.fill({0});
    record.pieces[17] = {1};
    record.pieces[22] = {2, 15};
    Board& b = board();
    record.LoadBoard(b);
    play->Restart();
    BoardView* view = tilemap->gameObject()->AddComponent<BoardView>();
    view->Show(play, tilemap, preview, "1-1");
    for (int i = Board::START; i <= Board::END; ++i) {
        auto tile = view->TileAt(i);
        ASSERT_NE(tile, nullptr) << i;
        EXPECT_EQ(tile->index(), i);
        EXPECT_EQ(tile->currentTile(), b.cell(i).tileNum) << i;
    }
    const auto untouched = view->TileAt(0);

    ASSERT_TRUE(play->Tap(17));
    EXPECT_EQ(view->TileAt(17)->currentTile(), 1);  // not drawn yet
    view->Draw();
    EXPECT_EQ(view->TileAt(17)->currentTile(), 2);
    EXPECT_EQ(view->TileAt(0), untouched);

    runner->Step();  // the view starts following the board
    play->SetCarOn(22, true);
    play->SetCarOn(22, false);
    runner->Step();
    EXPECT_EQ(view->TileAt(22)->currentTile(), 15);
    EXPECT_EQ(view->TileAt(0), untouched);
}

}  // namespace
}  // namespace roadmend
