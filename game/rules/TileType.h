#pragma once
// What a board cell is beyond its code: an ordinary cell, the Start or End cell, or a dead end.

namespace roadmend {

enum class TileType : int { None = 0, Start = 1, End = 2, DEAD_END = 3 };

}  // namespace roadmend
