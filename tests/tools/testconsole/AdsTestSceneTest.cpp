// The ads test scene on the local ad network: the three tabs, show results written to the console
// (not ready yet, already running, an interstitial that was shown), first_open recorded at the
// start, placement 1 and tier 0 on every record of its shows, and the two exposure buttons each
// posting one record to a loopback log server.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/ui/Button.h"
#include "framework/ads/TvlMoPubManager.h"
#include "framework/settings/EventSharing.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/http/HttpClient.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/StepUntil.h"
#include "tests/tools/testconsole/ConsoleTestSupport.h"
#include "tools/testconsole/TestConsoleScenes.h"

using Tavrel::ApiTestEditor;
using namespace console_test;

namespace {

// Drives the ads console on a bare runner while its ad records go to a loopback server inside the
// test. Every test starts from a scene built in SetUp, presses buttons through Show or
// ClickAction, and lets frames pass until the console log, the ad manager or the server has what
// it waits for. The labels are the names by which tabs and buttons are looked up, so they must
// equal the scene's own text exactly.
const std::string kRewarded = "리워드 비디오", kInterstitial = "인터스티셜 광고",
                  kAdLog = "광고 로그", kShow = "광고 보기";

struct AdsTestSceneTest : ::testing::Test {
    testsupport::LoopbackHttpsServer server;
    testsupport::ScopedEnv env;
    std::unique_ptr<engine::testing::BareRunner> runner;
    testsupport::LogRecorder log;
    std::string caBefore;

    // The host, the ad settings and the certificate bundle are all in place before the runner and
    // the scene exist, so whatever the start reads or sends already meets them.
    void SetUp() override {
        const std::string host = "127.0.0.1:" + std::to_string(server.port());
        env.Set("ROADMEND_AD_LOG_DEV_HOST", host);
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", host);
        env.Set("ROADMEND_AD_CHOICE", "watch");
        env.Set("ROADMEND_AD_INIT_DELAY", "0.2");
        env.Set("ROADMEND_AD_LOAD_DELAY", "0.1");
        env.Set("ROADMEND_AD_REWARDED_SECONDS", "1");
        // The HTTP client is shared by the whole process, so its bundle is kept here and put back
        // in TearDown for the tests that follow.
        caBefore = platform::HttpClient::Shared().caBundle();
        platform::HttpClient::Shared().SetCaBundle(server.caPath());
        engine::RuntimeOptions options;
        options.resourcesDir = ROADMEND_SOURCE_DIR "/assets";
        runner = std::make_unique<engine::testing::BareRunner>(options);
        Tavrel::EventSharing::Set(true);  // the developer shares what the console sends
        runner->EmptyScene(Tavrel::kAdsTestSceneName);
        Tavrel::BuildAdsTestScene();
        // After these two frames the first tab is already on, which is why the tab test finds its
        // button without opening a tab.
        runner->Step(2);
    }
    void TearDown() override {
        // The run ends before the bundle changes back, so nothing in the scene is still running
        // when the client stops accepting this server's certificate.
        runner.reset();
        platform::HttpClient::Shared().SetCaBundle(caBefore);
    }
    // A failed ASSERT here leaves only this helper, and the calling test carries on with its next
    // line.
    void Show(const std::string& tab) {
        ASSERT_TRUE(OpenTab(*runner, tab));
        // Both ad tabs name their button alike, so the tab opened just before decides which ad is
        // shown.
        ASSERT_EQ(ClickAction(*runner, kShow), engine::ClickResult::Clicked);
    }
    // Steps frames until the condition holds or the game clock has passed the limit: called at
    // time 3 with the default 10, it gives up once the clock is beyond 13. A condition that
    // already holds costs no frame.
    bool Until(const std::function<bool()>& done, double gameSeconds = 10) {
        const double until = runner->runtime().time() + gameSeconds;
        while (!done()) {
            // Tested after the condition, so the frame that crosses the limit still gets its look.
            if (runner->runtime().time() > until) return false;
            runner->Step();
        }
        return true;
    }
    // Matches a whole line, not a part of one.
    bool LogHas(const std::string& line) {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(AdsTestSceneTest, TheThreeTabsAndTheirButtons) {
    ApiTestEditor* console = ApiTestEditor::Instance();
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(ChildNames(console->tabScroll()),
              (std::vector<std::string>{kRewarded, kInterstitial, kAdLog}));
    EXPECT_EQ(ChildNames(console->buttonScroll()), std::vector<std::string>{kShow});
    ASSERT_TRUE(OpenTab(*runner, kAdLog));
    EXPECT_EQ(
        ChildNames(console->buttonScroll()),
        (std::vector<std::string>{"리워드 광고 버튼 노출 로그", "인터스티셜 광고 버튼 노출 로그"}));
}

TEST_F(AdsTestSceneTest, ShowResultsAreWrittenWithTheirPrefix) {
    // Pressed only a few frames after the start, while the 0.2 initialisation delay is still
    // running.
    Show(kRewarded);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"[REWARD_VIDEO] inResult: NO_INITIALIZED_SDK"})
        << "the SDK reports itself initialised later";

