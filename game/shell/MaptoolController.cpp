/*
 * A level editor that works with two copies of a level: _design holds the edited record with its
 * history, and _play holds the board on the screen. An edit is tried on the board or asked of the
 * design, the design accepts or refuses it, and the board is drawn again from the design. A test
 * drive loads an exported copy into the same board; _stageStarted marks a running drive, and
 * _boardIsDrive a board that still shows one and has to be left before an edit. The design's
 * revision, noted at each export and Check, tells when their shown texts are stale.
 */
#include "game/shell/MaptoolController.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/core/DecimalText.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/puzzle/StageLoader.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Board.h"
#include "game/rules/RoadHint.h"
#include "game/rules/StaticDocument.h"
#include "game/services/CachedResources.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

constexpr const char* kPaletteButton = "Button";
constexpr const char* kStackPicture = "Tile";
constexpr engine::Color kPaletteSelected{1, 0, 0, 1};
// Differs from the selected colour in alpha alone: the background is still there but invisible.
constexpr engine::Color kPaletteUnselected{1, 0, 0, 0};

// The road rows of the palette; 0 leaves a blank, not interactable cell.
constexpr int kRoadRows[][MaptoolController::TILES_PER_ROW] = {
    {1, 2, 0, 15}, {3, 4, 5, 6}, {7, 8, 9, 10}, {11, 12, 13, 14}};
// The same number is scenery variant 0, so a 0 means a blank in the road rows only; in a scenery
// row it is a real choice.
constexpr int kBlank = 0;
constexpr double kMaxStage = 100000;
constexpr const char* kStaleExport = "Stale: the design changed since this export (press Export)";

// What the speed field shows for the default speed, written as an export writes a speed.
std::string DefaultSpeedText() {
    return LevelRecord::SpeedText(MaptoolController::DEFAULT_SPEED);
}

