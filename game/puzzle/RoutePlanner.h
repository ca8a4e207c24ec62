#pragma once
// The ways a car could go from Start to End on a stage if every tile were turned just right: for
// each tile it passes, the piece it meets there (queues advance once per pass), the code that piece
// must show, and the taps that takes. Cheapest routes first. Whether the player can make those
// turns in time is the solver's question.

#include <vector>

#include "game/puzzle/Direction.h"
#include "game/puzzle/LevelRecord.h"

namespace roadmend {

struct Visit {
    int cell = 0;   // board index 0..34
    int piece = 0;  // index of the piece the cell shows at this pass
    Direction entry = Direction::Up;
    Direction exit = Direction::Up;
    int code = 0;  // the code the tile must show
    int taps = 0;  // taps from what it showed before
    int previousVisit = -1;
};

struct Route {
    std::vector<Visit> visits;
    int taps = 0;
};

class RoutePlanner {
  public:
    explicit RoutePlanner(const LevelRecord& record) : _record(record) {}

    // Up to `maxRoutes` complete routes, found within `maxExpansions` search steps.
    std::vector<Route> Plan(int maxRoutes, int maxExpansions) const;

    // Whether a tap may ever turn this piece (not locked, and a turn changes it).
    bool Turnable(int cell, int code) const;
    // Quarter turns that take `from` to `to` (-1 when no number of taps does).
    static int TapsBetween(int from, int to);
    // The neighbour index across the side a car heading `heading` leaves by (Board::END, or
    // Board::NONE off the board and for the Start cell).
    static int Next(int cell, Direction heading);

  private:
    const LevelRecord& _record;
};

}  // namespace roadmend
