#include "game/puzzle/CarController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/BareMixer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/AudioClip.h"
#include "engine/resources/Sprite.h"
#include "engine/testing/BareRunner.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/StageLoader.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {
namespace {

// A straight road up the middle column whose first cell turns into a curve once the car has left
// it, with the shipped car art and scene objects, driven in map-tool mode (no stage flow).
class CarControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->EmptyScene();
        nlohmann::json tiles = nlohmann::json::array();
        for (int i = 0; i < Constants::NUM_CELLS; ++i)
            tiles.push_back(i % Constants::NUM_COLS != 2 ? "0" : i == 32 ? "2,3" : "2");
        nlohmann::json doc = {
            {"levels", {{"1", {{"episode_id", "1-1"}, {"tiles", tiles}, {"shuffle", 0}}}}},
            {"episodes", {{"1-1", {{"start_stage", 1}, {"end_stage", 1}}}}},
            {"cars", {{"1", {{"unlock", "ad"}}}}}};
        ASSERT_TRUE(Statics::Init(doc.dump()));

        auto* board = engine::SceneObject::Create("Board");
        loader = board->AddComponent<StageLoader>();
        loader->tilemap = board->AddComponent<engine::Tilemap>();
        loader->LoadLevel();
        tilemap = loader->tilemap.get();

        auto* carObject = engine::SceneObject::Create("Car");
        carObject->transform().SetPosition({0.5f, -3.5f, 0});
        car = carObject->AddComponent<CarController>();
        car->tilemap = tilemap;
        car->SetBoard(loader->play());
        car->tileChanger = Place("Art/Prefabs/InGame/TileChanger");
        car->questionBubble = Place("Art/Prefabs/InGame/QuestionBubble");
        car->speedDown = Place("Art/Prefabs/InGame/SpeedDown");
        runner->Step();
    }
    void TearDown() override { runner.reset(); }
    static engine::SceneObject* Place(const char* path) {
        return engine::Instantiate(CachedResources::Load<engine::Prefab>(path));
    }
    void Release(bool slowCar) {
        car->ResetAll(true, true, 2.0f, slowCar);
        car->StartSequence(car->Ready());
    }
    std::shared_ptr<RoadTile> FirstCell() const {
        return tilemap->GetTile<RoadTile>(Constants::CellOf(6, 2));
    }

    std::unique_ptr<engine::testing::BareRunner> runner;
    StageLoader* loader = nullptr;
    engine::Tilemap* tilemap = nullptr;
    CarController* car = nullptr;
};

TEST_F(CarControllerTest, TheSlowCarSignShowsOnTheCarUntilItSetsOff) {
    Release(true);
    EXPECT_TRUE(car->speedDown->activeSelf());
    const engine::Vec3 at = car->transform().position(), sign = car->speedDown->transform().position();
    EXPECT_LT(std::hypot(sign.x - at.x, sign.y - at.y), 1.0f) << "the sign stands on the car";
    runner->StepSeconds(3.5);  // start animation and most of the three-second wait
    EXPECT_TRUE(car->speedDown->activeSelf());
    runner->StepSeconds(0.5);
    EXPECT_FALSE(car->speedDown->activeSelf());
}

// The piece comes on in the board, which locks the cell (its owner runs the lock down); the tile
// draws it in the same frame and the change animation plays over it.
TEST_F(CarControllerTest, AQueuedPieceComesOnBehindTheCarUnderItsChangeAnimation) {
    Release(false);
    for (int i = 0; i < 60 * 10 && loader->board().cell(32).tileNum == 2; ++i) runner->Step();
    ASSERT_EQ(loader->board().cell(32).tileNum, 3);
    EXPECT_EQ(FirstCell()->currentTile(), 3);
    EXPECT_EQ(FirstCell()->sprite->path(), "Art/Sprites/Road/episode_1-1/tile_2");
    EXPECT_TRUE(car->tileChanger->activeSelf());
    EXPECT_TRUE(loader->play()->Changing(32));
    EXPECT_FALSE(loader->play()->MayTap(32));
    runner->StepSeconds(0.45);  // the change clip is 0.4 s
    EXPECT_FALSE(car->tileChanger->activeSelf());
}

TEST_F(CarControllerTest, AMapToolRunKeepsItsResultAndShowsThePoseOfTheDriver) {
    Release(false);
    int bestCombo = 0;
    for (int i = 0; i < 60 * 20 && SharedData::stageResult() == Result::None; ++i) {
        runner->Step();
        bestCombo = std::max(bestCombo, car->state().comboCount);
    }
    EXPECT_EQ(SharedData::stageResult(), Result::Success);
    EXPECT_TRUE(car->stopped());
    EXPECT_FLOAT_EQ(car->transform().position().x, car->state().position.x);
    EXPECT_FLOAT_EQ(car->transform().position().y, car->state().position.y);
    // Every cell of the straight was joined when the car reached it.
    EXPECT_GE(bestCombo, 5);
}

TEST_F(CarControllerTest, TheBlinkerSoundsOnceAtAForkWhileTheBubbleShows) {
    // A T-junction on the middle column, open below, right and above: the car asks there.
    nlohmann::json tiles = nlohmann::json::array();
    for (int i = 0; i < Constants::NUM_CELLS; ++i)
        tiles.push_back(i == 17 ? "8" : i == 18 ? "4" : i % Constants::NUM_COLS != 2 ? "0" : "2");
    nlohmann::json doc = {
        {"levels", {{"1", {{"episode_id", "1-1"}, {"tiles", tiles}, {"shuffle", 0}}}}},
        {"episodes", {{"1-1", {{"start_stage", 1}, {"end_stage", 1}}}}},
        {"cars", {{"1", {{"unlock", "ad"}}}}}};
    Statics::Reset();
    ASSERT_TRUE(Statics::Init(doc.dump()));
    engine::Scenes::Find("Board")->GetComponent<StageLoader>()->LoadLevel();
    SharedData::SetTutorialForkedFinished(true);
    auto* sounds = engine::SceneObject::Create("SFX");
    sounds->AddComponent<engine::AudioSource>();
    sounds->AddComponent<engine::AudioSource>();
    auto* sfx = sounds->AddComponent<SFXManager>();
    sfx->carBlinker = CachedResources::Load<engine::AudioClip>("Sound/SFX/InGame/Car/Blinker");
    ASSERT_NE(sfx->carBlinker, nullptr);
    sfx->Awake();
    SFXManager::SetSFXOn(true);

    Release(false);
    for (int i = 0; i < 60 * 20 && !car->state().questionShown; ++i) runner->Step();
    ASSERT_TRUE(car->state().questionShown) << "the car never met the fork";
    runner->Step(12);
    ASSERT_TRUE(car->state().questionShown);
    auto* mixer = dynamic_cast<engine::BareMixer*>(&engine::AudioSource::CurrentMixer());
    ASSERT_NE(mixer, nullptr);
    // Played once when the fork came, not started again on every frame at it.
    EXPECT_GT(mixer->position(SFXManager::carSource()->channel()), 0.15);
}

}  // namespace
}  // namespace roadmend
