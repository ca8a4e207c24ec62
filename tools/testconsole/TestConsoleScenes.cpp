#include "tools/testconsole/TestConsoleScenes.h"

#include "engine/core/SceneObject.h"
#include "engine/world/Camera.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/adsdk/AdTypes.h"
#include "tools/testconsole/ApiTest.h"
#include "tools/testconsole/Test.h"

namespace Tavrel {

namespace {

// A plain grey background behind the console (a tap on the screen goes through the main camera).
void AddCamera() {
    auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x808080);
}

}  // namespace

void BuildNativeTestScene() {
    AddCamera();
    engine::SceneObject::Create("Test")->AddComponent<Test>();
}

void BuildAdsTestScene() {
    AddCamera();
    // The local ad network plays as the ROADMEND_AD_* variables say (fill, delays, the choice).
    adsdk::AdNetwork::Instance().Reset(
        adsdk::AdNetworkSettings::FromEnvironment(adsdk::PlayerChoice::Manual));
    engine::SceneObject::Create("ApiTest")->AddComponent<ApiTest>();
}

}  // namespace Tavrel
