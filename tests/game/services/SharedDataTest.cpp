/*
 * Checks the typed access to the player's saved progress and switches, and the lookup of the level
 * and episode records that the saved ids point to. A getter that finds no value writes its default
 * to the store, so reading has a lasting effect; setters write to the same keys. The tests
 * therefore look at the raw store next to the getters. The record lookups also need a parsed
 * static document and follow the ids on every call.
 */
#include "game/services/SharedData.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/settings/SettingsStore.h"
#include "tests/game/services/PuzzleFixture.h"

namespace roadmend {
namespace {

using engine::SettingsStore;
using testing::PuzzleFixture;

class SharedDataTest : public PuzzleFixture {};

TEST_F(SharedDataTest, FirstReadWritesTheDefaultUnderItsKey) {
    struct IntCase {
        const char* key;
        // The readers share one int signature so that numbers and switches fit in one table; the
        // boolean getters are wrapped to 1 or 0.
        std::function<int()> read;
        int expected;
    };
    const IntCase ints[] = {
        {"stage_id", SharedData::stageID, 1},
        {"all_clear_count", SharedData::allClearCount, 0},
        {"fail_count", SharedData::failCount, 0},
        {"play_count", SharedData::playCount, 0},
        {"sfx_on", [] { return int(SharedData::sfxOn()); }, 1},
        {"bgm_on", [] { return int(SharedData::bgmOn()); }, 1},
        {"tutorial_rotate_finished", [] { return int(SharedData::tutorialRotateFinished()); }, 0},
        {"tutorial_forked_finished", [] { return int(SharedData::tutorialForkedFinished()); }, 0},
    };
    auto& store = SettingsStore::Current();
    for (const auto& c : ints) {
        SCOPED_TRACE(c.key);
        // The key must be absent first, or the check after the read would not prove that the
        // getter wrote it.
        ASSERT_FALSE(store.HasKey(c.key));
        EXPECT_EQ(c.read(), c.expected);
        ASSERT_TRUE(store.HasKey(c.key));
        // No default equals -77, so a match can only come from a stored value.
        EXPECT_EQ(store.GetInt(c.key, -77), c.expected);
    }
    ASSERT_FALSE(store.HasKey("episode_id"));
    EXPECT_EQ(SharedData::episodeID(), "1-1");
    EXPECT_EQ(store.GetString("episode_id"), "1-1");
}

TEST_F(SharedDataTest, SavedBooleansAreTrueOnlyWhenExactlyOne) {
    auto& store = SettingsStore::Current();
    // A switch is not read as "nonzero is true": 2 and -1 both count as off.
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [stored, expected] : cases) {
        store.SetInt("sfx_on", stored);
        store.SetInt("tutorial_forked_finished", stored);
        EXPECT_EQ(SharedData::sfxOn(), expected) << stored;
        EXPECT_EQ(SharedData::tutorialForkedFinished(), expected) << stored;
    }
    SharedData::SetBgmOn(false);
    EXPECT_EQ(store.GetInt("bgm_on", -1), 0);
    SharedData::SetBgmOn(true);
    EXPECT_EQ(store.GetInt("bgm_on", -1), 1);
}

TEST_F(SharedDataTest, SettersWriteThroughAndExistingValuesAreKept) {
    // A value that is already there must win over the default "1-1".
    SettingsStore::Current().SetString("episode_id", "3-2");
    EXPECT_EQ(SharedData::episodeID(), "3-2");
    SharedData::SetStageID(12);
    SharedData::SetFailCount(3);
    EXPECT_EQ(SettingsStore::Current().GetInt("stage_id"), 12);
    EXPECT_EQ(SharedData::stageID(), 12);
    EXPECT_EQ(SharedData::failCount(), 3);
}

TEST_F(SharedDataTest, BeforeSceneIsMainSceneUntilStored) {
    EXPECT_EQ(SharedData::beforeScene(), "MainScene");
    SharedData::SetBeforeScene("GameScene");
    EXPECT_EQ(SharedData::beforeScene(), "GameScene");
}

TEST_F(SharedDataTest, CurrentRecordsFollowTheStoredIds) {
    // Builds the 35 tile entries as one JSON list, with a comma before each entry but the first.
    std::string cells;
    for (int i = 0; i < 35; ++i) cells += std::string(i ? "," : "") + "\"2\"";
    // Stages 1 and 5 differ in speed alone, so the speed tells which record was returned.
    auto level = [&](const char* speed) {
        return std::string(R"({"episode_id": "1-1", "speed": )") + speed + R"(, "tiles": [)" +
               cells + "]}";
    };
    // Stage 6 is a record too broken to read: there, but without a record to hand out.
    ASSERT_TRUE(Statics::Init(R"({"levels": {"1": )" + level("1") + R"(, "5": )" + level("5") +
                              R"(, "6": {"speed": 2}},
                                  "episodes": {"1-1": {"start_stage": 1, "end_stage": 6},
                                               "2-1": {"start_stage": 9, "end_stage": 9}}})"));
    // No stage has been stored yet, so the default id 1 selects the first record.
    ASSERT_NE(SharedData::currentLevelData(), nullptr);
    EXPECT_EQ(SharedData::currentLevelData()->speed, 1);
    SharedData::SetStageID(5);
    EXPECT_EQ(SharedData::currentLevelData()->speed, 5);
    SharedData::SetStageID(6);
    EXPECT_EQ(SharedData::currentLevelData(), nullptr);
    // currentLevelData gives null both for a broken record and for a missing one; hasCurrentLevel
    // separates the two. Stage 6 is present but unreadable, stage 7 is not in the document at all.
    EXPECT_TRUE(SharedData::hasCurrentLevel());
    SharedData::SetStageID(7);
    EXPECT_EQ(SharedData::currentLevelData(), nullptr);
    EXPECT_FALSE(SharedData::hasCurrentLevel());

    // The episode starts from its own default, "1-1", and does not depend on the stage id, which
    // is 7 by now.
    EXPECT_EQ(SharedData::currentEpisodeData()->startStage, 1);
    SharedData::SetEpisodeID("2-1");
    EXPECT_EQ(SharedData::currentEpisodeData()->startStage, 9);
    SharedData::SetEpisodeID("9-9");
    EXPECT_EQ(SharedData::currentEpisodeData(), nullptr);
}

}  // namespace
}  // namespace roadmend
