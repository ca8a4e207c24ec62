#pragma once
// Runs the game scene: starts a stage (board, intro, countdown, car), turns tiles on taps, pauses
// and resumes, and when the car reports the end of its run decides what comes next: the result
// panels, the interstitial, the slow-car and skip offers, a car won with the stage, the random-car
// offer, the tutorials, or the ending after the last stage. It keeps the play, failure and clear
// counters and advances the stage and the episode. The board loader is its base class.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/puzzle/StageLoader.h"
#include "game/rules/Result.h"

namespace engine {
class Animator;
class Button;
class Image;
class Prefab;
class SceneObject;
class ScrollRect;
class Text;
}  // namespace engine

namespace roadmend {

class CarController;
class GachaController;
class RoadTile;

class StageController : public StageLoader {
  public:
    static constexpr const char* PANEL_ON = "On_01";
    static constexpr const char* PANEL_OFF = "Off_01";
    static constexpr float INTRO_SECONDS = 2.0f;
    static constexpr float COUNTDOWN_SECONDS = 3.0f;
    static constexpr float SLOW_CAR_FACTOR = 0.7f;
    static constexpr float DEFAULT_SPEED = 0.5f;
    static constexpr float TUTORIAL_CLOSE_DELAY = 2.0f;
    static constexpr float CREDITS_FADE_SECONDS = 3.0f;
    static constexpr float CREDITS_SCROLL_PER_SECOND = 0.02f;
    static constexpr float ENDING_ZOOM = 0.5f;

    StageController();
    ~StageController() override;

    void Start() override;
    void Update() override;

    // Stage flow.
    void ResetAll(bool slowCar);
    engine::Sequence Ready();
    void Finish(Result result, bool changeStage);
    engine::Sequence StageResultAnimation(engine::Ref<engine::Animator> imageAnimator,
                                          engine::Ref<engine::Animator> buttonAnimator,
                                          int newCarID);
    int ChangeStage();
    void DoSkipLevel();
    static void DimScreen(engine::SceneObject* panel, bool dim);
    engine::Sequence Countdown(float countdownTime);

    // The one tap path: turns the tile at `cell` exactly as a tap on it does, with every refusal
    // (intro, pause, result, a turn still showing, a tile that may not turn). True when it turned.
    bool TapCell(engine::Vec3Int cell);

    // Buttons.
    void OnSettingClick();
    void OnSettingResumeClick();
    void OnSettingReplayClick();
    void OnSlowButtonClick();
    void OnNoThanksButtonClick();
    void OnResultButtonClick();
    void OnToMainClick();
    void OnToGarageClick();
    void OnSkipLevelButtonClick();

    // Pop-ups, tutorials and the ending.
    void ShowRandomCarPopUp(int randomCarID);
    void RandomCarPopUpToSuccessPanel(int randomCarID);
    engine::Sequence ShowCarPopUp(int newCarID);
    void OnGachaCarClick(int newCarID);
    void OpenTutorialPanel(const std::string& name);
    engine::Sequence ActivateTutorialCloseButton();
    void OnTutorialCloseClick();
    engine::Sequence EndingAnimation(float zoomTime);

