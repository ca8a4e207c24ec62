#include "game/puzzle/StageController.h"

#include <algorithm>
#include <cmath>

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
#include "game/puzzle/CarController.h"
#include "game/puzzle/RoadTile.h"
#include "game/puzzle/TilePreview.h"
#include "game/rules/Constants.h"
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

namespace roadmend {

namespace {

using TVLGSP::Ads::ELogState;
using TVLGSP::Ads::EMoPubAdType;
using TVLGSP::Ads::EResult;
using TVLGSP::Ads::TvlMoPubManager;

// Placements of the game scene's offers; every request goes with tier 0.
constexpr int kInterstitialPlacement = 1;
constexpr int kRandomCarPlacement = 2;
constexpr int kSlowCarPlacement = 3;
constexpr int kSkipLevelPlacement = 4;
constexpr int kTier = 0;

constexpr const char* kMainScene = "MainScene";
constexpr const char* kGarageScene = "GarageScene";
constexpr const char* kCarPanelLight = "CarPanel_Light";
constexpr const char* kCloseButtonName = "CloseButton";
constexpr const char* kEndingJuice = "InGame/Ending/EndJuice";
constexpr const char* kEndingSigh = "InGame/Ending/EndSigh";
constexpr const char* kEndingLoopState = "Ending_02";
constexpr float kEndingSighDelay = 2.0f;
// The driver's loop has played through twice before the credits come.
constexpr float kEndingLoops = 2.0f;
constexpr float kRotatorZ = -9.0f;

// The intro's progress bar: each episode takes this much of its width, starting at the left end.
constexpr float kEpisodeBarWidth = 179.4f;
constexpr float kBarStart = -448.5f;

const engine::Color kPreviousCarColour = engine::Color{222 / 255.0f, 217 / 255.0f, 227 / 255.0f, 1};
const engine::Color kWonCarColour = engine::Color{197 / 255.0f, 139 / 255.0f, 237 / 255.0f, 1};

std::shared_ptr<engine::Sprite> CarPicture(int carID) {
    return CachedResources::Load<engine::Sprite>(CarArt::GaragePicturePath(carID));
}

void SetShown(engine::SceneObject* o, bool shown) {
    if (o) o->SetActive(shown);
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

void Listen(const engine::Ref<engine::Button>& button, std::function<void()> handler) {
    if (auto* b = button.get()) b->onClick.AddListener(std::move(handler));
}

int IntOf(const Statics::Node* record, const char* key, int fallback) {
    if (!record || !record->is_object()) return fallback;
    auto it = record->find(key);
    if (it == record->end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < -2147483648.0 || v > 2147483647.0) return fallback;
    return static_cast<int>(v);
}

std::string StringOf(const Statics::Node* record, const char* key) {
    if (!record || !record->is_object()) return {};
    auto it = record->find(key);
    return it != record->end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool FlagOf(const Statics::Node* record, const char* key) {
    if (!record || !record->is_object()) return false;
    auto it = record->find(key);
    return it != record->end() && Statics::IsOne(&*it);
}

bool HasLevel(int stage) {
    return Statics::Val({"levels", std::to_string(stage)}) != nullptr;
}

// The level's base speed in cells per second; what is not a positive finite number is the default.
float SpeedOf(const Statics::Node* level) {
    if (!level || !level->is_object()) return StageController::DEFAULT_SPEED;
    auto it = level->find("speed");
    if (it == level->end() || !it->is_number()) return StageController::DEFAULT_SPEED;
    const double v = it->get<double>();
    return std::isfinite(v) && v > 0 ? static_cast<float>(v) : StageController::DEFAULT_SPEED;
}

TvlMoPubManager& Ads() {
    return TvlMoPubManager::Instance();
}

void LoadSceneOrSay(const char* name) {
    if (!engine::Scenes::Load(name))
        engine::Log::Warning(std::string("GameScene: there is no scene \"") + name + "\" to open");
}

}  // namespace

StageController::StageController() = default;
StageController::~StageController() = default;

CarController* StageController::carController() const {
    return _carController.get();
}

void StageController::Start() {
    ClearLevel();
    _tilePreview = std::make_shared<TilePreview>();
    if (!SharedData::currentLevelData()) SharedData::SetStageID(1);

    if (auto* c = car.get()) _carController = c->GetComponent<CarController>();
    if (!_carController) engine::Log::Error("StageController: the car object has no CarController");
    if (auto* g = gacha.get()) _gachaController = g->GetComponent<GachaController>();
    WireButtons();
    _currentCarID = CarManager::GetCurrentCarID();
    if (auto* rotator = tileRotator.get()) {
        _tileRotatorTile = rotator->Find("Tile");
        _tileRotatorTileRenderer = rotator->Find("Tile/Renderer");
        if (auto* t = _tileRotatorTile.get())
            _tileRotatorAnimator = t->GetComponent<engine::Animator>();
    }

    if (SharedData::beforeScene() == kGarageScene && SharedData::stageResult != Result::None) {
        // Back from the garage to a finished run: the same board and result, counted once. The
        // scene opens with the intro shown; no intro runs here, so it goes before the result.
        DimScreen(startPanel.get(), false);
        LoadBackupLevel();
        if (auto* c = _carController.get())
            c->ResetAll(true, false, SpeedOf(SharedData::currentLevelData()), false);
        Finish(SharedData::stageResult, false);
    } else {
        ResetAll(false);
    }
}

void StageController::WireButtons() {
    Listen(settingButton, [this] { OnSettingClick(); });
    Listen(settingResumeButton, [this] { OnSettingResumeClick(); });
    Listen(settingReplayButton, [this] { OnSettingReplayClick(); });
    for (auto* b : {&settingToMainButton, &successToMainButton, &failToMainButton,
                    &gachaToMainButton, &creditCloseButton})
        Listen(*b, [this] { OnToMainClick(); });
    for (auto* b : {&successNextStageButton, &failReplayButton, &gachaNextStageButton})
        Listen(*b, [this] { OnResultButtonClick(); });
    for (auto* b : {&successToGarageButton, &failToGarageButton, &gachaToGarageButton})
        Listen(*b, [this] { OnToGarageClick(); });
    Listen(slowButton, [this] { OnSlowButtonClick(); });
    Listen(noThanksButton, [this] { OnNoThanksButtonClick(); });
    Listen(skipLevelButton, [this] { OnSkipLevelButtonClick(); });
    Listen(randomCarLoseItButton, [this] { RandomCarPopUpToSuccessPanel(-1); });
    Listen(tutorialCloseButton, [this] { OnTutorialCloseClick(); });
}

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

// ---- stage start ---------------------------------------------------------------------------

void StageController::ResetAll(bool slowCar) {
    if (SharedData::episodeChanged) {
        BackgroundImageManager::LoadBackgroundImagePrefab();
        BackgroundMusicManager::PlayBackgroundMusic(false);
    }
    SharedData::SetPlayCount(SharedData::playCount() + 1);
    _currentCarID = CarManager::GetCurrentCarID();
    SharedData::stageResult = Result::None;
    _stop = false;
    if (_rotating) EndRotation();
    _rotating = false;
    _changedToGachaCar = false;
    _rotatingTile.reset();

    LoadLevel();
    float speed = SpeedOf(SharedData::currentLevelData());
    if (slowCar) speed *= SLOW_CAR_FACTOR;
    if (auto* c = _carController.get()) c->ResetAll(true, false, speed, slowCar);
    // A replay from the pause panel may come while an earlier intro still runs, a result button
    // while the result still animates in.
    StopSequence(_readySequence);
    StopSequence(_countdownSequence);
    StopSequence(_resultSequence);
    _resultAnimating = false;
    _readySequence = StartSequence(Ready());
}

engine::Sequence StageController::CountDown(engine::Ref<engine::Text> label, float seconds,
                                            bool skippable) {
    float rest = seconds;
    int shown = static_cast<int>(std::ceil(rest));
    SetText(label, std::to_string(shown));
    while (!(skippable && _skipStart)) {
        co_await engine::NextFrame();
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

engine::Sequence StageController::Ready() {
    _startAnimation = true;
    _skipStart = false;
    DimScreen(startPanel.get(), true);

    const std::string episode = SharedData::episodeID();
    const std::string number = episode.substr(0, episode.find('-'));
    const int stage = SharedData::stageID();
    SetText(startStageText, "EPISODE " + number + "\nSTAGE " + std::to_string(stage));
    SetText(stageLabel, "EPISODE " + number + "\nSTAGE " + std::to_string(stage));
    if (auto* picture = startStageProgressCar.get()) {
        picture->sprite = CarPicture(CarManager::GetCurrentCarID());
        picture->preserveAspect = true;
        const auto* record = SharedData::currentEpisodeData();
        const int start = IntOf(record, "start_stage", stage);
        const int end = std::max(IntOf(record, "end_stage", stage), start);
        int n = 1;
        try {
            n = std::stoi(number);
        } catch (...) {
            n = 1;
        }
        if (auto* rect = engine::RectTransform::Of(picture->gameObject()))
            rect->anchoredPosition.x = static_cast<float>(n - 1) * kEpisodeBarWidth + kBarStart +
                                       kEpisodeBarWidth / static_cast<float>(end - start + 1) *
                                           static_cast<float>(stage - start);
    }

    for (float elapsed = 0; elapsed < INTRO_SECONDS && !_skipStart;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    _skipStart = false;
    SetShown(startStageProgressImage, false);
    SetShown(startStageText, false);
    SetShown(startStageCountdownText, true);
    engine::Sequence countdown = CountDown(startStageCountdownText, COUNTDOWN_SECONDS, true);
    co_await countdown;

    _startAnimation = false;
    DimScreen(startPanel.get(), false);
    SetShown(startStageProgressImage, true);
    SetShown(startStageText, true);
    SetShown(startStageCountdownText, false);
    if (auto* c = _carController.get()) c->StartSequence(c->Ready());
}

// ---- taps ----------------------------------------------------------------------------------

void StageController::Update() {
    const bool pressed = engine::Input::GetMouseButtonDown();
    if (!PrepareForTap(pressed) || !pressed) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    TurnTile(Constants::WorldToCell(cam->ScreenToWorld(engine::Input::mousePosition())));
}

bool StageController::TapCell(engine::Vec3Int cell) {
    return PrepareForTap(true) && TurnTile(cell);
}

bool StageController::PrepareForTap(bool pressed) {
    if (_resultAnimating || _stop || _endingAnimation) return false;
    if (_startAnimation) {
        if (pressed) _skipStart = true;
        return false;
    }
    if (_rotating) {
        if (Util::IsPlaying(_tileRotatorAnimator.get(), TileAnimation::STATE)) return false;
        EndRotation();
    }
    return true;
}

bool StageController::TurnTile(engine::Vec3Int cell) {
    auto* map = tilemap.get();
    auto tile = map ? map->GetTile<RoadTile>({cell.x, cell.y, Constants::CELL_Z}) : nullptr;
    if (!tile || !tile->Rotatable()) return false;
    SFXManager::PlaySFX(FrequentSFX::STAGE_ROTATE);
    _rotating = true;
    if (auto* rotator = tileRotator.get()) {
        rotator->transform().SetPosition(
            {static_cast<float>(cell.x) + 0.5f, static_cast<float>(cell.y) + 0.5f, kRotatorZ});
        if (auto* r = _tileRotatorTileRenderer.get()) {
            r->transform().SetLocalRotation(
                static_cast<float>(Constants::BaseRotate(tile->currentTile())));
            if (auto* sr = r->GetComponent<engine::SpriteRenderer>()) sr->sprite = tile->sprite;
        }
        rotator->SetActive(true);
        if (auto* a = _tileRotatorAnimator.get()) a->Play(TileAnimation::STATE);
    }
    _rotatingTile = tile;
    tile->SetAlpha(0);
    tile->Rotate();
    return true;
}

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
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    _stop = true;
    DimScreen(settingPanel.get(), true);
    if (auto* c = _carController.get()) c->SetStop(true);
}

void StageController::OnSettingResumeClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    StopSequence(_countdownSequence);
    _countdownSequence = StartSequence(Countdown(COUNTDOWN_SECONDS));
}

engine::Sequence StageController::Countdown(float countdownTime) {
    SetShown(settingImage, false);
    SetShown(settingReplayButton, false);
    SetShown(settingResumeButton, false);
    SetShown(settingToMainButton, false);
    SetShown(settingCountdownText, true);
    engine::Sequence countdown = CountDown(settingCountdownText, countdownTime, false);
    co_await countdown;
    _stop = false;
    if (auto* c = _carController.get()) c->SetStop(false);
    DimScreen(settingPanel.get(), false);
    SetShown(settingImage, true);
    SetShown(settingReplayButton, true);
    SetShown(settingResumeButton, true);
    SetShown(settingToMainButton, true);
    SetShown(settingCountdownText, false);
}

void StageController::ShowInterstitialThen(std::function<void()> next) {
    Ads().SendAdLogToServer(ELogState::INTERSTITIAL_AD_EXPOSED, kInterstitialPlacement, kTier);
    engine::Ref<StageController> self(this);
    Ads().ShowAd(EMoPubAdType::INTERSTITIAL_AD, kInterstitialPlacement, kTier,
                 [self, next = std::move(next)](EResult) {
                     if (!self) return;
                     SharedData::SetPlayCount(0);
                     next();
                 });
}

void StageController::OnSettingReplayClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    DimScreen(settingPanel.get(), false);
    if (SharedData::playCount() < Constants::INTERSTITIAL_THRESHOLD || !SharedData::isOnline) {
        ResetAll(false);
        return;
    }
    ShowInterstitialThen([this] { ResetAll(false); });
}

void StageController::OnToMainClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    LoadSceneOrSay(kMainScene);
}

// ---- end of a run --------------------------------------------------------------------------

void StageController::Finish(Result result, bool changeStage) {
    const int p = SharedData::playCount();
    _stop = true;
    engine::Ref<engine::Animator> imageAnim, buttonAnim;
    int newCar = -1;
    const bool online = SharedData::isOnline;

    if (result == Result::Fail) {
        imageAnim = failResultImageAnimator;
        DimScreen(failPanel.get(), true);
        if (changeStage) {
            SFXManager::PlaySFX(FrequentSFX::STAGE_FAIL);
            SharedData::SetFailCount(SharedData::failCount() + 1);
        }
        if (SharedData::failCount() >= Constants::SKIP_LEVEL_THRESHOLD && online &&
            HasLevel(SharedData::stageID() + 1)) {
            Ads().SendAdLogToServer(ELogState::REWARDED_VIDEO_EXPOSED, kSkipLevelPlacement, kTier);
            SetShown(skipLevelButton, true);
        }
        if (p < Constants::INTERSTITIAL_THRESHOLD && changeStage && online) {
            Ads().SendAdLogToServer(ELogState::REWARDED_VIDEO_EXPOSED, kSlowCarPlacement, kTier);
            buttonAnim = failSlowButtonAnimator;
        } else {
            SetShown(adSlowButtons, false);
            SetShown(failButtons, true);
            buttonAnim = failButtonAnimator;
        }
    } else if (result == Result::Success) {
        imageAnim = successResultImageAnimator;
        buttonAnim = successButtonAnimator;
        if (changeStage) {
            const bool randomCar = FlagOf(SharedData::currentLevelData(), "random_car");
            SFXManager::PlaySFX(FrequentSFX::STAGE_CLEAR);
            newCar = ChangeStage();
            SharedData::SetFailCount(0);
            if (newCar < 0 && randomCar && online) {
                const int drawn = CarManager::GetRandomCar(false);
                if (drawn >= 0) {
                    ShowRandomCarPopUp(drawn);
                    return;
                }
            }
            if (_allCleared) {
                SharedData::SetAllClearCount(SharedData::allClearCount() + 1);
                StartSequence(EndingAnimation(1.0f));
                return;
            }
        }
        DimScreen(successPanel.get(), true);
    }

    if (p >= Constants::INTERSTITIAL_THRESHOLD && online) {
        ShowInterstitialThen([this, imageAnim, buttonAnim, newCar] {
            _resultSequence = StartSequence(StageResultAnimation(imageAnim, buttonAnim, newCar));
        });
    } else {
        _resultSequence = StartSequence(StageResultAnimation(imageAnim, buttonAnim, newCar));
    }
}

engine::Sequence StageController::StageResultAnimation(engine::Ref<engine::Animator> imageAnimator,
                                                       engine::Ref<engine::Animator> buttonAnimator,
                                                       int newCarID) {
    _resultAnimating = true;
    if (auto* a = imageAnimator.get()) {
        a->Play(PANEL_ON);
        while (Util::IsPlaying(imageAnimator.get(), PANEL_ON)) co_await engine::NextFrame();
    }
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
    _resultAnimating = false;
}

int StageController::ChangeStage() {
    int won = -1;
    const auto* level = SharedData::currentLevelData();
    if (level && level->is_object() && level->contains("unlock_car")) {
        const int id = IntOf(level, "unlock_car", -1);
        if (id > 0 && CarManager::AddCar(id)) won = id;
    }
    SharedData::SetStageID(SharedData::stageID() + 1);
    if (!SharedData::currentLevelData()) {
        _allCleared = true;
        SharedData::SetStageID(1);
    }
    const std::string next = StringOf(SharedData::currentLevelData(), "episode_id");
    SharedData::episodeChanged = next != SharedData::episodeID();
    if (!next.empty()) SharedData::SetEpisodeID(next);
    return won;
}

void StageController::HideResultPanels() {
    DimScreen(successPanel.get(), false);
    DimScreen(failPanel.get(), false);
    DimScreen(gachaPopUpPanel.get(), false);
    SetShown(untouchable, false);
    SetShown(adSlowButtons, true);
    SetShown(skipLevelButton, false);
    SetShown(failButtons, false);
}

void StageController::OnResultButtonClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    HideResultPanels();
    ResetAll(false);
}

void StageController::OnSlowButtonClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    engine::Ref<StageController> self(this);
    Ads().ShowAd(EMoPubAdType::REWARDED_VIDEO, kSlowCarPlacement, kTier, [self](EResult result) {
        auto* s = self.get();
        if (!s) return;
        DimScreen(s->failPanel.get(), false);
        SetShown(s->adSlowButtons, true);
        SetShown(s->failButtons, false);
        s->ResetAll(result == EResult::SHOWN_SUCCESS);
    });
}

