#pragma once
// The ways a car could go from Start to End on a stage if every tile were turned just right: for
// each tile it passes, the piece it meets there (queues advance once per pass), the code that piece
// must show, and the taps that takes. Cheapest routes first. Whether the player can make those
// turns in time is the solver's question.
//
// The order is a stated rule, the same under every standard library: a partial route costs
// 10 per tap plus 3 per tile driven and per tile still between it and End (whole numbers, so no
// rounding decides); equal costs go fewer taps first, then in the order the search found them.
//
//     RoutePlanner planner(record);
//     while (std::optional<Route> route = planner.Next()) { /* try it */ }
//     if (!planner.Exhausted()) { /* the budget ran out: more routes may exist */ }

#include <optional>
#include <queue>
#include <vector>

#include "game/rules/Direction.h"
#include "game/rules/LevelRecord.h"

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
    static constexpr int kDefaultExpansions = 200000;

    // `maxExpansions` search steps in all, over every call of Next.
    explicit RoutePlanner(const LevelRecord& record, int maxExpansions = kDefaultExpansions);
    RoutePlanner(const RoutePlanner&) = delete;
    RoutePlanner& operator=(const RoutePlanner&) = delete;

    // The next route in cost order; none when every route has been found or the budget is spent.
    std::optional<Route> Next();
    // True when no route is left unfound (the search ran to its end within the budget).
    bool Exhausted() const { return _started && _open.empty(); }
    // Up to `maxRoutes` routes (a fresh search of `maxExpansions` steps).
    std::vector<Route> Plan(int maxRoutes, int maxExpansions);

    // Whether a tap may ever turn this piece (not locked, and a turn changes it).
    bool Turnable(int cell, int code) const;
    // Quarter turns that take `from` to `to` (-1 when no number of taps does).
    static int TapsBetween(int from, int to);
    // The neighbour index across the side a car heading `heading` leaves by (Board::END, or
    // Board::NONE off the board and for the Start cell).
    static int Next(int cell, Direction heading);

  private:
    struct Node {
        Visit visit;
        int parent = -1;
        int taps = 0;
        int length = 0;
        int cost = 0;
    };
    struct Later {
        const std::vector<Node>* nodes;
        bool operator()(int a, int b) const;
    };
    void Expand(int parent, int cell, Direction entry);

    const LevelRecord& _record;
    int _budget;
    bool _started = false;
    std::vector<Node> _nodes;
    std::priority_queue<int, std::vector<int>, Later> _open;
};

}  // namespace roadmend
