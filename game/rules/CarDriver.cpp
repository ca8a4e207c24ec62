/*
 * Advances the car's pose frame by frame and reports what happens through events, keeping the
 * changing part of the run in _s. Step updates the covered tiles, tests for the end of the run,
 * then moves the car straight or along a curve. Decide picks newDirection while the front is in
 * the first half of a cell, and StartTurnOrChangeHeading acts on it in the second. The half is
 * judged from the pose before the frame's move; the new pose is stored last.
 */
#include "game/rules/CarDriver.h"

#include <algorithm>
#include <cmath>

#include "game/rules/Constants.h"
#include "game/rules/MathUtil.h"

namespace roadmend {

namespace {

int Side(Direction d) {
    return static_cast<int>(d);
}
Direction Heading(int side) {
    return static_cast<Direction>(MathUtil::mod(side, 4));
}

// Turns a vector counter-clockwise; quarter turns are exact so that a car driving along a centre
// line stays exactly on it (the decision test compares against 0.5).
core::Vec2 RotateDegrees(core::Vec2 v, float degrees) {
    const float turns = degrees / 90.0f;
    if (turns == std::floor(turns)) {
        switch (MathUtil::mod(static_cast<int>(turns), 4)) {
            case 0:
                return v;
            case 1:
                return {-v.y, v.x};
            case 2:
                return {-v.x, -v.y};
            default:
                return {v.y, -v.x};
        }
    }
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

core::Vec2 CellCentreOf(core::Vec2 p) {
    return {std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f};
}

}  // namespace

void CarDriver::Reset(const Setup& setup, float speed, bool stop) {
    _setup = setup;
    _s = State{};
    _s.position = setup.startPosition;
    _s.rotation = setup.startRotation;
    _s.speed = speed;
    _s.stop = stop;
    // From a start on the board this already counts the start cell, so movementCount begins at 1,
    // with no combo check pending.
    SetCarTiles();
}

core::Vec2 CarDriver::GetFrontOrRearPosition(bool front) const {
    const Geometry& g = _setup.geometry;
    core::Vec2 local = front ? g.point1 : g.point2;
    // Art that doesn't turn keeps its rotation, so the front is chosen by heading: driving left,
    // it is the left point.
    if (!_setup.isCarRotate) {
        switch (_s.direction) {
            case Direction::Up:
                local = front ? g.point1 : g.point2;
                break;
            case Direction::Down:
                local = front ? g.point2 : g.point1;
                break;
            case Direction::Left:
                local = front ? g.point3 : g.point4;
                break;
            case Direction::Right:
                local = front ? g.point4 : g.point3;
                break;
        }
    }
    return _s.position + RotateDegrees(local, _s.rotation);
}

// Just the heading's axis is flipped. On a centre line the other coordinate is exactly 0.5, which
// passes both <= 0.5 and >= 0.5, so callers can test both coordinates without asking for the
// heading. Heading down at y = 2.75, v becomes 0.25: still the first half.
core::Vec2 CarDriver::GetRelativePoint(core::Vec2 p) const {
    float u = p.x - std::floor(p.x);
    float v = p.y - std::floor(p.y);
    if (_s.direction == Direction::Down) v = 1.0f - v;
    if (_s.direction == Direction::Left) u = 1.0f - u;
    return {u, v};
}

core::Vec2 CarDriver::ToDirection(core::Vec2 p, float diff) const {
    switch (_s.direction) {
        case Direction::Up:
            p.y += diff;
            break;
        case Direction::Left:
            p.x -= diff;
            break;
        case Direction::Down:
            p.y -= diff;
            break;
        case Direction::Right:
            p.x += diff;
            break;
    }
    return p;
}

int CarDriver::GetTileAtPosition(core::Vec2 p) const {
    const core::Vec3Int cell = Constants::WorldToCell(p);
    return _road.CellAt(cell.x, cell.y);
}

ForkAhead CarDriver::NextFork() const {
    const Board* board = _road.board();
    const int front = GetTileAtPosition(GetFrontOrRearPosition(true));
    if (!board || front == Board::NONE) return {};
    const core::Vec2 r = GetRelativePoint(GetFrontOrRearPosition(true));
    int exit = -1;
    if (r.x <= 0.5f && r.y <= 0.5f) {
        int walkable = -1;
        board->DetermineDirection(front, _s.direction, exit, walkable);
    } else {
        exit = MathUtil::mod(Side(_s.newDirection) + 2, 4);
    }
    return exit < 0 ? ForkAhead{} : ForkAhead::Beyond(*board, front, exit);
}

void CarDriver::SetCarTiles() {
    const int front = GetTileAtPosition(GetFrontOrRearPosition(true));
    const int rear = GetTileAtPosition(GetFrontOrRearPosition(false));
    const int centre = GetTileAtPosition(_s.position);
    if (front != _s.frontTile) {
        if (front != Board::NONE) _road.SetCarOn(front, true);
        _s.frontTile = front;
    }
    if (rear != _s.rearTile) {
        if (_s.rearTile != Board::NONE) {
            // Asked before the tile is uncovered, because uncovering can bring on the queued piece
            // and empty the queue.
            if (_road.Changeable(_s.rearTile)) _events.OnTileLeaving(_s.rearTile);
            _road.SetCarOn(_s.rearTile, false);
        }
        _s.rearTile = rear;
    }
    if (centre != _s.currTile) {
        if (_s.currTile != Board::NONE) _s.checkCombo = true;
        _s.currTile = centre;
        ++_s.movementCount;
    }
}

void CarDriver::Finish(Result result) {
    _s.stop = true;
    _s.result = result;
    _events.OnFinish(result);
}

void CarDriver::Step(float dt) {
    if (_s.stop || finished()) return;
    _s.timer += dt;
    if (_s.timer < START_WAIT) return;

    SetCarTiles();
    if (_s.currTile == Board::NONE || _s.movementCount >= MAX_MOVEMENT) {
        Finish(Result::Fail);
        return;
    }
    core::Vec2 pos = _s.position;
    float rot = _s.rotation;
    const core::Vec2 r = GetRelativePoint(GetFrontOrRearPosition(true));

    if (_s.frontTile != Board::NONE && r.y >= 0.5f && r.x >= 0.5f &&
        _road.TypeOf(_s.frontTile) == TileType::End) {
        Finish(Result::Success);
        return;
    }
    // The front has crossed an edge that the current tile does not join to a neighbour.
    if (_s.frontTile != _s.currTile &&
        !_road.IsJoined(_s.currTile, MathUtil::mod(Side(_s.direction) + 2, 4))) {
        Finish(Result::Fail);
        return;
    }

    // The bonus stops growing at five: with speed 1.5, a combo of 3 gives 2.1 cells per second and
    // 7 gives 2.5.
    const float step = dt * (_s.speed + 0.2f * static_cast<float>(std::min(_s.comboCount, 5)));
    if (_s.bezierTimer > 0) {
        // Here the step advances the curve's 0 to 1 parameter, not a distance: 1.5 cells per
        // second gives 2.7 per second, a turn in about 0.37 s.
        BezierToDirection(pos, rot, step * 1.8f);
    } else {
        pos = ToDirection(pos, step);
    }

    // Repeated each frame, so a neighbour turned in time still counts; the heading is settled once
    // the front passes the middle.
    if (r.x <= 0.5f && r.y <= 0.5f) {
        Decide();
    } else {
        StartTurnOrChangeHeading(pos, rot, step);
    }
    UpdateSparks();
    _s.position = pos;
    _s.rotation = rot;
}

void CarDriver::Decide() {
    if (_s.frontTile == Board::NONE) return;
    int c = -1, w = -1;
    _road.DetermineDirection(_s.frontTile, _s.direction, c, w);
    if (c >= 0 || w >= 0) {
        _s.questionShown = false;
        _s.questionSFXPlayed = false;
    } else if (_road.TypeOf(_s.frontTile) == TileType::None) {
        // Both still -1 means a fork or a piece with no open side but the entry. The event repeats
        // each frame while this lasts; its argument is true only the first time.
        _events.OnFork(!_s.questionSFXPlayed);
        _s.questionSFXPlayed = true;
        _s.questionShown = true;
    }
    if (c < 0) {
        // One verdict per tile change: the first decision after it clears the flag, so a way
        // joined later steers the car but earns no combo.
        if (_s.checkCombo) {
            _s.comboCount = 0;
            _s.checkCombo = false;
        }
        // Heads for the open side though nothing usable joins it yet; Step fails the run if the
        // front crosses that edge unjoined. At a fork newDirection stays as it was.
        if (w >= 0) _s.newDirection = Heading(w + 2);
    } else {
        if (_s.checkCombo) {
            _events.OnCombo(_s.comboCount);
            ++_s.comboCount;
            _s.checkCombo = false;
        }
        _s.newDirection = Heading(c + 2);
    }
}

void CarDriver::StartTurnOrChangeHeading(core::Vec2& pos, float& rot, float step) {
    // 1 is a quarter turn counter-clockwise, 3 clockwise. It is 0 again once direction takes
    // newDirection, so a turn isn't started twice.
    const int turn = MathUtil::mod(Side(_s.newDirection) - Side(_s.direction), 4);
    if (turn == 0) return;
    if (_setup.isCarRotate) {
        if (turn != 1 && turn != 3) return;
        GetCurvePoints(pos, turn);
        _s.bezierRotations[0] = rot;
        _s.bezierRotations[1] = rot + static_cast<float>(2 - turn) * 90.0f;
        _s.oldDirection = _s.direction;
        _s.direction = _s.newDirection;
        BezierToDirection(pos, rot, step * 1.8f);
        return;
    }
    const core::Vec2 c = GetRelativePoint(pos);
    if (c.x >= 0.5f && c.y >= 0.5f) {
        pos = CellCentreOf(pos);
        _s.oldDirection = _s.direction;
        _s.direction = _s.newDirection;
        _events.OnPictureChange(_s.oldDirection, _s.direction);
    }
}

void CarDriver::GetCurvePoints(core::Vec2 pos, int rotateDirection) {
    const core::Vec2 m = CellCentreOf(pos);
    // Negative for a left turn, positive for a right one. Heading up in a cell centred at (0.5,
    // 0.5) with halfHeight 0.3, turn 1 gives k = -0.3 and an end at (0.2, 0.5). The direction must
    // still be the old one here.
    const float k = static_cast<float>(rotateDirection - 2) * _setup.geometry.halfHeight;
    core::Vec2 e = m;
    switch (_s.direction) {
        case Direction::Up:
            e.x = m.x + k;
            break;
        case Direction::Left:
            e.y = m.y + k;
            break;
        case Direction::Down:
            e.x = m.x - k;
            break;
        case Direction::Right:
            e.y = m.y - k;
            break;
    }
    _s.bezierPoints[0] = pos;
    _s.bezierPoints[1] = m;
    _s.bezierPoints[2] = e;
}

void CarDriver::BezierToDirection(core::Vec2& pos, float& rot, float t) {
    _s.bezierTimer += t;
    if (_setup.isCarRotate && !_s.changed && _s.bezierTimer >= _setup.changeSpriteAt) {
        _events.OnPictureChange(_s.oldDirection, _s.direction);
        _s.changed = true;
    }
    // A step past the end is cut off: the pose lands exactly on the end point and angle, and a
    // zero timer returns Step to straight driving.
    if (_s.bezierTimer >= 1.0f) {
        pos = _s.bezierPoints[2];
        rot = _s.bezierRotations[1];
        _s.bezierTimer = 0;
        _s.changed = false;
        return;
    }
    pos = MathUtil::QuadraticCurve(_s.bezierPoints[0], _s.bezierPoints[1], _s.bezierPoints[2],
                                   _s.bezierTimer);
    rot = core::LerpF(_s.bezierRotations[0], _s.bezierRotations[1], _s.bezierTimer);
}

void CarDriver::UpdateSparks() {
    // particlePlaying remembers the last event sent, so a new one goes out only when the count
    // crosses 5.
    if (_s.comboCount >= 5 && !_s.particlePlaying) {
        _s.particlePlaying = true;
        _events.OnSparks(true);
    } else if (_s.comboCount < 5 && _s.particlePlaying) {
        _s.particlePlaying = false;
        _events.OnSparks(false);
    }
}

}  // namespace roadmend
