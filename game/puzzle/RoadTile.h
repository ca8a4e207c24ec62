#pragma once
// One cell of the puzzle board: the road piece it shows, the pieces queued to replace it once the
// car has driven off, whether a tap may turn it, the sides its road reaches and the neighbours it
// actually joins. It is a tile of the engine's tilemap and keeps its corner icons via TilePreview.
//
// Joins are plain pointers between tiles (the car asks for them on every frame). Each tile also
// knows which tiles point at it, and clears those entries when it goes away, so a join never
// points at a dropped tile, even one still held outside the board.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/Tile.h"
#include "game/puzzle/Direction.h"
#include "game/puzzle/TileType.h"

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

    // Splits a cell string ("7,2,13") into its codes. False, with the offending piece, when a piece
    // is not a decimal integer.
    static bool ParseCellString(std::string_view nums, std::vector<int>& codes,
                                std::string& badPiece);

    // Stores where the tile lives and what it will show; shows nothing yet. An empty episode id
    // means the current episode.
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
    void UpdateConnected();
    void SetConnected(int idx, RoadTile* t) { SetLink(idx, t); }
    // The car covers the tile, or has just left it (which brings on the next queued piece).
    void SetCarOn(bool newCarOn);
    bool Changeable() const { return !_tileQueue.empty(); }
    int PeekQueue() const { return _tileQueue.front(); }

    // The exit side for a car entering through side `currentDirection`: connectedDirection is the
    // one joined way onward, walkableDirection the first open side passed over for want of a usable
    // neighbour. A fork (two or more joined ways) leaves both untouched; callers start them at -1.
    void DetermineDirection(Direction currentDirection, int& connectedDirection,
                            int& walkableDirection) const;

    static std::array<bool, 4> GetWalkable(int tileNum);
    std::shared_ptr<RoadTile> GetRoadTile(engine::Vec3Int position) const;
    std::shared_ptr<engine::Sprite> LoadTileSprite(int tileNum) const;
    engine::Vec3Int GetPosition() const { return _position; }

    const std::array<bool, 4>& walkable() const { return _walkable; }
    const std::array<RoadTile*, 4>& connected() const { return _connected; }
    int currentTile() const { return _tileNum; }
    engine::Vec3Int tilePosition() const { return _position; }
    const std::deque<int>& tileQueue() const { return _tileQueue; }
    bool fixedVal() const { return _fixed; }
    bool carOn() const { return _carOn; }
    TileType tileType() const { return _tileType; }
    void SetTileType(TileType type) { _tileType = type; }
    bool rotatable() const { return _rotatable; }
    void SetRotatable(bool value) { _rotatable = value; }
    const std::string& episodeID() const { return _episodeID; }
    // The cell string of what the tile shows now and still has queued ("9,2,13").
    std::string CellString() const;

    bool flip = false;

  private:
    engine::Tilemap* tilemap() const;
    void Refresh();
    void ShowNextPreview();
    // Sets _connected[side], keeping the pointed-at tiles' back references right.
    void SetLink(int side, RoadTile* t);
    // Drops this tile's joins on both sides.
    void Unlink();

    std::array<bool, 4> _walkable{};
    std::array<RoadTile*, 4> _connected{};
    TileType _tileType = TileType::None;
    int _tileNum;
    bool _carOn = false;
    engine::Ref<engine::Tilemap> _tilemap;
    engine::Vec3Int _position{};
    std::deque<int> _tileQueue;
    std::shared_ptr<TilePreview> _tilePreview;
    std::string _episodeID;
    bool _fixed = false;
    bool _rotatable = true;
    engine::Vec3 _scale{1, 1, 1};
    // Tiles whose _connected holds this one (a tile once per entry).
    std::vector<RoadTile*> _pointedBy;
};

}  // namespace roadmend