void StageController::OnNoThanksButtonClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    SetShown(adSlowButtons, false);
    SetShown(failButtons, true);
    PlayPanelClip(failButtons.get(), PANEL_ON);
}

void StageController::OnSkipLevelButtonClick() {
    engine::Ref<StageController> self(this);
    Ads().ShowAd(EMoPubAdType::REWARDED_VIDEO, kSkipLevelPlacement, kTier, [self](EResult result) {
        if (auto* s = self.get(); s && result == EResult::SHOWN_SUCCESS) s->DoSkipLevel();
    });
}

void StageController::DoSkipLevel() {
    SharedData::SetFailCount(0);
    SharedData::stageResult = Result::Success;
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    const int newCar = ChangeStage();
    if (newCar >= 0) {
        _resultSequence = StartSequence(ShowCarPopUp(newCar));
        return;
    }
    HideResultPanels();
    ResetAll(false);
}

void StageController::OnToGarageClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    BackupStage();
    SharedData::SetBeforeScene(engine::Scenes::ActiveName());
    LoadSceneOrSay(kGarageScene);
}

// ---- random car and won car ----------------------------------------------------------------

void StageController::ShowRandomCarPopUp(int randomCarID) {
    DimScreen(randomCarPanel.get(), true);
    if (auto* image = randomCarImage.get()) {
        image->sprite = CarPicture(randomCarID);
        image->preserveAspect = true;
    }
    Ads().SendAdLogToServer(ELogState::REWARDED_VIDEO_EXPOSED, kRandomCarPlacement, kTier);
    if (auto* claim = randomCarClaimButton.get()) {
        claim->onClick.RemoveAllListeners();
        engine::Ref<StageController> self(this);
        claim->onClick.AddListener([self, randomCarID] {
            Ads().ShowAd(EMoPubAdType::REWARDED_VIDEO, kRandomCarPlacement, kTier,
                         [self, randomCarID](EResult result) {
                             if (auto* s = self.get())
                                 s->RandomCarPopUpToSuccessPanel(
                                     result == EResult::SHOWN_SUCCESS ? randomCarID : -1);
                         });
        });
    }
}

