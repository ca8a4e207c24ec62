/*
 * Steps a CarDriver each frame and turns its state and callbacks into a pose, pictures, sounds and
 * effects. ResetAll must come before a run: it restores the start pose, builds the art and
 * measures that art for the driver. Ready then waits out the start animation and clears the
 * driver's stop flag, after which Update steps the driver, looks for a fork ahead and copies the
 * new pose to the scene. The stop flag and the pause are separate holds, and either one keeps
 * Update from stepping.
 */
#include "game/puzzle/CarController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Board.h"
#include "game/rules/Constants.h"
#include "game/rules/TileAnimation.h"
#include "game/rules/MathUtil.h"
#include "game/services/CarManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "game/services/Util.h"

namespace roadmend {

namespace {

constexpr FrequentSFX kComboSounds[] = {FrequentSFX::CAR_COMBO_1, FrequentSFX::CAR_COMBO_2,
                                        FrequentSFX::CAR_COMBO_3, FrequentSFX::CAR_COMBO_4};
constexpr engine::Vec3 kBubbleOffset{0.5f, 0.5f, 0};
// The slow-car sign rides on the car, on the side away from the question bubble.
constexpr engine::Vec3 kSlowSignOffset{-0.45f, 0.45f, 0};
constexpr float kChangerZ = -9.0f;

// The table is indexed by the enum's number, so its order has to match Direction's: 1 gives
// "Left".
const char* HeadingName(Direction d) {
    static constexpr const char* kNames[] = {"Up", "Left", "Down", "Right"};
    return kNames[MathUtil::mod(static_cast<int>(d), 4)];
}

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

// Where `object` sits as seen from `car`, in world units: the placements below the car composed,
// then turned and scaled as the car is. The difference of two world positions would lose the last
// bits of the offset to the car's distance from the origin (0.3 becomes 0.29999995 at y = -3.5),
// which moves a turn, and then every later cell, by a frame against the solver's car.
engine::Vec2 OffsetFromCar(const engine::SceneObject& car, const engine::SceneObject& object) {
    engine::Matrix2D chain;
    // Walks up from the object, putting each parent's matrix in front, and ends before the car's
    // own, which is applied last as a vector so that the car's position stays out of the sum.
    for (const engine::SceneObject* o = &object; o && o != &car; o = o->parent())
        chain = o->transform().LocalMatrix() * chain;
    return car.transform().WorldMatrix().ApplyVector(chain.Apply({0, 0}));
}

// The rotation comes from the tile code alone, so `sprite` has to be the picture for that same
// `code`.
void ShowSprite(engine::SceneObject* renderer, const std::shared_ptr<engine::Sprite>& sprite,
                int code) {
    if (!renderer) return;
    renderer->transform().SetLocalRotation(static_cast<float>(Constants::BaseRotate(code)));
    if (auto* r = renderer->GetComponent<engine::SpriteRenderer>()) r->sprite = sprite;
}

}  // namespace

// Members are built in the order they are declared, so _road has to stay ahead of _driver in the
// class.
CarController::CarController() : _driver(_road, *this) {}
CarController::~CarController() = default;

// Names the child of the art's root that holds the picture for a heading; a car driving up shows
// its back. OnPictureChange looks the children up by these strings, so they must match the
// prefab's.
std::string CarController::DirectionToString(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return "Back";
        case Direction::Left:
            return "Side_L";
        case Direction::Down:
            return "Front";
        case Direction::Right:
            return "Side_R";
    }
    return "Back";
}

void CarController::Start() {
    // The scene's placement is taken once. ResetAll may call this before the engine does, and a
    // later call must not take a moved car's pose for the start.
    if (!_defaultsTaken) {
        _defaultPosition = transform().position();
        _defaultRotation = transform().rotation();
        _defaultsTaken = true;
    }
    if (auto* o = go.get()) _stageController = o->GetComponent<StageController>();
}

engine::SceneObject* CarController::carArt() const {
    return _car.get();
}

// The order is rear, centre, front, and one index can appear more than once when the car stands
// within a single cell.
std::vector<int> CarController::CoveredCells() const {
    return {_driver.GetTileAtPosition(_driver.GetFrontOrRearPosition(false)),
            _driver.GetTileAtPosition(_driver.state().position),
            _driver.GetTileAtPosition(_driver.GetFrontOrRearPosition(true))};
}

