// The board model on its own: cell strings, addressing, joins found by index, the way onward, the
// turns it refuses, a record's shuffle, what the car and the map tool's edits do to a cell, and
// that a board and a car's state are plain values (a copy resumes exactly where the original went
// on).

#include "game/rules/Board.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/CarDriver.h"
#include "game/rules/CarRoad.h"
#include "game/rules/LevelRecord.h"
#include "game/rules/PlayBoard.h"

namespace roadmend {
namespace {

// Each accepted string must also come back unchanged from JoinCellString, so parsing and joining
// stay inverses. A string is accepted or refused as a whole: the leading 3 in "3,,4" does not
// rescue it.
TEST(BoardTest, CellStrings) {
    struct Case {
        const char* nums;
        std::vector<int> codes;  // empty: rejected
        const char* badPiece;
    };
    // A refused string reports the piece that broke it, exactly as written. " 3" keeps its space,
    // while "", "3," and "3,,4" report an empty piece. 99999999999 is all digits but does not fit
    // a 32-bit int, so it must be refused rather than wrapped.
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
        // The marker shows that the bad piece is really written on failure. With an empty string
        // here, the cases that expect an empty piece would pass even if the parser never set it.
        std::string bad = "<untouched>";
        const bool ok = Board::ParseCellString(c.nums, codes, bad);
        EXPECT_EQ(ok, !c.codes.empty());
        if (ok) {
            EXPECT_EQ(codes, c.codes);
            EXPECT_EQ(Board::JoinCellString(codes), c.nums);
        } else {
            EXPECT_EQ(bad, c.badPiece);
        }
    }
}

TEST(BoardTest, AddressesCellsByIndexAndByTilemapCell) {
    struct Case {
        int x, y, index;
    };
    // Indices run row by row from the top left, with y pointing up: index = (3 - y) * 5 + (x + 2),
    // so (0, 0) gives 3 * 5 + 2 = 17. The column needs its own range check, because (3, 0) would
    // otherwise give 20, the first cell of the next row. Start and End sit outside this formula,
    // one cell below and one above the middle column.
    const Case cases[] = {
        {-2, 3, 0},         {2, -3, 34},          {0, 0, 17},         {0, -4, Board::START},
        {0, 4, Board::END}, {1, -4, Board::NONE}, {3, 0, Board::NONE}};
    for (const Case& c : cases) {
        EXPECT_EQ(Board::IndexAt(c.x, c.y), c.index) << c.x << ", " << c.y;
        // NONE stands for no cell, so there are no coordinates to convert back to.
        if (c.index == Board::NONE) continue;
        EXPECT_EQ(Board::XOf(c.index), c.x);
        EXPECT_EQ(Board::YOf(c.index), c.y);
    }
    // Side 0 is the bottom edge: Start lies below cell 32, End above cell 2; nothing beside them.
    EXPECT_EQ(Board::Neighbour(32, 0), Board::START);
    EXPECT_EQ(Board::Neighbour(Board::START, 2), 32);
    EXPECT_EQ(Board::Neighbour(Board::END, 0), 2);
    EXPECT_EQ(Board::Neighbour(Board::START, 1), Board::NONE);
    // Cell 4 is the right end of the top row. Its right side must not run on to index 5, which
    // starts the row below.
    EXPECT_EQ(Board::Neighbour(4, 1), Board::NONE);
}

// The usage example at the top of Board.h, step by step.
TEST(BoardTest, TheHeaderExampleDoesWhatItSays) {
    Board board;
    board.CreateCell(Board::START, {2}, {.tileType = TileType::Start});
    const int above = Board::Neighbour(Board::START, 2);
    EXPECT_EQ(above, 32);
    board.CreateCell(above, {1, 2});
    // Piece 1 is open left and right only. Start is open at the top, but a join needs both cells
    // open on the shared side.
    EXPECT_EQ(board.Connected(above, 0), Board::NONE);
    EXPECT_TRUE(board.Rotate(above));
    EXPECT_EQ(board.cell(above).tileNum, 2);
    EXPECT_EQ(board.Connected(above, 0), Board::START);
    int joined = -1, open = -1;
    // Cell 27 above was never created, so the straight's top side is open but joined to nothing.
    // It is therefore reported as open and not as joined.
    board.DetermineDirection(above, Direction::Up, joined, open);
    EXPECT_EQ(joined, -1);
    EXPECT_EQ(open, 2);
    board.SetCarOn(above, true);
    EXPECT_FALSE(board.Rotatable(above));
    EXPECT_TRUE(board.SetCarOn(above, false));
    // The shown code is 2 both before and after the car leaves, so only the string tells them
    // apart: "2,2" would mean that the queued piece was still waiting.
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

    // Comparing whole boards catches a stray write to any cell, which checking the return values
    // would miss. It is also the only check made on the LoadTile call.
    const Board before = board;
    EXPECT_FALSE(board.Rotate(Board::NONE));
    EXPECT_FALSE(board.SetCarOn(Board::SIZE, false));
    board.LoadTile(-7, 15);
    EXPECT_EQ(board, before);
    // Reading off the board is allowed and gives an empty cell, so callers may look up a neighbour
    // that is NONE.
    EXPECT_EQ(board.cell(Board::NONE).tileNum, Constants::EMPTY_TILE);
}

// Turns a cell string into codes for CreateCell. A string that does not parse is reported by name
// and fails the calling test, but does not stop it.
std::vector<int> Codes(const std::string& nums) {
    std::vector<int> codes;
    std::string bad;
    EXPECT_TRUE(Board::ParseCellString(nums, codes, bad)) << nums;
    return codes;
}

constexpr int kMiddle = 17;  // row 3, column 2: every side has a board cell

TEST(BoardTest, TheWayOnwardFromACell) {
    struct Case {
        const char* name;
        const char* center;
        // A side left out here has no cell created on it, so it counts as empty.
        std::map<int, const char*> neighbours;  // side -> cell string
        Direction heading;
        int connected, walkable;
    };
    // The side the car came in by is left out. The results for a car heading up fit a look
    // straight on, then left, then right. One joined side is the answer; two make a fork, and both
    // results are -1. An open, unjoined side is reported only if it is met before the joined one:
    // with piece 7, joining the right gives 1 and 3 because left was passed first, but joining the
    // left gives 3 and -1.
    const Case cases[] = {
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
        Board board;
        for (auto [side, nums] : c.neighbours)
            board.CreateCell(Board::Neighbour(kMiddle, side), Codes(nums));
        board.CreateCell(kMiddle, Codes(c.center));
        int connected = -1, walkable = -1;
        board.DetermineDirection(kMiddle, c.heading, connected, walkable);
        EXPECT_EQ(connected, c.connected);
        EXPECT_EQ(walkable, c.walkable);
    }
}

TEST(BoardTest, CellsThatMayNotTurnRefuseTurnsAndShuffles) {
    struct Case {
        const char* name;
        const char* nums;
        TileType type;
        // Sets up whatever the codes and the type do not express by themselves. It is empty where
        // those are already enough to refuse a turn.
        std::function<void(Board&)> prepare;
    };
    const Case cases[] = {
        {"locked", "3", TileType::None, [](Board& b) { b.SetFixed(kMiddle, true); }},
        {"dead end", "12", TileType::None, [](Board&) {}},
        {"crossroads", "15", TileType::None, [](Board&) {}},
        {"start", "2", TileType::Start, [](Board&) {}},
        {"end", "2", TileType::End, [](Board&) {}},
        {"car on", "7", TileType::None, [](Board& b) { b.SetCarOn(kMiddle, true); }},
        {"turning off", "1", TileType::None, [](Board& b) { b.SetRotatable(kMiddle, false); }},
        {"scenery", "-1", TileType::None, [](Board&) {}},
        {"empty", "-999", TileType::None, [](Board&) {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        board.CreateCell(kMiddle, Codes(c.nums), {.tileType = c.type});
        c.prepare(board);
        // Copied after the preparation, so the comparison below covers only the refused turns.
        const Board before = board;
        EXPECT_FALSE(board.Rotatable(kMiddle));
        EXPECT_FALSE(board.Rotate(kMiddle));
        EXPECT_FALSE(board.Shuffle(kMiddle, 2));
        EXPECT_EQ(board, before);
    }
    // The counterpart to the table: the same piece as in the "car on" case turns when nothing
    // holds it. Without this, a Rotate that refused everything would pass.
    Board free;
    free.CreateCell(kMiddle, {7});
    EXPECT_TRUE(free.Rotate(kMiddle));
    EXPECT_EQ(free.cell(kMiddle).tileNum, 9);
}

// A shuffled record draws once for each cell that may turn once locked, in cell order, so a seeded
// run builds the same board; every other cell shows as listed.
TEST(BoardTest, AShuffledRecordDrawsOnlyForTheCellsThatMayTurn) {
    LevelRecord record;
    record.pieces.fill({-1});
    record.pieces[3] = {3};
    record.pieces[4] = {3};
    record.fixed[4] = true;
    record.pieces[9] = {15};
    record.pieces[12] = {12};
    record.pieces[20] = {1, 7};
    int drawn = 0;
    Board board;
    // The first draw gives two turns and later ones give one, which makes the order visible. If
    // cell 20 drew before cell 3, it would turn twice and show 1 again, and cell 3 would stop at
    // 4.
    record.LoadBoard(board, [&] { return ++drawn == 1 ? 2 : 1; });
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(board.Codes(3), (std::vector<int>{6}));  // two quarter turns: 3 -> 4 -> 6
    EXPECT_EQ(board.Codes(4), (std::vector<int>{3}));
    EXPECT_EQ(board.Codes(9), (std::vector<int>{15}));
    EXPECT_EQ(board.Codes(12), (std::vector<int>{12}));
    // Only the shown piece turns, 1 to 2. The queued 7 stays as listed.
    EXPECT_EQ(board.Codes(20), (std::vector<int>{2, 7}));
    Board listed;
    record.LoadBoard(listed);
    EXPECT_EQ(listed.Codes(3), (std::vector<int>{3}));
    // The record was given only pieces and one lock, so loading it must create the Start cell
    // itself.
    EXPECT_EQ(listed.cell(Board::START).tileType, TileType::Start);
}

TEST(BoardTest, TheCarLeavingBringsOnTheQueueAndDeadEndsGetTheirType) {
    Board board;
    board.CreateCell(kMiddle, {2, 13});
    EXPECT_TRUE(board.Changeable(kMiddle));
    EXPECT_EQ(board.PeekQueue(kMiddle), 13);
    // The result tells whether the shown piece changed, not whether the car flag did. Arriving
    // never brings on the queue, so it gives false.
    EXPECT_FALSE(board.SetCarOn(kMiddle, true));
    EXPECT_TRUE(board.SetCarOn(kMiddle, false));
    EXPECT_EQ(board.cell(kMiddle).tileNum, 13);
    EXPECT_EQ(board.cell(kMiddle).tileType, TileType::DEAD_END);
    EXPECT_FALSE(board.Changeable(kMiddle));
    // Leaving again with an empty queue changes nothing.
    board.SetCarOn(kMiddle, true);
    EXPECT_FALSE(board.SetCarOn(kMiddle, false));
    EXPECT_EQ(board.cell(kMiddle).tileNum, 13);
    // The dead-end type follows the code, so it must go when an ordinary piece is loaded. If it
    // stayed, the straight would still count as a dead end.
    board.LoadTile(kMiddle, 2);
    EXPECT_EQ(board.cell(kMiddle).tileType, TileType::None);
    // End keeps its type through code changes.
    board.CreateCell(Board::END, {2, 1}, {.tileType = TileType::End});
    board.PopTile(Board::END);
    EXPECT_EQ(board.cell(Board::END).tileNum, 1);
    EXPECT_EQ(board.cell(Board::END).tileType, TileType::End);
    // Piece 1 would turn on an ordinary cell; here the End type alone forbids it.
    EXPECT_FALSE(board.Rotatable(Board::END));
}

TEST(BoardTest, MapToolEditsOfTheQueueAndTheMirror) {
    Board board;
    board.CreateCell(kMiddle, {3, 4, 5});
    struct Step {
        int idx;  // -1: push onto the queue
        int code;
        const char* after;
    };
    // The steps build on each other, each starting from the string the one before left. Index 0 is
    // the shown piece and the queue starts at 1. Writing the empty code removes an entry and
    // closes the gap, so "3,4,9,6" becomes "3,9,6" with no hole left in it.
    const Step steps[] = {{-1, 6, "3,4,5,6"},
                          {2, 9, "3,4,9,6"},
                          {1, Constants::EMPTY_TILE, "3,9,6"},
                          {7, 1, "3,9,6"},                    // beyond the queue: ignored
                          {0, Constants::EMPTY_TILE, "9,6"},  // shows the next piece
                          {0, 2, "2,6"}};
    for (const Step& s : steps) {
        if (s.idx < 0)
            board.SetTile(kMiddle, s.code, true);
        else
            board.ChangeTileAtIdx(kMiddle, s.idx, s.code);
        EXPECT_EQ(board.CellString(kMiddle), s.after);
    }
    // No queue behind scenery: the code is shown instead.
    board.CreateCell(0, {0});
    EXPECT_EQ(board.SetTile(0, 5, true), Board::Change::Shown);
    EXPECT_EQ(board.CellString(0), "5");

    // Only scenery is mirrored, and a road piece put on mirrored scenery clears the mirror.
    EXPECT_FALSE(board.Flip(kMiddle));
    board.CreateCell(1, {-1});
    EXPECT_TRUE(board.Flip(1));
    board.LoadTile(1, -2);
    EXPECT_TRUE(board.cell(1).flip);  // mirrored scenery stays mirrored
    board.SetTile(1, 5, false);
    EXPECT_FALSE(board.cell(1).flip);
    EXPECT_FALSE(board.Snapshot().flipData[1]);
}

// A straight road whose cell 22 turns into a crossroads once the car has left it.
std::shared_ptr<PlayBoard> StraightRoad() {
    auto play = std::make_shared<PlayBoard>();
    Board* board = &play->board();
    for (int i = 0; i < Constants::NUM_CELLS; ++i)
        board->CreateCell(i,
                          i % Constants::NUM_COLS == 2 ? std::vector<int>{2} : std::vector<int>{0});
    // Cell 22 is row 4, column 2 (4 * 5 + 2), on the road. This must come after the loop, which
    // would otherwise put the plain straight back.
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
    // Six seconds, three of them the start wait, so the state is saved in mid-drive. The assertion
    // below makes sure there is still a run left to resume.
    for (int i = 0; i < 60 * 6; ++i) driver.Step(1.0f / 60.0f);
    ASSERT_EQ(driver.state().result, Result::None);
    // Board and car are saved at the same frame and by value. The pointer refers to the live
    // board, which goes on changing as the first car drives.
    const Board savedBoard = *board;
    const CarDriver::State savedCar = driver.state();

    auto finish = [](CarDriver& d) {
        int frames = 0;
        // The limit of one minute of frames makes a run that never ends fail the test instead of
        // hanging it.
        while (d.state().result == Result::None && frames < 60 * 60) {
            d.Step(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    };
    const int frames = finish(driver);
    const Board endBoard = *board;
    EXPECT_EQ(driver.state().result, Result::Success);
    // Shows that the run really changed a tile, so comparing the final boards tests more than an
    // untouched road.
    EXPECT_EQ(board->cell(22).tileNum, 15);  // changed behind the car

    auto copyPlay = std::make_shared<PlayBoard>();
    copyPlay->board() = savedBoard;
    const Board* copy = &copyPlay->board();
    CarRoad copyRoad(copyPlay);
    CarDriver resumed(copyRoad, events);
    // Restore carries on from the saved state; Reset would put the car back on Start. The second
    // car has its own board and road, so nothing it does can reach the first.
    resumed.Restore(savedCar);
    EXPECT_EQ(finish(resumed), frames);
    // Exact equality is intended, without a tolerance: equal states stepped by equal times must
    // give the same floats. Any difference means that some state was left out of the copy.
    EXPECT_EQ(resumed.state().position, driver.state().position);
    EXPECT_EQ(*copy, endBoard);
}

TEST(BoardTest, SnapshotListsTheShownCodeThenTheQueue) {
    Board board;
    board.CreateCell(7, {9, 2, 13}, {.fixed = true});
    board.CreateCell(8, {-1}, {.flip = true});
    const BoardSnapshot snap = board.Snapshot();
    // Stops the test if the size is wrong, since the lines below index into the list. The size
    // also shows that Start and End are not part of a snapshot.
    ASSERT_EQ(snap.stageData.size(), static_cast<size_t>(Constants::NUM_CELLS));
    EXPECT_EQ(snap.stageData[7], "9,2,13");
    EXPECT_TRUE(snap.fixedData[7]);
    EXPECT_TRUE(snap.flipData[8]);
    // A cell that was never created still gets an entry, written as the empty code, so positions
    // in the list match cell indices.
    EXPECT_EQ(snap.stageData[0], "-999");
}

}  // namespace
}  // namespace roadmend
