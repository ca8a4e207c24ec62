/*
 * Runs the garage scene: a scrolling grid of cars on two tabs, a button that counts watched ads
 * towards a random car, and the reveal of that car. Start binds the buttons and has MakeScroll
 * build the grid, which also fills _items (car ID to cell) and _rows for the methods that look
 * cells up later. Once enough ads are counted, a click draws a car, and ToScroll waits for the
 * gacha, scrolls to the cell and plays its unlock. Until that sequence ends, _scrolling keeps the
 * Cancel key from leaving the scene.
 */
#include "game/shell/GarageController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/prefab/Prefab.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "framework/ads/TvlMoPubManager.h"
#include "game/rules/Constants.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/CachedResources.h"
#include "game/services/CarArt.h"
#include "game/services/CarManager.h"
#include "game/services/GachaController.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"

namespace roadmend {

using TVLGSP::Ads::EMoPubAdType;
using TVLGSP::Ads::EResult;
using TVLGSP::Ads::TvlMoPubManager;

namespace {
constexpr int FULL = Constants::AD_COUNT_FOR_RANDOM_CAR;

// Parts left unassigned in the scene are skipped, so callers need no null test of their own.
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void Tint(const engine::Ref<engine::Button>& button, engine::Color color) {
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = color;
}
}  // namespace

void GarageController::Start() {
    if (gacha) _gachaController = gacha->GetComponent<GachaController>();
    Bind(backButton, &GarageController::BackButtonOnClick);
    if (adTabButton) adTabButton->onClick.AddListener([this] { OnClickTab(CarUnlockCond::AD); });
    if (stageTabButton)
        stageTabButton->onClick.AddListener([this] { OnClickTab(CarUnlockCond::Stage); });
    Bind(addAllButton, &GarageController::OnClickAddAll);
    Bind(resetAllButton, &GarageController::OnClickResetAll);
    SetADCarButton();
    TintTabs(_currentCond);
    MakeScroll(CarManager::GetCarData(CarUnlockCond::AD));
    BackgroundMusicManager::PlayGarageMusic(false);
    if (SharedData::isOnline())
        TvlMoPubManager::Instance().SendAdLogToServer(
            TVLGSP::Ads::ELogState::REWARDED_VIDEO_EXPOSED, AD_PLACEMENT, AD_TIER);
}

void GarageController::Bind(const engine::Ref<engine::Button>& button,
                            void (GarageController::*action)()) {
    // Takes a handler without arguments as a member pointer; the tab and car buttons pass an
    // argument and so use their own lambdas.
    if (button) button->onClick.AddListener([this, action] { (this->*action)(); });
}

void GarageController::Update() {
    // A press, not a held key: the menu quits on the same key, and it must not see this one.
    if (!_scrolling && engine::Input::GetActionDown(engine::InputAction::Cancel)) {
        SharedData::SetBeforeScene(SCENE_NAME);
        BackgroundMusicManager::PlayBackgroundMusic(true);
        // Goes to BACK_SCENE whatever scene was recorded, unlike the back button, which returns to
        // the recorded one.
        LeaveFor(BACK_SCENE);
    }
}

void GarageController::LeaveFor(const std::string& scene) {
    if (!engine::Scenes::Load(scene))
        engine::Log::Error("The scene \"" + scene + "\" is not part of this build");
}

void GarageController::MakeScroll(const std::vector<int>& cars) {
    if (!garageScroll || !garageScroll->content) return;
    engine::SceneObject* content = garageScroll->content->gameObject();
    for (const auto& row : content->children()) {
        row->SetActive(false);  // out of the layout at once; gone at the end of the frame
        engine::Destroy(row.get());
    }
    // Both lookups describe only the tab on show. Entries left from the other tab would let
    // OnClickGetACar accept a car that has no cell here.
    _rows.clear();
    _items.clear();

    const int current = CarManager::GetCurrentCarID();
    engine::SceneObject* row = nullptr;
    for (size_t i = 0; i < cars.size(); ++i) {
        const int carID = cars[i];
        // A row opens at each multiple of ITEM_PER_ROW. If that were 3, indexes 0 to 2 would share
        // the first row and index 3 would open the second.
        if (i % ITEM_PER_ROW == 0) {
            row = engine::Instantiate(rowPrefab, content);
            if (!row) return;
            // Named for scripts and the state dump: "Row_0", "Cell_12".
            row->SetName("Row_" + std::to_string(_rows.size()));
            _rows.push_back(row);
        }
        engine::SceneObject* cell = engine::Instantiate(colPrefab, row);
        if (!cell) return;
        cell->SetName("Cell_" + std::to_string(carID));
        _items[carID] = cell;
        // A car not yet owned keeps the prefab's look and gets no click handler here; ToScroll
        // sets up its cell when it is won.
        if (CarManager::HasCar(carID)) {
            SetCarButton(carID);
            SetCarBackground(carID, carID == current);
        }
    }
    // Done now, so the content has its new size before the scroll position is set to 1, the top.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(garageScroll->content.get());
    garageScroll->SetVerticalNormalizedPosition(1);
}

void GarageController::OnClickTab(CarUnlockCond cond) {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // A click on the open tab plays the sound but does not rebuild the grid, so the scroll
    // position stays.
    if (cond == _currentCond) return;
    const int count = CarManager::GetADViewCount();
    const bool stage = cond == CarUnlockCond::Stage;
    if (stage) {
        DisableADCarButton();
    } else {
        if (adCarButton) {
            adCarButton->SetInteractable(true);
            if (auto* image = adCarButton->gameObject()->GetComponent<engine::Image>())
                image->sprite = CachedResources::Load<engine::Sprite>(AD_CAR_ON);
        }
        Show(progress, true);
    }
    if (count >= FULL) {
        Show(garageIcon, stage);
        Show(getACarText, stage);
    }
    TintTabs(cond);
    // Comes after the branch that switches the button on, and takes that back when the player is
    // offline with ads still to watch. A full count needs no ad, so on the AD tab the button then
    // works offline too.
    if (!SharedData::isOnline() && count < FULL) DisableADCarButton();
    MakeScroll(CarManager::GetCarData(cond));
    _currentCond = cond;
}

void GarageController::TintTabs(CarUnlockCond shown) {
    const bool stage = shown == CarUnlockCond::Stage;
    Tint(adTabButton, stage ? TAB_FADED_COLOR : TAB_SELECTED_COLOR);
    Tint(stageTabButton, stage ? TAB_SELECTED_COLOR : TAB_FADED_COLOR);
}

void GarageController::DisableADCarButton() {
    if (adCarButton) {
        adCarButton->SetInteractable(false);
        if (auto* image = adCarButton->gameObject()->GetComponent<engine::Image>())
            image->sprite = CachedResources::Load<engine::Sprite>(AD_CAR_OFF);
    }
    Show(progress, false);
}

// Null when the car has no cell on the open tab or the cell has no image; SetCarBackground then
// does nothing.
engine::Image* GarageController::Background(int carID) const {
    auto it = _items.find(carID);
    return it != _items.end() && it->second ? it->second->GetComponent<engine::Image>() : nullptr;
}

void GarageController::SetCarBackground(int carID, bool selected) {
    if (engine::Image* background = Background(carID))
        background->color = selected ? CURRENT_CAR_COLOR : OWNED_CAR_COLOR;
}

void GarageController::SetADCarButton() {
    if (!adCarButton) return;
    // This method runs again after a counted ad and after a claimed car; without the clearing, one
    // click would run several handlers.
    adCarButton->onClick.RemoveAllListeners();
    const int count = CarManager::GetADViewCount();
    if (progress)
        for (const auto& step : progress->children()) step->SetActive(false);
    auto showStep = [this](int index) {
        if (progress && index >= 0 && static_cast<size_t>(index) < progress->childCount())
            progress->child(index)->SetActive(true);
    };
    const bool counting = count < FULL;
    Show(adIcon, counting);
    if (adCarButtonText) adCarButtonText->gameObject()->SetActive(counting);
    if (counting) {
        // If FULL were 5, 2 views would give "3 LEFT" and show the step at index 1; with 0 views
        // no step shows.
        if (adCarButtonText) adCarButtonText->text = std::to_string(FULL - count) + " LEFT";
        Bind(adCarButton, &GarageController::OnClickShowAD);
        if (count > 0) showStep(count - 1);
    } else {
        Bind(adCarButton, &GarageController::OnClickGetACar);
        showStep(FULL - 1);
    }
    if (!SharedData::isOnline() && counting) DisableADCarButton();
}

void GarageController::OnClickGetACar() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    if (CarManager::GetADViewCount() < FULL) return;
    const int carID = CarManager::GetRandomCar(true);
    if (!_items.contains(carID)) return;
    _revealedCar = carID;
    // Started before ToScroll, whose first wait ends as soon as IsAnimating is false.
    if (_gachaController) _gachaController->GetCar(carID);
    ShowReveal(true);
    StartSequence(ToScroll(carID, ScrollTarget(RowOf(carID), rowCount())));
    // The count goes back to 0 before SetADCarButton reads it, so the button returns to counting
    // ads.
    CarManager::SetADViewCount(0);
    SetADCarButton();
}

