#pragma once
// A fork the car is about to meet: the cell where two or more joined ways go on, the side the car
// drives in through, and the cells the player can turn to settle it (the fork itself when it turns,
// then each joined way onward that turns, in side order). The fork tutorial opens on one of these
// while the fork is still a cell ahead, and marks the cells.

#include <vector>

#include "game/rules/Board.h"
#include "game/rules/Direction.h"

namespace roadmend {

struct ForkAhead {
    int fork = Board::NONE;
    Direction entry = Direction::Up;
    std::vector<int> turnable;

    bool found() const { return fork != Board::NONE; }
    bool forkTurns() const { return !turnable.empty() && turnable.front() == fork; }

    // The fork a car driving out of `cell` through `exitSide` meets next; none when that side is
    // not joined or the cell beyond is no fork.
    static ForkAhead Beyond(const Board& board, int cell, int exitSide);
    // `cell` as a fork entered through `entry`; none when it is no fork that way.
    static ForkAhead At(const Board& board, int cell, Direction entry);
};

}  // namespace roadmend
