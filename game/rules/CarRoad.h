#pragma once
// The board as the car reads it: the cell under a point, its joins and type, the way onward, and
// what the car does to the cells it covers. The stage, the map tool and the level solver all hand
// the car their board in play (PlayBoard) through this, so there is one way the car drives and a
// piece that comes on behind it starts the same change lock everywhere.

#include <memory>

#include "game/rules/PlayBoard.h"

namespace roadmend {

class CarRoad {
  public:
    explicit CarRoad(std::shared_ptr<PlayBoard> play = nullptr) : _play(std::move(play)) {}

    void SetBoard(std::shared_ptr<PlayBoard> play) { _play = std::move(play); }
    const Board* board() const { return _play ? &_play->board() : nullptr; }

    // The cell at tilemap cell (x, y), or Board::NONE (also when there is no board).
    int CellAt(int x, int y) const { return _play ? Board::IndexAt(x, y) : Board::NONE; }
    void DetermineDirection(int cell, Direction heading, int& connectedDirection,
                            int& walkableDirection) const;
    bool IsJoined(int cell, int side) const;
    TileType TypeOf(int cell) const;
    bool Changeable(int cell) const;
    // Covers or uncovers the cell; uncovering pops its next queued piece (PlayBoard::SetCarOn).
    void SetCarOn(int cell, bool on);

  private:
    std::shared_ptr<PlayBoard> _play;
};

}  // namespace roadmend