// A stage number typed into the stage field: a whole decimal from 1 to kMaxStage.
std::optional<int> StageNumber(const std::string& typed) {
    const std::optional<double> number = engine::ParseDecimal(typed);
    // The range is tested before the cast, so the conversion to int cannot overflow. "12" gives
    // 12, while "0", "2.5" and "100001" give nothing.
    if (!number || *number < 1 || *number > kMaxStage || *number != std::floor(*number))
        return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace

MaptoolController::MaptoolController() = default;
MaptoolController::~MaptoolController() = default;

// Narrower than Board::IndexAt: an index outside 0 to NUM_CELLS - 1 becomes NONE. Any other result
// can index the record's flip and fixed lists, so callers test for NONE first.
int MaptoolController::CellIndex(engine::Vec3Int cell) {
    const int index = Board::IndexAt(cell.x, cell.y);
    return index >= 0 && index < Constants::NUM_CELLS ? index : Board::NONE;
}

// Finds a cell's present tile from its index. Callers use it after a redraw, when a tile pointer
// taken earlier may no longer be the one in the map.
std::shared_ptr<RoadTile> MaptoolController::TileAt(int index) const {
    auto* map = tilemap.get();
    if (!map || index < 0 || index >= Constants::NUM_CELLS) return nullptr;
    return map->GetTile<RoadTile>(Constants::CellOfIndex(index));
}

engine::SceneObject* MaptoolController::PaletteCell(int code) const {
    auto it = _tileButtons.find(code);
    return it == _tileButtons.end() ? nullptr : it->second.get();
}

void MaptoolController::Start() {
    _tileButtons.clear();
    _tilePreview = std::make_shared<TilePreview>();
    // The episode is settled first, because ResetAll stamps it on the empty record and LoadTiles
    // chooses the palette's pictures by it.
    _episodeID = UsableEpisode(episodeInput ? episodeInput->text() : FALLBACK_EPISODE);
    ShowEpisode();
    if (auto* o = car.get()) carController = o->GetComponent<CarController>();
    if (!carController) engine::Log::Error("MaptoolController: no car; the test drive is off");
    // Given once: later loads change the contents of _play and not the object, so the car follows
    // them without another call.
    if (carController) carController->SetBoard(_play);
    ResetCar(ReadSpeed());
    ResetAll();
    WireButtons();
    LoadTiles();
}

void MaptoolController::WireButtons() {
    const std::pair<engine::Ref<engine::Button>*, void (MaptoolController::*)()> commands[] = {
        {&resetAllButton, &MaptoolController::ResetAll},
        {&resetStageButton, &MaptoolController::ResetStage},
        {&toStaticButton, &MaptoolController::OnClickToStatic},
        {&copyButton, &MaptoolController::OnClickCopy},
        {&startButton, &MaptoolController::OnClickStart},
        {&shuffleStartButton, &MaptoolController::OnClickShuffleAndStart},
        {&episodeButton, &MaptoolController::OnClickEpisodeLoad},
        {&stageLoadButton, &MaptoolController::OnClickStageLoad},
        {&checkButton, &MaptoolController::OnClickCheck},
        {&saveButton, &MaptoolController::OnClickSave},
        {&reloadButton, &MaptoolController::OnClickReload},
        {&undoButton, &MaptoolController::Undo},
        {&redoButton, &MaptoolController::Redo},
    };
    // The member pointer is copied into the listener, because the table is a local that ends with
    // this method. A button that is not set is skipped.
    for (const auto& [button, command] : commands)
        if (auto* b = button->get())
            b->onClick.AddListener([this, action = command] { (this->*action)(); });
    // Enter in the stage field loads that stage, as its button does.
    if (auto* field = stageInput.get())
        field->onSubmit.AddListener([this](const std::string&) { OnClickStageLoad(); });
}

// --- editing, once per frame ---

void MaptoolController::Update() {
    // The play moves on before input is read, so a tap meets this frame's board. ShowDrive comes
    // last and sees a car that stopped in this frame.
    _play->Advance(engine::Time::deltaTime());
    HandleKeys();
    HandleMouse();
    ShowDrive();
}

// Acts once per drive, in the first frame that finds the car stopped; Release arms it again.
void MaptoolController::ShowDrive() {
    if (!_stageStarted || _driveShown || !carController || !carController->stopped()) return;
    // The drive is over: the board keeps showing where it ended until the next edit or Reset
    // stage, and clicks edit the design again.
    _driveShown = true;
    // _boardIsDrive stays true on purpose: it tells the next edit that the board on the screen is
    // not the design.
    _stageStarted = false;
    if (driveString)
        driveString->text = std::string(SharedData::stageResult() == Result::Success
                                            ? "Test drive over: the car reached End"
                                            : "Test drive over: the car went off the road") +
                            " (editing again)";
}

bool MaptoolController::Typing() const {
    for (const auto* input : {&speedInput, &episodeInput, &stageInput})
        if (auto* field = input->get(); field && field->isFocused()) return true;
    return false;
}

void MaptoolController::HandleKeys() {
    // Keys typed into a field are text, not commands.
    if (Typing()) return;
    const bool control = engine::Input::GetKey("LeftControl") || engine::Input::GetKey("RightControl");
    if (control && engine::Input::GetKeyDown("Z")) Undo();
    if (control && engine::Input::GetKeyDown("Y")) Redo();
    if (engine::Input::GetKeyUp("Escape") && _selectedTileButtonIdx != Constants::EMPTY_TILE)
        ClearPaletteSelection();
    // Scenery has codes of 0 and below and road pieces codes above 0, so F mirrors scenery only,
    // and not while a drive runs.
    if (engine::Input::GetKeyUp("F") && _selectedTile &&
        board().cell(_selectedTile->index()).tileNum <= 0 && !_stageStarted) {
        const int index = CellIndex(_selectedTile->tilePosition());
        if (index == Board::NONE) return;
        // On a refusal the design is unchanged, so the reason is shown and no redraw is needed.
        if (auto refused = _design.SetFlip(index, !_design.record().flip[index]))
            return Say(*refused);
        DesignChanged();
    }
}

std::shared_ptr<RoadTile> MaptoolController::TileUnderMouse() const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const engine::Vec2 world = camera->ScreenToWorld(engine::Input::mousePosition());
    // Rounded down before the cast, because a cast alone rounds toward zero: a point at x = -0.5
    // would land in cell 0 instead of -1.
    const engine::Vec3Int cell{static_cast<int>(std::floor(world.x)),
                               static_cast<int>(std::floor(world.y)), Constants::CELL_Z};
    // Start and End are always the same straight and are not part of the record: only the 35
    // cells are edited (a lock or mirror flag of theirs would fall outside the record).
    if (CellIndex(cell) == Board::NONE) return nullptr;
    return tilemap ? tilemap->GetTile<RoadTile>(cell) : nullptr;
}

