/*
 * Passes the car's questions and cell covering on to the board in play; while no board is set,
 * cells read as unjoined, untyped and unchangeable.
 */
#include "game/rules/CarRoad.h"

namespace roadmend {

void CarRoad::DetermineDirection(int cell, Direction heading, int& connectedDirection,
                                 int& walkableDirection) const {
    // Without a board neither output is written, so the caller's initial values stand.
    if (_play)
        _play->board().DetermineDirection(cell, heading, connectedDirection, walkableDirection);
}

bool CarRoad::IsJoined(int cell, int side) const {
    return _play && _play->board().Connected(cell, side) != Board::NONE;
}

TileType CarRoad::TypeOf(int cell) const {
    return _play ? _play->board().cell(cell).tileType : TileType::None;
}

bool CarRoad::Changeable(int cell) const {
    return _play && _play->board().Changeable(cell);
}

void CarRoad::SetCarOn(int cell, bool on) {
    if (_play) _play->SetCarOn(cell, on);
}

}  // namespace roadmend
