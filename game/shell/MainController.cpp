/*
 * Connects the menu's buttons to their handlers at start and then looks for the back key once per
 * frame. Each switch is a pair of buttons: a handler stores the new value, then redraws the pair
 * from what is stored, so the screen follows the store and not the tap. Whether the settings panel
 * is open is kept in runtime state outside the component, which lets a new menu component restore
 * the panel. The credits' scroll and the pending quit question belong to the component.
 */
#include "game/shell/MainController.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/settings/EventSharing.h"
#include "framework/settings/TvlBuildSettings.h"
#include "game/services/BackgroundImageManager.h"
#include "game/services/BackgroundMusicManager.h"
#include "game/services/SFXManager.h"
#include "game/services/SharedData.h"
#include "game/shell/CreditLinks.h"

namespace roadmend {

struct MainController::State {
    bool settingOpen = false;
};

// Returns a reference, so callers also write through it, as in SettingOpen() = false. It is looked
// up anew at each call, and no reference is kept across ResetStatic.
bool& MainController::SettingOpen() {
    return engine::RuntimeState<State>().settingOpen;
}

bool MainController::settingOpen() {
    return SettingOpen();
}

void MainController::ResetStatic() {
    // Dropping the whole state, not clearing the flag, also resets any field added to State later.
    engine::DropRuntimeState<State>();
}

namespace {
// One flag for the process beside the component's own _firstFrameNoted: a later menu component
// still passes the first check but stops here, so the time is logged once. ResetStatic leaves it
// set.
bool firstMenuFrameLogged = false;

// Does nothing for an unset reference, so the handlers can call it without checking first.
void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}
void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MainController::Start() {
    BackgroundImageManager::LoadBackgroundImagePrefab();
    BackgroundMusicManager::PlayBackgroundMusic(false);
    Bind(settingButton, &MainController::OnClickSetting);
    // A button passes the value that a tap sets, not the one it stands for: the button shown while
    // the music is on passes false.
    Bind(bgmIsOnButton, &MainController::OnClickBGM, false);
    Bind(bgmIsOffButton, &MainController::OnClickBGM, true);
    Bind(sfxIsOnButton, &MainController::OnClickSFX, false);
    Bind(sfxIsOffButton, &MainController::OnClickSFX, true);
    Bind(shareIsOnButton, &MainController::OnClickShare, false);
    Bind(shareIsOffButton, &MainController::OnClickShare, true);
    Bind(creditButton, &MainController::OnClickCredit);
    Bind(creditCloseButton, &MainController::OnClickCreditClose);
    Bind(creditPolicyButton, &MainController::OnClickCreditPolicy);
    Bind(credicPrivacyButton, &MainController::OnClickCreditPrivacy);
    // The panel shows the stored switches from the first frame, open or not.
    SetSoundButton();
    SetShareButton();
    ShowSettingState();
}

void MainController::ShowSettingState() {
    if (!settingAnimator) return;
    // Back on the menu the panel is as it was left, without replaying its animation.
    settingAnimator->Play(SettingOpen() ? OPEN_STATE : CLOSE_STATE);
    // Has to follow Play, because it moves the clip just started; the panel then stands in its
    // final pose before Start returns.
    settingAnimator->Advance(SETTLE_SECONDS);
}

void MainController::Bind(const engine::Ref<engine::Button>& button,
                          void (MainController::*action)()) {
    // The listener holds a plain this, so the component has to live as long as the button can call
    // it.
    if (button) button->onClick.AddListener([this, action] { (this->*action)(); });
}

void MainController::Bind(const engine::Ref<engine::Button>& button,
                          void (MainController::*action)(bool), bool value) {
    // The value is copied into the listener when it is bound, which lets one handler serve both
    // buttons of a switch.
    if (button) button->onClick.AddListener([this, action, value] { (this->*action)(value); });
}

void MainController::Update() {
    NoteFirstFrame();
    // A press: a key still held from the scene before must not end the game.
    if (engine::Input::GetActionDown(engine::InputAction::Cancel)) Back();
}

void MainController::Back() {
    // The way back closes what is open over the menu first, and asks before it ends the game.
    if (creditPanel && creditPanel->activeSelf()) return OnClickCreditClose();
    // One press takes one step. With the credits open over an open settings panel, the first press
    // closes the credits, the second the panel, and the third asks whether to quit.
    if (SettingOpen()) return OnClickSetting();
    // Set until the alert is answered, so another press does not put up a second question.
    if (_askingToQuit) return;
    _askingToQuit = true;
    // The answer can arrive after this menu is gone, so the callback holds a Ref and looks the
    // menu up before touching it. The index follows the order of the answers: 0 is QUIT_ANSWER.
    engine::Runtime::Current().ShowAlert(engine::Application::productName(), QUIT_QUESTION,
                                         {QUIT_ANSWER, STAY_ANSWER},
                                         [self = engine::Ref<MainController>(this)](int pressed) {
                                             if (MainController* menu = self.get())
                                                 menu->_askingToQuit = false;
                                             if (pressed == 0) engine::Application::Quit();
                                         });
}

void MainController::NoteFirstFrame() {
    if (_firstFrameNoted) return;
    _firstFrameNoted = true;
    if (firstMenuFrameLogged) return;
    firstMenuFrameLogged = true;
    // Posted work runs at the start of the next frame, after this one has been drawn.
    engine::MainThread::Post([] {
        char line[96];
        // The clock is read inside the posted work, not when it is posted, so the figure includes
        // the drawing of that frame.
        std::snprintf(line, sizeof line, "Main menu first drawn %.3f s after start",
                      engine::Runtime::Current().realtimeSinceStartup());
        engine::Log::Info(line);
    });
}

void MainController::OnClickSetting() {
    SFXManager::PlaySFX(FrequentSFX::BUTTON_SELECT);
    if (SettingOpen()) {
        if (settingAnimator) settingAnimator->Play(CLOSE_STATE);
        SettingOpen() = false;
    } else {
        if (settingAnimator) settingAnimator->Play(OPEN_STATE);
        // Redrawn at each opening, so a value changed elsewhere since Start is picked up.
        SetSoundButton();
        SetShareButton();
        SettingOpen() = true;
    }
}

// Both buttons of a pair are set from one value, so exactly one of them shows. With music on and
// effects off, bgmIsOnButton and sfxIsOffButton are visible.
void MainController::SetSoundButton() {
    const bool bgm = SharedData::bgmOn(), sfx = SharedData::sfxOn();
    Show(bgmIsOnButton, bgm);
    Show(bgmIsOffButton, !bgm);
    Show(sfxIsOnButton, sfx);
    Show(sfxIsOffButton, !sfx);
}

void MainController::OnClickBGM(bool bgmOn) {
    SharedData::SetBgmOn(bgmOn);
    BackgroundMusicManager::SetBGMOn(bgmOn);
    // Comes after the store is written, because it reads the value back from SharedData.
    SetSoundButton();
}

void MainController::OnClickSFX(bool sfxOn) {
    SharedData::SetSfxOn(sfxOn);
    SFXManager::SetSFXOn(sfxOn);
    SetSoundButton();
}

void MainController::OnClickShare(bool share) {
    Tavrel::EventSharing::Set(share);
    SetShareButton();
}

void MainController::SetShareButton() {
    const bool shared = Tavrel::EventSharing::allowed();
    Show(shareIsOnButton, shared);
    Show(shareIsOffButton, !shared);
}

void MainController::OnClickCredit() {
    Show(creditPanel, true);
    Show(title, false);
    Show(buttonGroup, false);
    if (creditPanel)
        if (auto* anim = creditPanel->GetComponent<engine::Animator>()) anim->Play(OPEN_STATE);
    const CreditLinks::Labels labels = CreditLinks::LabelsFor(SharedData::countryCode());
    if (creditPrivacyText) creditPrivacyText->text = labels.privacy;
    if (creditPolicyText) creditPolicyText->text = labels.policy;
    // Stops a scroll left from an earlier opening; two running at once would both move the list.
    _scrollSequence.Stop();
    _scrollSequence = StartSequence(ScrollCredit(CREDIT_SCROLL_SPEED));
    _scrollRecorded = true;
}

// Moves the list from its present position down to 0, the bottom, by speed per second. At 0.02 a
// full run from 1 takes about 50 seconds.
engine::Sequence MainController::ScrollCredit(float speed) {
    if (!creditScroll) co_return;
    // Kept here rather than read back, so a list too short to scroll still ends.
    float position = creditScroll->verticalNormalizedPosition();
    while (position > 0) {
        position = std::max(0.0f, position - engine::Time::deltaTime() * speed);
        // Checked again on each pass, because the list can go away while the sequence waits for
        // the next frame.
        if (creditScroll) creditScroll->SetVerticalNormalizedPosition(position);
        co_await engine::NextFrame();
    }
}

void MainController::OnClickCreditClose() {
    if (_scrollRecorded) {
        // The scroll is stopped before the list goes back to 1, the top, so it cannot move the
        // list again and the next opening starts from the top.
        _scrollSequence.Stop();
        _scrollSequence = {};
        _scrollRecorded = false;
        if (creditScroll) creditScroll->SetVerticalNormalizedPosition(1);
    }
    Show(creditPanel, false);
    Show(title, true);
    Show(buttonGroup, true);
    if (settingAnimator) settingAnimator->Play(OPEN_STATE);
}

void MainController::AddToDump(nlohmann::json& dump, const std::string& /*path*/) const {
    auto& menu = dump["menu"];
    menu["settingOpen"] = SettingOpen();
    menu["credits"] = creditPanel && creditPanel->activeSelf();
    // A 0 here means either a list at its bottom or no list.
    menu["creditScroll"] = creditScroll ? creditScroll->verticalNormalizedPosition() : 0.0f;
}

void MainController::OnClickCreditPolicy() {
    CreditLinks::Open("POLICY_URL", Tavrel::TvlBuildSettings::POLICY_URL());
}

void MainController::OnClickCreditPrivacy() {
    CreditLinks::Open("PRIVACY_URL", Tavrel::TvlBuildSettings::PRIVACY_URL());
}

}  // namespace roadmend