// A left click has four meanings, tried in this order: a tap while a drive runs, a return to the
// design when a finished drive is still shown, a lock toggle with Shift, and otherwise the
// palette's piece set on the cell.
void MaptoolController::HandleMouse() {
    if (!engine::Input::GetMouseButtonDown()) {
        // A right click only selects: the cell keeps what it shows, also during a test drive.
        if (!engine::Input::GetMouseButtonDown(engine::MouseButton::Right)) return;
        if (std::shared_ptr<RoadTile> tile = TileUnderMouse()) SelectCell(std::move(tile));
        return;
    }
    std::shared_ptr<RoadTile> tile = TileUnderMouse();
    if (!tile) return;
    if (_stageStarted) {
        // A click in the test drive is a player's tap.
        if (_play->Tap(tile->index()))
            if (auto* view = BoardView::Of(*this)) view->Draw();
        return;
    }
    if (_boardIsDrive) {
        // The click edits the design, not the board the drive left behind.
        LeaveDrive();
        // Looked up again, because LeaveDrive has drawn the board anew and the earlier tile may be
        // the drive's.
        tile = TileUnderMouse();
        if (!tile) return;
    }
    if (engine::Input::GetKey("LeftShift")) {
        ToggleFixed(*tile);
        return;
    }
    // The board works out the cell's new piece and queue, and KeepEdit then offers the result to
    // the design. With nothing chosen in the palette the code passed is EMPTY_TILE.
    _play->board().SetTile(tile->index(), _selectedTileButtonIdx,
                           engine::Input::GetKey("LeftControl"));
    KeepEdit(*tile);
    // KeepEdit has redrawn the board, so the tile is fetched once more before it is selected.
    if (std::shared_ptr<RoadTile> edited = TileUnderMouse()) SelectCell(std::move(edited));
}

void MaptoolController::KeepEdit(RoadTile& tile) {
    // The tile is used for its index and not after: DesignChanged drops the selection, which may
    // be what keeps this tile alive.
    const int index = CellIndex(tile.tilePosition());
    if (index == Board::NONE) return;
    const BoardCell& cell = board().cell(index);
    // The shown piece comes first and the queue follows in order: piece 3 with 7 and 2 queued
    // gives {3, 7, 2}.
    std::vector<int> codes{cell.tileNum};
    codes.insert(codes.end(), cell.tileQueue.begin(), cell.tileQueue.end());
    if (auto refused = _design.SetCell(index, codes)) Say(*refused);
    // Accepted or not, the board shows the design's cell: a refused edit leaves no trace, and a
    // queued piece gets its marker.
    DesignChanged();
}

// Asks the design directly, without trying the change on the board; the board follows through
// DesignChanged.
void MaptoolController::ToggleFixed(RoadTile& tile) {
    const int index = CellIndex(tile.tilePosition());
    if (index == Board::NONE) return;
    if (auto refused = _design.SetFixed(index, !_design.record().fixed[index])) return Say(*refused);
    DesignChanged();
}

void MaptoolController::DesignChanged() {
    const bool reselect = _selectedTile != nullptr;
    // The selection is carried over as a cell index, because the redraw may replace the tile. The
    // old tile loses its colour before the redraw, and the tile now in that cell is selected
    // afterwards.
    const int selected = reselect ? CellIndex(_selectedTile->tilePosition()) : Board::NONE;
    ForgetSelectedCell();
    ResetMap(true);
    MarkStale();
    if (reselect && selected != Board::NONE)
        if (std::shared_ptr<RoadTile> tile = TileAt(selected)) SelectCell(std::move(tile));
}

void MaptoolController::MarkStale() {
    // The text is built afresh from _lastCheck, so several edits in a row do not pile up the
    // notice. The old result stays readable below it.
    if (_lastCheck && _checkRevision != _design.revision()) {
        ClearRoute();
        if (checkString)
            checkString->text = "Stale: the design changed since this Check (press Check)\n" +
                                _lastCheck->Text();
    }
    // An empty field means that nothing is shown as exported, so it gets no notice. Unlike the
    // Check's text, a stale export is replaced entirely.
    if (stageString && !stageString->text.empty() && _exportRevision != _design.revision())
        stageString->text = kStaleExport;
}