void StageController::RandomCarPopUpToSuccessPanel(int randomCarID) {
    DimScreen(randomCarPanel.get(), false);
    SFXManager::PlaySFX(std::string(Constants::SFX_STAGE_CLEAR_01));
    if (randomCarID >= 0) CarManager::AddCar(randomCarID);
    DimScreen(successPanel.get(), true);
    _resultSequence = StartSequence(
        StageResultAnimation(successResultImageAnimator, successButtonAnimator, randomCarID));
}

void StageController::RevealCar(int carID) {
    if (auto* g = _gachaController.get()) g->GetCar(carID);
}

bool StageController::RevealRunning() const {
    auto* g = _gachaController.get();
    return g && g->IsAnimating();
}

engine::Sequence StageController::ShowCarPopUp(int newCarID) {
    // The reveal plays over the board; the won-car pop-up takes the result panel's place.
    DimScreen(successPanel.get(), false);
    DimScreen(failPanel.get(), false);
    SetShown(untouchable, true);
    RevealCar(newCarID);
    while (RevealRunning()) co_await engine::NextFrame();

    DimScreen(gachaPopUpPanel.get(), true);
    if (auto* panel = gachaPopUpPanel.get()) PlayPanelClip(panel->Find(kCarPanelLight), PANEL_ON);
    engine::SceneObject* carPanel = gachaCarPanel.get();
    if (!carPanel) co_return;
    if (auto* image = carPanel->GetComponent<engine::Image>()) image->color = kPreviousCarColour;
    engine::SceneObject* holder = carPanel->child(0);
    if (!holder) co_return;
    if (engine::SceneObject* pictureObject = holder->child(0))
        if (auto* picture = pictureObject->GetComponent<engine::Image>()) {
            picture->sprite = CarPicture(newCarID);
            picture->type = engine::Image::Type::Simple;
            picture->preserveAspect = true;
        }
    if (auto* button = holder->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, newCarID] { OnGachaCarClick(newCarID); });
    }
}

