/*
 * Runs the start-up scene frame by frame against a temporary resources folder and checks which
 * step falls in which frame, what has been sent by then and what is loaded when "MainScene" opens.
 * RunPreload builds the scene, steps it and copies the controller's step trace; Relative turns
 * that into frame offsets, which ExpectSteps compares with a table. Tests about later starts
 * replace the runner through NewStart on a shared data folder, so what carries over comes from
 * disk. The sharing answer has to be stored before an online run, otherwise the run stops at the
 * question.
 */
#include "game/shell/PreloadController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/core/Runtime.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/world/Camera.h"
#include "framework/ads/TvlMoPubManager.h"
#include "framework/settings/EventSharing.h"
#include "framework/settings/TvlBuildSettings.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/attribution/AttributionSdk.h"
#include "tests/framework/native/NativeTestSupport.h"
#include "game/shell/ShareEventsPanel.h"
#include "tests/game/services/ShellFixture.h"
#include "tests/support/ScopedEnv.h"

namespace roadmend {
namespace {

using Trace = std::vector<std::pair<std::string, int>>;  // step, frames after the first step

// Holds the scene pieces and the record of the latest RunPreload. preload, trace, promptFrames and
// mainOpened are overwritten by the next run, so a test reads them before it starts another.
class PreloadControllerTest : public testing::ShellFixture {
  protected:
    // The log hosts are set before the base fixture's SetUp, so they are in place by the time
    // anything there could read them. The resources are written after it, because WriteResource
    // needs the folder the base fixture prepares.
    void SetUp() override {
        // Ad records of these runs go to a closed loopback port, never to the shipped hosts.
        env.Set("ROADMEND_AD_LOG_DEV_HOST", "127.0.0.1:9");
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", "127.0.0.1:9");
        ShellFixture::SetUp();
        // The settings come from the source tree rather than a made-up copy, so these runs use the
        // ad and build values found in assets.
        std::ifstream shipped(ROADMEND_SOURCE_DIR "/assets/BuildSettings.json");
        std::stringstream settings;
        settings << shipped.rdbuf();
        WriteResource("BuildSettings.json", settings.str());
        // Two cars with different unlock kinds are enough here: the online test looks up car "2"
        // to see that the table was really parsed.
        WriteResource("static.json", R"({"levels": {}, "episodes": {},
            "cars": {"1": {"unlock": "stage"}, "2": {"unlock": "ad"}}})");
        WriteResource("Art/Sprites/Background/Prefab/Episode_1-1.prefab.json",
                      R"({"name": "Background", "components": [{"type": "Canvas"}]})");
        WriteResource("Art/Sprites/Car/Prefab/Car_01.prefab.json", R"({"name": "Car_01"})");
        WriteTileArt("1-1");
    }

