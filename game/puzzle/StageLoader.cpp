#include "game/puzzle/StageLoader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Constants.h"
#include "game/rules/LevelRecord.h"
#include "game/rules/PlayBoard.h"
#include "game/rules/RulesText.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"

namespace roadmend {

namespace {

constexpr int kStartEndCode = 2;  // a vertical straight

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
    if (BoardView* view = BoardView::Of(*this))
        view->Show(_play, tilemap.get(), tilePreview(), SharedData::loadedEpisodeID());
}

void StageLoader::DrawChanges() {
    if (BoardView* view = BoardView::Of(*this)) view->Draw();
}

const std::shared_ptr<TilePreview>& StageLoader::tilePreview() {
    if (!_tilePreview) _tilePreview = std::make_shared<TilePreview>();
    return _tilePreview;
}

void StageLoader::MakeCell(Board& board, int index, std::string_view nums, const CellFlags& flags,
                           const std::string& episodeID) {
    std::vector<int> codes;
    std::string bad;
    if (!Board::ParseCellString(nums, codes, bad)) {
        engine::Log::Error("Cell (" + std::to_string(Board::XOf(index)) + ", " +
                           std::to_string(Board::YOf(index)) + ") of episode " + episodeID +
                           ": cell string " + engine::Log::Quote(std::string(nums)) +
                           " has a piece that is not a decimal integer (" +
                           engine::Log::Quote(bad) + "); shown as scenery 0");
        codes.assign(1, 0);
    }
    board.SetMember(index, flags.tileType, codes);
    board.PopTile(index);
    board.SetFixed(index, flags.fixed);
    if (flags.shuffle && board.Rotatable(index)) board.Shuffle(index, engine::Random::Range(0, 3));
    if (flags.flip) board.Flip(index);
}

void StageLoader::MakeStartAndEnd(Board& board) {
    board.CreateCell(Board::START, {kStartEndCode}, {.tileType = TileType::Start});
    board.CreateCell(Board::END, {kStartEndCode}, {.tileType = TileType::End});
}

void StageLoader::LoadLevel() {
    const std::string episode = SharedData::episodeID();
    SharedData::loadedEpisodeID() = episode;
    const int stage = SharedData::stageID();
    const LevelRecord* level = SharedData::currentLevelData();
    if (!level) ReportUnreadable(stage);
    const LevelRecord& record = level ? *level : SceneryBoard();

    // Without a scenery count the episode's variants are unknown; only variant 0 is sure to exist.
    const bool knownScenery = Constants::EmptyTileCount(episode).has_value();
    std::vector<int> sceneryShownAsZero;
    Board& board = _play->board();
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        MakeCell(board, i, record.tiles[i],
                 {.fixed = record.fixed[i], .shuffle = record.shuffle, .flip = record.flip[i]},
                 episode);
        const int code = board.cell(i).tileNum;
        if (!knownScenery && code < 0 && code != Constants::EMPTY_TILE) {
            board.LoadTile(i, 0);
            sceneryShownAsZero.push_back(i);
        }
    }
    if (!knownScenery && !sceneryShownAsZero.empty())
        engine::Log::Error("Stage " + std::to_string(stage) + ": episode \"" + episode +
                           "\" has no scenery count; scenery shown as variant 0 in cells " +
                           JoinCells(sceneryShownAsZero));
    MakeStartAndEnd(board);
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
    const std::string& episode = SharedData::loadedEpisodeID();
    const auto& stageData = SharedData::backupStageData();
    const auto& fixedData = SharedData::backupFixedData();
    const auto& flipData = SharedData::backupFlipData();
    if (stageData.empty())
        engine::Log::Error("StageLoader.LoadBackupLevel: there is no board snapshot");
    Board& board = _play->board();
    for (size_t i = 0; i < stageData.size() && i < static_cast<size_t>(Constants::NUM_CELLS); ++i)
        MakeCell(board, static_cast<int>(i), stageData[i],
                 {.fixed = i < fixedData.size() && fixedData[i],
                  .flip = i < flipData.size() && flipData[i]},
                 episode);
    MakeStartAndEnd(board);
    _play->Restart();
    DrawBoard();
}

void StageLoader::ClearLevel() {
    _play->board() = Board{};
    _play->Restart();
    if (auto* map = tilemap.get()) map->ClearAllTiles();
}

}  // namespace roadmend
