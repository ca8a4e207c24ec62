#include "tools/levels/LevelGenerator.h"

#include <gtest/gtest.h>

#include "game/puzzle/StaticDocument.h"

namespace roadmend::levels {
namespace {

TEST(LevelGeneratorTest, GeneratedStagesReadBackCleanAndSolve) {
    LevelGenerator generator;
    struct Case {
        const char* episode;
        double difficulty;
    };
    for (const Case& c : {Case{"1-1", 1}, Case{"3-2", 5}, Case{"4-1", 7}, Case{"6", 10}}) {
        const auto record = generator.Generate({c.episode, c.difficulty, 42});
        ASSERT_TRUE(record.has_value()) << c.episode;
        // The printed form is what an author pastes into the document.
        std::vector<StaticProblem> issues;
        const auto back = StaticDocument::ParseLevelText(record->ToJson(), issues);
        ASSERT_TRUE(back.has_value()) << record->ToJson();
        for (const StaticProblem& i : issues)
            ADD_FAILURE() << c.episode << ": " << i.where << ": " << i.message;
        EXPECT_EQ(back->tiles, record->tiles);
        EXPECT_EQ(back->fixed, record->fixed);
        EXPECT_FALSE(back->shuffle);
        EXPECT_TRUE(LevelSolver().Solve(*back).solvable) << c.episode;
        EXPECT_TRUE(LevelSolver(SolverOptions{.turningCar = false}).Solve(*back).solvable)
            << c.episode;
    }
    // The same seed gives the same stage.
    EXPECT_EQ(generator.Generate({"2-1", 4, 9})->tiles, generator.Generate({"2-1", 4, 9})->tiles);
}

}  // namespace
}  // namespace roadmend::levels
