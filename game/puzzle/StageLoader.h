#pragma once
// The loader part of the stage controller: owns the stage's board in play (PlayBoard), builds it
// for the current stage from its level record with a road tile drawing each cell, takes a
// snapshot of it and rebuilds it, and clears it. The stage flow derives from this class; the map
// tool makes its tiles the same way.

#include <memory>
#include <string>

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
class RoadTile;
class TilePreview;

class StageLoader : public engine::Component {
  public:
    StageLoader();
    ~StageLoader() override;

    // Builds the board of the stored stage: 35 cells, then Start and End.
    void LoadLevel();
    // One road tile made as the loader makes them; the caller puts it on the tilemap.
    std::shared_ptr<RoadTile> CreateTile(engine::Vec3Int position, const std::string& nums,
                                         TileType tileType, bool fixedVal, bool shuffle, bool flip,
                                         const std::string& episodeID);
    // The same steps for any board, tilemap and icon keeper (null: no icons), e.g. a tool's board
    // with no scene around it.
    static std::shared_ptr<RoadTile> MakeTile(const std::shared_ptr<PlayBoard>& play,
                                              engine::Tilemap* tilemap,
                                              const std::shared_ptr<TilePreview>& icons,
                                              engine::Vec3Int position, const std::string& nums,
                                              TileType tileType, bool fixedVal, bool shuffle,
                                              bool flip, const std::string& episodeID);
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
    // Draws what changed on the board now (a new board: every cell), through the view beside
    // this loader, which goes on drawing the changes of later frames.
    void DrawBoard();

    std::shared_ptr<TilePreview> _tilePreview;
    std::shared_ptr<PlayBoard> _play;

  private:
    void PlaceTile(engine::Vec3Int cell, std::shared_ptr<RoadTile> tile);
    void CreateStartAndEnd(const std::string& episodeID);
};

}  // namespace roadmend
