/*
 * Opens the menu scene and works its settings panel, credits, links, back key and debug stage jump
 * through clicks and key events. Results are read from the scene's objects, the settings store,
 * the static managers and, for links and the quit question, the log. Whether the settings panel is
 * open is static state that outlives the scene, so tests that open the menu repeatedly must keep
 * track of it. Panels and the credit scroll are animated, so steps of simulated time separate a
 * click from the checks that depend on it.
 */
#include "game/scenes/MainScene.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/settings/EventSharing.h"
#include "game/shell/CreditLinks.h"
#include "tests/game/scenes/ShellSceneFixture.h"

namespace roadmend {
namespace {

constexpr const char* kPanel = "MainScene/Canvas/Setting/Panel";
constexpr const char* kCard = "MainScene/Canvas/CreditPanel/Card";

class MainSceneTest : public testing::ShellSceneFixture {
  protected:
    MainController* OpenMenu() {
        menu = Open<MainController>(kMainSceneName, "MainScene/MainController");
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    // Needs the settings panel closed: the same button closes an open one, and CreditButton sits
    // inside that panel. The 0.3 seconds let the panel open before the next click.
    void OpenCredits() {
        Click("MainScene/Canvas/ButtonGroup/SettingButton");
        runner->StepSeconds(0.3);
        Click(std::string(kPanel) + "/CreditButton");
    }
    // 1 is the top of the credits and 0 the bottom.
    float CreditPosition() const { return menu->creditScroll->verticalNormalizedPosition(); }

    MainController* menu = nullptr;
};

TEST_F(MainSceneTest, OpensWithEveryFieldWiredTheEpisodeAndTheSettingsClosed) {
    // Set before the menu opens, because the episode text, the background and the music take their
    // episode from it.
    SharedData::SetEpisodeID("2-1");
    OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(engine::Scenes::FindPath("MainScene/Canvas/ButtonGroup/EpisodeText")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Episode 2-1");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(Shown("MainScene/Canvas/Debug")) << "the stage jump only with --debug-controls";
    ASSERT_NE(BackgroundImageManager::background(), nullptr);
    EXPECT_EQ(BackgroundImageManager::episodeID(), "2-1");
    EXPECT_EQ(BackgroundMusicManager::episodeID(), "2-1");
}

TEST_F(MainSceneTest, SettingsButtonOpensAndClosesThePanelAndItStaysOpenOnReturn) {
    OpenMenu();
    Click("MainScene/Canvas/ButtonGroup/SettingButton");
    runner->StepSeconds(0.3);
    EXPECT_TRUE(MainController::settingOpen());
    EXPECT_TRUE(Shown(kPanel));
    // The scene is loaded anew, but the open flag is static, so the panel comes back without a
    // click.
    OpenMenu();  // the menu again, as after a stage
    EXPECT_TRUE(Shown(kPanel));
    Click("MainScene/Canvas/ButtonGroup/SettingButton");
    runner->StepSeconds(0.3);
    EXPECT_FALSE(MainController::settingOpen());
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(MainSceneTest, SwitchesStoreTheSettingAndShowTheOtherButton) {
    struct Case {
        const char* row;
        const char* key;
    };
    OpenMenu();
    Click("MainScene/Canvas/ButtonGroup/SettingButton");
    runner->StepSeconds(0.3);
    auto& store = runner->runtime().settings();
    for (const Case& c : {Case{"Music", "bgm_on"}, Case{"Sound", "sfx_on"}}) {
        const std::string row = std::string(kPanel) + "/" + c.row;
        // A row shows the button for its present state, and tapping it switches to the other:
        // OnButton is visible while the setting is on, and a tap on it stores 0.
        EXPECT_TRUE(Shown(row + "/OnButton")) << c.row;
        EXPECT_FALSE(Shown(row + "/OffButton")) << c.row;
        Click(row + "/OnButton");
        EXPECT_EQ(store.GetInt(c.key, -1), 0) << c.row;
        EXPECT_FALSE(Shown(row + "/OnButton")) << c.row;
        EXPECT_TRUE(Shown(row + "/OffButton")) << c.row;
    }
    EXPECT_FALSE(BackgroundMusicManager::source()->isPlaying()) << "the music stops at once";
    EXPECT_FALSE(SFXManager::sfxOn());
    Click(std::string(kPanel) + "/Music/OffButton");
    EXPECT_EQ(store.GetInt("bgm_on", -1), 1);
    // Stopping is checked at once, but starting again is given a second before the source must be
    // playing.
    runner->StepSeconds(1);
    EXPECT_TRUE(BackgroundMusicManager::source()->isPlaying());
}

// Not asked yet reads as not shared; each tap stores the other answer, which the ad event log and
// the attribution start follow.
TEST_F(MainSceneTest, ShareSwitchStoresThePlayersWord) {
    OpenMenu();
    Click("MainScene/Canvas/ButtonGroup/SettingButton");
    runner->StepSeconds(0.3);
    auto& store = runner->runtime().settings();
    const std::string row = std::string(kPanel) + "/Share";
    EXPECT_FALSE(Shown(row + "/OnButton"));
    EXPECT_TRUE(Shown(row + "/OffButton"));
    // Starts with true because an unasked player counts as not sharing; a first tap for false
    // would look for an OnButton that is hidden. Sharing is turned on by tapping OffButton, the
    // one visible while it is off.
    for (const bool share : {true, false, true}) {
        Click(row + (share ? "/OffButton" : "/OnButton"));
        EXPECT_EQ(store.GetInt(Tavrel::EventSharing::KEY, -1), share ? 1 : 0);
        EXPECT_EQ(Tavrel::EventSharing::allowed(), share);
        EXPECT_EQ(Shown(row + "/OnButton"), share);
        EXPECT_EQ(Shown(row + "/OffButton"), !share);
    }
}

TEST_F(MainSceneTest, CreditsScrollToTheBottomInFiftySecondsAndCloseAtTheTop) {
    OpenMenu();
    OpenCredits();
    EXPECT_TRUE(Shown("MainScene/Canvas/CreditPanel"));
    EXPECT_FALSE(Shown("MainScene/Canvas/Title"));
    EXPECT_FALSE(Shown("MainScene/Canvas/ButtonGroup"));
    EXPECT_NE(engine::Scenes::FindPath(std::string(kCard) + "/Scroll/Text")
                  ->GetComponent<engine::Text>()
                  ->text.find("SQLite"),
              std::string::npos);
    EXPECT_NEAR(CreditPosition(), 1.0f, 0.01f);
    runner->StepSeconds(25);
    // Half of the fifty seconds has passed, so half the way is left. The tolerance of 0.02 equals
    // one second of scrolling.
    EXPECT_NEAR(CreditPosition(), 0.5f, 0.02f);
    // 25 + 25.2 = 50.2 seconds, just past the end, so the position must be exactly 0 and the
    // sequence finished.
    runner->StepSeconds(25.2);
    EXPECT_FLOAT_EQ(CreditPosition(), 0.0f);
    EXPECT_FALSE(menu->scrollSequence().running());
    Click(std::string(kCard) + "/CloseButton");
    EXPECT_FLOAT_EQ(CreditPosition(), 1.0f);
    EXPECT_FALSE(Shown("MainScene/Canvas/CreditPanel"));
    EXPECT_TRUE(Shown("MainScene/Canvas/Title"));
    runner->StepSeconds(0.3);
    EXPECT_TRUE(Shown(kPanel)) << "the settings panel is shown again";
}

TEST_F(MainSceneTest, ClosingWhileScrollingStopsAtOnceAtTheTop) {
    OpenMenu();
    OpenCredits();
    runner->StepSeconds(10);
    // Ten of fifty seconds bring the position to about 0.8, which proves that the scroll was under
    // way before the close.
    EXPECT_LT(CreditPosition(), 0.9f);
    Click(std::string(kCard) + "/CloseButton");
    // A scroll still running after the close would have moved about 0.02 away from the top in this
    // second, which the exact comparison would catch.
    runner->StepSeconds(1);
    EXPECT_FLOAT_EQ(CreditPosition(), 1.0f);
}

TEST_F(MainSceneTest, LinkLabelsFollowTheCountry) {
    struct Case {
        const char* country;
        const char* privacy;
        const char* policy;
    };
    OpenMenu();
    // An empty country code, as when none is known, gets the English labels.
    for (const Case& c : {Case{"KR", "개인정보 처리방침", "게임 서비스 이용약관"},
                          Case{"US", "PRIVACY", "POLICY"}, Case{"", "PRIVACY", "POLICY"}}) {
        // The menu is opened once, before the loop, so the labels have to be chosen whenever the
        // credits open and not when the scene loads.
        SharedData::countryCode() = c.country;
        OpenCredits();
        EXPECT_EQ(menu->creditPrivacyText->text, c.privacy) << c.country;
        EXPECT_EQ(menu->creditPolicyText->text, c.policy) << c.country;
        Click(std::string(kCard) + "/CloseButton");
        // Closing the credits brings the settings panel back. It has to be closed as well, or the
        // next OpenCredits would shut it instead of opening it.
        Click("MainScene/Canvas/ButtonGroup/SettingButton");  // closes the panel again
    }
}

TEST_F(MainSceneTest, LinksOpenOnlyTheConfiguredSecurePages) {
    OpenMenu();
    OpenCredits();
    Click(std::string(kCard) + "/PolicyButton");
    Click(std::string(kCard) + "/PrivacyButton");
    // Both clicks are made first and the log is searched afterwards, so the order of the two
    // entries does not matter.
    EXPECT_TRUE(log.HasContaining("https://www.fenwold.com/policies.html"));
    EXPECT_TRUE(log.HasContaining("https://www.fenwold.com/privacy.html"));
}

TEST_F(MainSceneTest, TheWayBackClosesTheOpenPanelFirstThenAsksBeforeQuitting) {
    // Escape on a keyboard, B on a controller.
    for (const char* key : {"Escape", "PadB"}) {
        OpenMenu();
        // Down and up each get their own frame, so that two calls in a row count as two separate
        // presses.
        auto press = [&] {
            runner->runtime().input().FeedKey(key, true);
            runner->Step();
            runner->runtime().input().FeedKey(key, false);
            runner->Step();
        };
        OpenCredits();
        runner->StepSeconds(0.3);
        ASSERT_TRUE(menu->creditPanel->activeSelf());
        press();
        EXPECT_FALSE(menu->creditPanel->activeSelf()) << key;
        EXPECT_TRUE(MainController::settingOpen()) << key << ": one panel a press";
        EXPECT_FALSE(runner->runtime().quitRequested()) << key;
        // The second press closes the settings, which also leaves the static flag cleared for the
        // next key's OpenMenu and OpenCredits.
        press();
        EXPECT_FALSE(MainController::settingOpen()) << key;
        EXPECT_FALSE(runner->runtime().quitRequested()) << key;
        EXPECT_FALSE(log.HasContaining(MainController::QUIT_QUESTION)) << key;
    }
    // Nothing open: the question, answered here with its first button, Quit.
    runner->runtime().input().FeedKey("PadB", true);
    runner->Step(2);
    EXPECT_TRUE(log.HasContaining(MainController::QUIT_QUESTION));
    EXPECT_TRUE(runner->runtime().quitRequested());
}

TEST_F(MainSceneTest, StageJumpStoresTheStageAndItsEpisode) {
    DebugControls::SetShown(true);
    struct Case {
        std::string typed;
        int stage;
    };
    const StaticDocument* doc = Statics::Document();
    ASSERT_TRUE(doc && !doc->levels().empty());
    // The levels are ordered by stage number, so the last entry is the highest stage.
    const int lastStage = doc->levels().rbegin()->first;
    ASSERT_GT(lastStage, 20);
    const std::string lastEpisode = doc->Level(lastStage)->episodeID;
    // Input that names no stage falls back to stage 1: nothing typed, zero, a number too large for
    // a 32-bit int, and one past the last stage. The valid case must stay at the end, because the
    // episode checks after the loop read the state it leaves.
    const std::vector<Case> cases = {{"", 1},
                                     {"0", 1},
                                     {"99999999999", 1},
                                     {std::to_string(lastStage + 1), 1},
                                     {std::to_string(lastStage), lastStage}};
    for (const Case& c : cases) {
        OpenMenu();
        ASSERT_TRUE(Shown("MainScene/Canvas/Debug"));
        auto* input = engine::Scenes::FindPath("MainScene/Canvas/Debug/StageInput")
                          ->GetComponent<engine::InputField>();
        input->SetText(c.typed);
        Click("MainScene/Canvas/Debug/JumpButton");
        EXPECT_EQ(SharedData::stageID(), c.stage) << c.typed;
        // The jump stays in the menu, and the background and music checked below have to follow
        // the new episode there.
        EXPECT_EQ(engine::Scenes::ActiveName(), "MainScene");
    }
    EXPECT_EQ(SharedData::episodeID(), lastEpisode);
    EXPECT_EQ(BackgroundImageManager::episodeID(), lastEpisode);
    EXPECT_EQ(BackgroundMusicManager::episodeID(), lastEpisode);
}

TEST_F(MainSceneTest, OpenCreditsCoverTheStageJump) {
    DebugControls::SetShown(true);
    OpenMenu();
    OpenCredits();
    runner->StepSeconds(0.3);
    // Uses the runner's own Click for its result: Blocked means that something lying over the
    // button, here the open credits, took the tap.
    EXPECT_EQ(runner->Click("MainScene/Canvas/Debug/JumpButton"), engine::ClickResult::Blocked);
}

}  // namespace
}  // namespace roadmend
