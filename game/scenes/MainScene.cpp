/*
 * Assembles the main menu: it starts the services if needed, adds the menu's controller and fills
 * its settings and credits fields by object path. The play button, garage button and episode label
 * get small components of their own instead of being handled through the controller. The debug
 * group is wired last, and only when debug controls are shown.
 */
#include "game/scenes/MainScene.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/puzzle/EpisodeText.h"
#include "game/puzzle/StageButton.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneWiring.h"
#include "game/services/CachedResources.h"
#include "game/services/CarManager.h"
#include "game/shell/DebugControls.h"
#include "game/shell/GarageButton.h"
#include "game/shell/GarageController.h"
#include "game/shell/MainController.h"
#include "game/shell/ResetButton.h"

namespace roadmend {

namespace {

constexpr const char* kSetting = "Canvas/Setting";
constexpr const char* kCard = "Canvas/CreditPanel/Card";

// Adds a component of type T to the object at the path, or does nothing if the object is missing.
// The new component is not returned, so this suits components that need no fields set here;
// ResetButton needs one and is added by hand in WireDebug.
template <class T>
void Attach(SceneWiring& paths, const std::string& path) {
    if (engine::SceneObject* object = paths.Object(path)) object->AddComponent<T>();
}

void WireSetting(SceneWiring& p, MainController& m) {
    const std::string panel = std::string(kSetting) + "/Panel";
    // The Animator sits on the "Canvas/Setting" node itself, while the buttons and the background
    // are found on its child "Panel".
    m.settingAnimator = p.Get<engine::Animator>(kSetting);
    m.settingButton = p.Get<engine::Button>("Canvas/ButtonGroup/SettingButton");
    m.settingBackground = p.Object(panel);
    m.creditButton = p.Get<engine::Button>(panel + "/CreditButton");
    // Music, sound and share each have two separate buttons, one per state, rather than one button
    // that changes its look.
    m.bgmIsOnButton = p.Get<engine::Button>(panel + "/Music/OnButton");
    m.bgmIsOffButton = p.Get<engine::Button>(panel + "/Music/OffButton");
    m.sfxIsOnButton = p.Get<engine::Button>(panel + "/Sound/OnButton");
    m.sfxIsOffButton = p.Get<engine::Button>(panel + "/Sound/OffButton");
    m.shareIsOnButton = p.Get<engine::Button>(panel + "/Share/OnButton");
    m.shareIsOffButton = p.Get<engine::Button>(panel + "/Share/OffButton");
}

void WireCredits(SceneWiring& p, MainController& m) {
    const std::string card = kCard;
    m.creditPanel = p.Object("Canvas/CreditPanel");
    m.creditScroll = p.Get<engine::ScrollRect>(card + "/Scroll");
    m.creditCloseButton = p.Get<engine::Button>(card + "/CloseButton");
    m.creditPolicyButton = p.Get<engine::Button>(card + "/PolicyButton");
    m.creditPolicyText = p.Get<engine::Text>(card + "/PolicyButton/Text");
    m.credicPrivacyButton = p.Get<engine::Button>(card + "/PrivacyButton");
    m.creditPrivacyText = p.Get<engine::Text>(card + "/PrivacyButton/Text");
    // The credits label is filled here and then dropped; the controller gets the scroll area but
    // no pointer to the text.
    auto* label = p.Get<engine::Text>(card + "/Scroll/Text");
    auto text = CachedResources::Load<engine::TextAsset>(kCreditsText);
    // The missing text is tested first, so it is logged even when the label is missing too. A text
    // without a label is left unused.
    if (!text)
        engine::Log::Error(std::string(kMainSceneName) + ": no credits text at " + kCreditsText);
    else if (label)
        label->text = text->text;
}

// The group's visibility is set before the early return, so a layout that has it switched on is
// still hidden when debug controls are off. In that case the jump button gets no ResetButton.
void WireDebug(SceneWiring& p) {
    engine::SceneObject* debug = p.Object("Canvas/Debug");
    if (!debug) return;
    debug->SetActive(DebugControls::shown());
    if (!DebugControls::shown()) return;
    if (engine::SceneObject* jump = p.Object("Canvas/Debug/JumpButton"))
        jump->AddComponent<ResetButton>()->stageInput =
            p.Get<engine::InputField>("Canvas/Debug/StageInput");
}

}  // namespace

// The services have to come before the badge, which asks CarManager for the current car: when the
// menu is opened directly, EnsureStarted is what calls CarManager::Init.
void BuildMainScene() {
    // Opened straight from the command line, the menu brings up what the preload would have.
    GameServices::EnsureStarted();
    SceneWiring paths(kMainSceneName);
    engine::SceneObject* controllerObject = paths.Object("MainController");
    // Falls back to the scene's root when the layout has no controller object, so menu can be used
    // below without a null check.
    auto* menu =
        (controllerObject ? controllerObject : paths.root())->AddComponent<MainController>();
    WireSetting(paths, *menu);
    WireCredits(paths, *menu);
    menu->title = paths.Object("Canvas/Title");
    // The title shows the car the player drives.
    if (auto* badge = paths.Get<engine::Image>("Canvas/Title/Badge"))
        badge->sprite = CachedResources::Load<engine::Sprite>(
            GarageController::GaragePicturePath(CarManager::GetCurrentCarID()));
    menu->buttonGroup = paths.Object("Canvas/ButtonGroup");
    Attach<StageButton>(paths, "Canvas/ButtonGroup/PlayButton");
    Attach<GarageButton>(paths, "Canvas/ButtonGroup/GarageButton");
    Attach<EpisodeText>(paths, "Canvas/ButtonGroup/EpisodeText");
    WireDebug(paths);
}

}  // namespace roadmend
