#pragma once
// One stage as the level tools see it: the level record's keys, already split into codes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/Constants.h"

namespace roadmend::levels {

struct LevelRecord {
    static constexpr int kCells = Constants::NUM_CELLS;
    static constexpr float kDefaultSpeed = 0.5f;

    int stage = 0;
    std::string episodeID;
    std::array<std::string, kCells> tiles;        // cell strings, shown piece first
    std::array<std::vector<int>, kCells> pieces;  // the same, as codes
    std::array<bool, kCells> fixed{};
    std::array<bool, kCells> flip{};
    bool shuffle = true;  // absent or 1
    float speed = kDefaultSpeed;
    std::optional<int> unlockCar;
    bool randomCar = false;

    // Fills `tiles` from `pieces`.
    void WriteCellStrings();
    // The map tool's export text followed by the keys added by hand, as one JSON object.
    std::string ToJson() const;
};

}  // namespace roadmend::levels
