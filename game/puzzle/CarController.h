#pragma once
// The car on the board: puts a fresh car art at the Start cell, lets CarDriver decide every move
// and shows what it decides (pose, directional pictures, question bubble, sparks, combo sounds,
// the tile-change animation), then reports the end of the run to the stage flow. The map tool runs
// it without a stage flow and only keeps the result.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/rules/CarDriver.h"
#include "game/rules/CarDriverEvents.h"
#include "game/rules/CarRoad.h"

namespace engine {
class Animator;
class SceneObject;
class Tilemap;
}  // namespace engine

namespace roadmend {

class RoadTile;
class StageController;

class CarController : public engine::Component, private CarDriverEvents {
  public:
    CarController();
    ~CarController() override;

    void Start() override;
    void Update() override;

    // The board the car drives on: its owner's (the stage's or the map tool's).
    void SetBoard(std::shared_ptr<PlayBoard> play) { _road.SetBoard(std::move(play)); }
    // A fresh car at the start, stopped or not; `isMaptool` keeps results away from the stage flow.
    void ResetAll(bool stop, bool isMaptool, float speed, bool slowCar);
    // The start animation, then the car is released (and stage 1 opens the rotation tutorial).
    engine::Sequence Ready();
    void SetStop(bool stop);
    // Sets the stop flag after `seconds` of play; time while paused does not count.
    engine::Sequence SetStopAfterSeconds(bool stop, float seconds);
    // A pause holds the car and every timed part of its run (the start animation, a delayed
    // release) until it ends; it leaves the stop flag alone.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    void StartTest(bool stop, float speed);
    void StopAnimation();
    void ControlParticle(bool play);

    static std::string DirectionToString(Direction direction);

    // Supplied by the scene.
    engine::Ref<engine::Tilemap> tilemap;
    float changeSpriteAt = 0.1f;
    engine::Ref<engine::SceneObject> go;
    engine::Ref<engine::SceneObject> tileChanger;
    engine::Ref<engine::SceneObject> questionBubble;
    engine::Ref<engine::SceneObject> speedDown;

    // What the run looks like now (tests, the dump and the stage flow read it).
    const CarDriver::State& state() const { return _driver.state(); }
    // Not moving on: stopped, finished or paused.
    bool stopped() const { return _driver.state().stop || _paused; }
    bool isMaptool() const { return _isMaptool; }
    bool isCarRotate() const { return _isCarRotate; }
    bool slowCar() const { return _slowCar; }
    // The board cells under the car's rear, centre and front as it stands now (Board::NONE off
    // the board).
    std::vector<int> CoveredCells() const;
    engine::SceneObject* carArt() const;
    engine::Animator* animator() const;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    // CarDriverEvents: the driver's moments, shown and heard here.
    void OnTileLeaving(int cell) override;
    void OnCombo(int oldCount) override;
    void OnFork(bool first) override;
    void OnSparks(bool on) override;
    void OnPictureChange(Direction from, Direction to) override;
    void OnFinish(Result result) override;

    // From what `tile` draws to the piece `next` that comes on.
    engine::Sequence ChangeTileAnimation(std::shared_ptr<RoadTile> tile, int next);
    // Hides the tile changer (the board's change lock is the board's own).
    void EndTileChange();
    void MakeArt();
    CarDriver::Geometry MeasureGeometry() const;
    void ShowPose();
    void SetQuestionBubble(bool shown);

    StageController* stageController() const;
    // Opens the fork tutorial, while it has not been seen, on a fork still a cell ahead.
    void LookForFork();

    CarRoad _road;
    CarDriver _driver;
    engine::Ref<StageController> _stageController;
    engine::Ref<engine::SceneObject> _car;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SceneObject> _particleRoot;
    engine::SequenceHandle _changeSequence;
    engine::Vec3 _defaultPosition{0.5f, -3.5f, 0};
    float _defaultRotation = 0;
    bool _defaultsTaken = false;
    bool _isMaptool = false;
    bool _isCarRotate = true;
    bool _slowCar = false;
    bool _speedDownActivated = false;
    bool _paused = false;
};

}  // namespace roadmend
