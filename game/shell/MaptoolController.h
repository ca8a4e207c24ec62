#pragma once
// The map tool, the level editor: paints the board with the palette of the current episode, locks,
// mirrors and queues cells, loads a stage of the static data to change it, test-drives the board
// with the real car in map-tool mode and exports it as the text of a level record. Its Check runs
// the stage solver on the board as it stands and draws the route it found over the board.
//
// The design is a value apart from the board on screen (MaptoolDesign): every edit is checked by
// the level checker's cell rules before it is made (a refused edit changes nothing and says why
// on screen), Ctrl+Z and Ctrl+Y undo and redo it, a test drive drives a copy, and Reset stage,
// Export, Copy, Check and Save always read the design. A Check or export made before the last
// edit is marked stale. With a document file (`--static FILE`) Save writes the stage back into it
// and Reload reads it again.
//
// Mouse and keys: a left click paints the cell with the palette selection (Left Control queues it
// behind a road piece, Left Shift locks or unlocks instead), F mirrors the selected scenery cell,
// Escape clears the palette selection, a right click selects a cell without changing it, Enter in
// the stage field loads that stage; during a test drive a left click turns the tile instead.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rules/Constants.h"
#include "game/rules/MaptoolCheck.h"
#include "game/rules/MaptoolDesign.h"
#include "game/rules/PlayBoard.h"
#include "game/rules/TileType.h"

namespace engine {
class Button;
class InputField;
class Prefab;
class SceneObject;
class ScrollRect;
class Text;
class Tilemap;
}  // namespace engine

namespace roadmend {

class CarController;
class RoadTile;
class RouteDrawing;
class TilePreview;

class MaptoolController : public engine::Component {
  public:
    static constexpr int TILES_PER_ROW = 4;
    static constexpr float DEFAULT_SPEED = LevelRecord::kDefaultSpeed;
    // A level's own limit: what the tool drives, it can save.
    static constexpr float MAX_SPEED = LevelRecord::kMaxSpeed;
    static constexpr const char* FALLBACK_EPISODE = MaptoolDesign::kDefaultEpisode;

    MaptoolController();
    ~MaptoolController() override;

    void Start() override;
    void Update() override;

    // The commands.
    void ResetAll();
    void ResetStage();
    void OnClickToStatic();
    void OnClickCopy();
    void OnClickStart();
    void OnClickShuffleAndStart();
    void OnClickEpisodeLoad();
    void OnClickStageLoad();
    void OnClickCheck();
    void OnClickSave();
    void OnClickReload();
    void Undo();
    void Redo();

    // Rebuilds every cell of the board from the design (`useStageData`) or as an empty board.
    void ResetMap(bool useStageData);
    void LoadTiles();
    void OnSelectTile(int tileIdx);
    void SetTileBackground(int tileIdx, bool selected);
    void UpdateTileAtPositionScroll();
    void ClearTileAtPositionScroll();
    void OnClickTileAtPosition(int tileIdx);

    // Supplied by the scene.
    engine::Ref<engine::SceneObject> car;
    engine::Ref<engine::ScrollRect> tileAtPositionScroll;
    std::shared_ptr<engine::Prefab> tileAtPositionPrefab;
    engine::Ref<engine::ScrollRect> tilesScroll;
    std::shared_ptr<engine::Prefab> tilesScrollPrefab;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> shuffleStartButton;
    engine::Ref<engine::Button> resetStageButton;
    engine::Ref<engine::Button> resetAllButton;
    engine::Ref<engine::Button> toStaticButton;
    engine::Ref<engine::Button> copyButton;
    engine::Ref<engine::Button> episodeButton;
    engine::Ref<engine::Button> stageLoadButton;
    engine::Ref<engine::Button> saveButton;
    engine::Ref<engine::Button> reloadButton;
    engine::Ref<engine::Button> undoButton;
    engine::Ref<engine::Button> redoButton;
    engine::Ref<engine::InputField> speedInput;
    engine::Ref<engine::InputField> episodeInput;
    engine::Ref<engine::InputField> stageInput;
    engine::Ref<engine::Text> stageString;
    engine::Ref<engine::Tilemap> tilemap;
    engine::Ref<CarController> carController;
    // The Check: its button, its verdict, the drawing of its route, and the measure of the
    // difficulty figure (none: no figure).
    engine::Ref<engine::Button> checkButton;
    engine::Ref<engine::Text> checkString;
    engine::Ref<RouteDrawing> routeDrawing;
    DifficultyMeasure difficultyMeasure;
    // How the test drive goes: driving, reached End or failed.
    engine::Ref<engine::Text> driveString;
    // The last refusal or problem, in words (also logged).
    engine::Ref<engine::Text> messageString;

