#pragma once
// The board as the car reads it: the tile at a cell, its joins and type, the way onward, and what
// the car does to the tiles it covers. The stage and the level solver both hand the car the real
// road tiles through this view, so there is one way the car drives.

#include "engine/core/Math.h"
#include "game/puzzle/Direction.h"
#include "game/puzzle/TileType.h"

namespace roadmend {

class RoadTile;

class CarRoad {
  public:
    virtual ~CarRoad() = default;
    // The tile at a board cell, or null.
    virtual RoadTile* TileAt(engine::Vec3Int cell) = 0;
    // The tile's own choice of way onward for a car entering with `heading` (outputs start at -1).
    virtual void DetermineDirection(RoadTile& tile, Direction heading, int& connectedDirection,
                                    int& walkableDirection) = 0;
    // Whether the tile is joined to a neighbour across `side`.
    virtual bool IsJoined(RoadTile& tile, int side) = 0;
    virtual TileType TypeOf(RoadTile& tile) = 0;
    // The tile still has queued pieces.
    virtual bool Changeable(RoadTile& tile) = 0;
    // Covers or uncovers the tile; uncovering pops its next queued piece.
    virtual void SetCarOn(RoadTile& tile, bool on) = 0;
};

}  // namespace roadmend