void StageController::OnGachaCarClick(int newCarID) {
    SFXManager::PlaySFX(std::string(Constants::SFX_SELECT_CAR_01));
    if (auto* panel = gachaPopUpPanel.get()) PlayPanelClip(panel->Find(kCarPanelLight), PANEL_OFF);
    auto* image = gachaCarPanel ? gachaCarPanel->GetComponent<engine::Image>() : nullptr;
    if (_changedToGachaCar) {
        CarManager::SetCurrentCarID(_currentCarID);
        _changedToGachaCar = false;
        if (image) image->color = kPreviousCarColour;
    } else {
        CarManager::SetCurrentCarID(newCarID);
        _changedToGachaCar = true;
        if (image) image->color = kWonCarColour;
    }
}

// ---- tutorials -----------------------------------------------------------------------------

void StageController::OpenTutorialPanel(const std::string& name) {
    _stop = true;
    if (auto* c = _carController.get()) c->SetStop(true);
    SetShown(settingButton, false);
    SetShown(tutorialCloseButton, false);
    _tutorialName = name;
    if (name == "Rotate") {
        SetShown(tutorialRotate, true);
        SharedData::SetTutorialRotateFinished(true);
    } else if (name == "Forked") {
        SetShown(tutorialForked, true);
        SharedData::SetTutorialForkedFinished(true);
    }
    DimScreen(tutorialParentPanel.get(), true);
    StartSequence(ActivateTutorialCloseButton());
}

