#pragma once
// The board as the car reads it: the cell under a point, its joins and type, the way onward, and
// what the car does to the cells it covers. The stage, the map tool and the level solver all hand
// the car a board through this, so there is one way the car drives. A presenter overrides
// OnPopped to redraw a cell whose next piece came on.

#include <memory>

#include "game/rules/Board.h"

namespace roadmend {

class CarRoad {
  public:
    explicit CarRoad(std::shared_ptr<Board> board = nullptr) : _board(std::move(board)) {}
    virtual ~CarRoad() = default;

    void SetBoard(std::shared_ptr<Board> board) { _board = std::move(board); }
    Board* board() const { return _board.get(); }

    // The cell at tilemap cell (x, y), or Board::NONE (also when there is no board).
    int CellAt(int x, int y) const { return _board ? Board::IndexAt(x, y) : Board::NONE; }
    void DetermineDirection(int cell, Direction heading, int& connectedDirection,
                            int& walkableDirection) const;
    bool IsJoined(int cell, int side) const;
    TileType TypeOf(int cell) const;
    bool Changeable(int cell) const;
    // Covers or uncovers the cell; uncovering pops its next queued piece.
    void SetCarOn(int cell, bool on);

  protected:
    // The cell now shows its next queued piece.
    virtual void OnPopped(int /*cell*/) {}

  private:
    std::shared_ptr<Board> _board;
};

}  // namespace roadmend