engine::Animator* CarController::animator() const {
    return _animator.get();
}

// Null in the map tool, even if a stage was found. Callers test for null, and that test is what
// keeps tutorials and results from the stage flow there.
StageController* CarController::stageController() const {
    return _isMaptool ? nullptr : _stageController.get();
}

void CarController::ResetAll(bool stop, bool isMaptool, float speed, bool slowCar) {
    if (!_defaultsTaken) Start();
    SetQuestionBubble(false);
    // A new run: an earlier start animation or delayed release must not let this car go.
    StopAllSequences();
    // A tile change cut off by StopAllSequences never reaches its own hiding step, so the changer
    // is hidden here.
    EndTileChange();
    transform().SetPosition(_defaultPosition);
    transform().SetRotation(_defaultRotation);
    _isMaptool = isMaptool;

    MakeArt();
    const CarRecord* record = CarManager::GetCurrentCarRecord();
    // Without a record the car turns.
    _isCarRotate = !record || record->Turns();
    ControlParticle(false);
    _slowCar = slowCar;
    // The slow-car sign belongs to one run: Ready shows it again for a slow run.
    if (auto* sign = speedDown.get()) sign->SetActive(false);
    _speedDownActivated = false;
    SetPaused(false);

    CarDriver::Setup setup;
    // Measured only now because it needs the new art, and because the offsets are turned as the
    // car is, so the car must already be back at its start rotation.
    setup.geometry = MeasureGeometry();
    setup.startPosition = Flat(_defaultPosition);
    setup.startRotation = _defaultRotation;
    setup.isCarRotate = _isCarRotate;
    setup.changeSpriteAt = changeSpriteAt;
    _driver.Reset(setup, speed, stop);
}

void CarController::MakeArt() {
    // Every child of the car's object counts as old art, so anything else parented there is
    // destroyed too.
    for (const auto& child : gameObject()->children()) engine::Destroy(child.get());
    _car.reset();
    _animator.reset();
    _particleRoot.reset();
    const int carID = CarManager::GetCurrentCarID();
    auto prefab = CarManager::GetCarPrefab(carID);
    if (!prefab) {
        engine::Log::Error("CarController: no art for car " + std::to_string(carID) + " at " +
                           CarManager::CarPrefabPath(carID));
        // The references were cleared above, so a car without art still runs: the geometry keeps
        // its defaults and the picture, animator and particle steps find nothing to act on.
        return;
    }
    engine::SceneObject* art = engine::Instantiate(prefab, gameObject());
    _car = art;
    if (!art) return;
    if (auto* root = art->Find("root")) _animator = root->GetComponent<engine::Animator>();
    _particleRoot = art->Find("root/Fx");
}

// A point the art lacks keeps the driver's default for that point, and without any art the whole
// default geometry is returned.
CarDriver::Geometry CarController::MeasureGeometry() const {
    CarDriver::Geometry g;
    engine::SceneObject* art = _car.get();
    if (!art) return g;
    auto point = [&](const char* name, engine::Vec2 fallback) {
        engine::SceneObject* p = art->Find(std::string("root/point/") + name);
        return p ? OffsetFromCar(*gameObject(), *p) : fallback;
    };
    g.point1 = point("point_1", g.point1);
    g.point2 = point("point_2", g.point2);
    g.point3 = point("point_3", g.point3);
    g.point4 = point("point_4", g.point4);
    const engine::SceneObject* root = art->Find("root");
    const engine::SceneObject* front = art->Find("root/point/point_1");
    // Half the height is the distance from the art's root up to its front point: a front at y 0.4
    // and a root at 0.1 give 0.3.
    if (root && front)
        g.halfHeight =
            OffsetFromCar(*gameObject(), *front).y - OffsetFromCar(*gameObject(), *root).y;
    return g;
}

engine::Sequence CarController::Ready() {
    if (auto* a = _animator.get()) a->Play(std::string(Constants::READY_ANIMATION));
    if (_slowCar) {
        if (auto* s = speedDown.get()) {
            s->transform().SetPosition(transform().position() + kSlowSignOffset);
            s->SetActive(true);
        }
        _speedDownActivated = true;
    }
    // The pause is tested beside the animation, so a pause that falls as the animation ends still
    // holds the car back.
    const std::string ready(Constants::READY_ANIMATION);
    while (_paused || Util::IsPlaying(_animator.get(), ready)) co_await engine::NextFrame();
    _driver.SetStop(false);
    if (SharedData::stageID() == 1 && !SharedData::tutorialRotateFinished())
        if (auto* stage = stageController()) stage->OpenTutorialPanel("Rotate");
    // Has to follow the release, since LookForFork does nothing while the stop flag is set.
    LookForFork();
}