engine::Sequence StageController::ActivateTutorialCloseButton() {
    co_await engine::Wait(TUTORIAL_CLOSE_DELAY);
    SetShown(tutorialCloseButton, true);
}

void StageController::OnTutorialCloseClick() {
    _stop = false;
    if (auto* panel = tutorialPanel.get())
        for (const auto& child : panel->children())
            if (child->name() != kCloseButtonName) child->SetActive(false);
    SetShown(settingButton, true);
    DimScreen(tutorialParentPanel.get(), false);
    auto* c = _carController.get();
    if (!c) return;
    if (_tutorialName == "Rotate")
        c->SetStop(false);
    else
        c->StartSequence(c->SetStopAfterSeconds(false, TUTORIAL_CLOSE_DELAY));
}

// ---- ending --------------------------------------------------------------------------------

engine::Sequence StageController::EndingAnimation(float zoomTime) {
    if (_tilePreview) _tilePreview->DestoyAll();
    SetShown(settingButton, false);
    if (auto* c = _carController.get()) c->StopAnimation();
    _endingAnimation = true;
    engine::Sequence zoom = EndingZoom(zoomTime);
    co_await zoom;

    engine::SceneObject* carObject = car.get();
    engine::Ref<engine::Animator> driver;
    if (carObject && driverPrefab) {
        engine::Vec3 at = carObject->transform().position() - engine::Vec3{minusX, minusY, 0};
        if (engine::SceneObject* figure = engine::Instantiate(driverPrefab)) {
            figure->transform().SetPosition(at);
            figure->transform().SetRotation(0);
            if (auto* root = figure->Find("root")) driver = root->GetComponent<engine::Animator>();
        }
    }
    if (driver) {
        while (driver && driver->currentStateName() != kEndingLoopState)
            co_await engine::NextFrame();
        SFXManager::PlaySFX(std::string(kEndingJuice));
        co_await engine::Wait(kEndingSighDelay);
        SFXManager::PlaySFX(std::string(kEndingSigh));
        while (driver && driver->normalizedTime() < kEndingLoops) co_await engine::NextFrame();
    } else {
        engine::Log::Error("GameScene: the ending has no driver figure to play");
    }
    engine::Sequence credits = EndingCredits();
    co_await credits;
    _endingAnimation = false;
}

