#include "tools/levels/HumanPlayer.h"

#include <gtest/gtest.h>

#include "tests/game/rules/LevelFixtures.h"

namespace roadmend::levels {
namespace {

// A player without noise or slips, so a run either always or never makes a deadline.
HumanModel Steady() {
    HumanModel m;
    m.noise = 0;
    m.overshoot = 0;
    m.runs = 20;
    return m;
}

HumanMeasure MeasureOf(const LevelRecord& r, const HumanModel& model) {
    LevelSolver solver;
    const SolveResult plan = solver.Solve(r);
    EXPECT_TRUE(plan.solvable) << plan.reason;
    return HumanPlayer(model).Measure(r, plan, solver);
}

// A road that looks cheaper than the plan's but is ruined by a lock catches a first try only.
TEST(HumanPlayerTest, ATrappedCheapRoadCostsTheFirstTryOnly) {
    const LevelRecord r = fixtures::OneTap();
    LevelSolver solver;
    SolveResult plan = solver.Solve(r);
    ASSERT_TRUE(plan.solvable) << plan.reason;
    EXPECT_EQ(plan.trapRoutes, 0);
    HumanModel model = Steady();
    model.trapChance = 1;
    EXPECT_EQ(HumanPlayer(model).Measure(r, plan, solver).firstTry, 1);
    plan.trapRoutes = 1;  // as if the straight road had a locked join beside its junction
    const HumanMeasure m = HumanPlayer(model).Measure(r, plan, solver);
    EXPECT_EQ(m.traps, 1);
    EXPECT_EQ(m.firstTry, 0);
    EXPECT_EQ(m.retry, 1);
    EXPECT_DOUBLE_EQ(m.expectedAttempts, 2);
    model.trapChance = 0;
    EXPECT_EQ(HumanPlayer(model).Measure(r, plan, solver).firstTry, 1);
}

// The fork's decoy must be turned away before the car decides beside it; a first-time player who
// sees it only a tile ahead reacts too late, one who knows the board does not.
TEST(HumanPlayerTest, ADecoySeenLateLosesTheFirstTry) {
    LevelRecord r = fixtures::Fork();
    r.speed = 1.5f;
    HumanModel model = Steady();
    model.lookahead = 1;
    model.reactSeconds = 1.5;
    const HumanMeasure late = MeasureOf(r, model);
    ASSERT_GE(late.reactionSeconds, 0);
    EXPECT_LT(late.reactionSeconds, model.reactSeconds);
    EXPECT_EQ(late.firstTry, 0);
    EXPECT_EQ(late.retry, 1);
    model.lookahead = 6;
    const HumanMeasure early = MeasureOf(r, model);
    EXPECT_EQ(early.firstTry, early.retry);
}

// The crossroads turns into a straight behind the car and must be turned within its window: a
// reaction inside the window clears it every time, one beyond it never does.
TEST(HumanPlayerTest, AChangeBehindTheCarNeedsAReactionWithinItsWindow) {
    const LevelRecord r = fixtures::Loop("15,2");
    HumanModel model = Steady();
    const HumanMeasure m = MeasureOf(r, model);
    ASSERT_GT(m.reactionSeconds, 0.2);
    model.reactSeconds = m.reactionSeconds - 0.1;
    EXPECT_EQ(MeasureOf(r, model).retry, 1);
    model.reactSeconds = m.reactionSeconds + 0.1;
    const HumanMeasure slow = MeasureOf(r, model);
    EXPECT_EQ(slow.retry, 0);
    EXPECT_EQ(slow.firstTry, 0);
    EXPECT_DOUBLE_EQ(slow.expectedAttempts, HumanMeasure::kNever);
    EXPECT_EQ(slow.withinTries, 0);
}

// Tap rhythm: the zigzag's eighteen taps leave less time per tap the faster the car.
TEST(HumanPlayerTest, AFasterCarLeavesATighterRhythm) {
    const HumanMeasure slow = MeasureOf(fixtures::Zigzag(0.5f), Steady());
    const HumanMeasure fast = MeasureOf(fixtures::Zigzag(1.0f), Steady());
    ASSERT_GT(fast.rhythmSeconds, 0);
    EXPECT_LT(fast.rhythmSeconds, slow.rhythmSeconds);
    EXPECT_LE(fast.retry, slow.retry);
}

}  // namespace
}  // namespace roadmend::levels