// For refusals and problems, logged as a warning; Note is the same for a success, logged as
// information. Both replace the message shown before.
void MaptoolController::Say(const std::string& message) {
    engine::Log::Warning("Map tool: " + message);
    if (messageString) messageString->text = message;
}

void MaptoolController::Note(const std::string& message) {
    engine::Log::Info("Map tool: " + message);
    if (messageString) messageString->text = message;
}

// The tile must not be null: it is used without a check whenever it differs from the present
// selection.
void MaptoolController::SelectCell(std::shared_ptr<RoadTile> tile) {
    if (tile != _selectedTile) {
        if (_selectedTile) _selectedTile->ColorTile(false);
        tile->ColorTile(true);
        _selectedTile = std::move(tile);
    }
    // Refreshed even when the same tile is selected again, because its stack may have changed.
    UpdateTileAtPositionScroll();
}

// The tile gets its normal colour back before the pointer is dropped; afterwards nothing here
// could reach it.
void MaptoolController::ForgetSelectedCell() {
    ClearTileAtPositionScroll();
    if (_selectedTile) _selectedTile->ColorTile(false);
    _selectedTile.reset();
}

void MaptoolController::ClearPaletteSelection() {
    if (_selectedTileButtonIdx != Constants::EMPTY_TILE)
        SetTileBackground(_selectedTileButtonIdx, false);
    _selectedTileButtonIdx = Constants::EMPTY_TILE;
}

// --- the board ---

void MaptoolController::ResetMap(bool useStageData) {
    // Taken by value, since the design it comes from is gone after this line. Passing false shows
    // this blank level and leaves _design as it is.
    LevelRecord empty = MaptoolDesign().record();
    empty.episodeID = _episodeID;
    ShowRecord(useStageData ? _design.record() : empty);
    // The one place that clears this mark, so leaving a drive's board has to go through ResetMap.
    _boardIsDrive = false;
}

void MaptoolController::ShowRecord(const LevelRecord& record, const ShuffleDraw& shuffle) {
    record.LoadBoard(_play->board(), shuffle);
    // Follows the load, so the play restarts on the new board, and comes before the view draws it.
    _play->Restart();
    if (auto* view = BoardView::Of(*this))
        view->Show(_play, tilemap.get(), _tilePreview, _episodeID);
}

// --- the commands ---

void MaptoolController::ResetAll() {
    LevelRecord empty = MaptoolDesign().record();
    empty.episodeID = _episodeID;
    _design.Load(empty);
    ResetMap(true);
    ForgetSelectedCell();
    ClearPaletteSelection();
    ClearRoute();
    if (stageString) stageString->text.clear();
    if (checkString) checkString->text.clear();
    if (messageString) messageString->text.clear();
    // Without this, the next edit would bring the old result back as a stale Check.
    _lastCheck.reset();
    if (speedInput) speedInput->SetText(DefaultSpeedText());
    ResetCar(DEFAULT_SPEED);
    EndTestDrive();
}

// Puts the design back on the screen after a drive. The design, the export and the Check's text
// stay; ResetAll is the one that clears them.
void MaptoolController::ResetStage() {
    ResetMap(true);
    ForgetSelectedCell();
    ClearPaletteSelection();
    ResetCar(ReadSpeed());
    EndTestDrive();
}

void MaptoolController::LeaveDrive() {
    // As Reset stage, but the palette keeps its selection for the edit that follows.
    ResetMap(true);
    ForgetSelectedCell();
    ResetCar(ReadSpeed());
    EndTestDrive();
}

void MaptoolController::OnClickToStatic() {
    if (stageString) stageString->text = _design.ExportRecord().ExportText();
    // MarkStale compares this number with the design's present revision to tell whether the shown
    // export is still current.
    _exportRevision = _design.revision();
}

void MaptoolController::OnClickCopy() {
    // Always the design as it stands, even when the shown export is stale.
    OnClickToStatic();
    if (stageString) engine::Clipboard::Set(stageString->text);
}

void MaptoolController::OnClickStart() {
    Release(false);
}

void MaptoolController::OnClickShuffleAndStart() {
    Release(true);
}