engine::Sequence StageController::EndingZoom(float zoomTime) {
    engine::Camera* cam = engine::Camera::main();
    engine::SceneObject* carObject = car.get();
    if (!cam || !carObject) co_return;
    engine::Ref<engine::Camera> camera(cam);
    engine::SceneObject* background = BackgroundImageManager::background();
    engine::Ref<engine::SceneObject> root(background ? background->Find("root") : nullptr);

    const engine::Vec3 target =
        carObject->transform().position() + engine::Vec3{zoomPositionX, zoomPositionY, 0};
    const engine::Vec2 screenTarget = cam->WorldToScreen({target.x, target.y});
    const engine::Vec3 start = cam->transform().position();
    const float size0 = cam->orthographicSize;
    const float dx = target.x - start.x, dy = target.y - start.y;
    const float dSize = size0 * ENDING_ZOOM - size0;
    const engine::Color boardColour = tilemap ? tilemap->color : engine::Color::White();

    for (float elapsed = 0; elapsed < zoomTime;) {
        elapsed = std::min(elapsed + engine::Time::deltaTime(), zoomTime);
        const float t = zoomTime > 0 ? elapsed / zoomTime : 1.0f;
        auto* c = camera.get();
        if (!c) co_return;
        const float size = size0 + t * dSize;
        c->orthographicSize = size;
        c->transform().SetPosition({start.x + t * dx, start.y + t * dy, start.z});
        if (auto* r = root.get()) {
            r->transform().SetLocalScale({size0 / size, size0 / size, 1});
            if (auto* rect = engine::RectTransform::Of(r))
                rect->pivot = {screenTarget.x / static_cast<float>(engine::Screen::width()), 1.0f};
        }
        if (auto* map = tilemap.get()) {
            engine::Color faded = boardColour;
            faded.a = 1.0f - t;
            map->color = faded;
        }
        if (elapsed < zoomTime) co_await engine::NextFrame();
    }
}

