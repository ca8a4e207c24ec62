#pragma once
// The car's heading and, with the same numbers, a tile side: side d is the edge through which a
// car heading d drives into the tile.

namespace roadmend {

enum class Direction : int { Up = 0, Left = 1, Down = 2, Right = 3 };

}  // namespace roadmend
