// Every stage of the shipped static data builds a full board, with art, and without a complaint.
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/StageLoader.h"
#include "game/rules/Constants.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

#include <gtest/gtest.h>

namespace roadmend {
namespace {

// A file that cannot be opened gives an empty string here, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Loads the stages one after another through a single loader, so each board is also built over the
// tiles of the stage before it.
TEST(ShippedLevelsTest, EveryStageLoadsWithItsArt) {
    engine::RuntimeOptions options;
    options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
    options.logToFile = false;
    engine::testing::BareRunner runner(options);
    runner.EmptyScene();
    ASSERT_TRUE(Statics::Init(ReadFile(std::string(ROADMEND_SOURCE_DIR) + "/assets/static.json")));

    std::vector<std::string> problems;
    // Added after Init, so only lines logged from here on are gathered; problems found in the
    // document are reported from its own list below.
    const int logId =
        engine::Log::AddListener([&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error || t == engine::LogType::Warning) problems.push_back(m);
        });
    auto* board = engine::SceneObject::Create("Board");
    auto* loader = board->AddComponent<StageLoader>();
    loader->tilemap = board->AddComponent<engine::Tilemap>();

    const StaticDocument* doc = Statics::Document();
    ASSERT_NE(doc, nullptr);
    for (const StaticProblem& p : doc->problems()) ADD_FAILURE() << p.Text();
    ASSERT_FALSE(doc->levels().empty());
    EXPECT_EQ(doc->levels().size(), doc->stageNumbers().size()) << "every record is readable";
    for (const auto& [stage, record] : doc->levels()) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Without a count for its episode, a scenery code would be shown as variant 0 and logged
        // as an error.
        EXPECT_TRUE(Constants::EmptyTileCount(record.episodeID).has_value());
        EXPECT_NE(doc->Episode(record.episodeID), nullptr);
        // LoadLevel takes no arguments: the stage and the episode reach it through SharedData, so
        // both are set first.
        SharedData::SetEpisodeID(record.episodeID);
        SharedData::SetStageID(stage);
        // Cleared for each stage so that a logged line is reported under the stage that caused it.
        problems.clear();
        loader->LoadLevel();
        // 35 cells in 7 rows of 5, plus Start and End.
        EXPECT_EQ(loader->tilemap->tileCount(), 37u);
        for (const auto& p : problems) ADD_FAILURE() << p;
    }
    engine::Log::RemoveListener(logId);
}

}  // namespace
}  // namespace roadmend
