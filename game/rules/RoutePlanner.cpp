/*
 * Searches for routes best first. Every partial route is a node in _nodes that names its parent by
 * index, and _open keeps the indices still to be tried, cheapest on top. Next takes the top one:
 * if it drives into End, the chain of parents is read back as a route, otherwise Expand adds a
 * child for each way through the following cell. Both containers outlive the call, so the
 * following Next goes on where the last one stopped.
 */
#include "game/rules/RoutePlanner.h"

#include <algorithm>
#include <cstdlib>

#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/rules/MathUtil.h"

namespace roadmend {

namespace {

constexpr int kMaxRouteLength = 98;  // the car fails after 100 tile changes, Start and End included
constexpr int kFirstCell = 32;       // row 6, column 2: above the Start cell
constexpr int kTapCost = 10;
constexpr int kTileCost = 3;

int Side(Direction d) {
    return static_cast<int>(d);
}

int ManhattanToEnd(int cell) {
    return std::abs(Board::XOf(cell) - Constants::END_CELL.x) +
           std::abs(Board::YOf(cell) - Constants::END_CELL.y);
}

}  // namespace

// A priority queue puts its greatest element on top, so "greater" here means "tried later". The
// index decides last, which makes the order total.
bool RoutePlanner::Later::operator()(int a, int b) const {
    const Node& x = (*nodes)[static_cast<size_t>(a)];
    const Node& y = (*nodes)[static_cast<size_t>(b)];
    if (x.cost != y.cost) return x.cost > y.cost;
    if (x.taps != y.taps) return x.taps > y.taps;
    return a > b;
}

// _open compares through the address of _nodes, so a planner must stay where it was built. The
// record is held by reference and must outlive the planner.
RoutePlanner::RoutePlanner(const LevelRecord& record, int maxExpansions)
    : _record(record), _budget(maxExpansions), _open(Later{&_nodes}) {}

bool RoutePlanner::Turnable(int cell, int code) const {
    return !_record.fixed[cell] && Constants::RotateTile(code) != code;
}

// Four tries cover the full circle, so the answer is 0 to 3, or -1 for two codes that are no turns
// of each other.
int RoutePlanner::TapsBetween(int from, int to) {
    int code = from;
    for (int taps = 0; taps < 4; ++taps) {
        if (code == to) return taps;
        code = Constants::RotateTile(code);
    }
    return -1;
}

// A car enters by the side numbered like its heading and leaves by the opposite one, two further
// on.
int RoutePlanner::Next(int cell, Direction heading) {
    const int index = Board::Neighbour(cell, MathUtil::mod(Side(heading) + 2, 4));
    return index == Board::START ? Board::NONE : index;
}

// Candidate visits of `cell` entered with `entry`, given the route so far (ending at `parent`).
void RoutePlanner::Expand(int parent, int cell, Direction entry) {
    const auto& pieces = _record.pieces[cell];
    const int lastPiece = static_cast<int>(pieces.size()) - 1;
    int passes = 0, last = -1;
    for (int p = parent; p >= 0; p = _nodes[static_cast<size_t>(p)].parent) {
        if (_nodes[static_cast<size_t>(p)].visit.cell != cell) continue;
        if (last < 0) last = p;
        ++passes;
    }
    // A queue stops at its last piece: with two pieces, the passes show 0, 1, 1 and so on.
    const int piece = std::min(passes, lastPiece);
    for (int p = parent; p >= 0; p = _nodes[static_cast<size_t>(p)].parent) {
        const Visit& v = _nodes[static_cast<size_t>(p)].visit;
        if (v.cell == cell && v.piece == piece && v.entry == entry) return;  // a loop
    }
    // Bounds the passes through one cell: with a single piece, a fourth visit is refused.
    if (passes > lastPiece + 2) return;
    const int listed = pieces[static_cast<size_t>(piece)];
    if (listed < 1 || Constants::IsDeadEnd(listed)) return;  // scenery and dead ends stop the car
    const Node* lastNode = last >= 0 ? &_nodes[static_cast<size_t>(last)] : nullptr;
    // A piece met before still stands as that visit left it; a new one stands as listed.
    const int shown = lastNode && lastNode->visit.piece == piece ? lastNode->visit.code : listed;
    const int previousVisit = lastNode ? lastNode->length - 1 : -1;
    const Node* parentNode = parent >= 0 ? &_nodes[static_cast<size_t>(parent)] : nullptr;
    std::vector<int> codes{listed};
    if (Turnable(cell, listed))
        for (int c = Constants::RotateTile(listed); c != listed; c = Constants::RotateTile(c))
            codes.push_back(c);
    for (int code : codes) {
        const auto sides = Constants::OpenSides(code);
        if (!sides[Side(entry)]) continue;
        const int taps = TapsBetween(shown, code);
        if (taps < 0) continue;
        // Turn 2 is left out: it would leave by the side the car came in by.
        for (int turn : {0, 1, 3}) {
            const Direction exit = static_cast<Direction>(MathUtil::mod(Side(entry) + turn, 4));
            if (!sides[MathUtil::mod(Side(exit) + 2, 4)]) continue;
            Node n;
            n.visit = {cell, piece, entry, exit, code, taps, previousVisit};
            n.parent = parent;
            n.taps = (parentNode ? parentNode->taps : 0) + taps;
            n.length = (parentNode ? parentNode->length : 0) + 1;
            // With 1 tap, 5 tiles driven and 4 to go this is 10 + 3 * 9 = 37. A move adds one tile
            // and takes off at most one of distance, so a child never costs less than its parent.
            n.cost = kTapCost * n.taps + kTileCost * (n.length + ManhattanToEnd(cell));
            _nodes.push_back(n);
            _open.push(static_cast<int>(_nodes.size()) - 1);
            // push_back may move the nodes, so both pointers are taken again.
            parentNode = parent >= 0 ? &_nodes[static_cast<size_t>(parent)] : nullptr;
            lastNode = last >= 0 ? &_nodes[static_cast<size_t>(last)] : nullptr;
        }
    }
}

std::optional<Route> RoutePlanner::Next() {
    if (!_started) {
        _started = true;
        Expand(-1, kFirstCell, Direction::Up);
    }
    while (!_open.empty() && _budget > 0) {
        --_budget;
        const int at = _open.top();
        _open.pop();
        const Node node = _nodes[static_cast<size_t>(at)];
        const int next = Next(node.visit.cell, node.visit.exit);
        if (next == Board::END) {
            // End counts only when driven into upwards.
            if (node.visit.exit != Direction::Up) continue;
            Route r;
            r.taps = node.taps;
            for (int p = at; p >= 0; p = _nodes[static_cast<size_t>(p)].parent)
                r.visits.push_back(_nodes[static_cast<size_t>(p)].visit);
            std::reverse(r.visits.begin(), r.visits.end());
            return r;
        }
        if (next < 0 || node.length >= kMaxRouteLength) continue;
        Expand(at, next, node.visit.exit);
    }
    return std::nullopt;
}

// Searches with a planner of its own, so the position and budget of this one stay untouched.
std::vector<Route> RoutePlanner::Plan(int maxRoutes, int maxExpansions) {
    RoutePlanner fresh(_record, maxExpansions);
    std::vector<Route> routes;
    while (static_cast<int>(routes.size()) < maxRoutes)
        if (std::optional<Route> r = fresh.Next())
            routes.push_back(std::move(*r));
        else
            break;
    return routes;
}

}  // namespace roadmend
