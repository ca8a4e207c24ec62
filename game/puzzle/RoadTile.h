#pragma once
// One cell of the puzzle board on the engine's tilemap. The rules live in the board (Board) that
// every road tile of a tilemap shares; a road tile stands for one cell of it, forwards the
// operations the game names to the board and draws the result: sprite, turn, mirror, colour, and
// the lock and next-piece icons through TilePreview.
//
// A tilemap's board is found through TilemapBoard; a tile with no tilemap (or one outside the
// 37 cells) keeps a board of its own, so it still answers but joins nothing.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Tile.h"
#include "game/rules/Board.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class TilePreview;
class TilemapBoard;

class RoadTile : public engine::Tile {
  public:
    RoadTile();
    ~RoadTile() override;
    RoadTile(const RoadTile&) = delete;
    RoadTile& operator=(const RoadTile&) = delete;

    // Stores where the tile lives and what it will show; shows nothing yet. An empty episode id
    // means the current episode. A piece that is not a decimal integer is logged and the cell
    // shows scenery 0.
    void SetMember(engine::Tilemap* tilemap, engine::Vec3Int position, TileType tileType,
                   std::string_view nums, std::shared_ptr<TilePreview> tilePreview,
                   const std::string& episodeID);
    // Shows the next queued code and updates the preview icon; nothing when the queue is empty.
    void PopTile();
    void SetFixed(bool val);
    bool Rotatable() const;
    // One quarter turn clockwise, when a tap may turn the tile.
    void Rotate();
    // Zero, one or two quarter turns drawn from the engine's random source, when turnable.
    void Shuffle();
    // Mirrors scenery left to right; road pieces are never mirrored.
    void Flip();
    void LoadTile(int tileNum);
    void SetAlpha(float alpha);
    void ColorTile(bool selected);
    // Map tool edits: append to the queue (push, on a road piece) or show the code.
    void SetTile(int tileNum, bool push);
    void ChangeTileAtIdx(int idx, int tileNum);
    // Joins are found from the board whenever they are asked for; this only redraws the cell.
    void UpdateConnected();
    // The car covers the tile, or has just left it (which brings on the next queued piece).
    void SetCarOn(bool newCarOn);
    bool Changeable() const;
    int PeekQueue() const;

    // The exit side for a car entering through side `currentDirection` (Board::DetermineDirection).
    void DetermineDirection(Direction currentDirection, int& connectedDirection,
                            int& walkableDirection) const;

    static std::array<bool, 4> GetWalkable(int tileNum);
    std::shared_ptr<RoadTile> GetRoadTile(engine::Vec3Int position) const;
    std::shared_ptr<engine::Sprite> LoadTileSprite(int tileNum) const;
    engine::Vec3Int GetPosition() const { return _position; }

    // Draws what the board's cell shows now (after the board changed it behind the tile's back,
    // e.g. a piece popped under the car); with `preview`, also the next-piece icon.
    void Redraw(bool preview);

    const BoardCell& cell() const { return _board->cell(_index); }
    const std::array<bool, 4>& walkable() const { return cell().walkable; }
    // The tiles joined across each side, looked up on the tilemap now (null: not joined).
    std::array<RoadTile*, 4> connected() const;
    int currentTile() const { return cell().tileNum; }
    engine::Vec3Int tilePosition() const { return _position; }
    const std::vector<int>& tileQueue() const { return cell().tileQueue; }
    bool fixedVal() const { return cell().fixed; }
    bool carOn() const { return cell().carOn; }
    bool flip() const { return cell().flip; }
    TileType tileType() const { return cell().tileType; }
    void SetTileType(TileType type);
    bool rotatable() const { return cell().rotatable; }
    void SetRotatable(bool value);
    const std::string& episodeID() const { return _episodeID; }
    // The cell string of what the tile shows now and still has queued ("9,2,13").
    std::string CellString() const { return _board->CellString(_index); }

    // The board and the cell this tile draws.
    const std::shared_ptr<Board>& board() const { return _board; }
    int index() const { return _index; }

  private:
    engine::Tilemap* tilemap() const;
    void Refresh();
    void ShowNextPreview();
    void ShowLock();

    std::shared_ptr<Board> _board;
    int _index = Board::NONE;
    engine::Ref<TilemapBoard> _holder;  // null for a board of the tile's own
    int _drawnTile;                     // the code the sprite was chosen for
    engine::Ref<engine::Tilemap> _tilemap;
    engine::Vec3Int _position{};
    std::shared_ptr<TilePreview> _tilePreview;
    std::string _episodeID;
};

}  // namespace roadmend