// Runs after each step, so the stage can be asked about the same fork more than once until the
// tutorial counts as finished.
void CarController::LookForFork() {
    StageController* stage = stageController();
    if (!stage || _driver.state().stop || SharedData::tutorialForkedFinished()) return;
    const ForkAhead ahead = _driver.NextFork();
    if (ahead.found()) stage->OpenForkTutorial(ahead);
}

void CarController::SetStop(bool stop) {
    _driver.SetStop(stop);
}

engine::Sequence CarController::SetStopAfterSeconds(bool stop, float seconds) {
    // Whole frames are added up, so the flag changes on the first frame that reaches the total:
    // 0.5 seconds in frames of 0.2 takes three. Zero seconds sets it without waiting.
    for (float played = 0; played < seconds;) {
        co_await engine::NextFrame();
        if (!_paused) played += engine::Time::deltaTime();
    }
    _driver.SetStop(stop);
}

void CarController::SetPaused(bool paused) {
    // A repeated call must leave the animator alone; otherwise a second unpause would switch on
    // one that StopAnimation had switched off.
    if (_paused == paused) return;
    _paused = paused;
    // The start animation stands still while paused.
    if (auto* a = _animator.get()) a->SetEnabled(!paused);
}

void CarController::StartTest(bool stop, float speed) {
    _driver.SetStop(stop);
    _driver.SetSpeed(speed);
}

void CarController::StopAnimation() {
    if (auto* a = _animator.get()) a->SetEnabled(false);
}

void CarController::ControlParticle(bool play) {
    // Only direct children of the effects object are played or stopped, not anything nested
    // deeper.
    if (auto* root = _particleRoot.get())
        for (const auto& child : root->children())
            if (auto* p = child->GetComponent<engine::ParticleSystem>()) {
                if (play)
                    p->Play();
                else
                    p->Stop();
            }
}

void CarController::Update() {
    if (_paused || _driver.state().stop) return;
    // The driver's callbacks can set the stop flag during this step. LookForFork checks it again,
    // and the pose is still shown below so the car is drawn where it ended.
    _driver.Step(engine::Time::deltaTime());
    LookForFork();
    // The slow-car sign stays up through the driver's start wait; clearing the flag then ends this
    // check for the run.
    if (_speedDownActivated && _driver.state().timer >= CarDriver::START_WAIT) {
        if (auto* s = speedDown.get()) s->SetActive(false);
        _speedDownActivated = false;
    }
    ShowPose();
}

void CarController::ShowPose() {
    const auto& s = _driver.state();
    // Starts from the present position so that z is kept, as the driver only knows x and y.
    engine::Vec3 p = transform().position();
    p.x = s.position.x;
    p.y = s.position.y;
    transform().SetPosition(p);
    transform().SetRotation(s.rotation);
    // The bubble and the sign are placed from the position alone, so they keep their side however
    // the car is turned: a car at (0.5, -3.5) has its bubble at (1, -3).
    if (auto* bubble = questionBubble.get()) bubble->transform().SetPosition(p + kBubbleOffset);
    if (auto* sign = speedDown.get()) sign->transform().SetPosition(p + kSlowSignOffset);
    SetQuestionBubble(s.questionShown);
}

void CarController::SetQuestionBubble(bool shown) {
    if (auto* bubble = questionBubble.get())
        if (bubble->activeSelf() != shown) bubble->SetActive(shown);
}

void CarController::OnTileLeaving(int cell) {
    auto* map = tilemap.get();
    auto tile =
        map ? map->GetTile<RoadTile>({Board::XOf(cell), Board::YOf(cell), Constants::CELL_Z})
            : nullptr;
    const Board* board = _road.board();
    if (!tile || !board || !board->Changeable(cell)) return;
    // There is one changer for all tiles, so a change still running is cut short and hidden before
    // the next one borrows it.
    if (_changeSequence.running()) StopSequence(_changeSequence);
    EndTileChange();
    // A negative answer from the queue is shown as code 0.
    _changeSequence =
        StartSequence(ChangeTileAnimation(std::move(tile), std::max(board->PeekQueue(cell), 0)));
}

