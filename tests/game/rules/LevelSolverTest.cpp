#include "game/rules/LevelSolver.h"
#include "game/rules/PlayBoard.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/rules/Board.h"

#include "tests/game/rules/LevelFixtures.h"

namespace roadmend {
namespace {

class LevelSolverTest : public ::testing::Test {
  protected:
};

int Visits(const SolveResult& s, int cell) {
    return static_cast<int>(std::count_if(s.route.begin(), s.route.end(),
                                          [cell](const RouteStep& r) { return r.cell == cell; }));
}

TEST_F(LevelSolverTest, SolvableBoardGivesTapsThatReplayToSuccess) {
    const LevelRecord r = fixtures::OneTap();
    LevelSolver solver;
    const SolveResult s = solver.Solve(r);
    ASSERT_TRUE(s.solvable) << s.reason;
    ASSERT_EQ(s.taps.size(), 1u);
    EXPECT_EQ(s.taps[0].cell, 17);
    EXPECT_EQ(s.route.front().cell, Board::START);
    EXPECT_EQ(s.route.back().cell, Board::END);
    EXPECT_EQ(solver.Replay(r, s.taps), Result::Success);
    EXPECT_EQ(solver.Replay(r, {}), Result::Fail);
    // The tap may come later, but not after the car has reached the tile.
    ASSERT_TRUE(s.slackFrames.has_value());
    EXPECT_GT(*s.slackFrames, 0);
    std::vector<Tap> late = s.taps;
    late[0].frame += *s.slackFrames;
    EXPECT_EQ(solver.Replay(r, late), Result::Success);
    late[0].frame += 1;
    EXPECT_NE(solver.Replay(r, late), Result::Success);
}

// The map tool solves the board it shows: a board read back into a record solves the same.
TEST_F(LevelSolverTest, ABoardReadBackIntoARecordSolvesTheSame) {
    const LevelRecord r = fixtures::Fork();
    Board board;
    r.LoadBoard(board);
    const LevelRecord back = LevelRecord::FromBoard(board, r.episodeID);
    EXPECT_EQ(back.tiles, r.tiles);
    EXPECT_EQ(back.pieces, r.pieces);
    EXPECT_EQ(back.fixed, r.fixed);
    LevelSolver solver;
    EXPECT_EQ(solver.Solve(back).taps, solver.Solve(r).taps);
}

TEST_F(LevelSolverTest, ClosedEdgeIsUnsolvable) {
    LevelSolver solver;
    const SolveResult s = solver.Solve(fixtures::ClosedEdge());
    EXPECT_FALSE(s.solvable);
    EXPECT_EQ(s.routesFound, 0);
    EXPECT_FALSE(s.reason.empty());
}

TEST_F(LevelSolverTest, ForkIsSolvedOnlyByTurningTheDecoyAwayInTime) {
    const LevelRecord r = fixtures::Fork();
    LevelSolver solver;
    const SolveResult s = solver.Solve(r);
    ASSERT_TRUE(s.solvable) << s.reason;
    constexpr int kDecoy = 23;  // row 4, column 3
    auto decoy =
        std::find_if(s.taps.begin(), s.taps.end(), [](const Tap& t) { return t.cell == kDecoy; });
    ASSERT_NE(decoy, s.taps.end());
    // Without that tap the fork sends the car straight into the closed edge.
    std::vector<Tap> without;
    for (const Tap& t : s.taps)
        if (t.cell != kDecoy) without.push_back(t);
    EXPECT_EQ(solver.Replay(r, without), Result::Fail);
    // Too late: once the car's front has passed the middle of the junction the decision is over.
    const auto junction = std::find_if(s.route.begin(), s.route.end(),
                                       [](const RouteStep& st) { return st.cell == 22; });
    ASSERT_NE(junction, s.route.end());
    std::vector<Tap> late = without;
    late.push_back({junction->frame + 60, kDecoy});
    std::sort(late.begin(), late.end(),
              [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
    EXPECT_NE(solver.Replay(r, late), Result::Success);
}

TEST_F(LevelSolverTest, TooManyTapsForTheTimeIsUnsolvable) {
    LevelSolver solver;
    const SolveResult slow = solver.Solve(fixtures::Zigzag(0.5f));
    ASSERT_TRUE(slow.solvable) << slow.reason;
    EXPECT_EQ(slow.taps.size(), 18u);
    for (size_t i = 1; i < slow.taps.size(); ++i)
        EXPECT_GE(slow.taps[i].frame - slow.taps[i - 1].frame, LevelSolver::kTapGapFrames);
    const SolveResult fast = solver.Solve(fixtures::Zigzag(6.0f));
    EXPECT_FALSE(fast.solvable);
    EXPECT_GT(fast.routesFound, 0);
}

TEST_F(LevelSolverTest, CrossroadsCrossedTwice) {
    LevelSolver solver;
    const SolveResult s = solver.Solve(fixtures::Loop("15"));
    ASSERT_TRUE(s.solvable) << s.reason;
    EXPECT_EQ(Visits(s, 27), 2);  // row 5, column 2
    EXPECT_EQ(s.pops, 0);
}

// The crossroads turns into a vertical straight behind the car, and the second pass needs it
// horizontal: the plan taps it on the first frame the board's change lock lets it go, and one
// frame earlier the tap turns nothing.
TEST_F(LevelSolverTest, AChangedTileIsTappedOnTheFirstFrameTheGameTakesIt) {
    constexpr int kCrossroads = 27;
    const LevelRecord r = fixtures::Loop("15,2");
    LevelSolver solver;
    const SolveResult s = solver.Solve(r);
    ASSERT_TRUE(s.solvable) << s.reason;
    ASSERT_EQ(s.changes.size(), 1u);
    EXPECT_EQ(s.changes[0].cell, kCrossroads);
    auto tap = std::find_if(s.taps.begin(), s.taps.end(),
                            [](const Tap& t) { return t.cell == kCrossroads; });
    ASSERT_NE(tap, s.taps.end());
    const int changed = s.changes[0].frame;
    // The lock covers the frame of the change and the 23 after it (the 0.4 s clip); the autoplay
    // test plays this board in the game.
    constexpr int kFirstTakenFrame = PlayBoard::kChangeFrames;
    EXPECT_EQ(tap->frame - changed, kFirstTakenFrame);
    for (const int early : {kFirstTakenFrame - 1, kFirstTakenFrame / 2}) {
        std::vector<Tap> taps = s.taps;
        taps[static_cast<size_t>(tap - s.taps.begin())].frame = changed + early;
        std::sort(taps.begin(), taps.end(),
                  [](const Tap& a, const Tap& b) { return a.frame < b.frame; });
        EXPECT_NE(solver.Replay(r, taps), Result::Success) << early;
    }
}

TEST_F(LevelSolverTest, QueuedDeadEndBreaksTheSecondPass) {
    LevelSolver solver;
    const SolveResult s = solver.Solve(fixtures::Loop("15,13"));
    EXPECT_FALSE(s.solvable);
}

TEST_F(LevelSolverTest, FixedCarDrivesTheSameBoards) {
    LevelSolver solver(SolverOptions{.turningCar = false});
    EXPECT_TRUE(solver.Solve(fixtures::Loop("15")).solvable);
    EXPECT_TRUE(solver.Solve(fixtures::Fork()).solvable);
    EXPECT_FALSE(solver.Solve(fixtures::ClosedEdge()).solvable);
}

// Two goals on one tile never take turns at it: the plan taps the curve that must first join the
// road and then turn away twice in all, after the car has left it.
TEST_F(LevelSolverTest, NoTileIsTappedBackAndForth) {
    constexpr int kCurve = 26;  // row 5, column 1
    const LevelRecord r = fixtures::BackAndForth();
    LevelSolver solver;
    const SolveResult s = solver.Solve(r);
    ASSERT_TRUE(s.solvable) << s.reason;
    EXPECT_EQ(s.taps.size(), 5u);
    const auto onCurve = std::count_if(s.taps.begin(), s.taps.end(),
                                       [](const Tap& t) { return t.cell == kCurve; });
    EXPECT_EQ(onCurve, 2);
    const auto left = std::find_if(s.route.begin(), s.route.end(),
                                   [](const RouteStep& st) { return st.cell == 25; });
    ASSERT_NE(left, s.route.end());
    for (const Tap& t : s.taps)
        if (t.cell == kCurve) EXPECT_GT(t.frame, left->frame);
    EXPECT_EQ(solver.Replay(r, s.taps), Result::Success);
}

// "Not solvable" only when every route was tried; a search cut short by its budget says so.
TEST_F(LevelSolverTest, ACutSearchIsUnknownNeverUnsolvable) {
    struct Case {
        const char* name;
        LevelRecord record;
        int maxRoutes, maxExpansions;
        bool solvable, unknown;
    };
    const Case cases[] = {
        {"whole search, no plan", fixtures::Zigzag(6.0f), 64, 200000, false, false},
        {"no road at all", fixtures::ClosedEdge(), 64, 200000, false, false},
        {"steps run out", fixtures::Zigzag(6.0f), 64, 3, false, true},
        {"steps run out before a road", fixtures::OneTap(), 64, 2, false, true},
        {"one route only, and it misleads", fixtures::BackAndForth(), 1, 200000, false, true},
        {"enough routes", fixtures::BackAndForth(), 64, 200000, true, false},
    };
    for (const Case& c : cases) {
        LevelSolver solver(SolverOptions{
            .maxRoutes = c.maxRoutes, .maxExpansions = c.maxExpansions, .computeSlack = false});
        const SolveResult s = solver.Solve(c.record);
        EXPECT_EQ(s.solvable, c.solvable) << c.name << ": " << s.reason;
        EXPECT_EQ(s.unknown, c.unknown) << c.name << ": " << s.reason;
        if (!c.solvable) EXPECT_FALSE(s.reason.empty()) << c.name;
    }
}

}  // namespace
}  // namespace roadmend
