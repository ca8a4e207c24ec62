/*
 * Applies the road's rules to an array of cells addressed by index. Edits reach a cell through
 * Mutable and reads through cell, so an index outside START..END changes nothing or reads as an
 * empty cell. A listed code comes on show through LoadTile, which sets the open sides with it. The
 * car's way onward is built in layers: Connected joins facing open sides, Usable drops dead ends,
 * UsableSides makes a mask and DetermineDirection picks from it.
 */
#include "game/rules/Board.h"

#include <charconv>

#include "game/rules/MathUtil.h"

namespace roadmend {

namespace {

int Opposite(int side) {
    return MathUtil::mod(side + 2, 4);
}

const BoardCell kNoCell{};

// The car asks for joins every frame: neighbours by side, worked out once.
constexpr auto kNeighbours = [] {
    std::array<std::array<int, 4>, Board::SIZE> table{};
    // Steps off the board come out of IndexAt as NONE: cell 0 is at (-2, 3), so the place above
    // it, (-2, 4), has row 3 - 4 = -1.
    for (int i = Board::START; i <= Board::END; ++i)
        for (int s = 0; s < 4; ++s)
            table[Board::Slot(i)][static_cast<size_t>(s)] =
                Board::IndexAt(Board::XOf(i) + Constants::DX[static_cast<size_t>(s)],
                               Board::YOf(i) + Constants::DY[static_cast<size_t>(s)]);
    return table;
}();

}  // namespace

int Board::Neighbour(int index, int side) {
    // The check comes before the casts to size_t, where NONE or a negative side would become a
    // huge array index.
    if (!Valid(index) || side < 0 || side > 3) return NONE;
    return kNeighbours[Slot(index)][static_cast<size_t>(side)];
}

bool Board::ParseCellString(std::string_view nums, std::vector<int>& codes, std::string& badPiece) {
    codes.clear();
    size_t start = 0;
    while (true) {
        const size_t comma = nums.find(',', start);
        const std::string_view piece =
            nums.substr(start, comma == std::string_view::npos ? nums.npos : comma - start);
        int value = 0;
        const char* last = piece.data() + piece.size();
        auto [end, ec] = std::from_chars(piece.data(), last, value);
        // from_chars stops at the first character it can't use, so "7a" leaves end short of last.
        // An empty piece, as in "7,,2" or after a trailing comma, fails too, as does a number too
        // large for int. Codes read before the bad piece stay in `codes`.
        if (piece.empty() || ec != std::errc() || end != last) {
            badPiece = std::string(piece);
            return false;
        }
        codes.push_back(value);
        if (comma == std::string_view::npos) return true;
        start = comma + 1;
    }
}

std::string Board::JoinCellString(const std::vector<int>& codes) {
    std::string s;
    for (size_t k = 0; k < codes.size(); ++k) {
        if (k) s += ',';
        s += std::to_string(codes[k]);
    }
    return s;
}

const BoardCell& Board::cell(int index) const {
    return Valid(index) ? _cells[Slot(index)] : kNoCell;
}

BoardCell* Board::Mutable(int index) {
    return Valid(index) ? &_cells[Slot(index)] : nullptr;
}

// The reset also clears the lock, mirror and car flags and happens before the copy, so `codes`
// must not be this cell's own queue.
void Board::SetMember(int index, TileType tileType, const std::vector<int>& codes) {
    BoardCell* c = Mutable(index);
    if (!c) return;
    *c = BoardCell{};
    c->tileType = tileType;
    c->tileQueue = codes;
}

void Board::CreateCell(int index, const std::vector<int>& codes, const CellSetup& setup) {
    SetMember(index, setup.tileType, codes);
    // Popping first gives Rotatable a shown code to judge: {9, 2, 13} shows 9 and queues {2, 13}.
    // The mirror comes last because Flip must know whether the shown code is scenery.
    PopTile(index);
    SetFixed(index, setup.fixed);
    if (setup.shuffle && Rotatable(index)) Shuffle(index, setup.shuffle());
    if (setup.flip) Flip(index);
}

bool Board::PopTile(int index) {
    BoardCell* c = Mutable(index);
    if (!c || c->tileQueue.empty()) return false;
    const int code = c->tileQueue.front();
    c->tileQueue.erase(c->tileQueue.begin());
    LoadTile(index, code);
    return true;
}

// tileNum, walkable and the dead-end type have to change together, since Connected reads walkable
// and not the code. A type of Start or End outlives a new code unless that code is a dead end.
void Board::LoadTile(int index, int tileNum) {
    BoardCell* c = Mutable(index);
    if (!c) return;
    c->walkable = Constants::OpenSides(tileNum);
    c->tileNum = tileNum;
    if (Constants::IsDeadEnd(tileNum))
        c->tileType = TileType::DEAD_END;
    else if (c->tileType == TileType::DEAD_END)
        c->tileType = TileType::None;
    // A mirrored scenery cell that takes a road piece would otherwise draw the road mirrored and
    // export a flag the game ignores.
    if (tileNum > 0) c->flip = false;
}

void Board::SetFixed(int index, bool val) {
    if (BoardCell* c = Mutable(index)) c->fixed = val;
}

bool Board::Rotatable(int index) const {
    const BoardCell& c = cell(index);
    if (!Valid(index) || c.fixed) return false;
    return c.tileNum > 0 && c.tileType == TileType::None && !c.carOn &&
           Constants::RotateTile(c.tileNum) != c.tileNum && c.rotatable;
}

bool Board::Rotate(int index) {
    if (!Rotatable(index)) return false;
    LoadTile(index, Constants::RotateTile(cell(index).tileNum));
    return true;
}

bool Board::Shuffle(int index, int turns) {
    if (!Rotatable(index)) return false;
    int code = cell(index).tileNum;
    for (int i = 0; i < turns; ++i) code = Constants::RotateTile(code);
    LoadTile(index, code);
    return true;
}

bool Board::Flip(int index) {
    BoardCell* c = Mutable(index);
    if (!c || c->tileNum > 0) return false;
    c->flip = !c->flip;
    return true;
}

Board::Change Board::SetTile(int index, int tileNum, bool push) {
    BoardCell* c = Mutable(index);
    if (!c) return Change::None;
    if (push && c->tileNum > 0) {
        c->tileQueue.push_back(tileNum);
        return Change::None;
    }
    LoadTile(index, tileNum);
    return Change::Shown;
}

Board::Change Board::ChangeTileAtIdx(int index, int idx, int tileNum) {
    BoardCell* c = Mutable(index);
    if (!c || idx < 0) return Change::None;
    if (idx == 0) {
        if (tileNum == Constants::EMPTY_TILE && PopTile(index)) return Change::Popped;
        LoadTile(index, tileNum);
        return Change::Shown;
    }
    // Position 1 is queue entry 0. In "9,2,13", EMPTY_TILE at 2 leaves "9,2", while at 0 it pops
    // and leaves "2,13".
    const size_t at = static_cast<size_t>(idx - 1);
    if (at >= c->tileQueue.size()) return Change::None;
    if (tileNum == Constants::EMPTY_TILE)
        c->tileQueue.erase(c->tileQueue.begin() + static_cast<std::ptrdiff_t>(at));
    else
        c->tileQueue[at] = tileNum;
    return Change::None;
}

bool Board::SetCarOn(int index, bool newCarOn) {
    BoardCell* c = Mutable(index);
    if (!c) return false;
    // Only the step from covered to uncovered pops, so a repeated false doesn't use up a second
    // piece.
    const bool popped = c->carOn && !newCarOn && PopTile(index);
    c->carOn = newCarOn;
    return popped;
}

void Board::SetRotatable(int index, bool value) {
    if (BoardCell* c = Mutable(index)) c->rotatable = value;
}

void Board::SetTileType(int index, TileType type) {
    if (BoardCell* c = Mutable(index)) c->tileType = type;
}

bool Board::Changeable(int index) const {
    return !cell(index).tileQueue.empty();
}

int Board::PeekQueue(int index) const {
    const BoardCell& c = cell(index);
    return c.tileQueue.empty() ? Constants::EMPTY_TILE : c.tileQueue.front();
}

int Board::Connected(int index, int side) const {
    const int n = Neighbour(index, side);
    if (n == NONE || !cell(index).walkable[static_cast<size_t>(side)]) return NONE;
    return cell(n).walkable[static_cast<size_t>(Opposite(side))] ? n : NONE;
}

bool Board::Usable(int index, int side) const {
    const int n = Connected(index, side);
    return n != NONE && cell(n).tileType != TileType::DEAD_END;
}

unsigned Board::UsableSides(int index, Direction entry) const {
    unsigned mask = 0;
    for (int s = 0; s < 4; ++s)
        if (s != static_cast<int>(entry) && Usable(index, s)) mask |= 1u << s;
    return mask;
}

void Board::DetermineDirection(int index, Direction currentDirection, int& connectedDirection,
                               int& walkableDirection) const {
    const int entry = static_cast<int>(currentDirection);
    const unsigned usable = UsableSides(index, currentDirection);
    // Clearing the lowest bit leaves something only if two or more were set: 6 & 5 = 4 is a fork,
    // 4 & 3 = 0 a single way.
    if (usable & (usable - 1)) return;  // two or more joined ways: a fork
    const auto& open = cell(index).walkable;
    // Straight on is tried first, then the two turns. If side 2 is open but joins nothing and side
    // 1 is joined, a car entering at 0 gets walkable 2 and connected 1.
    for (int offset : {2, 3, 1}) {
        const int side = (entry + offset) & 3;
        if (usable & (1u << side)) {
            connectedDirection = side;
            return;
        }
        if (walkableDirection < 0 && open[static_cast<size_t>(side)]) walkableDirection = side;
    }
}

std::vector<int> Board::Codes(int index) const {
    const BoardCell& c = cell(index);
    std::vector<int> codes{c.tileNum};
    codes.insert(codes.end(), c.tileQueue.begin(), c.tileQueue.end());
    return codes;
}

std::string Board::CellString(int index) const {
    return JoinCellString(Codes(index));
}

BoardSnapshot Board::Snapshot() const {
    BoardSnapshot snap;
    // Start and End lie outside this range and are left out. The strings hold the codes as they
    // stand now, after turns and pops.
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        snap.stageData.push_back(CellString(i));
        snap.fixedData.push_back(cell(i).fixed);
        snap.flipData.push_back(cell(i).flip);
    }
    return snap;
}

}  // namespace roadmend