void MaptoolController::Release(bool shuffle) {
    // The selected tile and the drawn route belong to the design's board, so they go before the
    // drive's copy takes its place.
    ForgetSelectedCell();
    ClearRoute();
    // The car drives a copy: empty cells as scenery 0, every turnable tile turned at random when
    // shuffled; the design stays as it is.
    ShowRecord(_design.ExportRecord(),
               shuffle ? ShuffleDraw(StageLoader::ShuffleTurns) : ShuffleDraw());
    _boardIsDrive = true;
    _stageStarted = true;
    _driveShown = false;
    if (driveString) driveString->text = "Test drive: a click turns a tile";
    // Read once for both calls below, so the reset and the start use the same speed and a bad
    // entry is reported once.
    const float speed = ReadSpeed();
    // Every drive starts from the Start cell, also after a drive that has ended.
    ResetCar(speed);
    if (carController) carController->StartTest(false, speed);
}

// Leaves _boardIsDrive alone; its callers run ResetMap first, which clears it.
void MaptoolController::EndTestDrive() {
    _stageStarted = false;
    if (driveString) driveString->text.clear();
}

void MaptoolController::OnClickEpisodeLoad() {
    const std::string wanted = episodeInput ? episodeInput->text() : std::string();
    const std::string episode = UsableEpisode(wanted);
    // Asked before _episodeID changes, so a refusal leaves the design, board and palette in the
    // old episode. ShowEpisode then puts the old name back into the field.
    if (auto refused = _design.SetEpisode(episode)) {
        // The design keeps its episode: a variant it uses does not exist in the other one.
        Say(*refused);
        ShowEpisode();
        return;
    }
    _episodeID = episode;
    ShowEpisode();
    ResetMap(true);
    MarkStale();
    // The palette is built again because the number of scenery variants and the pictures depend on
    // the episode.
    LoadTiles();
}

void MaptoolController::LoadRecord(const LevelRecord& record) {
    // Has to come first: it clears the texts of the level before, but also writes the default
    // speed, which the stage's own speed replaces below.
    ResetAll();
    _episodeID = UsableEpisode(record.episodeID);
    LevelRecord design = record;
    // The episode may have fallen back to another one, so the copy gets the episode actually in
    // use.
    design.episodeID = _episodeID;
    _design.Load(design);
    ShowEpisode();
    // The stage's own speed: the Check and the drive time it as the game does.
    char speed[32];
    std::snprintf(speed, sizeof speed, "%g", static_cast<double>(record.speed));
    if (speedInput) speedInput->SetText(speed);
    // The speed is read back from the field, so a stored one above MAX_SPEED, or not above 0,
    // becomes the default here too.
    ResetCar(ReadSpeed());
    ResetMap(true);
    LoadTiles();
}

void MaptoolController::OnClickStageLoad() {
    const std::string typed = stageInput ? stageInput->text() : std::string();
    if (typed.empty()) return;
    const StaticDocument* doc = Statics::Document();
    // 0 stands for text that is no stage number; real numbers start at 1, so the test below
    // catches both this and a missing stage.
    const int stage = StageNumber(typed).value_or(0);
    if (!doc || !stage || !doc->HasStage(stage))
        return Say("no stage " + engine::Log::Quote(typed) + " in the static data");
    // The record as the game reads it: one too broken to read is not loaded, one the game plays
    // with its problems is loaded with them named.
    const LevelRecord* record = doc->Level(stage);
    std::string problems;
    for (const StaticProblem& p : doc->StageProblems(stage)) problems += "\n" + p.Text();
    const std::string name = "stage " + std::to_string(stage);
    if (!record) return Say(name + " cannot be loaded:" + problems);
    // ResetAll inside this call clears the message, so the outcome is reported after it.
    LoadRecord(*record);
    // Emptied so that a later save without a typed number goes to the stage just loaded.
    if (stageInput) stageInput->SetText("");
    if (!problems.empty()) return Say(name + " loaded, as the game reads it:" + problems);
    Note(name + " loaded");
}

void MaptoolController::OnClickCheck() {
    ClearRoute();
    // A board of its own, filled from the design, so neither the taps nor the random turns of a
    // drive affect the result.
    Board board;
    _design.ExportRecord().LoadBoard(board);
    MaptoolCheckOptions options{.speed = ReadSpeed(), .difficulty = difficultyMeasure};
    if (carController) options.turningCar = carController->isCarRotate();
    _lastCheck = MaptoolCheck::Run(board, _episodeID, options);
    // Noted with the result; once the design's revision differs, MarkStale removes the route and
    // marks the text.
    _checkRevision = _design.revision();
    if (checkString) checkString->text = _lastCheck->Text();
    // The route lies over the design; a board left by a drive goes back to it first.
    if (_boardIsDrive) LeaveDrive();
    if (auto* drawing = routeDrawing.get(); drawing && _lastCheck->result.solvable)
        drawing->Draw(RoadHint::Of(_lastCheck->result), RouteDrawing::Bold());
}

