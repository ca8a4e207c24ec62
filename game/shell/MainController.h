#pragma once
// The main menu: shows the episode's background and tune, opens and closes the settings panel
// with its music, effects and event-sharing switches, scrolls the credits with their terms and
// privacy links. The back key (Escape, a controller's B) closes the credits or the settings panel,
// else asks before it quits. The play and garage buttons are components of their own.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
class Button;
class ScrollRect;
class SceneObject;
class Text;
}  // namespace engine

namespace roadmend {

class MainController : public engine::Component {
  public:
    static constexpr float CREDIT_SCROLL_SPEED = 0.02f;
    static constexpr const char* OPEN_STATE = "On_01";
    static constexpr const char* CLOSE_STATE = "Off_01";
    // Longer than either panel clip: jumps a clip to its last frame.
    static constexpr float SETTLE_SECONDS = 1;
    static constexpr const char* QUIT_QUESTION = "Quit the game?";
    static constexpr const char* QUIT_ANSWER = "Quit";
    static constexpr const char* STAY_ANSWER = "Keep playing";

    engine::Ref<engine::Animator> settingAnimator;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::SceneObject> settingBackground;
    engine::Ref<engine::Button> creditButton;
    engine::Ref<engine::Button> bgmIsOnButton;
    engine::Ref<engine::Button> bgmIsOffButton;
    engine::Ref<engine::Button> sfxIsOnButton;
    engine::Ref<engine::Button> sfxIsOffButton;
    // Shown while events are shared (a tap stops it) / while they are not (a tap shares them).
    engine::Ref<engine::Button> shareIsOnButton;
    engine::Ref<engine::Button> shareIsOffButton;
    engine::Ref<engine::SceneObject> creditPanel;
    engine::Ref<engine::ScrollRect> creditScroll;
    engine::Ref<engine::Button> creditCloseButton;
    engine::Ref<engine::Button> creditPolicyButton;
    engine::Ref<engine::Text> creditPolicyText;
    engine::Ref<engine::Button> credicPrivacyButton;
    engine::Ref<engine::Text> creditPrivacyText;
    engine::Ref<engine::SceneObject> title;
    engine::Ref<engine::SceneObject> buttonGroup;

    void Start() override;
    void Update() override;

    void OnClickSetting();
    void SetSoundButton();
    void OnClickBGM(bool bgmOn);
    void OnClickSFX(bool sfxOn);
    // Stores the player's word on sharing events (Tavrel::EventSharing); from the next record on,
    // ad events are posted or dropped by it.
    void OnClickShare(bool share);
    void SetShareButton();
    void OnClickCredit();
    engine::Sequence ScrollCredit(float speed);
    void OnClickCreditClose();
    void OnClickCreditPolicy();
    void OnClickCreditPrivacy();
    // The back key: closes the open panel, else asks whether to quit.
    void Back();

    // dump["menu"]: whether the settings panel and the credits are open, the credits' position.
    void AddToDump(nlohmann::json& dump, const std::string& path) const override;

    // Whether the settings panel is open; it stays so across this run's returns to the menu.
    static bool settingOpen();
    const engine::SequenceHandle& scrollSequence() const { return _scrollSequence; }
    // Closed settings panel, as at a new start (tests).
    static void ResetStatic();

  private:
    void Bind(const engine::Ref<engine::Button>& button, void (MainController::*action)());
    void Bind(const engine::Ref<engine::Button>& button, void (MainController::*action)(bool),
              bool value);
    void NoteFirstFrame();
    void ShowSettingState();

    struct State;
    static bool& SettingOpen();

    engine::SequenceHandle _scrollSequence;
    bool _scrollRecorded = false;
    bool _firstFrameNoted = false;
    bool _askingToQuit = false;
};

}  // namespace roadmend