    // What the editor shows now (tests and the dump read it).
    int selectedTileButtonIdx() const { return _selectedTileButtonIdx; }
    RoadTile* selectedTile() const { return _selectedTile.get(); }
    // The board the tiles draw: the design, or the test drive's copy of it.
    const Board& board() const { return _play->board(); }
    bool stageStarted() const { return _stageStarted; }
    const std::string& episodeID() const { return _episodeID; }
    const std::optional<MaptoolCheck>& lastCheck() const { return _lastCheck; }
    const MaptoolDesign& design() const { return _design; }
    // The Check and the export text were made from the design as it stands.
    bool checkCurrent() const { return _lastCheck && _checkRevision == _design.revision(); }
    bool exportCurrent() const { return _exportRevision == _design.revision(); }
    // The palette cell that selects `code`, or null.
    engine::SceneObject* PaletteCell(int code) const;
    // The board tile of cell index 0..34, or null.
    std::shared_ptr<RoadTile> TileAt(int index) const;
    static int CellIndex(engine::Vec3Int cell);
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    void WireButtons();
    void HandleKeys();
    void HandleMouse();
    std::shared_ptr<RoadTile> TileUnderMouse() const;
    void SelectCell(std::shared_ptr<RoadTile> tile);
    void ForgetSelectedCell();
    void ClearPaletteSelection();
    void ToggleFixed(RoadTile& tile);
    // Takes what `tile` shows after an edit on the board into the design, or puts the design's
    // cell back when the edit is refused.
    void KeepEdit(RoadTile& tile);
    // After any change of the design: the board shows it, stale results are marked.
    void DesignChanged();
    // Builds the board from `record` as the stage does (shuffled when `shuffle` is given) and
    // draws it.
    void ShowRecord(const LevelRecord& record, const ShuffleDraw& shuffle = {});
    void MarkStale();
    // On screen and in the log: a refusal or problem (a warning), or what a command did.
    void Say(const std::string& message);
    void Note(const std::string& message);
    void AddStackEntry(const RoadTile& tile, int code, int position);
    // The speed field as a speed; a text that is no usable speed is replaced by the default.
    float ReadSpeed();
    void ResetCar(float speed);
    void Release(bool shuffle);
    void EndTestDrive();
    // Back to the design after a drive, before an edit lands on the driven board.
    void LeaveDrive();
    // Undo or Redo: the board shows the design the step leads to.
    void WalkHistory(bool (MaptoolDesign::*step)(), const char* nothing);
    void ShowDrive();
    bool Typing() const;
    // `id` when it names an episode with a scenery count, else "1-1" (with a log line).
    std::string UsableEpisode(const std::string& id);
    void LoadRecord(const LevelRecord& record);
    void ShowEpisode();
    void ClearRoute();

    std::map<int, engine::Ref<engine::SceneObject>> _tileButtons;
    int _selectedTileButtonIdx = Constants::EMPTY_TILE;
    std::shared_ptr<RoadTile> _selectedTile;
    MaptoolDesign _design;
    uint64_t _checkRevision = 0, _exportRevision = 0;
    bool _stageStarted = false;
    bool _boardIsDrive = false;  // the board shows a drive, not the design
    bool _driveShown = false;  // the end of this drive is on the screen
    std::string _episodeID;
    std::shared_ptr<TilePreview> _tilePreview;
    // The board the tiles draw and the test drive runs on.
    std::shared_ptr<PlayBoard> _play = std::make_shared<PlayBoard>();
    std::optional<MaptoolCheck> _lastCheck;
};

}  // namespace roadmend
