#pragma once
// The plain tile: a sprite with a colour, a matrix and lock flags, reported as they are set.

#include <memory>

#include "engine/world/TileBase.h"

namespace engine {

class Tile : public TileBase {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Matrix2D transform;
    TileFlags flags = TileFlags::LockColor;

    void GetTileData(Vec3Int cell, Tilemap& tilemap, TileData& data) override;
};

}  // namespace engine
