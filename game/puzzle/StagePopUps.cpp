/*
 * Runs the panels that follow a cleared stage: the offer of a car for a video, the success panel,
 * and the reveal with a button that switches cars. A claim goes through StageFlow for a decision,
 * is committed to the controller, and then waits for the video's answer, which is handled in two
 * callbacks sharing one plan. The class holds nothing but a reference to the controller, so the
 * panels, the current car and the toggle flag all live there.
 */
#include "game/puzzle/StagePopUps.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/puzzle/SavedRun.h"
#include "game/puzzle/StageController.h"
#include "game/rules/Constants.h"
#include "game/services/CachedResources.h"
#include "game/services/CarArt.h"
#include "game/services/CarManager.h"
#include "game/services/GachaController.h"
#include "game/services/SFXManager.h"

namespace roadmend {

namespace {

constexpr const char* kCarPanelLight = "CarPanel_Light";

// Panel tint while the earlier car is driven; the next constant is the tint for the won car. Byte
// values are divided by 255 to give the range 0 to 1.
const engine::Color kPreviousCarColour = engine::Color{222 / 255.0f, 217 / 255.0f, 227 / 255.0f, 1};
const engine::Color kWonCarColour = engine::Color{197 / 255.0f, 139 / 255.0f, 237 / 255.0f, 1};

std::shared_ptr<engine::Sprite> CarPicture(int carID) {
    return CachedResources::Load<engine::Sprite>(CarArt::GaragePicturePath(carID));
}

}  // namespace

void StagePopUps::ShowRandomCarOffer(int carID) {
    StageController& s = _stage;
    StageController::DimScreen(s.randomCarPanel.get(), true);
    if (auto* image = s.randomCarImage.get()) {
        image->sprite = CarPicture(carID);
        image->preserveAspect = true;
    }
    auto* claim = s.randomCarClaimButton.get();
    if (!claim) return;
    // A listener left from an earlier offer would also run on the tap, with the car id it captured
    // then.
    claim->onClick.RemoveAllListeners();
    claim->onClick.AddListener([&s, carID] {
        // The run is read when the button is tapped, not when the offer appears. An ignored plan
        // leaves before anything is committed or a video is asked for.
        const StagePlan plan = StageFlow::AskRandomCar(s.Run());
        if (plan.ignored) return;
        s.Commit(plan.after);
        const RunState asked = plan.after;
        // Shared by both callbacks: the first fills it and the second reads it, so they must run
        // in that order. For car 7, a watched video passes 7 to StageFlow and an unwatched one
        // passes -1.
        auto answered = std::make_shared<StagePlan>();
        s.AskVideo(
            AdPlacement::RandomCar,
            [asked, carID, answered](bool watched) {
                *answered = StageFlow::RandomCarAnswered(asked, watched ? carID : -1);
                // A claimed car is the player's whatever scene is up when the answer comes.
                if (answered->addCar >= 0) CarManager::AddCar(answered->addCar);
            },
            [answered](bool, StageController& stage) {
                // Works on the stage handed to the callback, not on the captured one, because
                // another scene may be up by now.
                stage.Commit(SavedRun::Load(answered->after));
                stage._popUps.ShowSuccessAfterOffer(answered->wonCar);
            });
    });
}

void StagePopUps::ShowSuccessAfterOffer(int carID) {
    StageController& s = _stage;
    StageController::DimScreen(s.randomCarPanel.get(), false);
    SFXManager::PlaySFX(std::string(Constants::SFX_STAGE_CLEAR_01));
    StageController::DimScreen(s.successPanel.get(), true);
    s.GuardResultTaps();
    s.StartResultAnimation(s.successResultImageAnimator, s.successButtonAnimator, carID);
}

bool StagePopUps::RevealRunning() const {
    // Without a gacha controller this is false, so ShowCarPopUp goes on without waiting.
    auto* g = _stage._gachaController.get();
    return g && g->IsAnimating();
}

engine::Sequence StagePopUps::ShowCarPopUp(int newCarID) {
    StageController& s = _stage;
    // The reveal plays over the board; the won-car pop-up takes the result panel's place.
    StageController::DimScreen(s.successPanel.get(), false);
    StageController::DimScreen(s.failPanel.get(), false);
    // Set before UpdateBlocker so that the call sees it; nothing in this class clears it again.
    s._blockUntilNextRun = true;
    s.UpdateBlocker();
    // The reveal has to start before the loop below, which checks once a frame and holds back the
    // pop-up until the animation ends.
    if (auto* g = s._gachaController.get()) g->GetCar(newCarID);
    while (RevealRunning()) co_await engine::NextFrame();

    StageController::DimScreen(s.gachaPopUpPanel.get(), true);
    if (auto* panel = s.gachaPopUpPanel.get())
        s.PlayPanelClip(panel->Find(kCarPanelLight), StageController::PANEL_ON);
    engine::SceneObject* carPanel = s.gachaCarPanel.get();
    if (!carPanel) co_return;
    if (auto* image = carPanel->GetComponent<engine::Image>()) image->color = kPreviousCarColour;
    // Found by position, not by name: the panel's first child carries the button and that child's
    // first child the picture, so reordering them in the scene breaks this.
    engine::SceneObject* holder = carPanel->child(0);
    if (!holder) co_return;
    if (engine::SceneObject* pictureObject = holder->child(0))
        if (auto* picture = pictureObject->GetComponent<engine::Image>()) {
            picture->sprite = CarPicture(newCarID);
            picture->type = engine::Image::Type::Simple;
            picture->preserveAspect = true;
        }
    if (auto* button = holder->GetComponent<engine::Button>()) {
        // With an old listener still attached, one tap would toggle twice and end on the car it
        // began with.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, newCarID] { OnGachaCarClick(newCarID); });
    }
}

void StagePopUps::OnGachaCarClick(int newCarID) {
    StageController& s = _stage;
    SFXManager::PlaySFX(std::string(Constants::SFX_SELECT_CAR_01));
    if (auto* panel = s.gachaPopUpPanel.get())
        s.PlayPanelClip(panel->Find(kCarPanelLight), StageController::PANEL_OFF);
    auto* image = s.gachaCarPanel ? s.gachaCarPanel->GetComponent<engine::Image>() : nullptr;
    // The flag tells which car is driven now. If the player drove car 3 and won car 8, the first
    // tap selects 8, the second goes back to 3 and the third selects 8 again. This relies on
    // _currentCarID still holding the earlier car, so it is only read here.
    if (s._changedToGachaCar) {
        CarManager::SetCurrentCarID(s._currentCarID);
        s._changedToGachaCar = false;
        if (image) image->color = kPreviousCarColour;
    } else {
        CarManager::SetCurrentCarID(newCarID);
        s._changedToGachaCar = true;
        if (image) image->color = kWonCarColour;
    }
}

}  // namespace roadmend
