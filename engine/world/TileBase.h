#pragma once
// A tile of a Tilemap: reports what its cell draws (sprite, colour, matrix, lock flags) and may
// choose which cells to redraw when it changes. Tiles are data shared by pointer, not scene
// objects.

#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Sprite;
class Tilemap;

enum class TileFlags : unsigned { None = 0, LockColor = 1, LockTransform = 2, LockAll = 3 };
constexpr TileFlags operator|(TileFlags a, TileFlags b) {
    return static_cast<TileFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(TileFlags set, TileFlags f) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(f)) != 0;
}

struct TileData {
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Matrix2D transform;  // about the cell centre
    TileFlags flags = TileFlags::None;
};

class TileBase {
  public:
    virtual ~TileBase() = default;
    // Fills in what `cell` of `tilemap` draws.
    virtual void GetTileData(Vec3Int cell, Tilemap& tilemap, TileData& data) = 0;
    // Called when `cell` is refreshed; the tilemap re-reads this cell afterwards. A tile whose look
    // depends on its neighbours refreshes them here.
    virtual void RefreshTile(Vec3Int /*cell*/, Tilemap& /*tilemap*/) {}
};

}  // namespace engine
