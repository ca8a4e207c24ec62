/*
 * Answers a tilemap's query by copying the tile's own fields, whatever the cell.
 */
#include "engine/world/Tile.h"

namespace engine {

void Tile::GetTileData(Vec3Int, Tilemap&, TileData& data) {
    data.sprite = sprite;
    data.color = color;
    data.transform = transform;
    data.flags = flags;
}

}  // namespace engine