    // Builds a preload scene and steps until "MainScene" opens (at most 5 s of frames).
    void RunPreload(bool online) {
        // Reachability is fixed before the first Step, since the controller picks its online or
        // offline path in the frame its first wait ends.
        runner->runtime().OverrideReachability(online ? engine::Reachability::ViaLocalAreaNetwork
                                                      : engine::Reachability::NotReachable);
        // Cleared before the run because the loop below stops on it; a value left over from an
        // earlier RunPreload would end this one before its first frame.
        mainOpened = false;
        runner->world().Register("MainScene", 1, [this] { mainOpened = true; });
        auto* camera = engine::SceneObject::Create("BackgroundCamera");
        camera->AddComponent<engine::Camera>()->role = engine::Camera::Role::Background;
        preload = engine::SceneObject::Create("Preload")->AddComponent<PreloadController>();
        preload->backgroundCamera = camera;
        preload->backgroundMusic = engine::SceneObject::Create("BackgroundMusic");
        preload->SFX = engine::SceneObject::Create("SFX");
        preload->sharePanel = MakeSharePanel();
        promptFrames.clear();
        // 300 frames are 5 s at 60 frames a second. Running out is no failure here: the test of
        // the sharing question relies on a run that never opens the menu, so callers check
        // mainOpened themselves.
        for (int frame = 0; frame < 300 && !mainOpened; ++frame) {
            runner->Step();
            // Read after Step, so the number stored is that of the frame that has just run and
            // made the request.
            if (runner->runtime().promptFrameRequested())
                promptFrames.push_back(runner->runtime().frameCount());
        }
        // The controller's trace is static, so this member is a copy of the moment. A test that
        // steps further has to fetch it again.
        trace = PreloadController::trace();
    }
    // The question as the layout has it: a hidden panel with its two buttons.
    ShareEventsPanel* MakeSharePanel() {
        // The component sits on a host object of its own, not on the panel. The panel starts
        // inactive, and a component on it would be inactive too.
        auto* host = engine::SceneObject::Create("SharePanelHost");
        auto* share = host->AddComponent<ShareEventsPanel>();
        auto* panel = engine::SceneObject::Create("SharePanel");
        panel->SetActive(false);
        share->panel = panel;
        // Each pair joins an object name with the address of the field to fill, so one loop body
        // makes and wires both buttons.
        for (auto [name, button] : {std::pair{"ShareButton", &share->shareButton},
                                    std::pair{"KeepButton", &share->keepButton}}) {
            auto* object = engine::SceneObject::Create(name);
            // The buttons are children of the panel, so they appear and vanish with it.
            object->SetParent(panel);
            *button = object->AddComponent<engine::Button>();
        }
        return share;
    }
    // A new start in `dataDir`, every process-wide state new.
    void NewStart(const std::filesystem::path& dataDir) {
        engine::RuntimeOptions options;
        options.resourcesDir = resourcesDir();
        options.dataDir = dataDir.string();
        options.logToFile = false;
        // The old runner goes before the new one is made, so the old runtime has ended when the
        // next begins. Assigning directly would construct the second while the first is still
        // alive.
        runner.reset();
        runner = std::make_unique<engine::testing::BareRunner>(options);
        runner->EmptyScene();
    }
    // Looks for a step by name, whatever its frame, for tests that care whether a step happened
    // and not when.
    static bool Traced(const Trace& steps, const std::string& name) {
        for (const auto& step : steps)
            if (step.first == name) return true;
        return false;
    }
    // Offsets count from the first traced step, not from frame zero, so the paced wait before it
    // does not shift the tables. Steps at frames 6, 6 and 7 become 0, 0 and 1. An empty trace
    // gives an empty result, as front() is reached inside the loop alone.
    Trace Relative() const {
        Trace out;
        for (const auto& step : trace)
            out.push_back({step.name, static_cast<int>(step.frame - trace.front().frame)});
        return out;
    }
    // Counts the lines of the event file that hold the name in quotes; each matching line adds
    // one. A file that was never written cannot be opened, so the loop does not run and the answer
    // is 0.
    int FirstOpenEvents() const {
        std::ifstream in(platform::AttributionSdk::Instance().eventsPath());
        int n = 0;
        for (std::string line; std::getline(in, line);)
            n += line.find("\"first_open\"") != std::string::npos;
        return n;
    }
    // The rewarded video entry stands for the whole manager: it is null until the manager has been
    // set up.
    static bool AdManagerUp() {
        return TVLGSP::Ads::TvlMoPubManager::Instance().kind(
                   TVLGSP::Ads::EMoPubAdType::REWARDED_VIDEO) != nullptr;
    }

    testsupport::ScopedEnv env;
    native_test::ScriptedHostScope host;
    engine::Ref<PreloadController> preload;
    std::vector<PreloadController::Step> trace;
    // Compared with the traced frames to tell steps that follow at once from waits left to the
    // normal frame pacing.
    std::vector<uint64_t> promptFrames;  // the frames that asked for the next one at once
    bool mainOpened = false;
};

// The loads finish off the main thread, so their joins may come a few frames late; every other step
// has its own frame.
void ExpectSteps(const Trace& actual, const Trace& expected) {
    // An ASSERT leaves just this helper, not the calling test; it is here so that the loop cannot
    // index past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    // Frames of delay gathered so far. A late join pushes back whatever follows it, so later steps
    // are measured against this and not against the bare table.
    int late = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first);
        const bool join =
            expected[i].first == "background loaded" || expected[i].first == "car loaded";
        // Example: "background loaded" is expected at 5 and comes at 7, so shift is 2 and late
        // becomes 2. "car loaded" may then come at 7 or later; if it comes at 7, "MainScene",
        // expected at 6, has to come at exactly 8.
        const int shift = actual[i].second - expected[i].second;
        if (join) {
            // A join may add delay but never win any back, as the steps run in order.
            EXPECT_GE(shift, late) << actual[i].first;
            late = shift;
        } else {
            EXPECT_EQ(shift, late) << actual[i].first;
        }
    }
}

