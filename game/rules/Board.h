#pragma once
// The puzzle board as plain values: 7 rows by 5 columns of cells plus the Start and End cells, and
// the road's rules as functions of it. Joins are found from the cells by neighbour index, never
// stored, so a copy of a board is a whole board and nothing can point at a cell that went away.
// No engine types: the solver, the level tool and tests use it with no running engine, and a road
// tile (RoadTile) only draws the cell it stands for.
//
//     Board board;
//     board.CreateCell(Board::START, {2}, {.tileType = TileType::Start});
//     const int above = Board::Neighbour(Board::START, 2);  // cell 32: row 6, column 2
//     board.CreateCell(above, {1, 2});  // a horizontal straight, a vertical one queued behind it
//     board.Connected(above, 0);        // Board::NONE: 1 is closed at the bottom
//     board.Rotate(above);              // a tap: 1 -> 2, a quarter turn clockwise
//     board.Connected(above, 0);        // Board::START: joined now
//     int joined = -1, open = -1;       // open = 2: straight on is open but joins nothing yet
//     board.DetermineDirection(above, Direction::Up, joined, open);
//     board.SetCarOn(above, true);      // covered: taps are refused
//     if (board.SetCarOn(above, false)) { /* the queued 2 shows now: redraw the cell */ }
//
// Cells are indexed 0..34 in a level's order (row by row from the top); START is -1 and END 35,
// so an index is a board cell exactly when it lies in 0..34. NONE (-2) is no cell; operations on
// it, or on any index outside START..END, change nothing.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/BoardCell.h"
#include "game/rules/Direction.h"

namespace roadmend {

// The three snapshot arrays of a board's 35 cells, in cell-index order.
struct BoardSnapshot {
    std::vector<std::string> stageData;  // cell strings: shown code, then the queue
    std::vector<bool> fixedData;
    std::vector<bool> flipData;
};

// A shuffle's draw: 0 to 2 quarter turns.
using ShuffleDraw = std::function<int()>;

// How a cell is made as a level lists it. Locking comes before the shuffle, so a locked cell keeps
// the orientation listed; `shuffle` is called only for a cell that may turn then, so a seeded run
// draws the same numbers; without it the cell shows as listed.
struct CellSetup {
    TileType tileType = TileType::None;
    bool fixed = false;
    ShuffleDraw shuffle;
    bool flip = false;
};

class Board {
  public:
    static constexpr int START = -1;
    static constexpr int END = Constants::NUM_CELLS;
    static constexpr int SIZE = Constants::NUM_CELLS + 2;
    static constexpr int NONE = -2;

    // Index of the cell at tilemap cell (x, y), or NONE; and back.
    static constexpr int IndexAt(int x, int y) {
        if (x == Constants::START_CELL.x && y == Constants::START_CELL.y) return START;
        if (x == Constants::END_CELL.x && y == Constants::END_CELL.y) return END;
        const int row = Constants::NUM_ROWS / 2 - y;
        const int col = x + Constants::NUM_COLS / 2;
        if (row < 0 || row >= Constants::NUM_ROWS || col < 0 || col >= Constants::NUM_COLS)
            return NONE;
        return row * Constants::NUM_COLS + col;
    }
    static constexpr int XOf(int index) {
        if (index == START || index == END) return Constants::START_CELL.x;
        return Constants::CellOfIndex(index).x;
    }
    static constexpr int YOf(int index) {
        if (index == START) return Constants::START_CELL.y;
        if (index == END) return Constants::END_CELL.y;
        return Constants::CellOfIndex(index).y;
    }
    // The cell across `side` of `index` (sides as in Direction), or NONE.
    static int Neighbour(int index, int side);
    static constexpr bool Valid(int index) { return index >= START && index <= END; }
    // Where a valid index is kept in arrays of SIZE entries (START first).
    static constexpr size_t Slot(int index) { return static_cast<size_t>(index - START); }

    // Splits a cell string ("7,2,13") into codes. False, with the offending piece, when a piece is
    // not a decimal integer.
    static bool ParseCellString(std::string_view nums, std::vector<int>& codes,
                                std::string& badPiece);
    // The other way: "7,2,13" from {7, 2, 13}.
    static std::string JoinCellString(const std::vector<int>& codes);

    const BoardCell& cell(int index) const;

    // Empties the cell and queues `codes`; shows nothing yet.
    void SetMember(int index, TileType tileType, const std::vector<int>& codes);
    // SetMember, the first PopTile, then lock, shuffle and mirror as `setup` says.
    void CreateCell(int index, const std::vector<int>& codes, const CellSetup& setup = {});
    // Shows the next queued code. False when the queue was empty.
    bool PopTile(int index);
    // Shows `tileNum`: open sides and dead-end type follow the code; a road piece is never
    // mirrored, so it clears the mirror flag.
    void LoadTile(int index, int tileNum);
    void SetFixed(int index, bool val);
    bool Rotatable(int index) const;
    // One quarter turn clockwise when Rotatable. True when it turned.
    bool Rotate(int index);
    // `turns` quarter turns when Rotatable (also 0, which re-shows the code). True when applied.
    bool Shuffle(int index, int turns);
    // Toggles the mirror of a scenery cell; road pieces are never mirrored. True when toggled.
    bool Flip(int index);
    // What an edit did to the cell: nothing shown changed, another code is shown, or the next
    // queued piece came on (its preview moves too).
    enum class Change { None, Shown, Popped };
    // Map tool edits: append to the queue (push, on a road piece) or show the code.
    Change SetTile(int index, int tileNum, bool push);
    // Edits position `idx` of the sequence: 0 the shown piece, k >= 1 the k-th queued code;
    // EMPTY_TILE removes (at 0: pops when something is queued). An idx beyond the queue is ignored.
    Change ChangeTileAtIdx(int index, int idx, int tileNum);
    // Covers or uncovers the cell; uncovering pops the next queued piece. True when it popped.
    bool SetCarOn(int index, bool newCarOn);
    void SetRotatable(int index, bool value);
    void SetTileType(int index, TileType type);
    bool Changeable(int index) const;
    // The next queued code; EMPTY_TILE when nothing is queued.
    int PeekQueue(int index) const;

    // The neighbour joined across `side` (both facing sides open), or NONE.
    int Connected(int index, int side) const;
    // The exit side for a car entering through side `currentDirection`: connectedDirection is the
    // one joined way onward (dead ends never count), walkableDirection the first open side passed
    // over for want of a usable neighbour. A fork (two or more joined ways) leaves both untouched;
    // callers start them at -1.
    void DetermineDirection(int index, Direction currentDirection, int& connectedDirection,
                            int& walkableDirection) const;
    // The joined ways onward other than `entry`, as a bit per side (what makes a fork).
    unsigned UsableSides(int index, Direction entry) const;

    // The shown code, then the queue: {9, 2, 13}; as a cell string "9,2,13".
    std::vector<int> Codes(int index) const;
    std::string CellString(int index) const;
    BoardSnapshot Snapshot() const;

    bool operator==(const Board&) const = default;

  private:
    BoardCell* Mutable(int index);
    bool Usable(int index, int side) const;

    std::array<BoardCell, SIZE> _cells{};
};

}  // namespace roadmend
