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

std::string SpeedText(float speed) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(speed));
    return buf;
}

}  // namespace

void LevelRecord::WriteCellStrings() {
    for (int i = 0; i < kCells; ++i) {
        std::string s;
        for (size_t k = 0; k < pieces[i].size(); ++k) {
            if (k) s += ',';
            s += std::to_string(pieces[i][k]);
        }
        tiles[i] = s;
    }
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
    r.shuffle = false;
    for (int i = 0; i < kCells; ++i) {
        const BoardCell& c = board.cell(i);
        r.pieces[i].assign(1, c.tileNum);
        r.pieces[i].insert(r.pieces[i].end(), c.tileQueue.begin(), c.tileQueue.end());
        r.fixed[i] = c.fixed;
        r.flip[i] = c.flip;
    }
    r.WriteCellStrings();
    return r;
}

void LevelRecord::LoadBoard(Board& board) const {
    for (int i = 0; i < kCells; ++i)
        board.CreateCell(i, pieces[i], {.fixed = fixed[i], .flip = flip[i]});
    board.CreateCell(Board::START, {2}, {.tileType = TileType::Start});
    board.CreateCell(Board::END, {2}, {.tileType = TileType::End});
}

}  // namespace roadmend