// Finds the row by comparing the cell's parent with each row object. A car without a cell counts
// as row 0.
int GarageController::RowOf(int carID) const {
    auto it = _items.find(carID);
    if (it == _items.end() || !it->second) return 0;
    for (size_t r = 0; r < _rows.size(); ++r)
        if (_rows[r].get() == it->second->parent()) return static_cast<int>(r);
    return 0;
}

// Turns a row into a scroll position, with 1 as the top and 0 as the bottom. Of 5 rows, row 0
// gives 1, row 2 gives 1 - 2/5 = 0.6, and row 4, the last, gives 0 and not 0.2. The early return
// also keeps zero rows out of the division.
float GarageController::ScrollTarget(int row, int rows) {
    if (rows <= 0 || row >= rows - 1) return 0;
    return std::clamp(1.0f - static_cast<float>(row) / rows, 0.0f, 1.0f);
}

// An overlay canvas is drawn over what the cameras render, so for the reveal the garage canvas
// moves to the background's camera. Without such a camera it stays an overlay. Each call with true
// needs a later one with false, which ToScroll makes at its end.
void GarageController::ShowReveal(bool shown) {
    Show(untouchable, shown);
    if (!garageCanvas) return;
    engine::SceneObject* background = BackgroundImageManager::background();
    auto* backgroundCanvas = background ? background->GetComponent<engine::Canvas>() : nullptr;
    if (shown && backgroundCanvas && backgroundCanvas->worldCamera) {
        garageCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
        garageCanvas->worldCamera = backgroundCanvas->worldCamera;
    } else {
        garageCanvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
        garageCanvas->worldCamera.reset();
    }
}

