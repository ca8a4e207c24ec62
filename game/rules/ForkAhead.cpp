/*
 * Finds a fork from the sides the board says are usable for a given entry, then lists the cells
 * around it that can be turned. Beyond steps over one join and leaves the test to At.
 */
#include "game/rules/ForkAhead.h"

namespace roadmend {

namespace {

constexpr int kSides = 4;

// Clearing the lowest set bit leaves something only if another is set: 0b0110 leaves 0b0100,
// 0b0100 leaves 0.
bool TwoOrMore(unsigned mask) {
    return (mask & (mask - 1)) != 0;
}

}  // namespace

ForkAhead ForkAhead::Beyond(const Board& board, int cell, int exitSide) {
    if (!Board::Valid(cell) || exitSide < 0 || exitSide >= kSides) return {};
    const int next = board.Connected(cell, exitSide);
    if (next == Board::NONE) return {};
    // A car leaving through side s drives into the next cell through the facing side, s + 2.
    return At(board, next, static_cast<Direction>((exitSide + 2) % kSides));
}

ForkAhead ForkAhead::At(const Board& board, int cell, Direction entry) {
    if (!Board::Valid(cell) || board.cell(cell).tileType != TileType::None) return {};
    const unsigned ways = board.UsableSides(cell, entry);
    if (!TwoOrMore(ways)) return {};
    ForkAhead ahead;
    ahead.fork = cell;
    ahead.entry = entry;
    // The fork has to go in first, because forkTurns looks only at the front.
    if (board.Rotatable(cell)) ahead.turnable.push_back(cell);
    for (int side = 0; side < kSides; ++side) {
        if (!(ways & (1u << side))) continue;
        const int way = board.Connected(cell, side);
        if (board.Rotatable(way)) ahead.turnable.push_back(way);
    }
    return ahead;
}

}  // namespace roadmend
