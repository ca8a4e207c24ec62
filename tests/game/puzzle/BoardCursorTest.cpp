// Keyboard play in the shipped game scene: the cursor's Space turns exactly what a tap on the same
// cell turns, the pause panel opens on Escape only while a stage is played, and a lost focus reaches
// the stage.

#include "game/puzzle/BoardCursor.h"

#include <string>

#include "engine/world/Tilemap.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/scenes/GameScene.h"
#include "tests/game/scenes/StageSceneFixture.h"

namespace roadmend {
namespace {

class BoardCursorTest : public testing::StageSceneFixture {
  protected:
    void Key(const std::string& name) {
        runner->runtime().input().FeedKey(name, true);
        runner->Step();
        runner->runtime().input().FeedKey(name, false);
        runner->Step();
    }
    // Shows the cursor, then walks it to board row `row` (-1 End, 7 Start) and column `col`.
    void MoveTo(int row, int col) {
        Key("Up");  // the first key only shows it
        for (int i = 0; i < Constants::NUM_COLS && cursor->col() < col; ++i) Key("Right");
        for (int i = 0; i < Constants::NUM_COLS && cursor->col() > col; ++i) Key("Left");
        for (int i = 0; i < Constants::NUM_ROWS + 2 && cursor->row() < row; ++i) Key("Down");
        for (int i = 0; i < Constants::NUM_ROWS + 2 && cursor->row() > row; ++i) Key("Up");
        ASSERT_EQ(cursor->row(), row);
        ASSERT_EQ(cursor->col(), col);
    }
    engine::Vec3Int CellAt(int row, int col) const {
        if (row == Constants::NUM_ROWS) return Constants::START_CELL;
        if (row < 0) return Constants::END_CELL;
        return Constants::CellOf(row, col);
    }
    int CodeAt(int row, int col) const {
        auto tile = stage->tilemap->GetTile<RoadTile>(CellAt(row, col));
        return tile ? tile->currentTile() : 0;
    }

};

enum class Via { Tap, Keyboard };
enum class Case { Turnable, Locked, Start, End, UnderTheCar, DuringATurn };

struct Expectation {
    Case what;
    bool turns;
};

TEST_F(BoardCursorTest, SpaceTurnsExactlyWhatATapTurns) {
    const Expectation cases[] = {{Case::Turnable, true},     {Case::Locked, false},
                                 {Case::Start, false},       {Case::End, false},
                                 {Case::UnderTheCar, false}, {Case::DuringATurn, true}};
    for (const Expectation& c : cases)
        for (Via via : {Via::Tap, Via::Keyboard}) {
            SCOPED_TRACE(::testing::Message() << "case " << static_cast<int>(c.what) << " by "
                                              << (via == Via::Tap ? "tap" : "keyboard"));
            OpenStage();
            SkipIntro();
            int row = 1, col = 2;  // a straight road piece of stage 1
            if (c.what == Case::Start) row = Constants::NUM_ROWS;
            if (c.what == Case::End) row = -1;
            if (c.what == Case::Locked)
                stage->play()->board().SetRotatable(row * Constants::NUM_COLS + col, false);
            if (c.what == Case::UnderTheCar) {
                CarController* car = stage->carController();
                for (int f = 0; f < 600 && car->state().currTile < 0; ++f) runner->Step();
                ASSERT_GE(car->state().currTile, 0) << "the car never reached the board";
                row = car->state().currTile / Constants::NUM_COLS;
                col = car->state().currTile % Constants::NUM_COLS;
            }
            if (via == Via::Keyboard) MoveTo(row, col);
            const int before = CodeAt(row, col);
            auto turn = [&] {
                if (via == Via::Tap) {
                    runner->PressWorld(Constants::CellCenter(CellAt(row, col)));
                } else {
                    runner->runtime().input().FeedKey("Space", true);
                    runner->Step();
                    runner->runtime().input().FeedKey("Space", false);
                    runner->Step();
                }
            };
            turn();
            // A second press while the first turn still shows is refused by both paths alike.
            if (c.what == Case::DuringATurn) turn();
            const int after = CodeAt(row, col);
            EXPECT_EQ(after != before, c.turns) << before << " -> " << after;
            if (c.what == Case::DuringATurn) {
                EXPECT_EQ(after, Constants::RotateTile(before)) << "turned more than once";
            }
        }
}

TEST_F(BoardCursorTest, ArrowsStayOnTheBoardAndReachStartAndEndFromTheMiddleOnly) {
    OpenStage();
    SkipIntro();
    Key("Left");
    EXPECT_TRUE(cursor->shown());
    EXPECT_EQ(cursor->col(), 2) << "the first key moved the cursor it only showed";
    for (int i = 0; i < 6; ++i) Key("Left");
    EXPECT_EQ(cursor->col(), 0);
    for (int i = 0; i < 6; ++i) Key("Up");
    EXPECT_EQ(cursor->row(), 0) << "left the board off the middle column";
    for (int i = 0; i < 2; ++i) Key("Right");
    Key("Up");
    EXPECT_EQ(cursor->row(), -1);
    EXPECT_EQ(cursor->cell().y, Constants::END_CELL.y);
    Key("Right");
    EXPECT_EQ(cursor->col(), 2) << "moved sideways off the End cell";
    for (int i = 0; i < 12; ++i) Key("Down");
    EXPECT_EQ(cursor->row(), Constants::NUM_ROWS);
    EXPECT_EQ(cursor->cell().y, Constants::START_CELL.y);
}

TEST_F(BoardCursorTest, FocusLossReachesTheStageWhichPausesWhenPlayCanBegin) {
    OpenStage();
    focused = false;  // during the intro: it runs on, and play begins paused
    runner->Step(3);
    EXPECT_EQ(stage->ShownPanel(), "StartPanel");
    SkipIntro();
    runner->Step();
    EXPECT_EQ(stage->ShownPanel(), "SettingPanel");
    focused = true;
    Key("Escape");
    for (int f = 0; f < 600 && stage->stopped(); ++f) runner->Step();
    CarController* car = stage->carController();
    for (int f = 0; f < 600 && car->stopped(); ++f) runner->Step();
    ASSERT_FALSE(car->stopped()) << "the car never started";

    focused = false;
    runner->Step(2);
    EXPECT_EQ(stage->ShownPanel(), "SettingPanel");
    EXPECT_TRUE(car->stopped());
    EXPECT_TRUE(stage->stopped());

    // Back to the stage through the panel's resume button, then a result: losing the focus then
    // leaves the result panel alone.
    focused = true;
    Key("Escape");
    for (int f = 0; f < 600 && stage->stopped(); ++f) runner->Step();
    ASSERT_TRUE(stage->ShownPanel().empty());
    stage->Finish(Result::Fail, false);
    runner->Step(5);
    const std::string result = stage->ShownPanel();
    ASSERT_FALSE(result.empty());
    focused = false;
    runner->Step(3);
    EXPECT_EQ(stage->ShownPanel(), result);
}

TEST_F(BoardCursorTest, EscapePausesAStageInPlay) {
    OpenStage();
    Key("Escape");  // the intro: nothing to pause
    EXPECT_EQ(stage->ShownPanel(), "StartPanel");
    SkipIntro();
    Key("Escape");
    EXPECT_EQ(stage->ShownPanel(), "SettingPanel");
    EXPECT_TRUE(stage->stopped());
}

}  // namespace
}  // namespace roadmend
