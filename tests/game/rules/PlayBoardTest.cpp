// The tap path with no picture at all: index -> rule -> the list of cells to redraw, and the two
// locks as frame counters.

#include "game/rules/PlayBoard.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "game/rules/CarRoad.h"
#include "tests/game/rules/LevelFixtures.h"

namespace roadmend {
namespace {

constexpr int kStraight = 17;  // row 3, column 2: the horizontal straight that closes the road
constexpr int kAbove = 12;     // row 2, column 2: a vertical straight

// One Tap board, cell 22 changing to a crossroads behind the car, cell 7 locked.
PlayBoard Loaded() {
    LevelRecord r = fixtures::OneTap();
    r.tiles[22] = "2,15";
    r.pieces[22] = {2, 15};
    r.fixed[7] = true;
    PlayBoard play;
    r.LoadBoard(play.board());
    play.Restart();
    return play;
}

void Tick(PlayBoard& play, int frames) {
    for (int i = 0; i < frames; ++i) play.Tick();
}

TEST(PlayBoardTest, ATapTurnsTheCellListsItAndHoldsOtherTapsWhileTheTurnShows) {
    PlayBoard play = Loaded();
    EXPECT_TRUE(play.TakeChanged().empty());  // a new board is drawn whole by its view
    ASSERT_TRUE(play.Tap(kStraight));
    EXPECT_EQ(play.board().cell(kStraight).tileNum, 2);
    EXPECT_EQ(play.TakeChanged(), std::vector<int>{kStraight});
    EXPECT_TRUE(play.TakeChanged().empty());

    Tick(play, PlayBoard::kTurnFrames - 1);
    EXPECT_TRUE(play.TurnShowing());
    EXPECT_FALSE(play.Tap(kAbove));
    EXPECT_EQ(play.board().cell(kAbove).tileNum, 2);
    EXPECT_TRUE(play.TakeChanged().empty());
    play.Tick();
    EXPECT_TRUE(play.Tap(kAbove));
    EXPECT_EQ(play.TakeChanged(), std::vector<int>{kAbove});
}

TEST(PlayBoardTest, TapsTheRulesRefuseChangeNothing) {
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"locked", 7},
                          {"scenery", 0},
                          {"start", Board::START},
                          {"end", Board::END},
                          {"no cell", Board::NONE},
                          {"past the board", 999},
                          {"under the car", kAbove}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBoard play = Loaded();
        play.SetCarOn(kAbove, true);
        play.TakeChanged();
        const Board before = play.board();
        EXPECT_FALSE(play.MayTap(c.index));
        EXPECT_FALSE(play.Tap(c.index));
        EXPECT_EQ(play.board(), before);
        EXPECT_FALSE(play.TurnShowing());
        EXPECT_TRUE(play.TakeChanged().empty());
    }
}

TEST(PlayBoardTest, APieceThatComesOnBehindTheCarLocksThatCellAlone) {
    auto play = std::make_shared<PlayBoard>(Loaded());
    CarRoad road(play);
    road.SetCarOn(22, true);
    play->TakeChanged();
    road.SetCarOn(22, false);  // the car has left: the crossroads comes on
    EXPECT_EQ(play->board().cell(22).tileNum, 15);
    EXPECT_EQ(play->TakeChanged(), std::vector<int>{22});
    play->board().LoadTile(22, 3);  // a piece a tap could turn, to see the lock alone
    Tick(*play, PlayBoard::kChangeFrames - 1);
    EXPECT_TRUE(play->Changing(22));
    EXPECT_FALSE(play->Tap(22));
    EXPECT_TRUE(play->Tap(kStraight));  // other cells take taps meanwhile
    Tick(*play, 1);
    EXPECT_FALSE(play->Changing(22));
    Tick(*play, PlayBoard::kTurnFrames);
    EXPECT_TRUE(play->Tap(22));
    // Leaving again with nothing queued starts no lock.
    road.SetCarOn(kAbove, true);
    road.SetCarOn(kAbove, false);
    EXPECT_FALSE(play->Changing(kAbove));
}

TEST(PlayBoardTest, ARestartLiftsTheLocks) {
    PlayBoard play = Loaded();
    ASSERT_TRUE(play.Tap(kStraight));
    play.SetCarOn(22, true);
    play.SetCarOn(22, false);
    ASSERT_TRUE(play.TurnShowing() && play.Changing(22));
    play.Restart();
    EXPECT_FALSE(play.TurnShowing());
    EXPECT_FALSE(play.Changing(22));
}

// Time from the runner becomes whole frames; a frame time that is no time ticks nothing.
TEST(PlayBoardTest, PlayTimeTicksWholeFrames) {
    struct Case {
        const char* name;
        float seconds;  // per call
        int calls;
        int ticks;
    };
    const float frame = PlayBoard::FrameSeconds();
    const Case cases[] = {
        {"one frame a call", frame, PlayBoard::kTurnFrames, PlayBoard::kTurnFrames},
        {"two frames a call", 2 * frame, PlayBoard::kTurnFrames / 2, PlayBoard::kTurnFrames},
        {"half a frame a call", frame / 2, 2 * PlayBoard::kTurnFrames, PlayBoard::kTurnFrames},
        {"zero", 0.0f, 1000, 0},
        {"negative", -1.0f, 10, 0},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 10, 0},
    };
    // A stall far longer than every lock ends them all at once.
    for (const float stall : {1e9f, std::numeric_limits<float>::infinity()}) {
        PlayBoard play = Loaded();
        ASSERT_TRUE(play.Tap(kStraight));
        play.SetCarOn(22, true);
        play.SetCarOn(22, false);
        play.Advance(stall);
        EXPECT_FALSE(play.TurnShowing()) << stall;
        EXPECT_FALSE(play.Changing(22)) << stall;
        play.Advance(PlayBoard::FrameSeconds());  // and time goes on as before
        EXPECT_TRUE(play.Tap(kAbove));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBoard play = Loaded();
        ASSERT_TRUE(play.Tap(kStraight));
        for (int i = 0; i < c.calls; ++i) play.Advance(c.seconds);
        // The turn lock is over exactly when kTurnFrames ticks have passed.
        EXPECT_EQ(play.TurnShowing(), c.ticks < PlayBoard::kTurnFrames);
        if (c.ticks == PlayBoard::kTurnFrames) {
            PlayBoard fresh = Loaded();
            ASSERT_TRUE(fresh.Tap(kStraight));
            for (int i = 0; i < c.calls - 1; ++i) fresh.Advance(c.seconds);
            EXPECT_TRUE(fresh.TurnShowing());  // one call fewer is not yet enough
        }
    }
}

}  // namespace
}  // namespace roadmend
