#include "game/puzzle/TilemapCarRoad.h"

#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"

namespace roadmend {

RoadTile* TilemapCarRoad::TileAt(engine::Vec3Int cell) {
    if (!_tilemap) return nullptr;
    return dynamic_cast<RoadTile*>(_tilemap->GetTile(cell).get());
}

void TilemapCarRoad::DetermineDirection(RoadTile& tile, Direction heading, int& connectedDirection,
                                        int& walkableDirection) {
    tile.DetermineDirection(heading, connectedDirection, walkableDirection);
}

bool TilemapCarRoad::IsJoined(RoadTile& tile, int side) {
    return tile.connected()[side] != nullptr;
}

TileType TilemapCarRoad::TypeOf(RoadTile& tile) {
    return tile.tileType();
}

bool TilemapCarRoad::Changeable(RoadTile& tile) {
    return tile.Changeable();
}

void TilemapCarRoad::SetCarOn(RoadTile& tile, bool on) {
    tile.SetCarOn(on);
}

}  // namespace roadmend
