/*
 * Sets up the level editor: a board, a test car and the map tool's controller, with its buttons,
 * inputs and lists found by object path. The car and the controller hold the same tilemap, so a
 * test drive runs on the very board being edited. BuildMaptoolScene checks its three required
 * objects first, adds the components, then lets WireCommands and WireFields fill the controller.
 */
#include "game/scenes/MaptoolScene.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/CarManager.h"
#include "game/shell/MaptoolController.h"

namespace roadmend {

namespace {

// These three are the same helpers the stage scene gives its car; they are made anew here for the
// editor's car.
constexpr const char* kTileChanger = "Art/Prefabs/InGame/TileChanger";
constexpr const char* kQuestionBubble = "Art/Prefabs/InGame/QuestionBubble";
constexpr const char* kSpeedDown = "Art/Prefabs/InGame/SpeedDown";
constexpr const char* kPaletteRow = "Scenes/Maptool/PaletteRow";
constexpr const char* kStackEntry = "Scenes/Maptool/StackEntry";

// Most of the commands are under "Canvas/Commands", but the episode and stage load buttons stand
// beside their input fields under "Canvas/Inputs".
void WireCommands(SceneWiring& p, MaptoolController& m) {
    m.startButton = p.Get<engine::Button>("Canvas/Commands/StartButton");
    m.shuffleStartButton = p.Get<engine::Button>("Canvas/Commands/ShuffleStartButton");
    m.checkButton = p.Get<engine::Button>("Canvas/Commands/CheckButton");
    m.resetStageButton = p.Get<engine::Button>("Canvas/Commands/ResetStageButton");
    m.resetAllButton = p.Get<engine::Button>("Canvas/Commands/ResetAllButton");
    m.toStaticButton = p.Get<engine::Button>("Canvas/Commands/ToStaticButton");
    m.copyButton = p.Get<engine::Button>("Canvas/Commands/CopyButton");
    m.undoButton = p.Get<engine::Button>("Canvas/Commands/UndoButton");
    m.redoButton = p.Get<engine::Button>("Canvas/Commands/RedoButton");
    m.saveButton = p.Get<engine::Button>("Canvas/Commands/SaveButton");
    m.reloadButton = p.Get<engine::Button>("Canvas/Commands/ReloadButton");
    m.episodeButton = p.Get<engine::Button>("Canvas/Inputs/EpisodeButton");
    m.stageLoadButton = p.Get<engine::Button>("Canvas/Inputs/StageLoadButton");
}

// The inputs are fetched as InputField because the user types in them; the five strings are plain
// Text fields for output.
void WireFields(SceneWiring& p, MaptoolController& m) {
    m.speedInput = p.Get<engine::InputField>("Canvas/Inputs/SpeedInput");
    m.episodeInput = p.Get<engine::InputField>("Canvas/Inputs/EpisodeInput");
    m.stageInput = p.Get<engine::InputField>("Canvas/Inputs/StageInput");
    m.stageString = p.Get<engine::Text>("Canvas/Export/StageString");
    m.checkString = p.Get<engine::Text>("Canvas/Check/CheckString");
    m.driveString = p.Get<engine::Text>("Canvas/DriveString");
    m.messageString = p.Get<engine::Text>("Canvas/MessageString");
    m.tilesScroll = p.Get<engine::ScrollRect>("Canvas/Palette");
    // Template yields something to copy rather than an object in the scene, so the palette has no
    // rows from this call. The stack list below is set up the same way.
    m.tilesScrollPrefab = p.Template(kPaletteRow);
    m.tileAtPositionScroll = p.Get<engine::ScrollRect>("Canvas/Stack");
    m.tileAtPositionPrefab = p.Template(kStackEntry);
}

}  // namespace

// Only the car collection is started, not the whole of GameServices, so this function brings up no
// effects, music, background camera or ads.
void BuildMaptoolScene(const DifficultyMeasure& difficulty) {
    // The test drive uses the player's current car.
    CarManager::Init();
    SceneWiring paths(kMaptoolSceneName);
    engine::SceneObject* boardObject = paths.Object("Board");
    engine::SceneObject* carObject = paths.Object("Car");
    engine::SceneObject* controllerObject = paths.Object("MaptoolController");
    // Tested before anything is added: if the board, car or controller object is missing, the
    // scene is left without components. The car collection has been initialized by then.
    if (!boardObject || !carObject || !controllerObject) return;

    auto* board = boardObject->AddComponent<engine::Tilemap>();
    auto* car = carObject->AddComponent<CarController>();
    // The car gets the board and its three helpers, but its go field, which the stage scene points
    // at the stage controller's object, is not set here.
    car->tilemap = board;
    car->tileChanger = paths.Instantiate(kTileChanger, "");
    car->questionBubble = paths.Instantiate(kQuestionBubble, "");
    car->speedDown = paths.Instantiate(kSpeedDown, "");

    auto* maptool = controllerObject->AddComponent<MaptoolController>();
    maptool->tilemap = board;
    maptool->car = carObject;
    // The route drawing is optional; without a "Route" object the controller's field is not set
    // and the wiring goes on.
    if (engine::SceneObject* route = paths.Object("Route"))
        maptool->routeDrawing = route->AddComponent<RouteDrawing>();
    maptool->difficultyMeasure = difficulty;
    WireCommands(paths, *maptool);
    WireFields(paths, *maptool);
}

}  // namespace roadmend
