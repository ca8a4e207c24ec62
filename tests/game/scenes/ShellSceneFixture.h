#pragma once
// A shell scene of the built resources on the bare runtime, from a first start: offline unless a
// test says otherwise, ads answered by the local network (watched to the end, quickly), ad records
// sent to a closed loopback port.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "engine/ui/EventSystem.h"
#include "framework/ads/TvlMoPubManager.h"
#include "game/scenes/GarageScene.h"
#include "game/scenes/MainScene.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "game/shell/DebugControls.h"
#include "game/shell/MainController.h"
#include "platform/adsdk/AdNetwork.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScopedEnv.h"

namespace roadmend::testing {

class ShellSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        env.Set("ROADMEND_AD_LOG_DEV_HOST", "127.0.0.1:9");
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", "127.0.0.1:9");
        env.Set("ROADMEND_AD_CHOICE", "watch");
        env.Set("ROADMEND_AD_INIT_DELAY", "0.05");
        env.Set("ROADMEND_AD_LOAD_DELAY", "0.05");
        env.Set("ROADMEND_AD_REWARDED_SECONDS", "0.2");
        engine::RuntimeOptions options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = std::string(ROADMEND_BINARY_DIR) + "/bin/Resources";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        SetOnline(false);
        engine::EventSystem::current();  // lays out the canvases every frame, as a real run does
        engine::Scenes::Register(kMainSceneName, 1, BuildMainScene);
        engine::Scenes::Register(kGarageSceneName, 3, BuildGarageScene);
        // Stands in for the game scene: an empty scene of that name.
        engine::Scenes::Register("GameScene", 2, [] { engine::SceneObject::Create("GameScene"); });
    }
    void TearDown() override { runner.reset(); }
    void SetOnline(bool online) {
        runner->runtime().OverrideReachability(online ? engine::Reachability::ViaLocalAreaNetwork
                                                      : engine::Reachability::NotReachable);
    }

    // Opens a scene, runs its first frame and returns its controller.
    template <class Controller>
    Controller* Open(const std::string& scene, const std::string& controllerPath) {
        EXPECT_TRUE(runner->LoadScene(scene));
        runner->Step();
        engine::SceneObject* o = engine::Scenes::FindPath(controllerPath);
        return o ? o->GetComponent<Controller>() : nullptr;
    }
    // Clicks a button as a person would and lets the frame run.
    void Click(const std::string& path) {
        EXPECT_EQ(runner->Click(path), engine::ClickResult::Clicked) << path;
        runner->Step();
    }
    void StepUntil(const std::function<bool()>& done, double seconds) {
        for (int frame = 0; frame < seconds * 60 && !done(); ++frame) runner->Step();
    }
    static bool Shown(const std::string& path) {
        engine::SceneObject* o = engine::Scenes::FindPath(path);
        return o && o->activeInHierarchy();
    }

    testsupport::ScopedEnv env;
    testsupport::LogRecorder log;
    std::unique_ptr<engine::testing::BareRunner> runner;
};

}  // namespace roadmend::testing
