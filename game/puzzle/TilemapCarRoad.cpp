/*
 * Ties the car's road to a tilemap: the board comes from the tilemap, and a pop redraws the
 * RoadTile at that cell, if there is one.
 */
#include "game/puzzle/TilemapCarRoad.h"

#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/TilemapBoard.h"

namespace roadmend {

void TilemapCarRoad::SetTilemap(engine::Tilemap* tilemap) {
    _tilemap = tilemap;
    SetBoard(TilemapBoard::Of(tilemap));
}

void TilemapCarRoad::OnPopped(int cell) {
    auto* map = _tilemap.get();
    const engine::Vec3Int at{Board::XOf(cell), Board::YOf(cell), Constants::CELL_Z};
    if (auto tile = map ? map->GetTile<RoadTile>(at) : nullptr) tile->Redraw(true);
}

}  // namespace roadmend
