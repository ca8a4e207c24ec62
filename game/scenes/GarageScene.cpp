/*
 * Wires the garage's controller to its laid-out tabs, grid, buttons and gacha reveal, after making
 * sure the shared services run. Rows and cells are handed over as templates, while the reveal is
 * instantiated at once.
 */
#include "game/scenes/GarageScene.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/GachaController.h"
#include "game/shell/DebugControls.h"
#include "game/shell/GarageController.h"

namespace roadmend {

namespace {

constexpr const char* kGacha = "Art/Prefabs/Garage/Gacha";
constexpr const char* kRow = "Scenes/Garage/Row";
constexpr const char* kCell = "Scenes/Garage/Cell";
constexpr const char* kADCar = "Canvas/ADCarButton";

// All paths grow from the one button path, so moving the button in the layout means changing only
// kADCar; "/Text" becomes "Canvas/ADCarButton/Text".
void WireADCarButton(SceneWiring& p, GarageController& g) {
    const std::string button = kADCar;
    g.adCarButton = p.Get<engine::Button>(button);
    g.adCarButtonText = p.Get<engine::Text>(button + "/Text");
    g.adIcon = p.Object(button + "/ADIcon");
    g.progress = p.Object(button + "/Progress");
    g.garageIcon = p.Object(button + "/GarageIcon");
    g.getACarText = p.Object(button + "/GetACarText");
}

// The group is shown or hidden by the debug switch, but both buttons are looked up either way,
// unlike in the main menu, which stops when the switch is off.
void WireDebug(SceneWiring& p, GarageController& g) {
    if (engine::SceneObject* debug = p.Object("Canvas/Debug"))
        debug->SetActive(DebugControls::shown());
    g.addAllButton = p.Get<engine::Button>("Canvas/Debug/AddAllButton");
    g.resetAllButton = p.Get<engine::Button>("Canvas/Debug/ResetAllButton");
}

}  // namespace

void BuildGarageScene() {
    GameServices::EnsureStarted();
    SceneWiring paths(kGarageSceneName);
    engine::SceneObject* controllerObject = paths.Object("GarageController");
    // A layout without a "GarageController" object still works: the controller then goes on the
    // scene's root, so garage does not depend on that lookup.
    auto* garage =
        (controllerObject ? controllerObject : paths.root())->AddComponent<GarageController>();
    garage->backButton = paths.Get<engine::Button>("Canvas/Header/BackButton");
    garage->adTabButton = paths.Get<engine::Button>("Canvas/ADTab");
    garage->stageTabButton = paths.Get<engine::Button>("Canvas/StageTab");
    WireADCarButton(paths, *garage);
    WireDebug(paths, *garage);
    garage->garageScroll = paths.Get<engine::ScrollRect>("Canvas/Scroll");
    garage->rowPrefab = paths.Template(kRow);
    garage->colPrefab = paths.Template(kCell);
    garage->untouchable = paths.Object("Canvas/Untouchable");
    garage->garageCanvas = paths.Get<engine::Canvas>("Canvas");
    // The field is set only when the template could be made, and the GachaController is added
    // before the object is handed to the garage.
    if (engine::SceneObject* gacha = paths.Instantiate(kGacha, "GachaStage")) {
        gacha->AddComponent<GachaController>();
        garage->gacha = gacha;
    }
}

}  // namespace roadmend
