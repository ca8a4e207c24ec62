#include "game/rules/RoadHint.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/rules/Board.h"
#include "game/rules/StaticDocument.h"
#include "tests/game/rules/LevelFixtures.h"

namespace roadmend {
namespace {

const char* kShippedStatic = ROADMEND_SOURCE_DIR "/assets/static.json";

bool Has(const std::vector<int>& cells, int cell) {
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The record of the board as the stage shows it once built (what the game hands the solver).
LevelRecord AsStarted(const LevelRecord& record) {
    Board board;
    record.LoadBoard(board);
    LevelRecord started = LevelRecord::FromBoard(board, record.episodeID);
    started.speed = record.speed;
    return started;
}

TEST(RoadHintTest, DecoyJunctionsAreMarkedAndLaidRoadsAreNot) {
    struct Case {
        const char* what;
        LevelRecord record;
        std::vector<int> junctions;
    } cases[] = {
        {"one tap lays the road: nothing misleads", fixtures::OneTap(), {}},
        // The T-junction in row 4 (cell 22) sends the car right unless the decoy is turned away.
        {"the fork's junction", fixtures::Fork(), {22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RoadHint hint = RoadHint::Solve(c.record);
        ASSERT_TRUE(hint.found());
        EXPECT_EQ(hint.path.front(), Board::START);
        EXPECT_EQ(hint.path.back(), Board::END);
        EXPECT_EQ(hint.junctions, c.junctions);
        for (int j : hint.junctions) EXPECT_TRUE(Has(hint.path, j)) << "junction " << j;
    }
}

TEST(RoadHintTest, AnUnsolvableBoardGivesNoRoad) {
    const RoadHint hint = RoadHint::Solve(fixtures::ClosedEdge());
    EXPECT_FALSE(hint.found());
    EXPECT_TRUE(hint.junctions.empty());
    EXPECT_TRUE(hint.taps.empty());
}

class RoadHintShippedTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        doc = new StaticDocument;
        std::string error;
        ASSERT_TRUE(doc->LoadFile(kShippedStatic, error)) << error;
    }
    static void TearDownTestSuite() { delete doc; }
    static StaticDocument* doc;
};
StaticDocument* RoadHintShippedTest::doc = nullptr;

// The road a hint shows is the one the solver drives to End on the board as it starts: replaying
// the plan's taps on that board clears the stage along the drawn cells.
TEST_F(RoadHintShippedTest, EveryShippedStagesRoadDrivesToEnd) {
    ASSERT_FALSE(doc->levels().empty());
    for (const auto& [stage, record] : doc->levels()) {
        const LevelRecord started = AsStarted(record);
        LevelSolver solver(SolverOptions{.computeSlack = false});
        const SolveResult plan = solver.Solve(started);
        const RoadHint hint = RoadHint::Of(plan);
        ASSERT_TRUE(hint.found()) << "stage " << stage << ": " << plan.reason;
        EXPECT_EQ(hint.path.back(), Board::END) << "stage " << stage;
        SolveResult replayed;
        EXPECT_EQ(solver.Replay(started, plan.taps, &replayed), Result::Success)
            << "stage " << stage;
        std::vector<int> driven;
        for (const RouteStep& step : replayed.route) driven.push_back(step.cell);
        EXPECT_EQ(driven, hint.path) << "stage " << stage;
    }
}

// A trap is a cheaper-looking road that a locked join beside one of its junctions ruins; the hint
// marks that junction, and the junction really has a neighbour joined to it that no tap turns.
TEST_F(RoadHintShippedTest, TrapJunctionsAreMarked) {
    int traps = 0;
    for (const auto& [stage, record] : doc->levels()) {
        const LevelRecord started = AsStarted(record);
        LevelSolver solver(SolverOptions{.computeSlack = false});
        const SolveResult plan = solver.Solve(started);
        const RoadHint hint = RoadHint::Of(plan);
        const RoutePlanner planner(started);
        for (int junction : plan.trapJunctions) {
            ++traps;
            EXPECT_TRUE(Has(hint.junctions, junction)) << "stage " << stage << " cell " << junction;
            bool lockedJoin = false;
            for (int side = 0; side < 4; ++side) {
                const int next = Board::Neighbour(junction, side);
                if (next < 0 || next >= LevelRecord::kCells) {
                    lockedJoin = lockedJoin || next == Board::END || next == Board::START;
                    continue;
                }
                // Some piece of that cell faces the junction and no tap can turn it away.
                for (int code : started.pieces[static_cast<size_t>(next)])
                    if (!planner.Turnable(next, code) && Constants::OpenSides(code)[(side + 2) % 4])
                        lockedJoin = true;
            }
            EXPECT_TRUE(lockedJoin) << "stage " << stage << " cell " << junction;
        }
    }
    EXPECT_GT(traps, 0) << "no shipped stage has a trap to mark";
}

}  // namespace
}  // namespace roadmend
