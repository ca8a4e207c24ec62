#pragma once
// Small boards for the solver and level tool tests, written row by row from the top as the level
// files are.

#include <string>
#include <vector>

#include "game/rules/LevelRecord.h"

namespace roadmend::fixtures {

inline LevelRecord Board(const std::vector<std::vector<std::string>>& rows, float speed = 0.5f,
                         const std::vector<int>& locked = {}) {
    LevelRecord r;
    for (int i : locked) r.fixed[i] = true;
    r.episodeID = "1-1";
    r.shuffle = false;
    r.speed = speed;
    int i = 0;
    for (const auto& row : rows)
        for (const auto& cell : row) {
            r.tiles[i] = cell;
            r.pieces[i].clear();
            size_t start = 0;
            while (true) {
                const size_t comma = cell.find(',', start);
                r.pieces[i].push_back(std::stoi(cell.substr(start, comma - start)));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            ++i;
        }
    return r;
}

// One tap (the horizontal straight in row 3) joins a straight road.
inline LevelRecord OneTap() {
    return Board({{"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "1", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"}});
}

// Scenery in the middle of the only road.
inline LevelRecord ClosedEdge() {
    return Board({{"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "-1", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"}});
}

// The T-junction in row 4 joins left (the way home) and right (a decoy); straight on is closed, so
// the car fails unless the decoy is turned away while it decides.
inline LevelRecord Fork() {
    return Board({{"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "3", "6", "0", "0"},
                  {"0", "2", "0", "0", "0"},
                  {"0", "4", "7", "6", "0"},
                  {"0", "0", "2", "2", "0"},
                  {"0", "0", "2", "11", "0"}});
}

// A zigzag of curves each listed two taps away from its place: 18 taps in all.
inline LevelRecord Zigzag(float speed) {
    return Board({{"0", "0", "1", "0", "0"},
                  {"0", "0", "1", "0", "0"},
                  {"0", "0", "4", "5", "0"},
                  {"0", "0", "6", "3", "0"},
                  {"0", "0", "4", "5", "0"},
                  {"0", "0", "6", "3", "0"},
                  {"0", "0", "2", "0", "0"}},
                 speed);
}

// The road loops round and crosses the crossroads in row 5 twice, the second time heading left.
// The loop is locked, so the crossroads is a fork both times and the car goes straight across.
// `crossroads` is the crossroads cell's string: "15", or "15,13" to make it a dead end after the
// first pass.
inline LevelRecord Loop(const std::string& crossroads) {
    return Board({{"0", "0", "1", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "0", "2", "0", "0"},
                  {"0", "3", "6", "0", "0"},
                  {"0", "2", "3", "4", "0"},
                  {"0", "5", crossroads, "6", "0"},
                  {"0", "0", "2", "0", "0"}},
                 0.5f, {22, 23, 26, 28});
}

// A full board on which two goals want one tile at once: the curve in row 5, column 1 must join
// the road when the car passes it and be turned away before the car's later decision beside it.
// Five taps clear it; a planner that lets both goals tap at once turns that curve round and round.
inline LevelRecord BackAndForth() {
    return Board({{"-2", "3", "2", "10", "-3"},
                  {"8", "1", "15", "15", "3"},
                  {"1,12", "6", "15,11", "5", "10"},
                  {"2,13", "3", "10", "8", "5,9"},
                  {"15", "15", "3", "15,13", "9"},
                  {"5", "10", "8,13", "-1", "-1"},
                  {"14", "-2", "10", "5", "-1"}},
                 0.9f, {3, 14, 16, 21, 22, 23, 24, 25});
}

}  // namespace roadmend::fixtures
