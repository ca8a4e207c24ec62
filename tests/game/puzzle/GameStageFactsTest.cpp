#include "game/puzzle/GameStageFacts.h"

#include "game/services/Statics.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend {
namespace {

using testing::PuzzleFixture;

class GameStageFactsTest : public PuzzleFixture {};

// The stage flow asks the checked records: a stage too broken to read still exists (the game
// does not end at it, nor start over), but has no episode, speed or car of its own.
TEST_F(GameStageFactsTest, TheFlowReadsTheCheckedRecords) {
    std::string cells;
    for (int i = 0; i < 35; ++i) cells += std::string(i ? "," : "") + "\"2\"";
    ASSERT_TRUE(Statics::Init(
        R"({"levels": {"1": {"episode_id": "1-2", "speed": 2, "unlock_car": 3, "random_car": 1,)"
        R"( "tiles": [)" + cells + R"(]},
                       "2": {"episode_id": "1-2", "speed": 40, "random_car": true, "tiles": [)" +
        cells + R"(]},
                       "3": {"episode_id": "1-2", "speed": 3, "tiles": ["2"]}},
            "episodes": {"1-2": {"start_stage": 1, "end_stage": 3}},
            "cars": {"3": {"unlock": "stage"}}})"));
    struct Case {
        int stage;
        bool exists;
        const char* episode;
        float speed;
        int unlockCar;
        bool randomCar;
    };
    const Case cases[] = {
        {1, true, "1-2", 2, 3, true},
        // A speed past the limit is the default; only the number 1 offers a random car.
        {2, true, "1-2", GameStageFacts::DEFAULT_SPEED, -1, false},
        {3, true, "", GameStageFacts::DEFAULT_SPEED, -1, false},
        {4, false, "", GameStageFacts::DEFAULT_SPEED, -1, false},
    };
    GameStageFacts facts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(facts.HasLevel(c.stage), c.exists);
        EXPECT_EQ(facts.EpisodeOf(c.stage), c.episode);
        EXPECT_FLOAT_EQ(facts.SpeedOf(c.stage), c.speed);
        EXPECT_EQ(facts.UnlockCarOf(c.stage), c.unlockCar);
        EXPECT_EQ(facts.RandomCarOf(c.stage), c.randomCar);
    }
}

}  // namespace
}  // namespace roadmend
