/*
 * Runs the game scene. Buttons and events ask StageFlow for a plan made from the run's state, keep
 * the plan's `after` through Commit, and then show what the plan says. ApplyStart loads a level
 * and starts the intro, Update turns presses into board turns, and Finish leads to a result panel
 * whose buttons ask for the next plan. Waiting is done in sequences, and flags such as _paused,
 * _stop and _startAnimation tell the rest of the class what is going on. Ad answers can arrive
 * after the scene is gone, so their callbacks hold a Ref.
 */
#include "game/puzzle/StageController.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/Tilemap.h"
#include "framework/ads/AdEnums.h"
#include "framework/ads/TvlMoPubManager.h"
#include "game/puzzle/BoardView.h"
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/RouteDrawing.h"
#include "game/puzzle/SavedRun.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Constants.h"
#include "game/rules/LevelRecord.h"
#include "game/rules/ProgressBar.h"
#include "game/rules/RoadHint.h"
#include "game/rules/TileAnimation.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarArt.h"
#include "game/services/CarManager.h"
#include "game/services/GachaController.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/services/Statics.h"
#include "game/services/Util.h"
#include "platform/adsdk/AdNetwork.h"

namespace roadmend {

namespace {

using TVLGSP::Ads::ELogState;
using TVLGSP::Ads::EMoPubAdType;
using TVLGSP::Ads::EResult;
using TVLGSP::Ads::TvlMoPubManager;

// Every request of the game scene goes with tier 0.
constexpr int kTier = 0;

constexpr const char* kMainScene = "MainScene";
constexpr const char* kGarageScene = "GarageScene";
constexpr float kRotatorZ = -9.0f;

// Leaves an object alone when it is already in the wanted state, which matters for UpdateBlocker,
// called on every frame.
void SetShown(engine::SceneObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}
template <class C>
void SetShown(const engine::Ref<C>& c, bool shown) {
    if (auto* p = c.get()) SetShown(p->gameObject(), shown);
}
void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    SetShown(o.get(), shown);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

// An unset button is passed over, so a scene that lacks one of them still starts.
void Listen(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (auto* b = button.get()) b->onClick.AddListener(std::move(handler));
}

TvlMoPubManager& Ads() {
    return TvlMoPubManager::Instance();
}

void LoadSceneOrSay(const char* name) {
    if (!engine::Scenes::Load(name))
        engine::Log::Warning(std::string("GameScene: there is no scene \"") + name + "\" to open");
}

// An ad drawn over every scene (the local network's card); the run waits until it is gone.
bool AdOnScreen() {
    return adsdk::AdNetwork::Instance().current() != nullptr;
}

// The checked episode records, for the intro's progress bar.
std::vector<EpisodeRecord> EpisodeRecords() {
    std::vector<EpisodeRecord> out;
    if (const StaticDocument* doc = Statics::Document())
        for (const auto& [id, episode] : doc->episodes()) out.push_back(episode);
    return out;
}

}  // namespace

StageController::StageController() = default;
StageController::~StageController() = default;

CarController* StageController::carController() const {
    return _carController.get();
}

bool StageController::awaitingAd() const {
    // A count and not a flag, so one answer does not release the screen while another request is
    // open. An ad on screen that this class never asked for holds the run as well.
    return _adsAwaited > 0 || AdOnScreen();
}

// The car gets its board and the buttons their handlers before the branch at the end, since both
// ways load a level and reset the car. Without a stored level stage 1 is set first, before
// anything reads the stage.
void StageController::Start() {
    ClearLevel();
    _tilePreview = std::make_shared<TilePreview>();
    if (!SharedData::hasCurrentLevel()) SharedData::SetStageID(1);

    if (auto* c = car.get()) _carController = c->GetComponent<CarController>();
    if (!_carController) engine::Log::Error("StageController: the car object has no CarController");
    if (auto* c = _carController.get()) c->SetBoard(_play);
    if (auto* g = gacha.get()) _gachaController = g->GetComponent<GachaController>();
    WireButtons();
    _currentCarID = CarManager::GetCurrentCarID();
    if (auto* rotator = tileRotator.get()) {
        _tileRotatorTile = rotator->Find("Tile");
        _tileRotatorTileRenderer = rotator->Find("Tile/Renderer");
        if (auto* t = _tileRotatorTile.get())
            _tileRotatorAnimator = t->GetComponent<engine::Animator>();
    }

    if (SharedData::beforeScene() == kGarageScene && SharedData::stageResult() != Result::None) {
        // Back from the garage to a finished run: the same board and result, counted once. The
        // scene opens with the intro shown; no intro runs here, so it goes before the result.
        DimScreen(startPanel.get(), false);
        LoadBackupLevel();
        if (auto* c = _carController.get())
            c->ResetAll(true, false, _facts.SpeedOf(SharedData::stageID()), false);
        Finish(SharedData::stageResult(), false);
    } else {
        ResetAll(false);
    }
}

void StageController::WireButtons() {
    Listen(settingButton, [this] { OnSettingClick(); });
    Listen(settingResumeButton, [this] { OnSettingResumeClick(); });
    Listen(settingReplayButton, [this] { OnSettingReplayClick(); });
    Listen(creditCloseButton, [this] { OnToMainClick(); });
    Listen(settingToMainButton, [this] { OnToMainClick(); });
    // The result panels' home buttons ask the flow whether the result may be left now, while those
    // of the pause and credit panels leave at once.
    for (auto* b : {&successToMainButton, &failToMainButton, &gachaToMainButton})
        Listen(*b, [this] {
            if (!StageFlow::LeaveResult(Run()).ignored) OnToMainClick();
        });
    // Next and replay share one handler, because the plan is made from the run and not from the
    // button that was pressed.
    for (auto* b : {&successNextStageButton, &failReplayButton, &gachaNextStageButton})
        Listen(*b, [this] { OnResultButtonClick(); });
    for (auto* b : {&successToGarageButton, &failToGarageButton, &gachaToGarageButton})
        Listen(*b, [this] { OnToGarageClick(); });
    Listen(slowButton, [this] { OnSlowButtonClick(); });
    Listen(noThanksButton, [this] { OnNoThanksButtonClick(); });
    Listen(skipLevelButton, [this] { OnSkipLevelButtonClick(); });
    Listen(failHintButton, [this] { OnShowRoadClick(); });
    Listen(settingHintButton, [this] { OnShowRoadClick(); });
    Listen(randomCarLoseItButton, [this] { RandomCarPopUpToSuccessPanel(-1); });
    Listen(tutorialCloseButton, [this] { OnTutorialCloseClick(); });
}

// Showing activates the panel and then asks its animator for PANEL_ON; hiding is immediate and
// plays no clip.
void StageController::DimScreen(engine::SceneObject* panel, bool dim) {
    if (!panel) return;
    if (!dim) {
        panel->SetActive(false);
        return;
    }
    panel->SetActive(true);
    if (auto* a = panel->GetComponent<engine::Animator>()) a->Play(PANEL_ON);
}

void StageController::PlayPanelClip(engine::SceneObject* panel, const char* state) {
    if (!panel) return;
    if (auto* a = panel->GetComponent<engine::Animator>()) a->Play(state);
}

// ---- the run's state -----------------------------------------------------------------------

RunState StageController::Run() const {
    // Saved counters win over those in _run, so a change made to SharedData elsewhere reaches the
    // next plan. Fields that SavedRun does not load, such as the pause and the choices, come from
    // _run.
    return SavedRun::Load(_run);
}

// _run, _allCleared and the saved game have to change together. DoSkipLevel sets the first two
// itself, because its plan has been stored before it runs.
void StageController::Commit(const RunState& run) {
    _run = run;
    _allCleared = run.allCleared;
    SavedRun::Store(run);
}

// The order of the tests settles overlaps: an awaited ad or a finished run outweighs a pause, and
// a pause outweighs the intro. _paused stays true during the resume countdown, so the running
// sequence is what tells those two moments apart.
RunMoment StageController::Moment() const {
    if (awaitingAd() || _run.finished || _endingAnimation) return RunMoment::Over;
    if (_paused)
        return _countdownSequence.running() ? RunMoment::ResumeCountdown : RunMoment::Paused;
    if (_startAnimation) return RunMoment::Intro;
    return RunMoment::Playing;
}

void StageController::ShowStageLabel(int stage) {
    std::string episode = _facts.EpisodeOf(stage);
    if (episode.empty()) episode = SharedData::episodeID();
    // The number is the part before the dash: "3-2" gives "3". Without a dash, find returns npos
    // and substr keeps the whole id.
    const std::string number = episode.substr(0, episode.find('-'));
    SetText(stageLabel, "EPISODE " + number + "\nSTAGE " + std::to_string(stage));
}

void StageController::ReportExposed(const std::vector<AdPlacement>& exposed) {
    for (AdPlacement p : exposed)
        Ads().SendAdLogToServer(p == AdPlacement::Interstitial ? ELogState::INTERSTITIAL_AD_EXPOSED
                                                               : ELogState::REWARDED_VIDEO_EXPOSED,
                                static_cast<int>(p), kTier);
}

// Called on every frame as well as on changes, because the tap guard runs out with the clock and
// nothing else reports its end. The offer's two buttons are switched just when interactable equals
// guard, which means they are out of step.
void StageController::UpdateBlocker() {
    const bool guard = engine::Time::time() < _tapGuardUntil;
    SetShown(untouchable, awaitingAd() || _blockUntilNextRun || guard);
    // The random-car offer draws above the blocker: its own buttons wait out the guard.
    for (const auto* b : {&randomCarClaimButton, &randomCarLoseItButton})
        if (auto* button = b->get(); button && button->interactable() == guard)
            button->SetInteractable(!guard);
}

// A tap aimed at the board as the run ends would otherwise land on a result button. Updating the
// blocker here closes the gap until the next Update.
void StageController::GuardResultTaps() {
    _tapGuardUntil = engine::Time::time() + RESULT_TAP_GUARD;
    UpdateBlocker();
}

// Waits in play time: the sequence wakes on every frame, but paused frames add nothing. If 1
// second is asked for and a pause comes after 0.4, another 0.6 must pass once play goes on. Zero
// or less returns without waiting a frame.
engine::Sequence StageController::WaitPlayTime(float seconds) {
    for (float played = 0; played < seconds;) {
        co_await engine::NextFrame();
        if (!_paused) played += engine::Time::deltaTime();
    }
}

// ---- ads -----------------------------------------------------------------------------------

void StageController::AskVideo(AdPlacement placement, AdReward reward, AdFollowUp followUp) {
    // Counted before the request goes out, so taps are blocked from this moment and even an
    // immediate answer finds its request counted. AfterAd takes it off again.
    ++_adsAwaited;
    UpdateBlocker();
    engine::Ref<StageController> self(this);
    Ads().ShowAd(
        EMoPubAdType::REWARDED_VIDEO, static_cast<int>(placement), kTier,
        [self, reward = std::move(reward), followUp = std::move(followUp)](EResult result) {
            const bool watched = result == EResult::SHOWN_SUCCESS;
            // The reward runs whether or not the scene still exists, so it must not rely on this
            // controller. The follow-up needs the scene: it waits in AfterAd until the ad has left
            // the screen, and the Ref is tested once more before it is called.
            if (reward) reward(watched);
            StageController* s = self.get();
            if (!s || !followUp) return;
            s->StartSequence(s->AfterAd([self, followUp, watched] {
                if (StageController* alive = self.get()) followUp(watched, *alive);
            }));
        });
}

// `next` follows whatever the ad's result was, so a failed interstitial does not hold up the game.
void StageController::ShowInterstitialThen(std::function<void()> next) {
    ++_adsAwaited;
    UpdateBlocker();
    engine::Ref<StageController> self(this);
    Ads().ShowAd(EMoPubAdType::INTERSTITIAL_AD, static_cast<int>(AdPlacement::Interstitial), kTier,
                 [self, next = std::move(next)](EResult) {
                     // Stored before the controller is looked up, so the change is kept even when
                     // the scene is gone. An empty RunState will do as a carrier, because Store
                     // writes just the fields that Load has filled in.
                     SavedRun::Store(StageFlow::AfterInterstitial(SavedRun::Load({})));
                     if (StageController* s = self.get()) s->StartSequence(s->AfterAd(next));
                 });
}

engine::Sequence StageController::AfterAd(std::function<void()> next) {
    while (AdOnScreen()) co_await engine::NextFrame();
    // Lowered before next() runs, so a run or panel started there is not blocked by the ad that
    // has just ended, and a new request made there starts its own count.
    _adsAwaited = std::max(0, _adsAwaited - 1);
    UpdateBlocker();
    next();
}

// ---- stage start ---------------------------------------------------------------------------

void StageController::ResetAll(bool slowCar) {
    ApplyStart(StageFlow::Start(Run(), slowCar, _facts));
}

// Turns a plan into a running stage, and the order counts. Commit comes before LoadLevel, which is
// passed no stage and depends on the state stored here. The car is reset once its board is loaded,
// and the road is solved last, from that board.
void StageController::ApplyStart(const StagePlan& plan) {
    if (plan.reloadEpisodeArt) {
        BackgroundImageManager::LoadBackgroundImagePrefab();
        BackgroundMusicManager::PlayBackgroundMusic(false);
    }
    Commit(plan.after);
    _currentCarID = CarManager::GetCurrentCarID();
    _stop = false;
    _paused = false;
    // A turn still on show is ended properly, so that its tile gets its alpha back and the rotator
    // is hidden before the tiles are replaced.
    if (_rotating) EndRotation();
    _rotating = false;
    _changedToGachaCar = false;
    _rotatingTile.reset();
    _blockUntilNextRun = false;
    _tapGuardUntil = -1;
    DimScreen(settingPanel.get(), false);

    LoadLevel();
    if (auto* c = _carController.get()) c->ResetAll(true, false, plan.speed, plan.after.slowCar);
    if (plan.showRoad)
        ShowRoad(plan.speed);
    else if (auto* drawing = routeDrawing.get())
        drawing->Clear();
    // A replay from the pause panel may come while an earlier intro still runs, a result button
    // while the result still animates in.
    StopSequence(_readySequence);
    StopSequence(_countdownSequence);
    StopSequence(_resultSequence);
    // A stopped sequence never reaches the line that lowers this flag, so it is lowered here;
    // otherwise PrepareForTap would refuse taps throughout the new run.
    _resultAnimating = false;
    UpdateBlocker();
    _readySequence = StartSequence(Ready());
}

engine::Sequence StageController::CountDown(engine::Ref<engine::Text> label, float seconds,
                                            bool skippable) {
    // The label shows the time left rounded up: from 3 seconds it reads 3 until 2 or less remain,
    // then 2, then 1. The text is set just when that number changes.
    float rest = seconds;
    int shown = static_cast<int>(std::ceil(rest));
    SetText(label, std::to_string(shown));
    while (!(skippable && _skipStart)) {
        co_await engine::NextFrame();
        // Tested again after the wait, since a press may have set the flag while this sequence was
        // suspended.
        if (skippable && _skipStart) break;
        rest -= engine::Time::deltaTime();
        if (rest < 0) break;
        const int now = static_cast<int>(std::ceil(rest));
        if (now != shown) {
            shown = now;
            SetText(label, std::to_string(shown));
        }
    }
}

// Shows the stage and the progress picture for INTRO_SECONDS, then the countdown, then hands over
// to play. _startAnimation stays true throughout, so presses skip parts of the intro and do not
// turn tiles.
engine::Sequence StageController::Ready() {
    _startAnimation = true;
    _skipStart = false;
    DimScreen(startPanel.get(), true);

    const std::string episode = SharedData::episodeID();
    const std::string number = episode.substr(0, episode.find('-'));
    const int stage = SharedData::stageID();
    SetText(startStageText, "EPISODE " + number + "\nSTAGE " + std::to_string(stage));
    ShowStageLabel(stage);
    if (auto* picture = startStageProgressCar.get()) {
        picture->sprite = CachedResources::Load<engine::Sprite>(
            CarArt::GaragePicturePath(CarManager::GetCurrentCarID()));
        picture->preserveAspect = true;
        if (auto* rect = engine::RectTransform::Of(picture->gameObject()))
            rect->anchoredPosition.x = ProgressBar::Position(EpisodeRecords(), stage);
    }

    for (float elapsed = 0; elapsed < INTRO_SECONDS && !_skipStart;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // Cleared so that the tap that cut the picture short does not skip the countdown too; that
    // takes a second tap.
    _skipStart = false;
    SetShown(startStageProgressImage, false);
    SetShown(startStageText, false);
    SetShown(startStageCountdownText, true);
    engine::Sequence countdown = CountDown(startStageCountdownText, COUNTDOWN_SECONDS, true);
    co_await countdown;

    // Lowered before PlayBegins is asked and a pause applied, so by then Moment no longer answers
    // Intro and taps can reach the board.
    _startAnimation = false;
    DimScreen(startPanel.get(), false);
    // Put back while the panel is hidden, so the next intro opens with the picture and the stage
    // text and not with an old countdown.
    SetShown(startStageProgressImage, true);
    SetShown(startStageText, true);
    SetShown(startStageCountdownText, false);
    if (auto* c = _carController.get()) c->StartSequence(c->Ready());
    // Play can begin: a pause asked for during the intro (a lost focus) opens now.
    const StagePlan begins = StageFlow::PlayBegins(Run());
    Commit(begins.after);
    if (begins.pause == PauseAction::Now) ApplyPause(begins, false);
}

// ---- taps ----------------------------------------------------------------------------------

void StageController::Update() {
    // The locks run down before the frame's tap, as the solver's do.
    _play->Advance(engine::Time::deltaTime());
    UpdateBlocker();
    UpdateRoad();
    const bool pressed = engine::Input::GetMouseButtonDown();
    // PrepareForTap runs on frames without a press as well, because it also puts the rotator away
    // once a turn has been shown.
    if (!PrepareForTap(pressed) || !pressed) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    TurnTile(Constants::WorldToCell(cam->ScreenToWorld(engine::Input::mousePosition())));
}

// Taps a cell directly, under the same checks as a press in Update. During the intro it therefore
// skips a part and returns false, with no tile turned.
bool StageController::TapCell(engine::Vec3Int cell) {
    return PrepareForTap(true) && TurnTile(cell);
}

// Tells whether a tile may be turned now, and has two side effects: a press during the intro sets
// _skipStart, and a turn that has been shown to its end is put away. While a turn is still
// showing, taps are dropped and not queued.
bool StageController::PrepareForTap(bool pressed) {
    // While an ad is awaited or on screen every press belongs to the ad.
    if (awaitingAd() || _paused) return false;
    if (_resultAnimating || _stop || _endingAnimation) return false;
    if (_startAnimation) {
        if (pressed) _skipStart = true;
        return false;
    }
    if (_rotating) {
        if (_play->TurnShowing()) return false;
        EndRotation();
    }
    return true;
}

bool StageController::TurnTile(engine::Vec3Int cell) {
    const int index = Board::IndexAt(cell.x, cell.y);
    const int shown = board().cell(index).tileNum;  // the turn is shown from here
    // The board takes the turn at once, and what follows just shows it. A refused tap makes no
    // sound and leaves the rotator alone.
    if (!_play->Tap(index)) return false;
    SFXManager::PlaySFX(FrequentSFX::STAGE_ROTATE);
    _rotating = true;
    auto* map = tilemap.get();
    auto tile = map ? map->GetTile<RoadTile>({cell.x, cell.y, Constants::CELL_Z}) : nullptr;
    if (auto* rotator = tileRotator.get()) {
        rotator->transform().SetPosition(
            {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, kRotatorZ});
        if (auto* r = _tileRotatorTileRenderer.get()) {
            // The rotator stands in for the tile: it starts from the rotation of the code before
            // the tap, and the clip turns it from there.
            r->transform().SetLocalRotation(static_cast<float>(Constants::BaseRotate(shown)));
            if (auto* sr = r->GetComponent<engine::SpriteRenderer>())
                sr->sprite = tile ? tile->sprite : nullptr;
        }
        if (auto* ground = rotator->Find("Ground"))
            if (auto* sr = ground->GetComponent<engine::SpriteRenderer>())
                sr->sprite = CachedResources::LoadGround(tile ? tile->episodeID()
                                                              : SharedData::loadedEpisodeID());
        rotator->SetActive(true);
        if (auto* a = _tileRotatorAnimator.get()) a->Play(TileAnimation::STATE);
    }
    _rotatingTile = tile;
    // Hidden while the rotator plays the turn in its place. DrawChanges can redraw the tile in the
    // meantime without revealing it, because RoadTile::Draw leaves the colour alone. It comes
    // after the rotator has copied the sprite, so the rotator keeps the piece as it was before the
    // tap.
    if (tile) tile->SetAlpha(0);
    DrawChanges();
    return true;
}

// Undoes what TurnTile set up. It must run before another tile turns, because _rotatingTile holds
// just one tile and an earlier one would stay at alpha 0. The rotator's parts go back to 0 degrees
// so that no angle is left over for the next turn.
void StageController::EndRotation() {
    if (_rotatingTile) _rotatingTile->SetAlpha(1);
    SetShown(tileRotator, false);
    if (auto* t = _tileRotatorTile.get()) t->transform().SetLocalRotation(0);
    if (auto* r = _tileRotatorTileRenderer.get()) r->transform().SetLocalRotation(0);
    _rotating = false;
    _rotatingTile.reset();
}

// ---- pause ---------------------------------------------------------------------------------

void StageController::OnSettingClick() {
    const StagePlan plan = StageFlow::Pause(Run(), Moment(), PauseCause::Player);
    // Stored even when no pause follows now, so a pause that comes too early is still known to the
    // flow when the intro ends.
    Commit(plan.after);
    if (plan.pause == PauseAction::Now) ApplyPause(plan, true);
}

void StageController::OnFocusLost() {
    const StagePlan plan = StageFlow::Pause(Run(), Moment(), PauseCause::FocusLost);
    Commit(plan.after);
    if (plan.pause == PauseAction::Now) ApplyPause(plan, false);
}

void StageController::OnFocusBack() {
    // Changes just the run's state: a pause panel that is already open stays, and play goes on
    // through its resume button.
    Commit(StageFlow::FocusBack(Run()));
}

void StageController::ApplyPause(const StagePlan& plan, bool withSound) {
    if (withSound) SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // A pause during the resume countdown ends it: the panel offers its buttons again.
    StopSequence(_countdownSequence);
    SetShown(settingImage, true);
    SetShown(settingReplayButton, true);
    SetShown(settingResumeButton, true);
    SetShown(settingToMainButton, true);
    SetShown(settingCountdownText, false);
    SetShown(settingHintButton, plan.hintOffer);
    // This flag holds back taps and WaitPlayTime, but the car has a pause state of its own and is
    // told separately below.
    _paused = true;
    DimScreen(settingPanel.get(), true);
    if (auto* c = _carController.get()) c->SetPaused(true);
}

void StageController::OnSettingResumeClick() {
    // A second press during the countdown is dropped, as it would start another countdown beside
    // the first.
    if (!_paused || _countdownSequence.running()) return;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    _countdownSequence = StartSequence(Countdown(COUNTDOWN_SECONDS));
}

// _paused stays true until the number has run out, so the car and the taps wait for the whole
// countdown, which a tap cannot skip. The panel's parts are shown again once the panel is hidden,
// ready for the next pause. The hint button is left off, because ApplyPause sets it from the plan.
engine::Sequence StageController::Countdown(float countdownTime) {
    SetShown(settingImage, false);
    SetShown(settingHintButton, false);
    SetShown(settingReplayButton, false);
    SetShown(settingResumeButton, false);
    SetShown(settingToMainButton, false);
    SetShown(settingCountdownText, true);
    engine::Sequence countdown = CountDown(settingCountdownText, countdownTime, false);
    co_await countdown;
    _paused = false;
    if (auto* c = _carController.get()) c->SetPaused(false);
    DimScreen(settingPanel.get(), false);
    SetShown(settingImage, true);
    SetShown(settingReplayButton, true);
    SetShown(settingResumeButton, true);
    SetShown(settingToMainButton, true);
    SetShown(settingCountdownText, false);
}

void StageController::OnSettingReplayClick() {
    if (!_paused || awaitingAd()) return;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    StopSequence(_countdownSequence);
    DimScreen(settingPanel.get(), false);
    // The plan is made here and carried by value through the interstitial, so the replay that
    // starts afterwards is the one decided now. Until ApplyStart lowers it, _paused keeps the
    // board from taking taps.
    const StagePlan plan = StageFlow::Replay(Run(), _facts);
    if (!plan.interstitialFirst) {
        ApplyStart(plan);
        return;
    }
    ReportExposed(plan.exposed);
    ShowInterstitialThen([this, plan] { ApplyStart(plan); });
}

void StageController::OnShowRoadClick() {
    if (awaitingAd() || _countdownSequence.running()) return;
    // Offered by the failure panel and by the pause panel while play is paused.
    if (!_run.finished && !_paused) return;
    // Asked before anything is hidden, so a refused hint leaves the open panel as it was.
    const StagePlan plan = StageFlow::ShowRoad(Run(), _facts);
    if (plan.ignored) return;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    HideResultPanels();
    ApplyStart(plan);
}

void StageController::PlaceHintButton(bool besideSkip) {
    auto* button = failHintButton.get();
    auto* rect = button ? engine::RectTransform::Of(button->gameObject()) : nullptr;
    if (!rect) return;
    // The skip takes the left half of the row under the strip; alone, the hint is centred.
    if (!_hintButtonX) _hintButtonX = rect->anchoredPosition.x;
    rect->anchoredPosition.x = besideSkip ? *_hintButtonX : 0.0f;
}

void StageController::ShowRoad(float speed) {
    auto* drawing = routeDrawing.get();
    if (!drawing) return;
    // Solved from the board as it stands, with the speed given for this run in place of the one
    // FromBoard set, so the hint is planned for the run about to start.
    LevelRecord started = LevelRecord::FromBoard(board(), SharedData::episodeID());
    started.speed = speed;
    SolverOptions options;
    if (auto* c = _carController.get()) options.turningCar = c->isCarRotate();
    const RoadHint hint = RoadHint::Solve(started, options);
    if (!hint.found())
        engine::Log::Warning("GameScene: no road to show on stage " +
                             std::to_string(SharedData::stageID()));
    // Called even when no road was found, since Draw begins by clearing whatever was drawn for an
    // earlier board.
    drawing->Draw(hint, RouteDrawing::Faint());
}

// Keeps the road through the intro and for as long as the car stands still, then removes it on the
// first frame that finds the car moving. The test of drawn() makes that happen once and not on
// every later frame.
void StageController::UpdateRoad() {
    auto* drawing = routeDrawing.get();
    auto* c = _carController.get();
    if (drawing && drawing->drawn() && c && !_startAnimation && !c->stopped()) drawing->Clear();
}

void StageController::OnToMainClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    LoadSceneOrSay(kMainScene);
}

// ---- end of a run --------------------------------------------------------------------------

void StageController::Finish(Result result, bool changeStage) {
    // The flag is turned round here: the return from the garage calls Finish with changeStage
    // false, which reaches the flow as true.
    const StagePlan plan = StageFlow::Finish(Run(), result, !changeStage, _facts);
    if (plan.ignored) return;
    _stop = true;
    Commit(plan.after);
    if (plan.addCar >= 0) CarManager::AddCar(plan.addCar);
    ReportExposed(plan.exposed);
    if (plan.resultSound)
        SFXManager::PlaySFX(result == Result::Fail ? FrequentSFX::STAGE_FAIL
                                                   : FrequentSFX::STAGE_CLEAR);
    // Uses the stage that was played, because the state committed above may already hold another
    // one.
    ShowStageLabel(plan.playedStage);
    ShowFinish(plan);
}

// Picks the panel and the two animators that bring it in, first the result image and then the
// buttons. Failure and success go on to the interstitial, if one is planned, and to the result
// animation. The random-car offer and the ending return early, because they run their own course.
void StageController::ShowFinish(const StagePlan& plan) {
    engine::Ref<engine::Animator> image, button;
    switch (plan.panel) {
        case StagePanel::Fail:
            image = failResultImageAnimator;
            DimScreen(failPanel.get(), true);
            SetShown(skipLevelButton, plan.skipOffer);
            SetShown(failHintButton, plan.hintOffer);
            PlaceHintButton(plan.skipOffer);
            SetShown(adSlowButtons, plan.slowCarOffer);
            SetShown(failButtons, !plan.slowCarOffer);
            // The animator has to belong to the group that was just shown, so the same offer flag
            // decides both.
            button = plan.slowCarOffer ? failSlowButtonAnimator : failButtonAnimator;
            break;
        case StagePanel::Success:
            image = successResultImageAnimator;
            button = successButtonAnimator;
            DimScreen(successPanel.get(), true);
            break;
        case StagePanel::RandomCar:
            _popUps.ShowRandomCarOffer(plan.randomCarOffer);
            GuardResultTaps();
            return;
        case StagePanel::Ending:
            StartSequence(EndingAnimation(1.0f));
            return;
        default:
            return;
    }
    GuardResultTaps();
    const int wonCar = plan.wonCar;
    if (plan.interstitialFirst)
        ShowInterstitialThen([this, image, button, wonCar] {
            // The guard set before the ad may have run out behind it, so it starts again now that
            // the panel can be seen.
            GuardResultTaps();
            StartResultAnimation(image, button, wonCar);
        });
    else
        StartResultAnimation(image, button, wonCar);
}

void StageController::StartResultAnimation(engine::Ref<engine::Animator> image,
                                           engine::Ref<engine::Animator> button, int newCarID) {
    // Two result animations at once would both write _resultAnimating, and the first to end would
    // lower it too early.
    StopSequence(_resultSequence);
    _resultSequence = StartSequence(StageResultAnimation(image, button, newCarID));
}

engine::Sequence StageController::StageResultAnimation(engine::Ref<engine::Animator> imageAnimator,
                                                       engine::Ref<engine::Animator> buttonAnimator,
                                                       int newCarID) {
    _resultAnimating = true;
    if (auto* a = imageAnimator.get()) {
        a->Play(PANEL_ON);
        while (Util::IsPlaying(imageAnimator.get(), PANEL_ON)) co_await engine::NextFrame();
    }
    // Id 0 is a car too, and a negative id means none. With a car, its pop-up takes the place of
    // the buttons' clip, and the sequence ends after it.
    if (newCarID >= 0) {
        engine::Sequence popUp = ShowCarPopUp(newCarID);
        co_await popUp;
        _resultAnimating = false;
        co_return;
    }
    if (auto* a = buttonAnimator.get()) {
        a->Play(PANEL_ON);
        while (Util::IsPlaying(buttonAnimator.get(), PANEL_ON)) co_await engine::NextFrame();
    }
    // The panel counts as coming in until it takes taps.
    while (engine::Time::time() < _tapGuardUntil) co_await engine::NextFrame();
    _resultAnimating = false;
}

void StageController::HideResultPanels() {
    DimScreen(successPanel.get(), false);
    DimScreen(failPanel.get(), false);
    DimScreen(gachaPopUpPanel.get(), false);
    _blockUntilNextRun = false;
    // The groups inside the failure panel go back to their starting state while it is hidden;
    // ShowFinish sets all four again on the next failure.
    SetShown(adSlowButtons, true);
    SetShown(skipLevelButton, false);
    SetShown(failHintButton, false);
    SetShown(failButtons, false);
    UpdateBlocker();
}

void StageController::OnResultButtonClick() {
    const StagePlan plan = StageFlow::NextOrReplay(Run(), _facts);
    if (plan.ignored) return;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    HideResultPanels();
    ApplyStart(plan);
}

void StageController::OnSlowButtonClick() {
    const StagePlan plan = StageFlow::AskSlowCar(Run());
    if (plan.ignored) return;
    Commit(plan.after);
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // The answer is planned from the local state at the time of asking, while Load puts in the
    // saved counters as they are when the answer comes.
    const RunState asked = plan.after;
    // Watched or not, a new run follows: the crash card goes with the video, so it does not
    // show again in the moment between the video's close and its answer.
    DimScreen(failPanel.get(), false);
    // A replay belongs to the scene: with the scene left there is nothing to keep.
    AskVideo(AdPlacement::SlowCar, nullptr, [asked](bool watched, StageController& s) {
        DimScreen(s.failPanel.get(), false);
        SetShown(s.adSlowButtons, true);
        SetShown(s.failButtons, false);
        s.ApplyStart(StageFlow::SlowCarAnswered(SavedRun::Load(asked), watched, s._facts));
    });
}

void StageController::OnNoThanksButtonClick() {
    // Declining changes no run state: it swaps the offer for the ordinary failure buttons and
    // plays their clip. Once a choice has been recorded, the press is dropped.
    if (_run.choiceMade) return;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    SetShown(adSlowButtons, false);
    SetShown(failButtons, true);
    PlayPanelClip(failButtons.get(), PANEL_ON);
}

void StageController::OnSkipLevelButtonClick() {
    const StagePlan plan = StageFlow::AskSkip(Run());
    if (plan.ignored) return;
    Commit(plan.after);
    const RunState asked = plan.after;
    // Shared by the two callbacks: the reward fills in the plan when the answer comes, and the
    // follow-up shows that same plan later. It is filled just when the video was watched, which is
    // also the one case in which the follow-up reads it.
    auto skipped = std::make_shared<StagePlan>();
    AskVideo(
        AdPlacement::Skip,
        [asked, skipped](bool watched) {
            if (!watched) return;
            // The skip is earned: stored whatever scene is up now.
            GameStageFacts facts;
            *skipped = StageFlow::SkipAnswered(SavedRun::Load(asked), true, facts);
            // Written straight to the saved game, because Commit needs a controller and it may be
            // gone by now; the facts are a local object for the same reason.
            SavedRun::Store(skipped->after);
            if (skipped->addCar >= 0) CarManager::AddCar(skipped->addCar);
        },
        [skipped](bool watched, StageController& s) {
            // Without a watched video just the run's state is updated, and the failure panel stays
            // where it is.
            if (watched)
                s.DoSkipLevel(*skipped);
            else
                s.Commit(StageFlow::SkipAnswered(s.Run(), false, s._facts).after);
        });
}

void StageController::DoSkipLevel() {
    // The skip as the flow plans it, stored and shown.
    const StagePlan skipped = StageFlow::SkipAnswered(Run(), true, _facts);
    // Storing the skip and adding the car come first, because the overload called below expects
    // both to be done and takes care of the showing.
    Commit(skipped.after);
    if (skipped.addCar >= 0) CarManager::AddCar(skipped.addCar);
    DoSkipLevel(skipped);
}

void StageController::DoSkipLevel(const StagePlan& skipped) {
    _run = skipped.after;
    _allCleared = skipped.after.allCleared;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // A car won by the skip is shown first, and no new run is started here in that case.
    if (skipped.panel == StagePanel::WonCar) {
        StopSequence(_resultSequence);
        _resultSequence = StartSequence(ShowCarPopUp(skipped.wonCar));
        return;
    }
    HideResultPanels();
    // Run() reads the counters that the skip has already stored, so the new start is planned on
    // top of it.
    ApplyStart(StageFlow::Start(Run(), false, _facts));
}

void StageController::OnToGarageClick() {
    if (StageFlow::LeaveResult(Run()).ignored) return;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // Must run before the scene is left: Start restores this board through LoadBackupLevel when
    // the player comes back from the garage with a result.
    BackupStage();
    SharedData::SetBeforeScene(engine::Scenes::ActiveName());
    LoadSceneOrSay(kGarageScene);
}

// ---- pop-ups, tutorials and the ending -----------------------------------------------------

void StageController::ShowRandomCarPopUp(int randomCarID) {
    _popUps.ShowRandomCarOffer(randomCarID);
}

void StageController::RandomCarPopUpToSuccessPanel(int randomCarID) {
    // The lose-it button (-1) and the claim's answer both end the offer, once.
    const StagePlan plan = randomCarID < 0 ? StageFlow::LoseRandomCar(Run())
                                           : StageFlow::RandomCarAnswered(Run(), randomCarID);
    if (plan.ignored) return;
    Commit(plan.after);
    if (plan.addCar >= 0) CarManager::AddCar(plan.addCar);
    _popUps.ShowSuccessAfterOffer(plan.wonCar);
}

engine::Sequence StageController::ShowCarPopUp(int newCarID) {
    return _popUps.ShowCarPopUp(newCarID);
}

void StageController::OnGachaCarClick(int newCarID) {
    _popUps.OnGachaCarClick(newCarID);
}

void StageController::OpenTutorialPanel(const std::string& name) {
    _tutorials.Open(name);
}

void StageController::OpenForkTutorial(const ForkAhead& ahead) {
    _tutorials.OpenForked(ahead);
}

engine::Sequence StageController::ActivateTutorialCloseButton() {
    return _tutorials.ActivateCloseButton();
}

void StageController::OnTutorialCloseClick() {
    _tutorials.Close();
}

engine::Sequence StageController::EndingAnimation(float zoomTime) {
    return _ending.Play(zoomTime);
}

// ---- what the dump shows -------------------------------------------------------------------

std::string StageController::ShownPanel() const {
    // Later entries draw above earlier ones.
    const engine::Ref<engine::SceneObject>* panels[] = {
        &startPanel,      &successPanel, &failPanel,           &randomCarPanel,
        &gachaPopUpPanel, &settingPanel, &tutorialParentPanel, &creditPanel};
    // The last active panel in the list wins: with the failure and pause panels both up, the pause
    // panel's name is returned. The string stays empty when none is up. A panel under an inactive
    // parent does not count.
    std::string shown;
    for (const auto* p : panels)
        if (auto* o = p->get(); o && o->activeInHierarchy()) shown = o->name();
    return shown;
}

void StageController::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    if (!started()) return;  // nothing is loaded before the first frame
    auto& game = dump["game"];
    game["stageID"] = SharedData::stageID();
    game["episodeID"] = SharedData::episodeID();
    game["result"] = SharedData::stageResult() == Result::Success ? "Success"
                     : SharedData::stageResult() == Result::Fail  ? "Fail"
                                                                : "None";
    game["playCount"] = SharedData::playCount();
    game["failCount"] = SharedData::failCount();
    game["hintCount"] = SharedData::hintCount();
    game["allClearCount"] = SharedData::allClearCount();
    game["panel"] = ShownPanel();
    // True both after a run has ended and during a pause; the "paused" entry tells the two apart.
    game["stop"] = _stop || _paused;
    game["paused"] = _paused;
    game["awaitingAd"] = awaitingAd();
    game["intro"] = _startAnimation;
    game["rotating"] = _rotating;
    game["resultAnimating"] = _resultAnimating;
    game["ending"] = _endingAnimation;
    game["tutorial"] = _tutorials.name();
    game["currentCarID"] = CarManager::GetCurrentCarID();
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < Constants::NUM_CELLS; ++i) cells.push_back(board().CellString(i));
    game["cells"] = std::move(cells);
}

}  // namespace roadmend
