#pragma once
// The loader part of the stage controller: owns the stage's board in play (PlayBoard), builds it
// for the current stage from its level record, takes a snapshot of it and rebuilds it, and clears
// it; its view (BoardView) draws the board. The stage flow derives from this class; the map tool
// builds its board from a record the same way.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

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

    // Builds the board of the stored stage from its level record (LevelRecord::LoadBoard,
    // shuffled when the record says so) and draws it.
    void LoadLevel();
    // The shuffle's draw from the game's random numbers, so a seeded run draws the same board.
    static int ShuffleTurns();
    // Keeps the board snapshot in SharedData; rebuilds the board from it as it was, in the
    // episode it was played in (an entry that is not a cell string is logged and shows scenery 0).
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
