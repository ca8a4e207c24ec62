/*
 * Makes stages with the generator and judges them with the same tools that judge hand-made ones:
 * the document parser, the solver, the stage statistics and the simulated player. The path is from
 * options to a record and its solved plan, and from there to figures that must lie near the
 * targets set. Results are compared within tolerances, except where a property must hold exactly,
 * such as the speed asked for or the same tiles from the same seed.
 */
#include "tools/levels/LevelGenerator.h"
#include "tools/levels/HumanPlayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/rules/StaticDocument.h"
#include "tools/levels/LevelStats.h"

namespace roadmend::levels {
namespace {

TEST(LevelGeneratorTest, GeneratedStagesReadBackCleanAndSolve) {
    LevelGenerator generator;
    struct Case {
        const char* episode;
        double difficulty;
    };
    for (const Case& c : {Case{"1-1", 1}, Case{"3-2", 5}, Case{"4-1", 7}, Case{"6", 10}}) {
        const auto record = generator.Generate({c.episode, c.difficulty, 42, 10});
        ASSERT_TRUE(record.has_value()) << c.episode;
        // The printed form is what an author pastes into the document.
        std::vector<StaticProblem> issues;
        // The parser can return a record and still list problems, so both the value and the list
        // are checked.
        const auto back = StaticDocument::ParseLevelText(record->ToJson(), issues);
        ASSERT_TRUE(back.has_value()) << record->ToJson();
        for (const StaticProblem& i : issues)
            ADD_FAILURE() << c.episode << ": " << i.where << ": " << i.message;
        EXPECT_EQ(back->tiles, record->tiles);
        EXPECT_EQ(back->fixed, record->fixed);
        // With shuffling on, the board on screen would not be the one solved here.
        EXPECT_FALSE(back->shuffle);
        // Solves the record that was read back, so that a loss in printing or parsing shows up
        // too. The plan must exist for both ways of modelling the car.
        EXPECT_TRUE(LevelSolver().Solve(*back).solvable) << c.episode;
        EXPECT_TRUE(LevelSolver(SolverOptions{.turningCar = false}).Solve(*back).solvable)
            << c.episode;
    }
    // The same seed gives the same stage.
    EXPECT_EQ(generator.Generate({"2-1", 4, 9, 10})->tiles,
              generator.Generate({"2-1", 4, 9, 10})->tiles);
}

// Aimed at a tap count and a slack, with ideas asked for and ideas left out, the stage made comes
// close to both and keeps the fairness floor.
TEST(LevelGeneratorTest, AimsAtTapsAndSlackWithTheIdeasAskedFor) {
    struct Case {
        int taps;
        double slack;
        float speed;
        std::vector<Idea> require, forbid;
    };
    const Case cases[] = {
        {3, 10.0, 0.5f, {Idea::Fork}, {Idea::Lock, Idea::Queue, Idea::Crossing}},
        {8, 4.0, 0.65f, {Idea::Lock, Idea::Crossroads}, {Idea::Queue}},
        {11, 2.0, 0.8f, {Idea::Queue, Idea::Crossing}, {}},
    };
    for (const Case& c : cases) {
        GeneratorOptions o;
        o.episodeID = "3-1";
        o.difficulty = 5;
        o.seed = 3;
        o.attempts = 400;
        o.targetTaps = c.taps;
        o.targetSlack = c.slack;
        o.speed = c.speed;
        o.require = c.require;
        o.forbid = c.forbid;
        SolveResult solved;
        // The generator hands out the plan it found, and the statistics are taken from that plan
        // without solving again.
        const auto record = LevelGenerator().Generate(o, &solved);
        ASSERT_TRUE(record.has_value()) << c.taps;
        const LevelStats st = LevelStats::Of(*record, solved);
        EXPECT_NEAR(st.tapsNeeded, c.taps, 2) << c.taps;
        // The tolerance is 30 percent of the target but at least one second: 10.0 allows 3.0
        // either way, 4.0 allows 1.2, and 2.0 would allow 0.6 and so gets 1.0.
        EXPECT_NEAR(st.slackSeconds, c.slack, std::max(1.0, 0.3 * c.slack)) << c.taps;
        EXPECT_GE(st.slackSeconds, StageCurve::kMinSlackSeconds);
        EXPECT_FLOAT_EQ(record->speed, c.speed);
        CurvePoint point;
        point.stats = st;
        for (Idea i : c.require) EXPECT_TRUE(point.Uses(i)) << StageCurve::IdeaName(i);
        for (Idea i : c.forbid) EXPECT_FALSE(point.Uses(i)) << StageCurve::IdeaName(i);
    }
}

// A normal player's figures steer the generator: asked targets are met closely, and difficulty
// alone aims at them too, so a harder stage is one a first try clears less often.
TEST(LevelGeneratorTest, SteersByANormalPlayer) {
    // Measures with the player model the generator was given, since another model would give other
    // figures. If no stage was made, the failure is recorded and default figures are returned, so
    // the empty result is not read.
    auto measure = [](const GeneratorOptions& o) {
        SolveResult solved;
        const auto record = LevelGenerator().Generate(o, &solved);
        EXPECT_TRUE(record.has_value()) << o.difficulty;
        LevelSolver solver;
        return record ? HumanPlayer(o.human).Measure(*record, solved, solver) : HumanMeasure{};
    };
    GeneratorOptions o;
    o.episodeID = "3-1";
    o.difficulty = 5;
    o.seed = 3;
    o.attempts = 80;
    o.human.runs = 100;
    // The accepted ranges, 0.8 to 1.0 and 0.2 to 0.4, do not overlap, so a generator that ignored
    // the target could not meet both.
    for (const double target : {0.9, 0.3}) {
        o.targetFirstTry = target;
        o.targetAttempts = 1.5;
        EXPECT_NEAR(measure(o).firstTry, target, 0.1) << target;
    }
    // The options are shared by the whole test; targets left in place would go on steering and
    // hide the effect of difficulty.
    o.targetFirstTry.reset();
    o.targetAttempts.reset();
    o.difficulty = 2;
    const HumanMeasure easy = measure(o);
    o.difficulty = 9;
    const HumanMeasure hard = measure(o);
    EXPECT_GE(easy.firstTry, 0.8);
    EXPECT_LE(hard.firstTry, 0.4);
    EXPECT_GT(hard.expectedAttempts, easy.expectedAttempts);
}

TEST(LevelGeneratorTest, OptionsNoStageCanHaveAreRefused) {
    // Returns the error text, or nothing if the options are accepted. A refusal that gives no
    // reason therefore looks like an acceptance and fails the checks below.
    auto invalid = [](auto change) {
        GeneratorOptions o;
        change(o);
        std::string error;
        return o.Valid(error) ? std::string() : error;
    };
    // The defaults must pass first; only then is each refusal below due to the one change made.
    EXPECT_EQ(invalid([](GeneratorOptions&) {}), "");
    EXPECT_NE(invalid([](GeneratorOptions& o) { o.difficulty = std::nan(""); }), "");
    EXPECT_NE(invalid([](GeneratorOptions& o) { o.episodeID = "7"; }), "");
    EXPECT_NE(invalid([](GeneratorOptions& o) { o.targetSlack = 0.5; }), "");
    EXPECT_NE(invalid([](GeneratorOptions& o) { o.speed = 1e30f; }), "");
    EXPECT_NE(invalid([](GeneratorOptions& o) { o.targetFirstTry = 1.5; }), "");
    // Clearing a stage takes at least one try, so an average below 1 cannot be reached.
    EXPECT_NE(invalid([](GeneratorOptions& o) { o.targetAttempts = 0.5; }), "");
    // Either list would be fine alone; it is the idea standing in both that no stage can satisfy.
    EXPECT_NE(invalid([](GeneratorOptions& o) {
                  o.require = {Idea::Lock};
                  o.forbid = {Idea::Lock};
              }),
              "");
}

}  // namespace
}  // namespace roadmend::levels