// The tile is taken by value so that it lives as long as the sequence, even if the map lets go of
// it meanwhile.
engine::Sequence CarController::ChangeTileAnimation(std::shared_ptr<RoadTile> tile, int next) {
    engine::SceneObject* changer = tileChanger.get();
    if (!changer) co_return;
    // Half a cell is added to reach the centre: cell (0, -4) puts the changer at (0.5, -3.5).
    const engine::Vec3Int cell = tile->tilePosition();
    changer->transform().SetPosition(
        {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, kChangerZ});
    ShowSprite(changer->Find("Tile/Renderer1"), tile->sprite, tile->currentTile());
    ShowSprite(changer->Find("Tile/Renderer2"), tile->LoadTileSprite(next), next);
    changer->SetActive(true);
    engine::SceneObject* tileObject = changer->Find("Tile");
    // Held as a Ref and read again each frame, because the object can be destroyed while the
    // sequence waits.
    engine::Ref<engine::Animator> anim =
        tileObject ? tileObject->GetComponent<engine::Animator>() : nullptr;
    if (auto* a = anim.get()) a->Play(TileAnimation::STATE);
    while (Util::IsPlaying(anim.get(), TileAnimation::STATE)) co_await engine::NextFrame();
    EndTileChange();
}

void CarController::EndTileChange() {
    if (auto* changer = tileChanger.get()) changer->SetActive(false);
}

void CarController::OnCombo(int oldCount) {
    // The count before the new combo picks the sound: 0 plays the first, 3 the fourth, and from 4
    // on none is played.
    if (oldCount >= 0 && oldCount < static_cast<int>(std::size(kComboSounds)))
        SFXManager::PlaySFX(kComboSounds[oldCount], true);
}

void CarController::OnFork(bool first) {
    // `first` only limits the blinker sound; the tutorial check below runs on every call.
    if (first) SFXManager::PlaySFX(FrequentSFX::CAR_BLINKER, true);
    // A fork that only came about under the car's front (a tile turned late) still opens it.
    if (SharedData::tutorialForkedFinished()) return;
    StageController* stage = stageController();
    const Board* board = _road.board();
    if (!stage || !board) return;
    const auto& s = _driver.state();
    stage->OpenForkTutorial(ForkAhead::At(*board, s.frontTile, s.direction));
}

void CarController::OnSparks(bool on) {
    if (on) SFXManager::PlaySFX(FrequentSFX::CAR_COMBO_START, true);
    ControlParticle(on);
}

void CarController::OnPictureChange(Direction from, Direction to) {
    engine::SceneObject* art = _car.get();
    engine::SceneObject* root = art ? art->Find("root") : nullptr;
    if (!root) return;
    // Hiding comes first, so if both headings name the same picture it ends up shown.
    if (auto* old = root->Find(DirectionToString(from))) old->SetActive(false);
    if (auto* now = root->Find(DirectionToString(to))) now->SetActive(true);
}

void CarController::OnFinish(Result result) {
    // Stored before the stage is told, and stored even without a stage, which is how a map tool
    // run keeps its result.
    SharedData::stageResult() = result;
    if (auto* stage = stageController()) stage->Finish(result, true);
}

void CarController::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    if (!started()) return;
    const auto& s = _driver.state();
    const engine::Vec3Int cell = Constants::WorldToCell(s.position);
    auto& car = dump["car"];
    car["cell"] = {cell.x, cell.y};
    car["position"] = {s.position.x, s.position.y};
    car["heading"] = HeadingName(s.direction);
    car["combo"] = s.comboCount;
    car["stop"] = s.stop || _paused;  // not moving on, for whatever reason
    car["paused"] = _paused;
    // Unlike "stop", this also stays false during the driver's start wait, when the car is
    // released but its timer is still short of START_WAIT.
    car["moving"] = !s.stop && !_paused && s.timer >= CarDriver::START_WAIT;
    car["movementCount"] = s.movementCount;
    car["slowCar"] = _slowCar;
    car["sparks"] = s.particlePlaying;
    car["question"] = s.questionShown;
}

}  // namespace roadmend
