/*
 * Searches best-first over chains of tile visits, from the cell above Start until a visit leaves
 * into End. Plan keeps the visits as nodes that point back to their parents by index, so partial
 * routes share their beginnings, and a queue picks the node with the lowest priority. Its expand
 * step adds a node for each turn and way out that lets the car pass the next tile. A finished
 * route is read back through the parents.
 */
#include "game/puzzle/RoutePlanner.h"

#include <cstdlib>
#include <queue>

#include "game/puzzle/Board.h"
#include "game/puzzle/Constants.h"
#include "game/puzzle/Util.h"

namespace roadmend {

namespace {

constexpr int kMaxRouteLength = 98;  // the car fails after 100 tile changes, Start and End included
constexpr int kFirstCell = 32;       // row 6, column 2: above the Start cell

struct Node {
    Visit visit;
    int parent = -1;
    int taps = 0;
    int length = 0;
    float priority = 0;
};

int Side(Direction d) {
    return static_cast<int>(d);
}

int ManhattanToEnd(int cell) {
    return std::abs(Board::XOf(cell) - Constants::END_CELL.x) +
           std::abs(Board::YOf(cell) - Constants::END_CELL.y);
}

}  // namespace

bool RoutePlanner::Turnable(int cell, int code) const {
    return !_record.fixed[cell] && Constants::RotateTile(code) != code;
}

int RoutePlanner::TapsBetween(int from, int to) {
    int code = from;
    for (int taps = 0; taps < 4; ++taps) {
        if (code == to) return taps;
        code = Constants::RotateTile(code);
    }
    return -1;
}

int RoutePlanner::Next(int cell, Direction heading) {
    const int index = Board::Neighbour(cell, Util::mod(Side(heading) + 2, 4));
    return index == Board::START ? Board::NONE : index;
}

std::vector<Route> RoutePlanner::Plan(int maxRoutes, int maxExpansions) const {
    std::vector<Node> nodes;
    // The comparison is reversed because priority_queue puts the greatest element on top, and here
    // the lowest priority must come out first.
    auto worse = [&nodes](int a, int b) { return nodes[a].priority > nodes[b].priority; };
    std::priority_queue<int, std::vector<int>, decltype(worse)> open(worse);
    std::vector<Route> routes;

    // Candidate visits of `cell` entered with `entry`, given the route so far (ending at `parent`).
    auto expand = [&](int parent, int cell, Direction entry) {
        const auto& pieces = _record.pieces[cell];
        const int lastPiece = static_cast<int>(pieces.size()) - 1;
        int passes = 0, last = -1;
        for (int p = parent; p >= 0; p = nodes[p].parent) {
            if (nodes[p].visit.cell != cell) continue;
            if (last < 0) last = p;
            ++passes;
        }
        // Passes beyond the end of the queue keep meeting the last piece.
        const int piece = std::min(passes, lastPiece);
        for (int p = parent; p >= 0; p = nodes[p].parent)
            if (nodes[p].visit.cell == cell && nodes[p].visit.piece == piece &&
                nodes[p].visit.entry == entry)
                return;  // the same pass again: a loop
        if (passes > lastPiece + 2) return;
        const int listed = pieces[static_cast<size_t>(piece)];
        if (listed < 1 || (listed > 10 && listed < 15))
            return;  // scenery and dead ends stop the car
        // If the last pass met this same piece, it still shows the code chosen then, so taps are
        // counted from that code and not from the listed one.
        const int shown =
            (last >= 0 && nodes[last].visit.piece == piece) ? nodes[last].visit.code : listed;
        std::vector<int> codes{listed};
        if (Turnable(cell, listed))
            for (int c = Constants::RotateTile(listed); c != listed; c = Constants::RotateTile(c))
                codes.push_back(c);
        for (int code : codes) {
            const auto sides = Constants::OpenSides(code);
            if (!sides[Side(entry)]) continue;
            const int taps = TapsBetween(shown, code);
            if (taps < 0) continue;
            // Side d is the one a car heading d comes in by, and it leaves by side exit + 2. A
            // turn of 2 would send it back out of the side it entered, so it is left out.
            for (int turn : {0, 1, 3}) {
                const Direction exit = static_cast<Direction>(Util::mod(Side(entry) + turn, 4));
                if (!sides[Util::mod(Side(exit) + 2, 4)]) continue;
                Node n;
                // A node of length 3 is the third visit, index 2 in Route::visits, hence length -
                // 1.
                n.visit = {
                    cell, piece, entry, exit, code, taps, last >= 0 ? nodes[last].length - 1 : -1};
                n.parent = parent;
                n.taps = (parent >= 0 ? nodes[parent].taps : 0) + taps;
                n.length = (parent >= 0 ? nodes[parent].length : 0) + 1;
                // With 2 taps, 5 visits and 5 cells left to End this is 2 + 0.3 * 10 = 5, so one
                // tap weighs a little more than three tiles of road.
                n.priority = static_cast<float>(n.taps) +
                             0.3f * static_cast<float>(n.length + ManhattanToEnd(cell));
                nodes.push_back(n);
                open.push(static_cast<int>(nodes.size()) - 1);
            }
        }
    };

    expand(-1, kFirstCell, Direction::Up);
    int expansions = 0;
    while (!open.empty() && static_cast<int>(routes.size()) < maxRoutes &&
           expansions++ < maxExpansions) {
        const int at = open.top();
        open.pop();
        // Copied because expand appends to nodes, which can move them in memory.
        const Node node = nodes[at];
        const int next = Next(node.visit.cell, node.visit.exit);
        if (next == Board::END) {
            if (node.visit.exit != Direction::Up) continue;
            Route r;
            r.taps = node.taps;
            for (int p = at; p >= 0; p = nodes[p].parent)
                r.visits.insert(r.visits.begin(), nodes[p].visit);
            routes.push_back(std::move(r));
            continue;
        }
        // A route of 98 visits may still step into End above, but not onto another tile.
        if (next < 0 || node.length >= kMaxRouteLength) continue;
        expand(at, next, node.visit.exit);
    }
    return routes;
}

}  // namespace roadmend
