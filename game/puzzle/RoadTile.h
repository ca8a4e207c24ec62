#pragma once
// One cell of a board in play drawn on the engine's tilemap. The board (PlayBoard) belongs to
// whoever runs it (the stage, the map tool) and is handed to the tile; the tile stands for one of
// its cells and draws it: sprite, turn, mirror, colour, and the lock and next-piece icons through
// TilePreview. The map tool's edits go through the tile to its cell and redraw it at once.
//
// A tile with no board, or outside the 37 cells, stands for no cell: it answers as an empty cell
// and its edits change nothing.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Tile.h"
#include "game/rules/PlayBoard.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class TilePreview;

class RoadTile : public engine::Tile {
  public:
    RoadTile();
    ~RoadTile() override;
    RoadTile(const RoadTile&) = delete;
    RoadTile& operator=(const RoadTile&) = delete;

    // Stores the board and where the tile lives, and queues what its cell will show; shows
    // nothing yet. An empty episode id means the current episode. A piece that is not a decimal
    // integer is logged and the cell shows scenery 0.
    void SetMember(std::shared_ptr<PlayBoard> play, engine::Tilemap* tilemap,
                   engine::Vec3Int position, TileType tileType, std::string_view nums,
                   std::shared_ptr<TilePreview> tilePreview, const std::string& episodeID);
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

    const BoardCell& cell() const;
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
    std::string CellString() const { return shown().CellString(_index); }

    // The cell this tile draws (Board::NONE for none).
    int index() const { return _index; }

  private:
    engine::Tilemap* tilemap() const;
    void Refresh();
    void ShowNextPreview();
    void ShowLock();

    // The board read (an empty one with no board) and the board edited (null with none).
    const Board& shown() const;
    Board* edited() const { return _play ? &_play->board() : nullptr; }

    std::shared_ptr<PlayBoard> _play;  // null: no cell
    int _index = Board::NONE;
    int _drawnTile;                     // the code the sprite was chosen for
    engine::Ref<engine::Tilemap> _tilemap;
    engine::Vec3Int _position{};
    std::shared_ptr<TilePreview> _tilePreview;
    std::string _episodeID;
};

}  // namespace roadmend