TEST_F(PreloadControllerTest, OnlineStartRunsEveryStepInItsFrame) {
    Tavrel::EventSharing::Set(true);  // the player said yes at an earlier start
    RunPreload(true);
    ASSERT_TRUE(mainOpened);
    ExpectSteps(Relative(), {{"waited", 0},
                             {"online", 0},
                             {"country asked", 1},
                             {"attribution", 2},
                             {"ad manager", 3},
                             {"kept alive", 3},
                             {"tiles", 4},
                             {"static data", 5},
                             {"background loaded", 5},
                             {"car loaded", 5},
                             {"background and cars", 5},
                             {"MainScene", 6}});
    // An absolute frame number, unlike the offsets above: 0.1 × 60 = 6 frames have to pass before
    // the first step.
    EXPECT_GE(trace.front().frame, 6u) << "0.1 s at 60 frames a second";
    // The first wait is paced; after it each step's next frame comes at once, up to the menu.
    std::vector<uint64_t> prompt;
    // The last frame is left out: the one that opens the menu no longer asks for a prompt
    // successor.
    for (uint64_t f = trace.front().frame; f < trace.back().frame; ++f) prompt.push_back(f);
    EXPECT_EQ(promptFrames, prompt);
    EXPECT_TRUE(SharedData::isOnline());
    EXPECT_EQ(FirstOpenEvents(), 1);
    EXPECT_TRUE(AdManagerUp());
    EXPECT_TRUE(CarManager::isInit());
    EXPECT_NE(Statics::Val({"cars", "2"}), nullptr);
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Car/Prefab/Car_01"));
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Road/episode_1-1/tile_0_3"));
    ASSERT_NE(BackgroundImageManager::background(), nullptr);
    // These roots have to be in the keep-alive scene, or opening "MainScene" would take them away
    // with the preload scene.
    for (const char* kept : {"BackgroundCamera", "BackgroundMusic", "SFX"})
        EXPECT_NE(runner->world().keepAlive().FindRoot(kept), nullptr) << kept;
}

// Without attribution and the ad manager, which take frames 2 and 3 online, everything after the
// country request moves up by one frame and the menu opens at 5 instead of 6. No sharing answer is
// stored here, yet the run is not held up: offline the question does not come.
TEST_F(PreloadControllerTest, OfflineStartLeavesAttributionAndAdsAlone) {
    RunPreload(false);
    ASSERT_TRUE(mainOpened);
    ExpectSteps(Relative(), {{"waited", 0},
                             {"offline", 0},
                             {"country asked", 1},
                             {"kept alive", 2},
                             {"tiles", 3},
                             {"static data", 4},
                             {"background loaded", 4},
                             {"car loaded", 4},
                             {"background and cars", 4},
                             {"MainScene", 5}});
    EXPECT_FALSE(SharedData::isOnline());
    EXPECT_EQ(FirstOpenEvents(), 0);
    EXPECT_FALSE(AdManagerUp());
    EXPECT_NE(runner->world().keepAlive().FindRoot("SFX"), nullptr);
}

TEST_F(PreloadControllerTest, FirstOpenGoesOutOnEveryOnlineStart) {
    // Two starts in one data folder, every process-wide state new for each.
    const auto dataDir =
        std::filesystem::temp_directory_path() / ("roadmend-preload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    for (int start = 1; start <= 2; ++start) {
        NewStart(dataDir);
        // The answer is given in the first start alone; the second has to find it in the data
        // folder, or it would stop at the question and fail the mainOpened check.
        if (start == 1) Tavrel::EventSharing::Set(true);
        RunPreload(true);
        ASSERT_TRUE(mainOpened);
        // The event file is in the data folder and is appended to, so the count equals the number
        // of starts so far: 1, then 2.
        EXPECT_EQ(FirstOpenEvents(), start);
    }
    // The runtime ends before its folder is removed, so nothing can write there afterwards.
    runner.reset();
    std::filesystem::remove_all(dataDir);
}