    // Supplied by the scene.
    float minusX = 0.3f, minusY = 0.1f;
    float zoomPositionX = -1.3f, zoomPositionY = 0.2f;
    engine::Ref<engine::SceneObject> tileRotator;
    engine::Ref<engine::SceneObject> car;
    std::shared_ptr<engine::Prefab> driverPrefab;
    engine::Ref<engine::SceneObject> startPanel;
    engine::Ref<engine::Image> startStageProgressCar;
    engine::Ref<engine::Text> startStageText;
    engine::Ref<engine::SceneObject> startStageProgressImage;
    engine::Ref<engine::Text> startStageCountdownText;
    // The episode and stage in the corner while the stage plays (not part of the intro).
    engine::Ref<engine::Text> stageLabel;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::SceneObject> settingPanel;
    engine::Ref<engine::SceneObject> settingImage;
    engine::Ref<engine::Button> settingResumeButton, settingReplayButton, settingToMainButton;
    engine::Ref<engine::Text> settingCountdownText;
    engine::Ref<engine::SceneObject> successPanel;
    engine::Ref<engine::Button> successNextStageButton, successToMainButton, successToGarageButton;
    engine::Ref<engine::Animator> successResultImageAnimator, successButtonAnimator;
    engine::Ref<engine::SceneObject> failPanel;
    engine::Ref<engine::SceneObject> adSlowButtons;
    engine::Ref<engine::Button> slowButton, noThanksButton;
    engine::Ref<engine::SceneObject> failButtons;
    engine::Ref<engine::Button> failReplayButton, failToMainButton, failToGarageButton;
    engine::Ref<engine::Button> skipLevelButton;
    engine::Ref<engine::Animator> failResultImageAnimator, failSlowButtonAnimator,
        failButtonAnimator;
    engine::Ref<engine::SceneObject> gachaPopUpPanel;
    engine::Ref<engine::SceneObject> gachaCarPanel;
    engine::Ref<engine::Button> gachaNextStageButton, gachaToMainButton, gachaToGarageButton;
    engine::Ref<engine::SceneObject> randomCarPanel;
    engine::Ref<engine::Image> randomCarImage;
    engine::Ref<engine::Button> randomCarClaimButton, randomCarLoseItButton;
    engine::Ref<engine::SceneObject> creditPanel;
    engine::Ref<engine::ScrollRect> creditScroll;
    engine::Ref<engine::Text> creditText;
    engine::Ref<engine::Button> creditCloseButton;
    engine::Ref<engine::SceneObject> tutorialParentPanel, tutorialPanel, tutorialRotate,
        tutorialForked;
    engine::Ref<engine::Button> tutorialCloseButton;
    engine::Ref<engine::SceneObject> untouchable;
    engine::Ref<engine::SceneObject> gacha;

    // What the flow is doing (the dump, tests and the other input paths read it).
    bool stopped() const { return _stop; }
    bool rotating() const { return _rotating; }
    bool resultAnimating() const { return _resultAnimating; }
    bool endingAnimation() const { return _endingAnimation; }
    bool startAnimation() const { return _startAnimation; }
    bool allCleared() const { return _allCleared; }
    bool changedToGachaCar() const { return _changedToGachaCar; }
    int currentCarID() const { return _currentCarID; }
    const std::string& tutorialName() const { return _tutorialName; }
    CarController* carController() const;
    // The top-most panel shown now, by its object name ("" for none).
    std::string ShownPanel() const;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    void WireButtons();
    // Steps 1-3 of a frame's input: false when a tap now would do nothing more.
    bool PrepareForTap(bool pressed);
    bool TurnTile(engine::Vec3Int cell);
    void EndRotation();
    void HideResultPanels();
    engine::Sequence CountDown(engine::Ref<engine::Text> label, float seconds, bool skippable);
    engine::Sequence EndingZoom(float zoomTime);
    engine::Sequence EndingCredits();
    void ShowInterstitialThen(std::function<void()> next);
    void PlayPanelClip(engine::SceneObject* panel, const char* state);
    void RevealCar(int carID);
    bool RevealRunning() const;

    engine::Ref<CarController> _carController;
    engine::Ref<GachaController> _gachaController;
    bool _rotating = false;
    std::shared_ptr<RoadTile> _rotatingTile;
    bool _stop = false;
    bool _resultAnimating = false;
    bool _endingAnimation = false;
    bool _startAnimation = false;
    bool _skipStart = false;
    int _currentCarID = 1;
    bool _changedToGachaCar = false;
    bool _allCleared = false;
    std::string _tutorialName;
    engine::Ref<engine::SceneObject> _tileRotatorTile, _tileRotatorTileRenderer;
    engine::Ref<engine::Animator> _tileRotatorAnimator;
    engine::SequenceHandle _readySequence, _countdownSequence, _resultSequence;
};

}  // namespace roadmend
