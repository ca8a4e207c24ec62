#include "game/puzzle/StageLoader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Constants.h"
#include "game/rules/LevelRecord.h"
#include "game/rules/PlayBoard.h"
#include "game/rules/RulesText.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

constexpr const char* kStartEndCell = "2";

std::string JoinCells(const std::vector<int>& cells) {
    std::string s;
    for (int i : cells) s += (s.empty() ? "" : ", ") + RulesText::CellName(i);
    return s;
}

// What a stage without a readable record shows: scenery 0 in every cell, as listed.
const LevelRecord& SceneryBoard() {
    static const LevelRecord board = [] {
        LevelRecord r;
        r.shuffle = false;
        r.pieces.fill({0});
        r.WriteCellStrings();
        return r;
    }();
    return board;
}

// One error naming the file, the record's line and its first problem.
void ReportUnreadable(int stage) {
    const char* shown = "every cell shown as scenery 0";
    const StaticDocument* doc = Statics::Document();
    if (!doc || !doc->HasStage(stage)) {
        engine::Log::Error(std::string(doc ? doc->file() : StaticDocument::FILE_NAME) + ": stage " +
                           std::to_string(stage) + ": no level record; " + shown);
        return;
    }
    const std::vector<StaticProblem> problems = doc->StageProblems(stage);
    std::string message = std::string("the level record cannot be read; ") + shown;
    if (!problems.empty()) message += " (" + problems.front().Text() + ")";
    engine::Log::Error(doc->StageProblem(stage, message).Text());
}

}  // namespace

StageLoader::StageLoader() : _play(std::make_shared<PlayBoard>()) {}
StageLoader::~StageLoader() = default;

const Board& StageLoader::board() const {
    return _play->board();
}

void StageLoader::DrawBoard() {
    if (BoardView* view = BoardView::Of(*this)) view->Show(_play, tilemap.get());
}

const std::shared_ptr<TilePreview>& StageLoader::tilePreview() {
    if (!_tilePreview) _tilePreview = std::make_shared<TilePreview>();
    return _tilePreview;
}

std::shared_ptr<RoadTile> StageLoader::CreateTile(engine::Vec3Int position, const std::string& nums,
                                                  TileType tileType, bool fixedVal, bool shuffle,
                                                  bool flip, const std::string& episodeID) {
    return MakeTile(_play, tilemap.get(), tilePreview(), position, nums, tileType, fixedVal,
                    shuffle, flip, episodeID);
}

std::shared_ptr<RoadTile> StageLoader::MakeTile(const std::shared_ptr<PlayBoard>& play,
                                                engine::Tilemap* map,
                                                const std::shared_ptr<TilePreview>& icons,
                                                engine::Vec3Int position, const std::string& nums,
                                                TileType tileType, bool fixedVal, bool shuffle,
                                                bool flip, const std::string& episodeID) {
    auto tile = std::make_shared<RoadTile>();
    tile->SetMember(play, map, position, tileType, nums, icons, episodeID);
    tile->PopTile();
    // Locking first keeps a locked tile in the orientation the level lists.
    tile->SetFixed(fixedVal);
    if (shuffle) tile->Shuffle();
    if (flip) tile->Flip();
    return tile;
}

void StageLoader::PlaceTile(engine::Vec3Int cell, std::shared_ptr<RoadTile> tile) {
    if (auto* map = tilemap.get()) map->SetTile(cell, std::move(tile));
}

void StageLoader::CreateStartAndEnd(const std::string& episodeID) {
    PlaceTile(Constants::START_CELL, CreateTile(Constants::START_CELL, kStartEndCell,
                                                TileType::Start, false, false, false, episodeID));
    PlaceTile(Constants::END_CELL, CreateTile(Constants::END_CELL, kStartEndCell, TileType::End,
                                              false, false, false, episodeID));
}

void StageLoader::LoadLevel() {
    if (!tilemap) {
        engine::Log::Error("StageLoader.LoadLevel: no tilemap");
        return;
    }
    const std::string episode = SharedData::episodeID();
    SharedData::loadedEpisodeID() = episode;
    const int stage = SharedData::stageID();
    const LevelRecord* level = SharedData::currentLevelData();
    if (!level) ReportUnreadable(stage);
    const LevelRecord& record = level ? *level : SceneryBoard();

    // Without a scenery count the episode's variants are unknown; only variant 0 is sure to exist.
    const bool knownScenery = Constants::EmptyTileCount(episode).has_value();
    std::vector<int> sceneryShownAsZero;
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        const auto cell = Constants::CellOfIndex(i);
        auto tile = CreateTile(cell, record.tiles[i], TileType::None, record.fixed[i],
                               record.shuffle, record.flip[i], episode);
        const int code = tile->currentTile();
        if (!knownScenery && code < 0 && code != Constants::EMPTY_TILE) {
            tile->LoadTile(0);
            sceneryShownAsZero.push_back(i);
        }
        PlaceTile(cell, std::move(tile));
    }
    if (!knownScenery && !sceneryShownAsZero.empty())
        engine::Log::Error("Stage " + std::to_string(stage) + ": episode \"" + episode +
                           "\" has no scenery count; scenery shown as variant 0 in cells " +
                           JoinCells(sceneryShownAsZero));
    CreateStartAndEnd(episode);
    _play->Restart();
    DrawBoard();
}

void StageLoader::BackupStage() {
    BoardSnapshot snap = _play->board().Snapshot();
    SharedData::backupStageData() = std::move(snap.stageData);
    SharedData::backupFixedData() = std::move(snap.fixedData);
    SharedData::backupFlipData() = std::move(snap.flipData);
}

void StageLoader::LoadBackupLevel() {
    if (!tilemap) {
        engine::Log::Error("StageLoader.LoadBackupLevel: no tilemap");
        return;
    }
    const std::string& episode = SharedData::loadedEpisodeID();
    const auto& stageData = SharedData::backupStageData();
    const auto& fixedData = SharedData::backupFixedData();
    const auto& flipData = SharedData::backupFlipData();
    if (stageData.empty())
        engine::Log::Error("StageLoader.LoadBackupLevel: there is no board snapshot");
    for (size_t i = 0; i < stageData.size() && i < static_cast<size_t>(Constants::NUM_CELLS); ++i) {
        const auto cell = Constants::CellOfIndex(static_cast<int>(i));
        const bool fixedVal = i < fixedData.size() && fixedData[i];
        const bool flip = i < flipData.size() && flipData[i];
        PlaceTile(cell,
                  CreateTile(cell, stageData[i], TileType::None, fixedVal, false, flip, episode));
    }
    CreateStartAndEnd(episode);
    _play->Restart();
    DrawBoard();
}

void StageLoader::ClearLevel() {
    _play->board() = Board{};
    _play->Restart();
    if (auto* map = tilemap.get()) map->ClearAllTiles();
}

}  // namespace roadmend