void GarageController::SetCarButton(int carID) {
    auto it = _items.find(carID);
    if (it == _items.end() || !it->second) return;
    // Relies on the cell prefab's order: its first child is the button, and the button's first
    // child is the picture.
    engine::SceneObject* buttonObject = it->second->child(0);
    engine::SceneObject* picture = buttonObject ? buttonObject->child(0) : nullptr;
    if (picture) {
        if (auto* image = picture->GetComponent<engine::Image>()) {
            image->sprite = CachedResources::Load<engine::Sprite>(GaragePicturePath(carID));
            image->type = engine::Image::Type::Simple;
            image->preserveAspect = true;
        }
        picture->transform().SetLocalScale(PICTURE_SCALE);
    }
    if (auto* button = buttonObject ? buttonObject->GetComponent<engine::Button>() : nullptr) {
        // Replaces the handler, so a second call for the same cell still leaves one selection per
        // click.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, carID] { CarOnClick(carID); });
    }
}

// Runs over many frames, during which scene objects may go away, so the cell and the animator are
// held as Refs and tested again after the waits. OnClickGetACar has made sure that the car is in
// _items, so the lookup adds no empty entry.
engine::Sequence GarageController::ToScroll(int carID, float targetPosition) {
    engine::Ref<engine::SceneObject> cell = _items[carID];
    _scrolling = true;
    while (_gachaController && _gachaController->IsAnimating()) co_await engine::NextFrame();

    // Read after the wait, so the movement starts from where the list stands at that moment.
    const float start = garageScroll ? garageScroll->verticalNormalizedPosition() : 0;
    const float distance = targetPosition - start;
    float elapsed = 0;
    while (elapsed < 1) {
        // Progress runs from 0 to 1 and is capped, so the last step lands on the target. With a
        // scrollSpeed of 2 it takes half a second; from 1 to 0.6, halfway is 1 + 0.5 * -0.4 = 0.8.
        elapsed = std::min(elapsed + engine::Time::deltaTime() * scrollSpeed, 1.0f);
        if (garageScroll) garageScroll->SetVerticalNormalizedPosition(start + elapsed * distance);
        co_await engine::NextFrame();
    }

    engine::Ref<engine::Animator> animator =
        cell ? cell->GetComponent<engine::Animator>() : nullptr;
    if (animator) {
        // Right after Play the time may still be that of the earlier state, past 1. Without the
        // wait below, the loop that shows the picture could end before the unlock begins.
        animator->Play(UNLOCK_STATE);
        while (animator && animator->normalizedTime() > 1) co_await engine::NextFrame();
    }
    SFXManager::PlaySFX(UNLOCK_SFX);
    bool pictureShown = false;
    while (animator && animator->normalizedTime() < 1) {
        // The picture changes once, in the first frame at or past showCarAt; the flag keeps later
        // frames from repeating it.
        if (!pictureShown && animator->normalizedTime() >= showCarAt) {
            pictureShown = true;
            SetCarButton(carID);
            // A won car is marked as owned, not as current; choosing it is left to CarOnClick.
            SetCarBackground(carID, false);
        }
        co_await engine::NextFrame();
    }
    // Without an unlock animation the picture still arrives.
    if (!pictureShown) {
        SetCarButton(carID);
        SetCarBackground(carID, false);
    }
    _scrolling = false;
    ShowReveal(false);
}

