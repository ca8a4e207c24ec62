#include "game/puzzle/StageLoader.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/TilePreview.h"
#include "game/puzzle/TilemapBoard.h"
#include "game/rules/Constants.h"
#include "game/rules/RulesText.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

constexpr const char* kStartEndCell = "2";
constexpr const char* kBrokenCell = "0";

std::string JoinCells(const std::vector<int>& cells) {
    std::string s;
    for (int i : cells) s += (s.empty() ? "" : ", ") + RulesText::CellName(i);
    return s;
}

// Entry i of an optional array of flags; only the number 1 is set.
bool FlagAt(const Statics::Node* array, size_t i) {
    return array && array->is_array() && i < array->size() && Statics::IsOne(&(*array)[i]);
}

// The 35 cell strings of a level record. What the record lacks shows as scenery 0, with one error
// naming the stage and the cells.
std::vector<std::string> CellStrings(const Statics::Node* level, int stage) {
    std::vector<std::string> cells(Constants::NUM_CELLS, kBrokenCell);
    const std::string where = "Stage " + std::to_string(stage) + ": ";
    if (!level || !level->is_object()) {
        engine::Log::Error(where + "no level record; every cell shown as scenery 0");
        return cells;
    }
    auto it = level->find("tiles");
    if (it == level->end() || !it->is_array()) {
        engine::Log::Error(
            where + "the level record has no \"tiles\" array; every cell shown as scenery 0");
        return cells;
    }
    const auto& tiles = *it;
    std::vector<int> bad;
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        if (static_cast<size_t>(i) >= tiles.size()) break;
        const auto& entry = tiles[i];
        if (entry.is_string())
            cells[i] = entry.get<std::string>();
        else if (entry.is_number())
            cells[i] = entry.dump();  // a number is read through its text
        else
            bad.push_back(i);
    }
    if (tiles.size() != static_cast<size_t>(Constants::NUM_CELLS)) {
        std::string msg =
            where + "\"tiles\" has " + std::to_string(tiles.size()) + " entries, not 35";
        msg += tiles.size() < 35u ? "; missing cells shown as scenery 0"
                                  : "; the extra entries are left out";
        engine::Log::Error(msg);
    }
    if (!bad.empty())
        engine::Log::Error(
            where + "cells that are not cell strings, shown as scenery 0: " + JoinCells(bad));
    return cells;
}

}  // namespace

StageLoader::StageLoader() = default;
StageLoader::~StageLoader() = default;

const std::shared_ptr<TilePreview>& StageLoader::tilePreview() {
    if (!_tilePreview) _tilePreview = std::make_shared<TilePreview>();
    return _tilePreview;
}

std::shared_ptr<RoadTile> StageLoader::CreateTile(engine::Vec3Int position, const std::string& nums,
                                                  TileType tileType, bool fixedVal, bool shuffle,
                                                  bool flip, const std::string& episodeID) {
    return MakeTile(tilemap.get(), tilePreview(), position, nums, tileType, fixedVal, shuffle, flip,
                    episodeID);
}

std::shared_ptr<RoadTile> StageLoader::MakeTile(engine::Tilemap* map,
                                                const std::shared_ptr<TilePreview>& icons,
                                                engine::Vec3Int position, const std::string& nums,
                                                TileType tileType, bool fixedVal, bool shuffle,
                                                bool flip, const std::string& episodeID) {
    auto tile = std::make_shared<RoadTile>();
    tile->SetMember(map, position, tileType, nums, icons, episodeID);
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
    const Statics::Node* level = SharedData::currentLevelData();
    const std::vector<std::string> cells = CellStrings(level, stage);

    const Statics::Node* fixed = nullptr;
    const Statics::Node* flip = nullptr;
    bool shuffle = true;
    if (level && level->is_object()) {
        if (auto it = level->find("fixed"); it != level->end()) fixed = &*it;
        if (auto it = level->find("flip"); it != level->end()) flip = &*it;
        if (auto it = level->find("shuffle"); it != level->end()) shuffle = Statics::IsOne(&*it);
    }

    // Without a scenery count the episode's variants are unknown; only variant 0 is sure to exist.
    const bool knownScenery = Constants::EmptyTileCount(episode).has_value();
    std::vector<int> sceneryShownAsZero;
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        const auto cell = Constants::CellOfIndex(i);
        auto tile = CreateTile(cell, cells[i], TileType::None, FlagAt(fixed, i), shuffle,
                               FlagAt(flip, i), episode);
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
}

void StageLoader::BackupStage() {
    auto board = TilemapBoard::Of(tilemap.get());
    if (!board) {
        engine::Log::Error("StageLoader.BackupStage: no tilemap");
        return;
    }
    BoardSnapshot snap = board->Snapshot();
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
}

void StageLoader::ClearLevel() {
    auto* map = tilemap.get();
    if (!map) return;
    map->ClearAllTiles();
    if (auto board = TilemapBoard::Of(map)) *board = Board{};
}

}  // namespace roadmend
