#pragma once
// One cell of the board as plain values: the piece it shows, the pieces queued behind it and the
// flags the rules read. The board owns these; a road tile only draws one.

#include <array>
#include <vector>

#include "game/rules/Constants.h"
#include "game/rules/TileType.h"

namespace roadmend {

struct BoardCell {
    int tileNum = Constants::EMPTY_TILE;  // the code shown
    std::vector<int> tileQueue;           // codes still to come, the next first
    TileType tileType = TileType::None;
    std::array<bool, 4> walkable{};  // open sides of the shown code, by side
    bool fixed = false;              // locked by the level
    bool flip = false;               // mirrored left to right (scenery only)
    bool rotatable = true;           // cleared while a change animation runs on the cell
    bool carOn = false;              // the car covers the cell

    bool operator==(const BoardCell&) const = default;
};

}  // namespace roadmend
