// The board model on its own: cell strings, addressing, joins found by index, and that a board and
// a car's state are plain values (a copy resumes exactly where the original went on).

#include "game/rules/Board.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/CarDriver.h"
#include "game/rules/CarRoad.h"
#include "game/rules/PlayBoard.h"

namespace roadmend {
namespace {

TEST(BoardTest, CellStrings) {
    struct Case {
        const char* nums;
        std::vector<int> codes;  // empty: rejected
        const char* badPiece;
    };
    const Case cases[] = {
        {"3", {3}, ""},
        {"7,2,13", {7, 2, 13}, ""},
        {"-999", {-999}, ""},
        {"-2,0", {-2, 0}, ""},
        {"", {}, ""},
        {"3,", {}, ""},
        {"3,,4", {}, ""},
        {"a", {}, "a"},
        {" 3", {}, " 3"},
        {"3,4.5", {}, "4.5"},
        {"99999999999", {}, "99999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nums);
        std::vector<int> codes;
        std::string bad = "<untouched>";
        const bool ok = Board::ParseCellString(c.nums, codes, bad);
        EXPECT_EQ(ok, !c.codes.empty());
        if (ok) {
            EXPECT_EQ(codes, c.codes);
        } else {
            EXPECT_EQ(bad, c.badPiece);
        }
    }
}

TEST(BoardTest, AddressesCellsByIndexAndByTilemapCell) {
    struct Case {
        int x, y, index;
    };
    const Case cases[] = {
        {-2, 3, 0},         {2, -3, 34},          {0, 0, 17},         {0, -4, Board::START},
        {0, 4, Board::END}, {1, -4, Board::NONE}, {3, 0, Board::NONE}};
    for (const Case& c : cases) {
        EXPECT_EQ(Board::IndexAt(c.x, c.y), c.index) << c.x << ", " << c.y;
        if (c.index == Board::NONE) continue;
        EXPECT_EQ(Board::XOf(c.index), c.x);
        EXPECT_EQ(Board::YOf(c.index), c.y);
    }
    // Side 0 is the bottom edge: Start lies below cell 32, End above cell 2; nothing beside them.
    EXPECT_EQ(Board::Neighbour(32, 0), Board::START);
    EXPECT_EQ(Board::Neighbour(Board::START, 2), 32);
    EXPECT_EQ(Board::Neighbour(Board::END, 0), 2);
    EXPECT_EQ(Board::Neighbour(Board::START, 1), Board::NONE);
    EXPECT_EQ(Board::Neighbour(4, 1), Board::NONE);
}

// The usage example at the top of Board.h, step by step.
TEST(BoardTest, TheHeaderExampleDoesWhatItSays) {
    Board board;
    board.CreateCell(Board::START, {2}, {.tileType = TileType::Start});
    const int above = Board::Neighbour(Board::START, 2);
    EXPECT_EQ(above, 32);
    board.CreateCell(above, {1, 2});
    EXPECT_EQ(board.Connected(above, 0), Board::NONE);
    EXPECT_TRUE(board.Rotate(above));
    EXPECT_EQ(board.cell(above).tileNum, 2);
    EXPECT_EQ(board.Connected(above, 0), Board::START);
    int joined = -1, open = -1;
    board.DetermineDirection(above, Direction::Up, joined, open);
    EXPECT_EQ(joined, -1);
    EXPECT_EQ(open, 2);
    board.SetCarOn(above, true);
    EXPECT_FALSE(board.Rotatable(above));
    EXPECT_TRUE(board.SetCarOn(above, false));
    EXPECT_EQ(board.CellString(above), "2");
}

TEST(BoardTest, JoinsAreFoundFromBothCellsAndAnIndexOffTheBoardChangesNothing) {
    Board board;
    board.CreateCell(Board::START, {2}, {.tileType = TileType::Start});
    board.CreateCell(32, {3});
    EXPECT_EQ(board.Connected(32, 0), Board::START);  // 3 is open at the bottom
    EXPECT_EQ(board.Connected(Board::START, 2), 32);
    board.Rotate(32);  // 4: bottom and left
    board.Rotate(32);  // 6: top and left
    EXPECT_EQ(board.Connected(32, 0), Board::NONE);
    EXPECT_EQ(board.Connected(Board::START, 2), Board::NONE);

    const Board before = board;
    EXPECT_FALSE(board.Rotate(Board::NONE));
    EXPECT_FALSE(board.SetCarOn(Board::SIZE, false));
    board.LoadTile(-7, 15);
    EXPECT_EQ(board, before);
    EXPECT_EQ(board.cell(Board::NONE).tileNum, Constants::EMPTY_TILE);
}

// A straight road whose cell 22 turns into a crossroads once the car has left it.
std::shared_ptr<PlayBoard> StraightRoad() {
    auto play = std::make_shared<PlayBoard>();
    Board* board = &play->board();
    for (int i = 0; i < Constants::NUM_CELLS; ++i)
        board->CreateCell(i,
                          i % Constants::NUM_COLS == 2 ? std::vector<int>{2} : std::vector<int>{0});
    board->CreateCell(22, {2, 15});
    board->CreateCell(Board::START, {2}, {.tileType = TileType::Start});
    board->CreateCell(Board::END, {2}, {.tileType = TileType::End});
    return play;
}

TEST(BoardTest, ACopiedBoardAndCarStateResumeTheSameRun) {
    auto play = StraightRoad();
    const Board* board = &play->board();
    CarRoad road(play);
    CarDriverEvents events;
    CarDriver driver(road, events);
    driver.Reset({}, 0.5f, false);
    for (int i = 0; i < 60 * 6; ++i) driver.Step(1.0f / 60.0f);
    ASSERT_EQ(driver.state().result, Result::None);
    const Board savedBoard = *board;
    const CarDriver::State savedCar = driver.state();

    auto finish = [](CarDriver& d) {
        int frames = 0;
        while (d.state().result == Result::None && frames < 60 * 60) {
            d.Step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    };
    const int frames = finish(driver);
    const Board endBoard = *board;
    EXPECT_EQ(driver.state().result, Result::Success);
    EXPECT_EQ(board->cell(22).tileNum, 15);  // changed behind the car

    auto copyPlay = std::make_shared<PlayBoard>();
    copyPlay->board() = savedBoard;
    const Board* copy = &copyPlay->board();
    CarRoad copyRoad(copyPlay);
    CarDriver resumed(copyRoad, events);
    resumed.Restore(savedCar);
    EXPECT_EQ(finish(resumed), frames);
    EXPECT_EQ(resumed.state().position, driver.state().position);
    EXPECT_EQ(*copy, endBoard);
}

TEST(BoardTest, SnapshotListsTheShownCodeThenTheQueue) {
    Board board;
    board.CreateCell(7, {9, 2, 13}, {.fixed = true});
    board.CreateCell(8, {-1}, {.flip = true});
    const BoardSnapshot snap = board.Snapshot();
    ASSERT_EQ(snap.stageData.size(), static_cast<size_t>(Constants::NUM_CELLS));
    EXPECT_EQ(snap.stageData[7], "9,2,13");
    EXPECT_TRUE(snap.fixedData[7]);
    EXPECT_TRUE(snap.flipData[8]);
    EXPECT_EQ(snap.stageData[0], "-999");
}

}  // namespace
}  // namespace roadmend
