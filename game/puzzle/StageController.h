#pragma once
// Runs the game scene: starts a stage (board, intro, countdown, car), turns tiles on taps, pauses
// and resumes. What comes next at every moment (the result panels, the interstitial, the offers, a
// car won with the stage, the ending, the counters after them) is decided by StageFlow; this
// controller applies its plans and shows them. The pop-ups, the tutorials and the ending are
// StagePopUps, StageTutorials and StageEnding. The board loader is its base class.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/puzzle/GameStageFacts.h"
#include "game/puzzle/StageEnding.h"
#include "game/puzzle/StageLoader.h"
#include "game/puzzle/StagePopUps.h"
#include "game/puzzle/StageTutorials.h"
#include "game/rules/Result.h"
#include "game/rules/StageFlow.h"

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
class RouteDrawing;

class StageController : public StageLoader {
  public:
    static constexpr const char* PANEL_ON = "On_01";
    static constexpr const char* PANEL_OFF = "Off_01";
    static constexpr float INTRO_SECONDS = 2.0f;
    static constexpr float COUNTDOWN_SECONDS = 3.0f;
    static constexpr float SLOW_CAR_FACTOR = StageFlow::SLOW_CAR_FACTOR;
    static constexpr float DEFAULT_SPEED = GameStageFacts::DEFAULT_SPEED;
    static constexpr float TUTORIAL_CLOSE_DELAY = StageTutorials::CLOSE_DELAY;
    // A result panel takes no tap this long after it appears (a tap meant for a tile).
    static constexpr float RESULT_TAP_GUARD = 0.5f;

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
    void DoSkipLevel();
    static void DimScreen(engine::SceneObject* panel, bool dim);
    engine::Sequence Countdown(float countdownTime);

    // The one tap path: turns the tile at `cell` exactly as a tap on it does, with every refusal
    // (intro, pause, result, a turn still showing, a tile that may not turn). True when it turned.
    bool TapCell(engine::Vec3Int cell);

    // The window lost or got back the focus (a lost focus pauses as soon as play can begin).
    void OnFocusLost();
    void OnFocusBack();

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
    // "Show the road" on the failure or the pause panel.
    void OnShowRoadClick();

    // Pop-ups, tutorials and the ending.
    void ShowRandomCarPopUp(int randomCarID);
    void RandomCarPopUpToSuccessPanel(int randomCarID);
    engine::Sequence ShowCarPopUp(int newCarID);
    void OnGachaCarClick(int newCarID);
    void OpenTutorialPanel(const std::string& name);
    // "Forked" for the fork the car meets next, its turnable cells marked.
    void OpenForkTutorial(const ForkAhead& ahead);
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
    // "Show the road" on the failure and the pause panels, and where the road is drawn.
    engine::Ref<engine::Button> failHintButton, settingHintButton;
    engine::Ref<RouteDrawing> routeDrawing;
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
    // Frames the cells a tutorial speaks of, above the tiles.
    engine::Ref<RouteDrawing> tutorialMarks;
    engine::Ref<engine::SceneObject> untouchable;
    engine::Ref<engine::SceneObject> gacha;

    // What the flow is doing (the dump, tests and the other input paths read it).
    bool stopped() const { return _stop || _paused; }
    bool paused() const { return _paused; }
    // An ad's answer is awaited or an ad is on screen: the run waits and takes no input.
    bool awaitingAd() const;
    const RunState& run() const { return _run; }
    bool rotating() const { return _rotating; }
    bool resultAnimating() const { return _resultAnimating; }
    bool endingAnimation() const { return _endingAnimation; }
    bool startAnimation() const { return _startAnimation; }
    bool allCleared() const { return _allCleared; }
    bool changedToGachaCar() const { return _changedToGachaCar; }
    int currentCarID() const { return _currentCarID; }
    const std::string& tutorialName() const { return _tutorials.name(); }
    const StageTutorials& tutorials() const { return _tutorials; }
    CarController* carController() const;
    // The top-most panel shown now, by its object name ("" for none).
    std::string ShownPanel() const;
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

  private:
    friend class StagePopUps;
    // Draws the road the solver finds on the board as it now shows (at `speed`), faintly.
    void ShowRoad(float speed);
    // Takes the road away once the car is released.
    void UpdateRoad();
    void PlaceHintButton(bool besideSkip);
    std::optional<float> _hintButtonX;  // the scene's place for it beside the skip
    friend class StageTutorials;
    friend class StageEnding;

    // What a video earns, stored the moment its answer comes; and what the scene then shows.
    using AdReward = std::function<void(bool watched)>;
    using AdFollowUp = std::function<void(bool watched, StageController& stage)>;

    void WireButtons();
    // Steps 1-3 of a frame's input: false when a tap now would do nothing more.
    bool PrepareForTap(bool pressed);
    bool TurnTile(engine::Vec3Int cell);
    void EndRotation();
    void HideResultPanels();
    engine::Sequence CountDown(engine::Ref<engine::Text> label, float seconds, bool skippable);
    void PlayPanelClip(engine::SceneObject* panel, const char* state);

    // The run with the saved counters put in; a plan's counters saved and its run state kept.
    RunState Run() const;
    void Commit(const RunState& run);
    RunMoment Moment() const;
    void ApplyStart(const StagePlan& plan);
    void ApplyPause(const StagePlan& plan, bool withSound);
    void ShowFinish(const StagePlan& plan);
    void DoSkipLevel(const StagePlan& skipped);
    void StartResultAnimation(engine::Ref<engine::Animator> image,
                              engine::Ref<engine::Animator> button, int newCarID);
    void ShowStageLabel(int stage);
    void ReportExposed(const std::vector<AdPlacement>& exposed);
    // Shows a rewarded video. `reward` runs as soon as it is answered, whatever scene is up then;
    // `followUp` runs once the ad is off the screen, if this scene is still up.
    void AskVideo(AdPlacement placement, AdReward reward, AdFollowUp followUp);
    // Shows the interstitial; `next` runs once it is answered and off the screen.
    void ShowInterstitialThen(std::function<void()> next);
    engine::Sequence AfterAd(std::function<void()> next);
    // Waits `seconds` of play: time while paused does not count.
    engine::Sequence WaitPlayTime(float seconds);
    // Shows the input blocker while an ad is awaited, a reveal runs, or a result panel is new.
    void UpdateBlocker();
    void GuardResultTaps();

    GameStageFacts _facts;
    RunState _run;
    StagePopUps _popUps{*this};
    StageTutorials _tutorials{*this};
    StageEnding _ending{*this};
    engine::Ref<CarController> _carController;
    engine::Ref<GachaController> _gachaController;
    bool _rotating = false;
    std::shared_ptr<RoadTile> _rotatingTile;
    bool _stop = false;
    bool _paused = false;
    bool _resultAnimating = false;
    bool _endingAnimation = false;
    bool _startAnimation = false;
    bool _skipStart = false;
    int _currentCarID = 1;
    bool _changedToGachaCar = false;
    bool _allCleared = false;
    int _adsAwaited = 0;
    bool _blockUntilNextRun = false;
    float _tapGuardUntil = -1;
    engine::Ref<engine::SceneObject> _tileRotatorTile, _tileRotatorTileRenderer;
    engine::Ref<engine::Animator> _tileRotatorAnimator;
    engine::SequenceHandle _readySequence, _countdownSequence, _resultSequence;
};

}  // namespace roadmend
