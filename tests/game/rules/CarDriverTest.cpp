// The car's driving logic over the board model: timing, combos, forks, failures, tiles that change
// behind it, for cars that turn with the road and cars that keep their art unturned. No engine.

#include "game/rules/CarDriver.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/rules/MathUtil.h"

namespace roadmend {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Recorder : public CarDriverEvents {
  public:
    explicit Recorder(const Board* board = nullptr) : _board(board) {}
    std::vector<int> combos;
    std::vector<bool> forks;
    std::vector<std::string> leaving;  // cell string of each tile as its rear leaves
    std::vector<bool> sparks;
    Result finished = Result::None;
    void OnTileLeaving(int cell) override {
        leaving.push_back(_board ? _board->CellString(cell) : std::to_string(cell));
    }
    void OnCombo(int old) override { combos.push_back(old); }
    void OnFork(bool first) override { forks.push_back(first); }
    void OnSparks(bool on) override { sparks.push_back(on); }
    void OnFinish(Result r) override { finished = r; }

  private:
    const Board* _board;
};

// A board of 7 rows by 5 columns given row by row from the top, with the Start and End cells, and
// the road a car reads it through.
class CarBoard {
  public:
    explicit CarBoard(const std::vector<std::vector<std::string>>& rows)
        : play(std::make_shared<PlayBoard>()), board(&play->board()), road(play) {
        for (int r = 0; r < Constants::NUM_ROWS; ++r)
            for (int c = 0; c < Constants::NUM_COLS; ++c) {
                std::vector<int> codes;
                std::string bad;
                EXPECT_TRUE(Board::ParseCellString(rows[r][c], codes, bad)) << rows[r][c];
                board->CreateCell(At(r, c), codes);
            }
        board->CreateCell(Board::START, {2}, {.tileType = TileType::Start});
        board->CreateCell(Board::END, {2}, {.tileType = TileType::End});
    }
    static int At(int row, int col) { return row * Constants::NUM_COLS + col; }
    std::shared_ptr<PlayBoard> play;
    Board* board;
    CarRoad road;
};

struct RunEnd {
    Result result = Result::None;
    int frames = 0;
};

RunEnd Drive(CarDriver& driver, int maxFrames = 60 * 120) {
    RunEnd run;
    for (; run.frames < maxFrames && driver.state().result == Result::None; ++run.frames)
        driver.Step(kDt);
    run.result = driver.state().result;
    return run;
}

class CarDriverTest : public ::testing::Test {};

const std::vector<std::vector<std::string>> kStraight = {
    {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"},
    {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"},
    {"0", "0", "2", "0", "0"}};

TEST_F(CarDriverTest, WaitsThreeSecondsThenDrivesHalfACellPerSecondAndSpeedsUpWithCombos) {
    CarBoard board(kStraight);
    Recorder events(board.board);
    CarDriver driver(board.road, events);
    driver.Reset({}, 0.5f, false);
    for (int i = 0; i < 179; ++i) driver.Step(kDt);
    EXPECT_EQ(driver.state().position, (core::Vec2{0.5f, -3.5f}));
    // The front (0.3 ahead of the centre) reaches the first board row after 0.2 cells at 0.5
    // cells/s.
    int frames = 179;
    while (driver.state().frontTile != board.At(6, 2)) {
        driver.Step(kDt);
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 3.4f, 2 * kDt);
    const RunEnd run = Drive(driver);
    EXPECT_EQ(run.result, Result::Success);
    EXPECT_EQ(events.combos, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // The End tile has no joined way on: the combo ends there and the sparks stop.
    EXPECT_EQ(events.sparks, (std::vector<bool>{true, false}));
    EXPECT_TRUE(events.forks.empty());
    // Success comes when the front reaches the middle of the End cell.
    EXPECT_NEAR(driver.GetFrontOrRearPosition(true).y, 4.5f, 0.05f);
}

TEST_F(CarDriverTest, EndsAsTheBoardSays) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        Result result;
        int failRow;  // where the front had just entered when the run failed (row -1: no failure)
        int failCol;
    };
    const std::vector<Case> cases = {
        {"straight", kStraight, Result::Success, -1, 0},
        {"closed edge",
         {{"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "1", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"}},
         Result::Fail,
         3,
         2},
        {"bend out, closed on the way back",
         {{"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "3", "6", "0"},
          {"0", "0", "0", "2", "0"},
          {"0", "0", "3", "6", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"}},
         Result::Fail,
         2,
         3},
        {"bend joined",
         {{"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "5", "4", "0"},
          {"0", "0", "0", "2", "0"},
          {"0", "0", "3", "6", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"}},
         Result::Success,
         -1,
         0},
        {"dead end",
         {{"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "11", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"},
          {"0", "0", "2", "0", "0"}},
         Result::Fail,
         2,
         2},
    };
    for (const Case& c : cases) {
        for (bool turning : {true, false}) {
            CarBoard board(c.rows);
            Recorder events;
            CarDriver driver(board.road, events);
            CarDriver::Setup setup;
            setup.isCarRotate = turning;
            driver.Reset(setup, 0.5f, false);
            const RunEnd run = Drive(driver);
            const std::string label = std::string(c.name) + (turning ? "" : " (unturned car)");
            EXPECT_EQ(run.result, c.result) << label;
            EXPECT_EQ(events.finished, c.result) << label;
            EXPECT_TRUE(events.forks.empty()) << label;  // dead ends never raise the question
            if (c.failRow >= 0) {
                EXPECT_EQ(driver.state().frontTile, board.At(c.failRow, c.failCol)) << label;
            }
        }
    }
}

TEST_F(CarDriverTest, ForkAsksOnceAndKeepsStraightOn) {
    // Row 3 is a T-junction open below, right and above; both ways onward are joined.
    CarBoard board({{"0", "0", "2", "0", "0"},
                    {"0", "0", "2", "0", "0"},
                    {"0", "0", "2", "0", "0"},
                    {"0", "0", "8", "4", "0"},
                    {"0", "0", "2", "0", "0"},
                    {"0", "0", "2", "0", "0"},
                    {"0", "0", "2", "0", "0"}});
    Recorder events(board.board);
    CarDriver driver(board.road, events);
    driver.Reset({}, 0.5f, false);
    EXPECT_EQ(Drive(driver).result, Result::Success);
    ASSERT_FALSE(events.forks.empty());
    EXPECT_TRUE(events.forks.front());
    EXPECT_EQ(std::count(events.forks.begin(), events.forks.end(), true), 1);
}

TEST_F(CarDriverTest, TileChangesOnceTheRearHasLeftIt) {
    std::vector<std::vector<std::string>> rows = kStraight;
    rows[4][2] = "2,13";
    CarBoard board(rows);
    Recorder events(board.board);
    CarDriver driver(board.road, events);
    driver.Reset({}, 0.5f, false);
    const BoardCell& tile = board.board->cell(board.At(4, 2));
    while (driver.state().result == Result::None && events.leaving.empty()) {
        driver.Step(kDt);
        if (events.leaving.empty()) {
            EXPECT_EQ(tile.tileNum, 2);
        }
    }
    ASSERT_EQ(events.leaving, (std::vector<std::string>{"2,13"}));
    EXPECT_EQ(tile.tileNum, 13);
    EXPECT_EQ(tile.tileType, TileType::DEAD_END);
    EXPECT_FALSE(tile.carOn);
    EXPECT_EQ(Drive(driver).result, Result::Success);
}

TEST_F(CarDriverTest, TurningTheTileAheadCountsOnlyWhileTheFrontIsInTheFirstHalf) {
    // Row 3 is a T-junction open below, left and right, with nothing joined: the car heads for the
    // left (the first open side after straight on). Joining the right neighbour (a curve down into
    // scenery) sends it right instead, but only while its front is in the junction's first half.
    const std::vector<std::vector<std::string>> rows = {
        {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"},
        {"0", "0", "7", "3", "0"}, {"0", "0", "2", "0", "0"}, {"0", "0", "2", "0", "0"},
        {"0", "0", "2", "0", "0"}};
    for (float at :
         {0.2f, 0.55f}) {  // where the front is in the junction when the neighbour is joined
        CarBoard board(rows);
        Recorder events;
        CarDriver driver(board.road, events);
        driver.Reset({}, 0.5f, false);
        const int junction = board.At(3, 2);
        bool turned = false;
        while (driver.state().result == Result::None) {
            driver.Step(kDt);
            if (!turned && driver.state().frontTile == junction &&
                driver.GetFrontOrRearPosition(true).y >= at) {  // the junction spans y 0 to 1
                board.board->Rotate(board.At(3, 3));  // 3 (below, right) becomes 4 (below, left)
                turned = true;
            }
        }
        EXPECT_TRUE(turned);
        EXPECT_EQ(driver.state().result, Result::Fail);
        // Right and down into the scenery below the curve, or left off the junction's open side.
        EXPECT_EQ(driver.state().frontTile, at < 0.5f ? board.At(4, 3) : board.At(3, 1))
            << "joined at " << at;
    }
}

// What the player feels: how long each cell takes, how a turn runs, when a looping road ends and
// what a pause does to the start wait. Each number comes from the driving rules, not from a run.
namespace feel {

// Base speed plus 0.2 per combo level, at most five levels.
float Speed(float base, int combo) {
    return base + 0.2f * static_cast<float>(std::min(combo, 5));
}

TEST_F(CarDriverTest, EachCellTakesAsLongAsItsComboSpeedSaysUpToFiveLevels) {
    CarBoard board(kStraight);
    Recorder events;
    CarDriver driver(board.road, events);
    driver.Reset({}, 0.5f, false);
    // Frames between the centre entering a row and entering the next, rows 6 to 1 (row 0 ends
    // in End). The centre entering row r has met 7 - r joined tiles.
    std::vector<int> enteredAt;
    int cell = driver.state().currTile;
    for (int frame = 0; frame < 60 * 60 && driver.state().result == Result::None; ++frame) {
        driver.Step(kDt);
        if (driver.state().currTile != cell) {
            cell = driver.state().currTile;
            enteredAt.push_back(frame);
        }
    }
    ASSERT_GE(enteredAt.size(), 8u);  // rows 6 to 0, then End
    for (int row = 6; row >= 1; --row) {
        const size_t k = static_cast<size_t>(6 - row);
        const int combo = 7 - row;
        const float expected = 1.0f / (kDt * Speed(0.5f, combo));
        EXPECT_NEAR(static_cast<float>(enteredAt[k + 1] - enteredAt[k]), expected, 1.5f)
            << "row " << row << ", combo " << combo;
    }
}

TEST_F(CarDriverTest, AFirstTurnRunsAtTheTurnSpeedAndEndsWhereEachKindOfCarShould) {
    // The first board tile is a curve to the right, joined to a straight beyond it.
    std::vector<std::vector<std::string>> rows = kStraight;
    rows[6] = {"0", "0", "3", "1", "0"};
    struct Case {
        bool turning;
        core::Vec2 end;  // where the car stands once it heads right
    };
    // A turning car ends its curve half its length right of the cell centre; an unturned car
    // turns in place on the centre.
    const CarDriver::Setup defaults;
    const Case cases[] = {{true, {0.5f + defaults.geometry.halfHeight, -2.5f}},
                          {false, {0.5f, -2.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turning ? "turning car" : "unturned car");
        CarBoard board(rows);
        Recorder events;
        CarDriver driver(board.road, events);
        CarDriver::Setup setup;
        setup.isCarRotate = c.turning;
        driver.Reset(setup, 0.5f, false);
        int started = -1, frame = 0;
        for (; frame < 60 * 30 && driver.state().direction == Direction::Up; ++frame) {
            driver.Step(kDt);
            if (started < 0 && driver.state().bezierTimer > 0) started = frame;
        }
        ASSERT_EQ(driver.state().direction, Direction::Right);
        if (c.turning) {
            ASSERT_GE(started, 0);
            while (driver.state().bezierTimer > 0 && frame < 60 * 30) {
                driver.Step(kDt);
                ++frame;
            }
            // One joined tile so far: the curve runs at 1.8 times the speed of combo 1.
            const float expected = 1.0f / (kDt * Speed(0.5f, 1) * 1.8f);
            EXPECT_NEAR(static_cast<float>(frame - started), expected, 1.5f);
        } else {
            EXPECT_LT(started, 0);
        }
        EXPECT_FLOAT_EQ(driver.state().position.x, c.end.x);
        EXPECT_FLOAT_EQ(driver.state().position.y, c.end.y);
    }
}

// A figure-eight: up through the crossroads, round the top loop, left through the crossroads,
// round the bottom loop and up again. The straight the car came in on becomes a dead end behind
// it, so the junction it passes at the bottom always sends it up: the car never leaves the road.
TEST_F(CarDriverTest, ARoadThatLoopsForeverFailsAtExactlyOneHundredTileChanges) {
    const std::vector<std::vector<std::string>> rows = {
        {"0", "0", "0", "0", "0"},   {"0", "0", "0", "0", "0"},  {"0", "0", "0", "0", "0"},
        {"0", "0", "3", "4", "0"},   {"0", "3", "15", "6", "0"}, {"0", "5", "9", "0", "0"},
        {"0", "0", "2,13", "0", "0"}};
    for (bool turning : {true, false}) {
        SCOPED_TRACE(turning ? "turning car" : "unturned car");
        CarBoard board(rows);
        Recorder events;
        CarDriver driver(board.road, events);
        CarDriver::Setup setup;
        setup.isCarRotate = turning;
        driver.Reset(setup, 0.5f, false);
        // The reset puts the car on the Start cell: that is its first tile change.
        EXPECT_EQ(driver.state().movementCount, 1);
        int changes = 0, crossings = 0, cell = driver.state().currTile;
        for (int frame = 0; frame < 60 * 600 && driver.state().result == Result::None; ++frame) {
            driver.Step(kDt);
            if (driver.state().currTile == cell) continue;
            cell = driver.state().currTile;
            ++changes;
            if (cell == CarBoard::At(4, 2)) ++crossings;
        }
        EXPECT_EQ(driver.state().result, Result::Fail);
        EXPECT_EQ(driver.state().movementCount, CarDriver::MAX_MOVEMENT);
        EXPECT_EQ(changes, CarDriver::MAX_MOVEMENT - 1);
        EXPECT_GT(crossings, 10);
        // It did not run off the road: the tile it stopped on joins the way it was heading.
        const int exit = MathUtil::mod(static_cast<int>(driver.state().direction) + 2, 4);
        EXPECT_TRUE(board.road.IsJoined(driver.state().currTile, exit));
    }
}

TEST_F(CarDriverTest, AFinishedRunNeverStepsAgainUntilTheNextReset) {
    // A dead end at row 3: the car fails there, once, however often it is released afterwards.
    std::vector<std::vector<std::string>> rows = kStraight;
    rows[3][2] = "0";
    CarBoard board(rows);
    int finishes = 0;
    struct Counter : Recorder {
        int* count;
        explicit Counter(int* c) : count(c) {}
        void OnFinish(Result r) override {
            Recorder::OnFinish(r);
            ++*count;
        }
    } counter(&finishes);
    CarDriver driver(board.road, counter);
    driver.Reset({}, 0.5f, false);
    ASSERT_EQ(Drive(driver).result, Result::Fail);
    const CarDriver::State ended = driver.state();
    driver.SetStop(false);
    EXPECT_TRUE(driver.state().stop);
    for (int i = 0; i < 600; ++i) driver.Step(kDt);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(driver.state().position, ended.position);
    driver.Reset({}, 0.5f, false);
    EXPECT_FALSE(driver.finished());
    EXPECT_EQ(Drive(driver).result, Result::Fail);
    EXPECT_EQ(finishes, 2);
}

TEST_F(CarDriverTest, APauseDuringTheStartWaitDoesNotRestartIt) {
    struct Case {
        int beforePause;  // frames released before the pause
        int paused;       // frames stopped
    };
    for (const Case& c : {Case{90, 120}, Case{1, 600}, Case{179, 30}}) {
        SCOPED_TRACE(c.beforePause);
        CarBoard board(kStraight);
        Recorder events;
        CarDriver driver(board.road, events);
        driver.Reset({}, 0.5f, false);
        for (int i = 0; i < c.beforePause; ++i) driver.Step(kDt);
        driver.SetStop(true);
        for (int i = 0; i < c.paused; ++i) driver.Step(kDt);
        driver.SetStop(false);
        const core::Vec2 start = driver.state().position;
        int frames = 0;
        while (driver.state().position == start && frames < 60 * 10) {
            driver.Step(kDt);
            ++frames;
        }
        // Three seconds of release in all, the pause not counted.
        const int wait = static_cast<int>(CarDriver::START_WAIT / kDt + 0.5f);
        EXPECT_NEAR(frames, wait - c.beforePause, 1);
    }
}

}  // namespace feel

}  // namespace
}  // namespace roadmend
