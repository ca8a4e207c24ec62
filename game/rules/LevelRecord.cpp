/*
 * Converts a level record between its codes, its cell strings, JSON text and a board. The text
 * side reads `tiles` while the board side reads `pieces`, so WriteCellStrings has to run after
 * `pieces` change and before an export.
 */
#include "game/rules/LevelRecord.h"

#include <cstdio>

#include "game/rules/Board.h"

namespace roadmend {

namespace {

std::string JoinFlags(const std::array<bool, LevelRecord::kCells>& flags) {
    std::string s;
    for (int i = 0; i < LevelRecord::kCells; ++i) {
        if (i) s += ',';
        s += flags[i] ? '1' : '0';
    }
    return s;
}

constexpr int kStartEndCode = 2;  // a vertical straight

}  // namespace

void LevelRecord::WriteCellStrings() {
    for (int i = 0; i < kCells; ++i) tiles[i] = Board::JoinCellString(pieces[i]);
}

// %g drops trailing zeros and keeps at most six significant digits.
std::string LevelRecord::SpeedText(float speed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(speed));
    return buf;
}

std::string LevelRecord::ExportText() const {
    std::string out = "\"episode_id\":\"" + episodeID + "\"";
    out += ",\n\"tiles\":[\"";
    for (int i = 0; i < kCells; ++i) {
        if (i) out += "\",\"";
        out += tiles[i];
    }
    out += "\"]";
    out += ",\n\"fixed\":[" + JoinFlags(fixed) + "]";
    out += ",\n\"flip\":[" + JoinFlags(flip) + "]";
    return out;
}

// Optional keys are written only when they differ from their defaults, and `stage` is not written.
// The speed test can be exact because an untouched speed is the very same constant.
std::string LevelRecord::ToJson() const {
    // The map tool's four pieces, then the hand-written keys.
    std::string out = "{" + ExportText();
    out += ",\n\"shuffle\":" + std::string(shuffle ? "1" : "0");
    if (speed != kDefaultSpeed) out += ",\n\"speed\":" + SpeedText(speed);
    if (unlockCar) out += ",\n\"unlock_car\":" + std::to_string(*unlockCar);
    if (randomCar) out += ",\n\"random_car\":1";
    out += "}";
    return out;
}

LevelRecord LevelRecord::FromBoard(const Board& board, const std::string& episodeID) {
    LevelRecord r;
    r.episodeID = episodeID;
    // The codes are taken as the board holds them now, so the record does not ask for another
    // shuffle.
    r.shuffle = false;
    for (int i = 0; i < kCells; ++i) {
        r.pieces[i] = board.Codes(i);
        r.fixed[i] = board.cell(i).fixed;
        r.flip[i] = board.cell(i).flip;
    }
    r.WriteCellStrings();
    return r;
}

// Cells are created in index order, 0 to 34, because `draw` hands out its turns in that order.
// Start and End get no draw, so they stay vertical.
void LevelRecord::LoadBoard(Board& board, const ShuffleDraw& draw) const {
    for (int i = 0; i < kCells; ++i)
        board.CreateCell(i, pieces[i], {.fixed = fixed[i], .shuffle = draw, .flip = flip[i]});
    board.CreateCell(Board::START, {kStartEndCode}, {.tileType = TileType::Start});
    board.CreateCell(Board::END, {kStartEndCode}, {.tileType = TileType::End});
}

}  // namespace roadmend