void MaptoolController::Undo() {
    WalkHistory(&MaptoolDesign::Undo, "nothing to undo");
}

void MaptoolController::Redo() {
    WalkHistory(&MaptoolDesign::Redo, "nothing to redo");
}

// Undo and Redo differ only in the step and the message. A drive is left first, even if there
// turns out to be nothing to step to.
void MaptoolController::WalkHistory(bool (MaptoolDesign::*step)(), const char* nothing) {
    if (_stageStarted || _boardIsDrive) LeaveDrive();
    if (!(_design.*step)()) return Say(nothing);
    // A step may cross a change of episode, so the episode is taken from the record reached. This
    // precedes DesignChanged, whose redraw uses _episodeID.
    _episodeID = _design.record().episodeID;
    ShowEpisode();
    DesignChanged();
}

void MaptoolController::OnClickSave() {
    const std::string& path = Statics::SourceFile();
    if (path.empty())
        return Say("no document to save into: start the map tool with --static FILE");
    // The number typed into the stage field, else the number of the stage loaded.
    int stage = _design.record().stage;
    if (const std::string typed = stageInput ? stageInput->text() : std::string(); !typed.empty()) {
        const std::optional<int> number = StageNumber(typed);
        // Text that is no stage number stops the save. Falling back to the loaded stage's number
        // would overwrite that stage instead.
        if (!number) return Say("\"" + typed + "\" is not a stage number");
        stage = *number;
    }
    if (stage < 1) return Say("type the stage number to save as into the stage field");
    LevelRecord record = _design.ExportRecord();
    record.stage = stage;
    // The speed field decides the speed saved, the same one that the Check and the drive use.
    record.speed = ReadSpeed();
    std::string error;
    if (!StaticDocument::SaveLevel(path, record, error)) return Say("not saved: " + error);
    // Reached only after a successful save; a failed one returns above with the reason.
    Statics::UseFile(path);
    Note("stage " + std::to_string(stage) + " saved to " + path);
}

// Concerns the static data only: the design being edited stays, and a stage has to be loaded again
// to show what the file now holds.
void MaptoolController::OnClickReload() {
    const std::string& path = Statics::SourceFile();
    if (path.empty()) return Say("no document to reload: start the map tool with --static FILE");
    Statics::UseFile(path);
    if (!Statics::Load()) return Say("cannot read " + path + " (see the log)");
    Note(path + " read again");
}

// --- inputs and the car ---

float MaptoolController::ReadSpeed() {
    const std::string text = speedInput ? speedInput->text() : DefaultSpeedText();
    const std::optional<double> speed = engine::ParseDecimal(text);
    // The result lies above 0 and at most at MAX_SPEED, so callers need no check of their own. "0"
    // and "fast" both end in DEFAULT_SPEED.
    if (speed && *speed > 0 && *speed <= MAX_SPEED) return static_cast<float>(*speed);
    Say("the speed " + engine::Log::Quote(text) + " is not a decimal number above 0 and up to " +
        std::to_string(static_cast<int>(MAX_SPEED)) + "; using " + DefaultSpeedText());
    // The field is corrected as well, so the next read succeeds and does not repeat the message.
    if (speedInput) speedInput->SetText(DefaultSpeedText());
    return DEFAULT_SPEED;
}

void MaptoolController::ResetCar(float speed) {
    if (carController) carController->ResetAll(true, true, speed, false);
}

std::string MaptoolController::UsableEpisode(const std::string& id) {
    const StaticDocument* doc = Statics::Document();
    // Both are needed: the episode's record in the static data and a scenery count, from which
    // LoadTiles builds the palette.
    if (doc && doc->Episode(id) && Constants::EmptyTileCount(id)) return id;
    Say("episode " + engine::Log::Quote(id) + " has no episode record or no scenery count; editing " +
        FALLBACK_EPISODE + " instead");
    return FALLBACK_EPISODE;
}

void MaptoolController::ShowEpisode() {
    if (episodeInput) episodeInput->SetText(_episodeID);
}

// --- the palette ---

