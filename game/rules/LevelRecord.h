#pragma once
// One stage's level record as plain values, its cells already split into codes: what the solver,
// the level tool and the map tool exchange.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/Constants.h"

namespace roadmend {

struct LevelRecord {
    static constexpr int kCells = Constants::NUM_CELLS;
    static constexpr float kDefaultSpeed = 0.5f;
    // Faster than this the car crosses a cell in a few frames and the per-frame checks of its road
    // would skip tiles.
    static constexpr float kMaxSpeed = 10;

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
    // The map tool's export text: "episode_id", "tiles", "fixed" and "flip" on four lines, with no
    // braces, ready to paste into a level record.
    std::string ExportText() const;
    // The export text followed by the keys added by hand, as one JSON object.
    std::string ToJson() const;
    // Builds the board from `pieces`, `fixed` and `flip` as every board of a level is built (the
    // stage, the map tool, the solver): each cell as Board::CreateCell makes it, with `draw`
    // giving the turns of each cell that may turn, in cell order, when given (the record's own
    // `shuffle` flag is the caller's to read); then Start and End, vertical straights.
    void LoadBoard(Board& board, const ShuffleDraw& draw = {}) const;
    // A speed as the export text writes it: "0.5", "2", "1.25".
    static std::string SpeedText(float speed);
    // The record of what a board shows now (the map tool's board, a board in play), in episode
    // `episodeID`: cell strings, locks and mirrors; the other keys keep their defaults.
    static LevelRecord FromBoard(const Board& board, const std::string& episodeID);
};

}  // namespace roadmend