engine::Sequence StageController::EndingCredits() {
    DimScreen(creditPanel.get(), true);
    engine::Image* panelImage = creditPanel ? creditPanel->GetComponent<engine::Image>() : nullptr;
    engine::Ref<engine::Image> image(panelImage);
    const engine::Color imageColour = panelImage ? panelImage->color : engine::Color::White();
    const engine::Color textColour = creditText ? creditText->color : engine::Color::White();
    for (float elapsed = 0; elapsed < CREDITS_FADE_SECONDS;) {
        elapsed = std::min(elapsed + engine::Time::deltaTime(), CREDITS_FADE_SECONDS);
        const float alpha = elapsed / CREDITS_FADE_SECONDS;
        if (auto* i = image.get()) i->color = {imageColour.r, imageColour.g, imageColour.b, alpha};
        if (auto* t = creditText.get())
            t->color = {textColour.r, textColour.g, textColour.b, alpha};
        co_await engine::NextFrame();
    }
    auto* scroll = creditScroll.get();
    if (!scroll) co_return;
    for (float v = scroll->verticalNormalizedPosition(); v > 0;) {
        v = std::max(0.0f, v - CREDITS_SCROLL_PER_SECOND * engine::Time::deltaTime());
        if (auto* s = creditScroll.get()) s->SetVerticalNormalizedPosition(v);
        if (v > 0) co_await engine::NextFrame();
    }
}