void MaptoolController::LoadTiles() {
    if (!tilesScroll || !tilesScroll->content || !tilesScrollPrefab) return;
    engine::SceneObject* content = tilesScroll->content->gameObject();
    for (const auto& row : content->children()) {
        row->SetActive(false);  // out of the layout at once, gone at the end of the frame
        engine::Destroy(row.get());
    }
    _tileButtons.clear();
    // Set directly and not through ClearPaletteSelection, because the cell it would recolour is
    // being removed.
    _selectedTileButtonIdx = Constants::EMPTY_TILE;

    // Scenery variants first, then the road rows; a row is a list of codes, kBlank for a gap.
    std::vector<std::vector<int>> rows;
    const int variants = Constants::EmptyTileCount(_episodeID).value_or(1);
    for (int v = 0; v < variants; ++v) {
        // A new row starts at each fourth variant: five variants give the rows {0, -1, -2, -3} and
        // {-4}.
        if (v % TILES_PER_ROW == 0) rows.emplace_back();
        rows.back().push_back(-v);
    }
    // The border between the two kinds of rows: from this index on, a 0 is a gap and not variant
    // 0.
    const size_t sceneryRows = rows.size();
    for (const auto& road : kRoadRows) rows.emplace_back(std::begin(road), std::end(road));

    for (size_t r = 0; r < rows.size(); ++r) {
        engine::SceneObject* row = engine::Instantiate(tilesScrollPrefab, content);
        if (!row) return;
        // Unique names give every palette cell a path of its own ("Row3/Tile_7/Button").
        row->SetName("Row" + std::to_string(r));
        const auto& cells = row->children();
        for (size_t c = 0; c < cells.size(); ++c) {
            engine::SceneObject* cell = cells[c].get();
            engine::SceneObject* button = cell->Find(kPaletteButton);
            auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
            auto* click = button ? button->GetComponent<engine::Button>() : nullptr;
            const bool road = r >= sceneryRows;
            // A cell goes unused for one of two reasons: its row has run out of codes, as after -4
            // in a row of one, or a road row holds a 0 there, as in the third cell of {1, 2, 0,
            // 15}.
            const bool used = c < rows[r].size() && !(road && rows[r][c] == kBlank);
            if (auto* background = cell->GetComponent<engine::Image>())
                background->color = kPaletteUnselected;
            if (!used) {
                // An unused cell stays in the row, invisible and without a click, so the cells
                // after it keep their columns.
                if (click) click->SetInteractable(false);
                if (image) image->color.a = 0;
                continue;
            }
            const int code = rows[r][c];
            cell->SetName("Tile_" + std::to_string(code));
            if (image)
                image->sprite = CachedResources::LoadTile(_episodeID, Constants::BaseTile(code));
            if (button)
                button->transform().SetLocalRotation(
                    static_cast<float>(Constants::BaseRotate(code)));
            if (click) click->onClick.AddListener([this, code] { OnSelectTile(code); });
            _tileButtons[code] = cell;
        }
    }
    // The layout is brought up to date first, so the position set next, 1 for the top, applies to
    // the new rows.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(tilesScroll->content.get());
    tilesScroll->SetVerticalNormalizedPosition(1);
}

void MaptoolController::OnSelectTile(int tileIdx) {
    // Remembered before the selection is cleared, so a click on the piece already chosen ends here
    // and leaves nothing chosen.
    const int previous = _selectedTileButtonIdx;
    ClearPaletteSelection();
    if (previous == tileIdx) return;
    _selectedTileButtonIdx = tileIdx;
    SetTileBackground(tileIdx, true);
}

void MaptoolController::SetTileBackground(int tileIdx, bool selected) {
    engine::SceneObject* cell = PaletteCell(tileIdx);
    // A code without a cell in the present palette is ignored.
    if (auto* image = cell ? cell->GetComponent<engine::Image>() : nullptr)
        image->color = selected ? kPaletteSelected : kPaletteUnselected;
}

// --- the stack list ---

void MaptoolController::ClearTileAtPositionScroll() {
    if (!tileAtPositionScroll || !tileAtPositionScroll->content) return;
    for (const auto& entry : tileAtPositionScroll->content->gameObject()->children()) {
        // Hidden at once, because destruction is delayed and new entries may join the same list
        // within this frame.
        entry->SetActive(false);
        engine::Destroy(entry.get());
    }
}

