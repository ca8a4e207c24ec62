/*
 * Holds the tile tables as arrays indexed by code and builds the public maps from them once at
 * start-up. The lookup functions read the arrays directly, so a change to an array reaches both.
 * Codes outside an array's range get a fallback before any indexing.
 */
#include "game/rules/Constants.h"

#include <cmath>

namespace roadmend {

namespace {

constexpr int kMaxRoad = Constants::MAX_ROAD;

// Indexed by code 0..15.
constexpr std::array<int, kMaxRoad + 1> kShape = {0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5};
constexpr std::array<int, kMaxRoad + 1> kTurn = {0, 0,   90, 180, 90,  270, 0,  270,
                                                 0, 180, 90, 0,   270, 180, 90, 0};
// A tap turns the piece a quarter clockwise: 3, 4, 6, 5 and back to 3 for curves, 7, 9, 10, 8 and
// back to 7 for T-junctions. Codes 11 to 15 map to themselves.
constexpr std::array<int, kMaxRoad + 1> kNext = {0, 2,  1, 4,  6,  3,  5,  9,
                                                 7, 10, 8, 11, 12, 13, 14, 15};
// Bit s set: open on side s.
constexpr std::array<unsigned, kMaxRoad + 1> kOpen = {
    0b0000,                          // 0: scenery
    0b1010, 0b0101,                  // straights: 1,3 / 0,2
    0b0011, 0b1001, 0b0110, 0b1100,  // curves: 0,1 / 0,3 / 1,2 / 2,3
    0b1011, 0b0111, 0b1101, 0b1110,  // T-junctions: 0,1,3 / 0,1,2 / 0,2,3 / 1,2,3
    0b0001, 0b1000, 0b0100, 0b0010,  // dead ends: 0 / 3 / 2 / 1
    0b1111,                          // crossroads
};

// Index 0 is left out, so a map made by this alone has no scenery key.
std::map<int, int> RoadMap(const std::array<int, kMaxRoad + 1>& values) {
    std::map<int, int> m;
    for (int code = 1; code <= kMaxRoad; ++code) m[code] = values[code];
    return m;
}

std::map<int, int> WithSceneryKeys(std::map<int, int> m, int emptyValue) {
    m[Constants::EMPTY_TILE] = emptyValue;
    m[0] = 0;
    return m;
}

}  // namespace

const std::map<int, int> Constants::BASE_TILE_MAP = WithSceneryKeys(RoadMap(kShape), EMPTY_TILE);
const std::map<int, int> Constants::BASE_ROTATE_MAP = WithSceneryKeys(RoadMap(kTurn), 0);
const std::map<int, int> Constants::ROTATE_TILE_MAP = RoadMap(kNext);
const std::map<std::string, int> Constants::EMPTY_TILE_COUNT = {
    {"1-1", 4}, {"1-2", 4}, {"2-1", 4}, {"3-1", 4}, {"3-2", 4},
    {"4-1", 1}, {"4-2", 1}, {"5-1", 4}, {"5-2", 4}, {"6", 4},
};

// Negative codes come back unchanged, so -999 stays -999, in agreement with the map.
int Constants::BaseTile(int code) {
    return code >= 0 && code <= kMaxRoad ? kShape[code] : code;
}

int Constants::BaseRotate(int code) {
    return code >= 0 && code <= kMaxRoad ? kTurn[code] : 0;
}

int Constants::RotateTile(int code) {
    return IsRoad(code) ? kNext[code] : code;
}

std::array<bool, 4> Constants::OpenSides(int code) {
    const unsigned bits = IsRoad(code) ? kOpen[code] : 0u;
    return {(bits & 1u) != 0, (bits & 2u) != 0, (bits & 4u) != 0, (bits & 8u) != 0};
}

std::optional<int> Constants::EmptyTileCount(const std::string& episodeID) {
    auto it = EMPTY_TILE_COUNT.find(episodeID);
    if (it == EMPTY_TILE_COUNT.end()) return std::nullopt;
    return it->second;
}

// Flooring sends -0.5 to cell -1; a plain cast would round it to 0 and make cell 0 two units wide.
core::Vec3Int Constants::WorldToCell(core::Vec2 world) {
    return {static_cast<int>(std::floor(world.x)), static_cast<int>(std::floor(world.y)), CELL_Z};
}

}  // namespace roadmend
