#pragma once
// The car's view of a board made of road tiles on a tilemap.

#include "game/puzzle/CarRoad.h"

namespace engine {
class Tilemap;
}

namespace roadmend {

class TilemapCarRoad : public CarRoad {
  public:
    explicit TilemapCarRoad(engine::Tilemap* tilemap = nullptr) : _tilemap(tilemap) {}
    void SetTilemap(engine::Tilemap* tilemap) { _tilemap = tilemap; }

    RoadTile* TileAt(engine::Vec3Int cell) override;
    void DetermineDirection(RoadTile& tile, Direction heading, int& connectedDirection,
                            int& walkableDirection) override;
    bool IsJoined(RoadTile& tile, int side) override;
    TileType TypeOf(RoadTile& tile) override;
    bool Changeable(RoadTile& tile) override;
    void SetCarOn(RoadTile& tile, bool on) override;

  private:
    engine::Tilemap* _tilemap;
};

}  // namespace roadmend