// Position 0 is the piece shown on the cell and 1 onward are the queued ones. The caller has
// checked the list and the prefab, which are used here without a test.
void MaptoolController::AddStackEntry(const RoadTile& tile, int code, int position) {
    engine::SceneObject* entry =
        engine::Instantiate(tileAtPositionPrefab, tileAtPositionScroll->content->gameObject());
    if (!entry) return;
    entry->SetName("Entry" + std::to_string(position));
    // The picture turns inside the entry; the entry itself stays where the list lays it out.
    if (engine::SceneObject* picture = entry->Find(kStackPicture)) {
        if (auto* image = picture->GetComponent<engine::Image>())
            image->sprite = tile.LoadTileSprite(code);
        picture->transform().SetLocalRotation(static_cast<float>(Constants::BaseRotate(code)));
    }
    if (auto* button = entry->GetComponent<engine::Button>())
        button->onClick.AddListener([this, position] { OnClickTileAtPosition(position); });
}

void MaptoolController::UpdateTileAtPositionScroll() {
    ClearTileAtPositionScroll();
    if (!_selectedTile) return;
    const BoardCell& cell = board().cell(_selectedTile->index());
    if (cell.tileNum == Constants::EMPTY_TILE) return;
    if (!tileAtPositionScroll || !tileAtPositionScroll->content || !tileAtPositionPrefab) return;
    AddStackEntry(*_selectedTile, cell.tileNum, 0);
    const std::vector<int> queue = cell.tileQueue;
    // A queue of {7, 2} becomes Entry1 and Entry2, below the shown piece in Entry0.
    for (size_t k = 0; k < queue.size(); ++k)
        AddStackEntry(*_selectedTile, queue[k], static_cast<int>(k) + 1);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(tileAtPositionScroll->content.get());
}

// tileIdx is a position in the stack, not a piece code; the code that goes there is the one chosen
// in the palette.
void MaptoolController::OnClickTileAtPosition(int tileIdx) {
    if (!_selectedTile) return;
    if (_stageStarted) return;
    if (_boardIsDrive) {
        // The index is taken before LeaveDrive, which forgets the selection; the same cell is then
        // selected again on the design's board.
        const int index = CellIndex(_selectedTile->tilePosition());
        LeaveDrive();
        if (std::shared_ptr<RoadTile> tile = TileAt(index)) SelectCell(std::move(tile));
        if (!_selectedTile) return;
    }
    _play->board().ChangeTileAtIdx(_selectedTile->index(), tileIdx, _selectedTileButtonIdx);
    KeepEdit(*_selectedTile);
}

// --- the route of the Check ---

void MaptoolController::ClearRoute() {
    if (auto* drawing = routeDrawing.get()) drawing->Clear();
}

// --- the dump ---

void MaptoolController::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    nlohmann::json m;
    m["episodeID"] = _episodeID;
    m["palette"] = _selectedTileButtonIdx;
    m["stageStarted"] = _stageStarted;
    m["exportText"] = stageString ? stageString->text : std::string();
    m["exportCurrent"] = exportCurrent();
    m["checkCurrent"] = checkCurrent();
    m["message"] = messageString ? messageString->text : std::string();
    m["canUndo"] = _design.canUndo();
    m["canRedo"] = _design.canRedo();
    // The design's own tiles, whereas "cells" below describes the board on the screen; the two can
    // differ while a drive is shown.
    m["design"] = _design.record().tiles;
    m["selectedCell"] = _selectedTile ? CellIndex(_selectedTile->tilePosition()) : Board::NONE;
    m["selectedStack"] = nlohmann::json::array();
    if (_selectedTile) {
        const BoardCell& cell = board().cell(_selectedTile->index());
        m["selectedStack"].push_back(cell.tileNum);
        for (int code : cell.tileQueue) m["selectedStack"].push_back(code);
    }
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < Constants::NUM_CELLS; ++i) cells.push_back(board().CellString(i));
    m["cells"] = std::move(cells);
    // "check" is missing until a Check has run, and its "difficulty" is missing when the result
    // has none.
    if (_lastCheck) {
        m["check"] = {{"solvable", _lastCheck->result.solvable},
                      {"taps", _lastCheck->result.taps.size()}};
        if (_lastCheck->difficulty) m["check"]["difficulty"] = *_lastCheck->difficulty;
    }
    dump["maptool"] = std::move(m);
}

}  // namespace roadmend
