#pragma once
// The loader part of the stage controller: owns the stage's board in play (PlayBoard), builds it
// for the current stage from its level record, takes a snapshot of it and rebuilds it, and clears
// it; its view (BoardView) draws the board. The stage flow derives from this class; the map tool
// makes its cells the same way.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/rules/TileType.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class Board;
class BoardView;
class PlayBoard;
class TilePreview;

class StageLoader : public engine::Component {
  public:
    StageLoader();
    ~StageLoader() override;

    // How the loader makes a cell: the flags its level gives it.
    struct CellFlags {
        TileType tileType = TileType::None;
        bool fixed = false;
        bool shuffle = false;  // 0 to 2 quarter turns at random, for a cell that may turn
        bool flip = false;
    };

    // Builds the board of the stored stage (35 cells, then Start and End) and draws it.
    void LoadLevel();
    // Makes cell `index` of `board` from a cell string as a level lists it: the first piece
    // shown, then locked, turned and mirrored as `flags` say (locking first keeps a locked cell as
    // listed; the random draw is made only for a cell that may turn, so a seeded run draws the
    // same numbers). A piece that is not a decimal integer is logged, naming the cell and
    // `episodeID`, and the cell shows scenery 0.
    static void MakeCell(Board& board, int index, std::string_view nums, const CellFlags& flags,
                         const std::string& episodeID);
    // Start and End: the vertical straights below and above the board.
    static void MakeStartAndEnd(Board& board);
    void BackupStage();
    void LoadBackupLevel();
    void ClearLevel();

    // The icon keeper handed to every tile; made on first use.
    const std::shared_ptr<TilePreview>& tilePreview();

    // The stage's board in play: the one the tiles draw, the car drives and taps turn.
    const std::shared_ptr<PlayBoard>& play() const { return _play; }
    const Board& board() const;

    // Supplied by the scene.
    engine::Ref<engine::Tilemap> tilemap;

  protected:
    // Draws the whole board anew through the view beside this loader, which goes on drawing the
    // changes of later frames; and draws the changes made so far at once.
    void DrawBoard();
    void DrawChanges();

    std::shared_ptr<TilePreview> _tilePreview;
    std::shared_ptr<PlayBoard> _play;
};

}  // namespace roadmend
