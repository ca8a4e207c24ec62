#pragma once
// How the car drives over the board, as plain logic: its motion, the decision while its front is in
// the first half of a tile, turns, combos, the tiles it covers, and the end of the run. It knows no
// scene objects: the car art's reference points come in, the car's pose and one-shot events go out.
// The car component and the level solver both drive with it.

#include "core/Math.h"
#include "game/rules/CarDriverEvents.h"
#include "game/rules/CarRoad.h"
#include "game/rules/Direction.h"
#include "game/rules/ForkAhead.h"
#include "game/rules/Result.h"

namespace roadmend {

class CarDriver {
  public:
    static constexpr int MAX_MOVEMENT = 100;
    static constexpr float START_WAIT = 3.0f;

    // Reference points of the car art in the car's own frame while it faces up, relative to the car
    // object's position: point_1 front, point_2 rear, point_3 left, point_4 right.
    struct Geometry {
        core::Vec2 point1{0.0f, 0.30f};
        core::Vec2 point2{0.0f, -0.30f};
        core::Vec2 point3{-0.18f, 0.0f};
        core::Vec2 point4{0.18f, 0.0f};
        // World distance from the art's root to its front point, facing up.
        float halfHeight = 0.30f;
    };

    struct Setup {
        Geometry geometry;
        core::Vec2 startPosition{0.5f, -3.5f};  // centre of the Start cell
        float startRotation = 0.0f;             // degrees counter-clockwise; 0 faces up
        bool isCarRotate = true;                // the art turns with the road
        float changeSpriteAt = 0.1f;
    };

    // Everything that changes during a run; a plain value (cells are board indices), so a run can
    // be copied, saved and resumed on a board in the same state.
    struct State {
        core::Vec2 position;
        float rotation = 0;
        float timer = 0;
        float bezierTimer = 0;
        core::Vec2 bezierPoints[3];
        float bezierRotations[2] = {0, 0};
        Direction oldDirection = Direction::Up;
        Direction direction = Direction::Up;
        Direction newDirection = Direction::Up;
        int comboCount = 0;
        bool checkCombo = false;
        int currTile = Board::NONE;  // board cells under the centre, the front and the rear
        int frontTile = Board::NONE;
        int rearTile = Board::NONE;
        float speed = 1.5f;
        bool stop = true;
        bool changed = false;
        int movementCount = 0;
        bool particlePlaying = false;
        bool questionSFXPlayed = false;
        bool questionShown = false;
        Result result = Result::None;
    };

    CarDriver(CarRoad& road, CarDriverEvents& events) : _road(road), _events(events) {}

    // A fresh run at the start pose, stopped or not, with a base speed in cells per second.
    void Reset(const Setup& setup, float speed, bool stop);
    // One frame of `dt` seconds; nothing while stopped or finished.
    void Step(float dt);

    // A finished run stays stopped: its car never steps again until the next Reset.
    void SetStop(bool stop) { _s.stop = stop || finished(); }
    bool finished() const { return _s.result != Result::None; }
    void SetSpeed(float speed) { _s.speed = speed; }
    const State& state() const { return _s; }
    void Restore(const State& state) { _s = state; }
    const Setup& setup() const { return _setup; }

    // The front (or rear) reference point in the world for the current pose and heading.
    core::Vec2 GetFrontOrRearPosition(bool front) const;
    // A point's place in its cell along the heading: 0 at the entry edge, 1 at the far edge.
    core::Vec2 GetRelativePoint(core::Vec2 p) const;
    core::Vec2 ToDirection(core::Vec2 p, float diff) const;
    // The board cell under a world point, or Board::NONE.
    int GetTileAtPosition(core::Vec2 p) const;
    // The fork the car meets next, while it is still a cell ahead of the car's front: seen from the
    // front's cell and the way the car will leave it (the one joined way while the front is in the
    // first half, the decided heading after). None when the front's own cell is a fork, when the
    // front is off the board or when no fork lies beyond.
    ForkAhead NextFork() const;
    // Number of tile changes of the car's centre so far.
    int movementCount() const { return _s.movementCount; }

  private:
    void SetCarTiles();
    void Finish(Result result);
    void Decide();
    void StartTurnOrChangeHeading(core::Vec2& pos, float& rot, float step);
    void GetCurvePoints(core::Vec2 pos, int rotateDirection);
    void BezierToDirection(core::Vec2& pos, float& rot, float t);
    void UpdateSparks();

    CarRoad& _road;
    CarDriverEvents& _events;
    Setup _setup;
    State _s;
};

}  // namespace roadmend