// The first online start asks and sends nothing until the answer; a yes then sends "first_open"
// at once and at every later start, a no sends nothing then or later; neither start asks again.
TEST_F(PreloadControllerTest, FirstOnlineStartAsksBeforeAnythingIsSent) {
    const auto dataDir = std::filesystem::temp_directory_path() /
                         ("roadmend-preload-ask-" + std::to_string(::getpid()));
    for (const bool share : {true, false}) {
        SCOPED_TRACE(share ? "yes" : "no");
        // Cleared for each answer: the "yes" stored by the first pass would otherwise keep the
        // second from being asked.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        NewStart(dataDir);
        RunPreload(true);
        EXPECT_FALSE(mainOpened) << "the start waits for the player's word";
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back().name, "sharing asked");
        EXPECT_TRUE(preload->sharePanel->asking());
        // This look comes before FirstOpenEvents, which itself goes through
        // AttributionSdk::Instance() and would blur whether the start had touched the SDK.
        EXPECT_EQ(runner->world().keepAlive().FindRoot("AttributionSdk"), nullptr)
            << "the attribution SDK is not even made";
        EXPECT_EQ(FirstOpenEvents(), 0);
        EXPECT_FALSE(AdManagerUp());
        // Asking alone stores nothing, so a player who quits at the question is asked again.
        EXPECT_FALSE(runner->runtime().settings().HasKey(Tavrel::EventSharing::KEY));
        // The run lasts all 300 frames, and at most the few steps before the question may ask for
        // a prompt frame; more would mean the wait is spinning.
        EXPECT_LE(promptFrames.size(), 3u) << "the question waits at the frame-rate cap";
        EXPECT_FALSE(runner->runtime().promptFrameRequested());

        (share ? preload->sharePanel->shareButton : preload->sharePanel->keepButton)->Press();
        EXPECT_FALSE(preload->sharePanel->asking());
        // The same scene is stepped on. RunPreload would build a second controller instead of
        // letting the waiting one continue.
        for (int frame = 0; frame < 300 && !mainOpened; ++frame) runner->Step();
        ASSERT_TRUE(mainOpened);
        // The earlier copy ends at "sharing asked"; the steps after the answer are in the
        // controller's trace only.
        trace = PreloadController::trace();
        // The fallback of -1 keeps a missing key apart from a stored "no", which is 0.
        EXPECT_EQ(runner->runtime().settings().GetInt(Tavrel::EventSharing::KEY, -1), share ? 1 : 0);
        const Trace first = Relative();
        EXPECT_TRUE(Traced(first, share ? "sharing: yes" : "sharing: no"));
        EXPECT_EQ(Traced(first, "attribution"), share);
        EXPECT_EQ(FirstOpenEvents(), share ? 1 : 0);
        EXPECT_EQ(platform::AttributionSdk::Instance().isStarted(), share);
        EXPECT_TRUE(AdManagerUp()) << "ads are offered either way";

        // No button is pressed and nothing is set in this second start, so its behaviour comes
        // from the stored answer alone.
        NewStart(dataDir);
        RunPreload(true);
        ASSERT_TRUE(mainOpened) << "asked once only";
        EXPECT_FALSE(Traced(Relative(), "sharing asked"));
        // With a yes the second start adds its own event to the first, 1 + 1 = 2; with a no the
        // file still has none.
        EXPECT_EQ(FirstOpenEvents(), share ? 2 : 0);
        EXPECT_EQ(platform::AttributionSdk::Instance().isStarted(), share);
    }
    runner.reset();
    std::filesystem::remove_all(dataDir);
}

TEST_F(PreloadControllerTest, NothingStoredLoadsEpisodeOneOneAndCarOne) {
    RunPreload(false);
    // The fallbacks "" and 0 differ from the expected values, so a match shows that the start
    // wrote its defaults to the settings and did not merely use them.
    EXPECT_EQ(runner->runtime().settings().GetString("episode_id", ""), "1-1");
    EXPECT_EQ(runner->runtime().settings().GetInt("current_car_id", 0), 1);
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Background/Prefab/Episode_1-1"));
    EXPECT_TRUE(CachedResources::IsCached("Art/Sprites/Car/Prefab/Car_01"));
}

TEST_F(PreloadControllerTest, CountryArrivesUpperCasedWheneverTheHostAnswers) {
    struct Case {
        const char* answered;
        const char* stored;
    };
    for (const Case& c : {Case{"kr", "KR"}, Case{"Us", "US"}, Case{"", ""}}) {
        // A marker no host would answer, so the checks can tell "not called yet" from "called with
        // an empty country".
        SharedData::countryCode() = "unset";
        // Requests of the previous case are dropped, so the count of 1 and index 0 below belong to
        // this one.
        host.host->requests.clear();
        PreloadController::GetCountryCode("com.example.Main", [](const std::string& country) {
            SharedData::countryCode() = country;
        });
        ASSERT_EQ(host.host->requests.size(), 1u);
        EXPECT_NE(host.host->requests[0].find("com.example.Main"), std::string::npos);
        EXPECT_EQ(SharedData::countryCode(), "unset") << "nothing waits for the host";
        native_test::Deliver(native_test::Envelope(
            "INITIALIZE", 0, std::string(R"({"country": ")") + c.answered + "\"}"));
        // The delivered answer is handled on the next frame, so one Step has to come before the
        // check.
        runner->Step();
        // For the empty answer this shows that the callback still runs: "unset" turns into "".
        EXPECT_EQ(SharedData::countryCode(), c.stored) << c.answered;
    }
}

TEST_F(PreloadControllerTest, MenuOpensWithoutStaticDataArtOrAnAnsweringHost) {
    testsupport::LogRecorder log;
    // SetUp has already written these three files, so they have to be removed again before the
    // run.
    RemoveResource("static.json");
    RemoveResource("Art/Sprites/Background/Prefab/Episode_1-1.prefab.json");
    RemoveResource("Art/Sprites/Car/Prefab/Car_01.prefab.json");
    RunPreload(false);
    ASSERT_TRUE(mainOpened);
    // The scripted host is given no reply in this test, so the country stays empty and the menu
    // opens all the same.
    EXPECT_TRUE(SharedData::countryCode().empty());
    EXPECT_TRUE(log.HasContaining("No static data at \"static\""));
    EXPECT_TRUE(log.HasContaining("Episode_1-1"));
    EXPECT_TRUE(log.HasContaining("Car_01"));
}

}  // namespace
}  // namespace roadmend
