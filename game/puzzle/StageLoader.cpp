/*
 * Turns a level record, or the snapshot kept in SharedData, into the live board and has the view
 * redraw it. LoadLevel and LoadBackupLevel end in the same order: fill the board inside the shared
 * PlayBoard, restart that play state, then draw. Input that cannot be read is logged and shown as
 * scenery 0, so a load still ends with a board. The episode that LoadLevel records is the one
 * later drawing and rebuilding use.
 */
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

std::string JoinCells(const std::vector<int>& cells) {
    std::string s;
    for (int i : cells) s += (s.empty() ? "" : ", ") + RulesText::CellName(i);
    return s;
}

// What a stage without a readable record shows: scenery 0 in every cell, as listed.
const LevelRecord& SceneryBoard() {
    // Built on the first call and kept for the rest of the program, so the reference LoadLevel
    // binds to it stays valid.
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
    // Covers two cases: no document at all, where the default file name stands in, and a document
    // without this stage. Past this block doc is not null, so the calls below may use it.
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

// The board snapshot as a record, listed as it was taken. Cells past a short snapshot keep what
// the board shows.
LevelRecord SnapshotRecord(const Board& board, const std::string& episode) {
    // Starts from the live board, so every cell has a value before the loop overwrites those the
    // snapshot covers.
    LevelRecord r = LevelRecord::FromBoard(board, episode);
    const auto& stageData = SharedData::backupStageData();
    const auto& fixedData = SharedData::backupFixedData();
    const auto& flipData = SharedData::backupFlipData();
    // An empty snapshot is logged but not refused: the loop then runs zero times and the record
    // stays as taken from the current board.
    if (stageData.empty())
        engine::Log::Error("StageLoader.LoadBackupLevel: there is no board snapshot");
    for (size_t i = 0; i < stageData.size() && i < static_cast<size_t>(LevelRecord::kCells); ++i) {
        std::string bad;
        if (!Board::ParseCellString(stageData[i], r.pieces[i], bad)) {
            engine::Log::Error("Board snapshot, cell " + RulesText::CellName(static_cast<int>(i)) +
                               " of episode " + episode + ": " + engine::Log::Quote(stageData[i]) +
                               " has a piece that is not a decimal integer (" +
                               engine::Log::Quote(bad) + "); shown as scenery 0");
            // Replaces whatever the failed parse may have left in the cell with a list of one
            // piece, 0; the count comes first, then the value.
            r.pieces[i].assign(1, 0);
        }
        // A flag missing from a shorter list counts as false. With 5 fixed flags for 8 cell
        // strings, cells 5 to 7 become not fixed, whatever the live board had there.
        r.fixed[i] = i < fixedData.size() && fixedData[i];
        r.flip[i] = i < flipData.size() && flipData[i];
    }
    return r;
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

int StageLoader::ShuffleTurns() {
    return engine::Random::Range(0, 3);
}

void StageLoader::LoadLevel() {
    const std::string episode = SharedData::episodeID();
    // Recorded before the board is built, because DrawBoard hands it to the view at the end and
    // LoadBackupLevel reads it later.
    SharedData::loadedEpisodeID() = episode;
    const int stage = SharedData::stageID();
    const LevelRecord* level = SharedData::currentLevelData();
    if (!level) ReportUnreadable(stage);
    const LevelRecord& record = level ? *level : SceneryBoard();

    // Without a scenery count the episode's variants are unknown; only variant 0 is sure to exist.
    const bool knownScenery = Constants::EmptyTileCount(episode).has_value();
    std::vector<int> sceneryShownAsZero;
    Board& board = _play->board();
    record.LoadBoard(board, record.shuffle ? ShuffleDraw(ShuffleTurns) : ShuffleDraw());
    // Runs only while the count is unknown. Codes of 0 and above and EMPTY_TILE stay as they are;
    // other negative codes become 0 on the board, not in the record, and their cells are gathered
    // for a single log entry.
    for (int i = 0; i < Constants::NUM_CELLS && !knownScenery; ++i) {
        const int code = board.cell(i).tileNum;
        if (code < 0 && code != Constants::EMPTY_TILE) {
            board.LoadTile(i, 0);
            sceneryShownAsZero.push_back(i);
        }
    }
    if (!sceneryShownAsZero.empty())
        engine::Log::Error("Stage " + std::to_string(stage) + ": episode \"" + episode +
                           "\" has no scenery count; scenery shown as variant 0 in cells " +
                           JoinCells(sceneryShownAsZero));
    _play->Restart();
    DrawBoard();
}

void StageLoader::BackupStage() {
    // The three lists share one cell index, so they are replaced together; SnapshotRecord reads
    // them side by side.
    BoardSnapshot snap = _play->board().Snapshot();
    SharedData::backupStageData() = std::move(snap.stageData);
    SharedData::backupFixedData() = std::move(snap.fixedData);
    SharedData::backupFlipData() = std::move(snap.flipData);
}

void StageLoader::LoadBackupLevel() {
    const std::string& episode = SharedData::loadedEpisodeID();
    Board& board = _play->board();
    // The record is complete before LoadBoard writes to the same board it was partly read from.
    // Unlike LoadLevel, this passes no shuffle draw.
    SnapshotRecord(board, episode).LoadBoard(board);
    _play->Restart();
    DrawBoard();
}

void StageLoader::ClearLevel() {
    // Only the contents are replaced; the PlayBoard object stays, so holders of the shared pointer
    // see the emptied board.
    _play->board() = Board{};
    _play->Restart();
    if (auto* map = tilemap.get()) map->ClearAllTiles();
}

}  // namespace roadmend