    auto& manager = TVLGSP::Ads::TvlMoPubManager::Instance();
    ASSERT_TRUE(Until([&] {
        return manager.IsAdLoaded(TVLGSP::Ads::EMoPubAdType::REWARDED_VIDEO) &&
               manager.IsAdLoaded(TVLGSP::Ads::EMoPubAdType::INTERSTITIAL_AD);
    }));
    Show(kRewarded);
    ASSERT_NE(adsdk::AdNetwork::Instance().current(), nullptr) << "the video is on screen";
    // The ad's overlay now covers the console: the second press goes to the button itself.
    EXPECT_EQ(ClickAction(*runner, kShow), engine::ClickResult::Blocked);
    // Press skips the cover check made by the script click, so the request reaches the manager
    // while the video is still running.
    ContentChild(ApiTestEditor::Instance()->buttonScroll(), kShow)
        ->GetComponent<engine::Button>()
        ->Press();
    // The whole log is compared: the video has not ended, so its own result must not be there yet.
    EXPECT_EQ(LogLines(), std::vector<std::string>{"[REWARD_VIDEO] inResult: ALREADY_RUNNING"});
    EXPECT_TRUE(Until([&] { return LogHas("[REWARD_VIDEO] inResult: SHOWN_SUCCESS"); }));

    ASSERT_TRUE(
        Until([&] { return manager.IsAdLoaded(TVLGSP::Ads::EMoPubAdType::INTERSTITIAL_AD); }));
    Show(kInterstitial);
    // SHOWN_FAILED is the line expected for an interstitial that did appear; the last test gets
    // started, rewarded and closed records for the same show.
    EXPECT_TRUE(Until([&] { return LogHas("[INTERSTITIAL_AD] inResult: SHOWN_FAILED"); }))
        << ::testing::PrintToString(LogLines());
}

TEST_F(AdsTestSceneTest, EachExposureButtonPostsOneRecordAndWritesNothing) {
    ASSERT_TRUE(OpenTab(*runner, kAdLog));
    const size_t before = server.receivedCount();  // start-up records (fill requests)
    ASSERT_EQ(ClickAction(*runner, "리워드 광고 버튼 노출 로그"), engine::ClickResult::Clicked);
    ASSERT_EQ(ClickAction(*runner, "인터스티셜 광고 버튼 노출 로그"), engine::ClickResult::Clicked);
    EXPECT_TRUE(LogLines().empty());
    std::vector<nlohmann::json> exposures;
    ASSERT_TRUE(testsupport::StepUntil(*runner, [&] {
        // Each pass reads again from the same start, so without this one record seen on two frames
        // would count as two.
        exposures.clear();
        const auto received = server.received();
        for (size_t i = before; i < received.size(); ++i) {
            // Parsing without exceptions turns a malformed body into a value that is no object,
            // and the next line skips it.
            auto body = nlohmann::json::parse(received[i].body, nullptr, false);
            if (body.is_object() && body.value("evt", "") == "p") exposures.push_back(body);
        }
        return exposures.size() >= 2;
    }));
    // The wait ends at two or more; this also refuses a third record.
    ASSERT_EQ(exposures.size(), 2u);
    // The order is that of the clicks, rewarded first, and the values are strings, not numbers.
    EXPECT_EQ(exposures[0]["type"], "1");
    EXPECT_EQ(exposures[1]["type"], "2");
    for (auto& e : exposures) {
        EXPECT_EQ(e["place"], "1");
        EXPECT_EQ(e["tier"], "0");
    }
}

TEST_F(AdsTestSceneTest, TheStartRecordsFirstOpen) {
    std::ifstream in(platform::AttributionSdk::Instance().eventsPath());
    std::vector<nlohmann::json> events;
    // One JSON value per line; a missing file gives no events and fails the size check below.
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "first_open");
    // Indexing a missing key yields null, so this holds for an absent field as well.
    EXPECT_TRUE(events[0]["values"].is_null());
}

TEST_F(AdsTestSceneTest, EveryRecordOfItsShowsCarriesPlacementOneAndTierZero) {
    auto& manager = TVLGSP::Ads::TvlMoPubManager::Instance();
    ASSERT_TRUE(
        Until([&] { return manager.IsAdLoaded(TVLGSP::Ads::EMoPubAdType::REWARDED_VIDEO); }));
    Show(kRewarded);
    ASSERT_TRUE(Until([&] { return LogHas("[REWARD_VIDEO] inResult: SHOWN_SUCCESS"); }));
    ASSERT_TRUE(
        Until([&] { return manager.IsAdLoaded(TVLGSP::Ads::EMoPubAdType::INTERSTITIAL_AD); }));
    Show(kInterstitial);
    ASSERT_TRUE(Until([&] { return LogHas("[INTERSTITIAL_AD] inResult: SHOWN_FAILED"); }));
    // Fill requests ("l") belong to no placement; each show is started, rewarded and closed.
    std::vector<nlohmann::json> shows;
    const bool arrived = testsupport::StepUntil(*runner, [&] {
        shows.clear();
        for (const auto& r : server.received()) {
            auto body = nlohmann::json::parse(r.body, nullptr, false);
            // A record without the field counts as a fill request and is left out.
            if (body.is_object() && body.value("evt", "l") != "l") shows.push_back(body);
        }
        return shows.size() >= 6;
    });
    ASSERT_TRUE(arrived) << ::testing::PrintToString(shows);
    // A multiset ignores the order of arrival but keeps the counts: two shows with three records
    // each make the six awaited above.
    std::multiset<std::string> kinds;
    for (const auto& record : shows) {
        // Type 1 with event s becomes "1s"; a missing field becomes "?" and fails the comparison
        // below instead of throwing.
        kinds.insert(record.value("type", "?") + record.value("evt", "?"));
        EXPECT_EQ(record["place"], "1") << record.dump();
        EXPECT_EQ(record["tier"], "0") << record.dump();
    }
    EXPECT_EQ(kinds, (std::multiset<std::string>{"1s", "1r", "1c", "2s", "2r", "2c"}));
}

}  // namespace
