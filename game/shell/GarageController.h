#pragma once
// The garage: the car collection as a grid of rows of four in two tabs (cars won by videos, cars
// won by stages), the choice of the car to drive, and the AD car button that counts rewarded
// videos and, at a full count, hands out a random car revealed by the gacha, after which the grid
// scrolls to the new car's cell and plays its unlock.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/rules/CarUnlockCond.h"

namespace engine {
class Button;
class Canvas;
class Image;
class Prefab;
class SceneObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace roadmend {

class GachaController;

class GarageController : public engine::Component {
  public:
    static constexpr const char* SCENE_NAME = "GarageScene";
    static constexpr const char* BACK_SCENE = "MainScene";
    static constexpr int ITEM_PER_ROW = 4;
    static constexpr int AD_PLACEMENT = 5;
    static constexpr int AD_TIER = 0;
    static constexpr const char* AD_CAR_ON = "Art/Sprites/UI/GarageScene/ADCarOn";
    static constexpr const char* AD_CAR_OFF = "Art/Sprites/UI/GarageScene/ADCarOff";
    static constexpr const char* GARAGE_PICTURE_PREFIX =
        "Art/Sprites/Car/Garage_Image/Img_Garage_Car_";
    static constexpr const char* UNLOCK_STATE = "On_01";
    static constexpr const char* SELECT_SFX = "Button/Select_Car_01";
    static constexpr const char* UNLOCK_SFX = "Garage/CarGainEffect";
    static constexpr engine::Vec3 PICTURE_SCALE{3, 3, 1};
    static constexpr engine::Color CURRENT_CAR_COLOR{197 / 255.0f, 139 / 255.0f, 237 / 255.0f, 1};
    static constexpr engine::Color OWNED_CAR_COLOR{222 / 255.0f, 217 / 255.0f, 227 / 255.0f, 1};
    static constexpr engine::Color TAB_SELECTED_COLOR{1, 1, 1, 1};
    static constexpr engine::Color TAB_FADED_COLOR{1, 1, 1, 51 / 255.0f};

    float scrollSpeed = 1;
    float showCarAt = 0.5f;
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> adTabButton;
    engine::Ref<engine::Button> stageTabButton;
    engine::Ref<engine::Button> adCarButton;
    engine::Ref<engine::Text> adCarButtonText;
    engine::Ref<engine::SceneObject> adIcon;
    engine::Ref<engine::SceneObject> progress;
    engine::Ref<engine::SceneObject> garageIcon;
    engine::Ref<engine::SceneObject> getACarText;
    engine::Ref<engine::Button> addAllButton;
    engine::Ref<engine::Button> resetAllButton;
    engine::Ref<engine::ScrollRect> garageScroll;
    std::shared_ptr<engine::Prefab> rowPrefab;
    std::shared_ptr<engine::Prefab> colPrefab;
    engine::Ref<engine::SceneObject> gacha;
    engine::Ref<engine::SceneObject> untouchable;
    // Drawn behind the world while a car is revealed, so the gacha's sprites show over the grid.
    engine::Ref<engine::Canvas> garageCanvas;

    void Start() override;
    void Update() override;

    void MakeScroll(const std::vector<int>& cars);
    void OnClickTab(CarUnlockCond cond);
    void SetCarBackground(int carID, bool selected);
    void SetADCarButton();
    void OnClickGetACar();
    void SetCarButton(int carID);
    engine::Sequence ToScroll(int carID, float targetPosition);
    void OnClickShowAD();
    void CarOnClick(int carID);
    void BackButtonOnClick();
    void OnClickAddAll();
    void OnClickResetAll();

    // Where the grid scrolls to show row `row` of `rows`: 1 - row / rows, the last row at 0.
    static float ScrollTarget(int row, int rows);
    static std::string GaragePicturePath(int carID);

    // Read by tests and the state dump.
    const std::map<int, engine::Ref<engine::SceneObject>>& items() const { return _items; }
    int rowCount() const { return static_cast<int>(_rows.size()); }
    CarUnlockCond currentCond() const { return _currentCond; }
    bool scrolling() const { return _scrolling; }
    // dump["garage"]: tab, view count, current and last revealed car, whether a reveal runs.
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    void Bind(const engine::Ref<engine::Button>& button, void (GarageController::*action)());
    void DisableADCarButton();
    // The shown tab's button opaque, the other faded.
    void TintTabs(CarUnlockCond shown);
    void ShowReveal(bool shown);
    void LeaveFor(const std::string& scene);
    int RowOf(int carID) const;
    engine::Image* Background(int carID) const;

    engine::Ref<GachaController> _gachaController;
    std::map<int, engine::Ref<engine::SceneObject>> _items;
    std::vector<engine::Ref<engine::SceneObject>> _rows;
    CarUnlockCond _currentCond = CarUnlockCond::AD;
    bool _scrolling = false;
    int _revealedCar = -1;
};

}  // namespace roadmend