void GarageController::OnClickShowAD() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // The answer may come after this scene has gone. The Ref is then empty, and only the count
    // changes.
    engine::Ref<GarageController> self(this);
    TvlMoPubManager::Instance().ShowAd(
        EMoPubAdType::REWARDED_VIDEO, AD_PLACEMENT, AD_TIER, [self](EResult result) {
            if (result != EResult::SHOWN_SUCCESS) return;
            // The view counts whatever scene is up when the answer comes.
            CarManager::SetADViewCount(CarManager::GetADViewCount() + 1);
            if (self) self->SetADCarButton();
        });
}

void GarageController::CarOnClick(int carID) {
    SFXManager::PlaySFX(SELECT_SFX);
    // Unmarks the old choice while CarManager still knows which one it is. If that car is on the
    // other tab, there is no cell to change.
    SetCarBackground(CarManager::GetCurrentCarID(), false);
    CarManager::SetCurrentCarID(carID);
    SetCarBackground(carID, true);
}

void GarageController::BackButtonOnClick() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    // Read before the next line overwrites it with the garage's own name.
    const std::string recorded = SharedData::beforeScene();
    SharedData::SetBeforeScene(SCENE_NAME);
    BackgroundMusicManager::PlayBackgroundMusic(true);
    LeaveFor(recorded == SCENE_NAME ? BACK_SCENE : recorded);
}

void GarageController::OnClickAddAll() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    CarManager::GetAll();
    // Loading the garage again lets Start rebuild the cells and the ad button from the changed
    // data. No scene is recorded on the way, so the back button still leads where it did.
    LeaveFor(SCENE_NAME);
}

void GarageController::OnClickResetAll() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    CarManager::ResetAll();
    LeaveFor(SCENE_NAME);
}

void GarageController::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    auto& garage = dump["garage"];
    garage["tab"] = _currentCond == CarUnlockCond::AD ? "AD" : "Stage";
    garage["adViewCount"] = CarManager::GetADViewCount();
    garage["currentCar"] = CarManager::GetCurrentCarID();
    // The car of the latest reveal; it is not cleared when the reveal ends.
    garage["revealedCar"] = _revealedCar;
    garage["scrolling"] = _scrolling;
    garage["rows"] = _rows.size();
}

std::string GarageController::GaragePicturePath(int carID) {
    return CarArt::GaragePicturePath(carID);
}

}  // namespace roadmend