// ---- what the dump shows -------------------------------------------------------------------

std::string StageController::ShownPanel() const {
    // Later entries draw above earlier ones.
    const engine::Ref<engine::SceneObject>* panels[] = {
        &startPanel,      &successPanel, &failPanel,           &randomCarPanel,
        &gachaPopUpPanel, &settingPanel, &tutorialParentPanel, &creditPanel};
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
    game["result"] = SharedData::stageResult == Result::Success ? "Success"
                     : SharedData::stageResult == Result::Fail  ? "Fail"
                                                                : "None";
    game["playCount"] = SharedData::playCount();
    game["failCount"] = SharedData::failCount();
    game["allClearCount"] = SharedData::allClearCount();
    game["panel"] = ShownPanel();
    game["stop"] = _stop;
    game["intro"] = _startAnimation;
    game["rotating"] = _rotating;
    game["resultAnimating"] = _resultAnimating;
    game["ending"] = _endingAnimation;
    game["tutorial"] = _tutorialName;
    game["currentCarID"] = CarManager::GetCurrentCarID();
    nlohmann::json cells = nlohmann::json::array();
    auto* map = tilemap.get();
    for (int i = 0; i < Constants::NUM_CELLS; ++i) {
        auto tile = map ? map->GetTile<RoadTile>(Constants::CellOfIndex(i)) : nullptr;
        cells.push_back(tile ? tile->CellString() : std::string());
    }
    game["cells"] = std::move(cells);
}

}  // namespace roadmend
