/*
 * Turns the laid-out stage scene into a playable one: it adds the board, car and stage components
 * to objects of the layout and fills their fields with what it finds at fixed object paths.
 * BuildGameScene carries one SceneWiring and one StageController through the wiring helpers, while
 * the car gets its own references from WireCar. The tilemap is shared, as the stage and the car
 * hold the same pointer. The order matters at the end: LoadCredits writes through a field that
 * WireTutorialsAndCredits fills, and the cursor is added once the stage is wired.
 */
#include "game/scenes/GameScene.h"

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/BoardCursor.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/EndingSFX.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/puzzle/StageController.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/CachedResources.h"
#include "game/services/GachaController.h"

namespace roadmend {

namespace {

// World objects of their own templates, placed beside the layout's roots.
constexpr const char* kTileRotator = "Art/Prefabs/InGame/TileRotator";
constexpr const char* kTileChanger = "Art/Prefabs/InGame/TileChanger";
constexpr const char* kQuestionBubble = "Art/Prefabs/InGame/QuestionBubble";
constexpr const char* kSpeedDown = "Art/Prefabs/InGame/SpeedDown";
// The garage scene uses this same template, but hangs it on its "GachaStage" object; here it
// stands in the world, so PlaceGacha has to position and scale it.
constexpr const char* kGacha = "Art/Prefabs/Garage/Gacha";
constexpr const char* kDriver = "Art/Prefabs/InGame/EndingDriver";
// The reveal plays above the result panels and below the won-car pop-up.
// The reveal is laid out in canvas pixels; at this scale its burst fills the screen over the
// board and the won car shows at about the size of a board cell.
constexpr float kGachaScale = 0.012f;
constexpr engine::Vec3 kGachaPosition{0.5f, 1.0f, -5};
constexpr engine::Vec2 kZoomOffset{-0.15f, 0.2f};

// If the template cannot be instantiated, stage.gacha is left as it was and the rest of the scene
// is still built.
void PlaceGacha(SceneWiring& paths, StageController& stage) {
    engine::SceneObject* gacha = paths.Instantiate(kGacha, "");
    if (!gacha) return;
    gacha->transform().SetLocalPosition(kGachaPosition);
    // Only x and y shrink from canvas pixels to world size: 100 pixels across become 100 * 0.012 =
    // 1.2 units. Depth keeps its scale of 1.
    gacha->transform().SetLocalScale({kGachaScale, kGachaScale, 1});
    gacha->AddComponent<GachaController>();
    stage.gacha = gacha;
}

// Reads stage.creditText, so it has to run after WireTutorialsAndCredits; before that there would
// be no label to write to.
void LoadCredits(StageController& stage) {
    auto text = CachedResources::Load<engine::TextAsset>(kCreditsText);
    if (!text) {
        engine::Log::Error(std::string(kGameSceneName) + ": no credits text at " + kCreditsText);
        return;
    }
    // A missing text is logged above, but a missing label is passed over here without a message of
    // its own.
    if (auto* label = stage.creditText.get()) label->text = text->text;
}

// Car and stage refer to each other: car.go is the object carrying the StageController, and
// BuildGameScene stores the car's object in stage->car. The three helpers made here belong to the
// car alone; the tile rotator, made the same way, goes to the stage.
void WireCar(SceneWiring& paths, CarController& car, engine::SceneObject* stageObject,
             engine::Tilemap* board) {
    car.tilemap = board;
    car.go = stageObject;
    car.tileChanger = paths.Instantiate(kTileChanger, "");
    car.questionBubble = paths.Instantiate(kQuestionBubble, "");
    car.speedDown = paths.Instantiate(kSpeedDown, "");
}

// Every path is written out in full and is a plain string, so the compiler cannot notice a renamed
// or moved object. A change in the layout has to be repeated here.
void WireStart(SceneWiring& p, StageController& s) {
    s.startPanel = p.Object("Canvas/StartPanel");
    s.startStageText = p.Get<engine::Text>("Canvas/StartPanel/Card/StageText");
    s.startStageProgressImage = p.Object("Canvas/StartPanel/Card/ProgressImage");
    s.startStageProgressCar =
        p.Get<engine::Image>("Canvas/StartPanel/Card/ProgressImage/ProgressCar");
    s.startStageCountdownText = p.Get<engine::Text>("Canvas/StartPanel/Card/CountdownText");
}

// The setting button and the stage label sit on the HUD, outside the setting panel, so they do not
// depend on that panel being shown.
void WireSetting(SceneWiring& p, StageController& s) {
    s.settingButton = p.Get<engine::Button>("Canvas/HUD/SettingButton");
    s.stageLabel = p.Get<engine::Text>("Canvas/HUD/StageLabel/Text");
    s.settingPanel = p.Object("Canvas/SettingPanel");
    s.settingImage = p.Object("Canvas/SettingPanel/Card/SettingImage");
    s.settingResumeButton = p.Get<engine::Button>("Canvas/SettingPanel/Card/ResumeButton");
    s.settingReplayButton = p.Get<engine::Button>("Canvas/SettingPanel/Card/ReplayButton");
    s.settingToMainButton = p.Get<engine::Button>("Canvas/SettingPanel/Card/ToMainButton");
    s.settingCountdownText = p.Get<engine::Text>("Canvas/SettingPanel/Card/CountdownText");
    s.settingHintButton = p.Get<engine::Button>("Canvas/SettingPanel/Card/HintButton");
}

// Some nodes of the two result panels are fetched twice, once as an object and once as an
// Animator, so the layout must keep both on one node. "AdSlowButtons", for example, fills
// adSlowButtons as well as failSlowButtonAnimator.
void WireResults(SceneWiring& p, StageController& s) {
    s.successPanel = p.Object("Canvas/SuccessPanel");
    s.successNextStageButton = p.Get<engine::Button>("Canvas/SuccessPanel/Buttons/NextStageButton");
    s.successToMainButton = p.Get<engine::Button>("Canvas/SuccessPanel/Buttons/ToMainButton");
    s.successToGarageButton = p.Get<engine::Button>("Canvas/SuccessPanel/Buttons/ToGarageButton");
    s.successResultImageAnimator = p.Get<engine::Animator>("Canvas/SuccessPanel/ResultImage");
    s.successButtonAnimator = p.Get<engine::Animator>("Canvas/SuccessPanel/Buttons");

    s.failPanel = p.Object("Canvas/FailPanel");
    s.adSlowButtons = p.Object("Canvas/FailPanel/AdSlowButtons");
    s.slowButton = p.Get<engine::Button>("Canvas/FailPanel/AdSlowButtons/SlowButton");
    s.noThanksButton = p.Get<engine::Button>("Canvas/FailPanel/AdSlowButtons/NoThanksButton");
    s.failButtons = p.Object("Canvas/FailPanel/FailButtons");
    s.failReplayButton = p.Get<engine::Button>("Canvas/FailPanel/FailButtons/ReplayButton");
    s.failToMainButton = p.Get<engine::Button>("Canvas/FailPanel/FailButtons/ToMainButton");
    s.failToGarageButton = p.Get<engine::Button>("Canvas/FailPanel/FailButtons/ToGarageButton");
    // The skip and hint buttons hang directly under the fail panel and belong to neither button
    // group, so switching a group on or off does not touch them.
    s.skipLevelButton = p.Get<engine::Button>("Canvas/FailPanel/SkipLevelButton");
    s.failHintButton = p.Get<engine::Button>("Canvas/FailPanel/HintButton");
    s.failResultImageAnimator = p.Get<engine::Animator>("Canvas/FailPanel/ResultImage");
    s.failSlowButtonAnimator = p.Get<engine::Animator>("Canvas/FailPanel/AdSlowButtons");
    s.failButtonAnimator = p.Get<engine::Animator>("Canvas/FailPanel/FailButtons");
}

// These are the canvas parts around a won car. The reveal itself is a world object that PlaceGacha
// makes, so it is not looked up here.
void WirePopUps(SceneWiring& p, StageController& s) {
    s.gachaPopUpPanel = p.Object("Canvas/GachaPopUpPanel");
    s.gachaCarPanel = p.Object("Canvas/GachaPopUpPanel/Card/CarPanel");
    s.gachaNextStageButton = p.Get<engine::Button>("Canvas/GachaPopUpPanel/Card/NextStageButton");
    s.gachaToMainButton = p.Get<engine::Button>("Canvas/GachaPopUpPanel/Card/ToMainButton");
    s.gachaToGarageButton = p.Get<engine::Button>("Canvas/GachaPopUpPanel/Card/ToGarageButton");
    s.randomCarPanel = p.Object("Canvas/RandomCarPanel");
    s.randomCarImage = p.Get<engine::Image>("Canvas/RandomCarPanel/Card/CarImage");
    s.randomCarClaimButton = p.Get<engine::Button>("Canvas/RandomCarPanel/Card/ClaimButton");
    s.randomCarLoseItButton = p.Get<engine::Button>("Canvas/RandomCarPanel/Card/LoseItButton");
    s.untouchable = p.Object("Canvas/Untouchable");
}

void WireTutorialsAndCredits(SceneWiring& p, StageController& s) {
    s.tutorialParentPanel = p.Object("Canvas/TutorialParentPanel");
    s.tutorialPanel = p.Object("Canvas/TutorialParentPanel/TutorialPanel");
    s.tutorialRotate = p.Object("Canvas/TutorialParentPanel/TutorialPanel/Rotate");
    s.tutorialForked = p.Object("Canvas/TutorialParentPanel/TutorialPanel/Forked");
    s.tutorialCloseButton =
        p.Get<engine::Button>("Canvas/TutorialParentPanel/TutorialPanel/CloseButton");
    // The marks lie outside the canvas and get a RouteDrawing of their own, separate from the one
    // on "Route" that stage->routeDrawing points to. Without the object the field is simply not
    // set.
    if (engine::SceneObject* marks = p.Object("TutorialMarks"))
        s.tutorialMarks = marks->AddComponent<RouteDrawing>();
    s.creditPanel = p.Object("Canvas/CreditPanel");
    s.creditScroll = p.Get<engine::ScrollRect>("Canvas/CreditPanel/CreditScroll");
    s.creditText = p.Get<engine::Text>("Canvas/CreditPanel/CreditScroll/Viewport/CreditText");
    s.creditCloseButton = p.Get<engine::Button>("Canvas/CreditPanel/CloseButton");
}

}  // namespace

// Run once for each opening of the scene. The services come first and are left alone if they
// already run, so a second opening does not start a second set.
void BuildGameScene() {
    EndingSFX::Register();
    GameServices::EnsureStarted();
    SceneWiring paths(kGameSceneName);
    engine::SceneObject* boardObject = paths.Object("Board");
    engine::SceneObject* carObject = paths.Object("Car");
    engine::SceneObject* stageObject = paths.Object("StageController");
    // These three are the ones the scene cannot do without. If one is missing, the function ends
    // before any component is added, so no half-wired controller is left behind. Other objects,
    // such as "Route", are tested where they are used.
    if (!boardObject || !carObject || !stageObject) return;

    // The three components are added before any wiring because the helpers below take pointers to
    // them.
    auto* board = boardObject->AddComponent<engine::Tilemap>();
    auto* car = carObject->AddComponent<CarController>();
    auto* stage = stageObject->AddComponent<StageController>();
    stage->tilemap = board;
    stage->car = carObject;
    stage->tileRotator = paths.Instantiate(kTileRotator, "");
    if (engine::SceneObject* route = paths.Object("Route"))
        stage->routeDrawing = route->AddComponent<RouteDrawing>();
    // Kept as a prefab, unlike the tile rotator above, so no driver exists in the scene after this
    // call.
    stage->driverPrefab = CachedResources::Load<engine::Prefab>(kDriver);
    // The zoom centres on the driver standing beside the car.
    stage->zoomPositionX = kZoomOffset.x;
    stage->zoomPositionY = kZoomOffset.y;
    WireCar(paths, *car, stageObject, board);
    WireStart(paths, *stage);
    WireSetting(paths, *stage);
    WireResults(paths, *stage);
    WirePopUps(paths, *stage);
    WireTutorialsAndCredits(paths, *stage);
    PlaceGacha(paths, *stage);
    LoadCredits(*stage);
    // The cursor shares the stage object and gets a plain pointer to the controller beside it, set
    // after all the stage's own fields have been filled.
    stageObject->AddComponent<BoardCursor>()->stage = stage;
}

}  // namespace roadmend
