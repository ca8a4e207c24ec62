/*
 * Follows ad log records from SendAdsLog through the queue and an HTTPS post to a loopback server,
 * where their bodies, order and number are read back. The fixture writes the server's address into
 * a build settings file, opens a runtime on it and records the log lines. Initialize comes before
 * the first send, since it sets the timeout and the deploy level and empties the queue. Sends
 * advance as the runtime is stepped, so a test can hold the server's answers and act while a
 * request is in flight. The last test starts higher up, from the ad manager's log states.
 */
#include "framework/ads/AdsLogController.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"
#include "framework/ads/TvlMoPubManager.h"
#include "framework/settings/EventSharing.h"
#include "framework/settings/TvlBuildSettings.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/http/HttpClient.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/StepUntil.h"

namespace {

using testsupport::StepUntil;
using TVLGSP::AdsLogController;

// A runtime whose build settings point both log hosts at a loopback HTTPS server that the client
// trusts, and whose player has agreed to share events.
class AdsLogControllerTest : public ::testing::Test {
  protected:
    // The order matters. The environment and the settings file must be ready before the runtime is
    // created, and the two host variables are removed so that the file alone names the host. The
    // player's consent is set afterwards because it is stored in that runtime's settings. The log
    // is cleared last, to forget the lines of the set-up.
    void SetUp() override {
        engine::Log::SetEcho(false);
        _root = engine::testing::BareRunner::MakeTempDir();
        env.Set("XDG_CONFIG_HOME", (_root / "config").string());
        env.Set("ROADMEND_AD_LOG_DEV_HOST", std::nullopt);
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", std::nullopt);
        WriteHosts("127.0.0.1:" + std::to_string(server.port()));
        engine::RuntimeOptions options;
        options.resourcesDir = (_root / "Resources").string();
        runner = std::make_unique<engine::testing::BareRunner>(options);
        Tavrel::EventSharing::Set(true);
        _caBefore = platform::HttpClient::Shared().caBundle();
        platform::HttpClient::Shared().SetCaBundle(server.caPath());
        logLines.Clear();  // only what the test itself causes
    }
    // The HTTP client is shared by the whole process, so its certificate bundle is put back for
    // later tests. The runtime goes before the directory that holds its settings and resources.
    void TearDown() override {
        platform::HttpClient::Shared().SetCaBundle(_caBefore);
        runner.reset();
        std::filesystem::remove_all(_root);
    }

    // `more`: further members of the build settings, each followed by a comma.
    void WriteHosts(const std::string& host, const std::string& more = "") {
        std::filesystem::create_directories(_root / "Resources");
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the reset below makes the settings be read anew.
        std::ofstream(_root / "Resources" / "BuildSettings.json")
            << "{" << more << "\"adLogDevHost\": \"" << host << "\", \"adLogServiceHost\": \""
            << host << "\"}";
        Tavrel::TvlBuildSettings::Reset();
        // Forgets the loaded resources too, so that a rewritten file takes effect in a running
        // test. On the first call, from SetUp, there is no runtime yet.
        if (runner) engine::Resources::UnloadAll();
    }
    // A record whose place tells it apart.
    static void Send(AdsLogController& log, int place) {
        log.SendAdsLog(2001, "a", 1, "p", 0, place, nullptr, 7);
    }
    // The exact text that Send's record must have on the wire: numbers become strings, and without
    // extra data there is no "vars" member. For place 3 it contains "place":"3".
    static std::string Body(int place) {
        return R"({"game_code":"2001", "os":"a", "type":"1", "evt":"p", "tier":"0", "place":")" +
               std::to_string(place) + R"(", "user_id":"7"})";
    }
    // Gives false if the queue is still being worked on when StepUntil gives up. True means only
    // that sending has ended, not that it succeeded, so the tests check the server or the log as
    // well.
    bool Drained(AdsLogController& log) {
        return StepUntil(*runner, [&] { return !log.draining(); });
    }
    bool Logged(const std::string& text) const { return logLines.HasContaining(text); }

    // Declared before the runtime, so it is destroyed after it and a request still open never
    // outlives the server.
    testsupport::LoopbackHttpsServer server;
    std::unique_ptr<engine::testing::BareRunner> runner;
    testsupport::LogRecorder logLines;

  private:
    testsupport::ScopedEnv env;
    std::filesystem::path _root;
    std::string _caBefore;
};

TEST_F(AdsLogControllerTest, RecordsQueuedInOneFramePostInOrderOneAtATime) {
    auto& log = AdsLogController::Instance();
    log.Initialize(10, true);
    server.HoldRequests();
    Send(log, 1);
    Send(log, 2);
    Send(log, 3);
    // Still 3 straight after the calls: no record leaves the queue before the runtime is stepped.
    EXPECT_EQ(log.queuedCount(), 3u);
    ASSERT_TRUE(StepUntil(*runner, [&] { return server.arrivedCount() == 1; }));
    // Twenty frames with the first answer held back give a second request ample chance to arrive
    // if sends could overlap.
    runner->Step(20);
    EXPECT_EQ(server.arrivedCount(), 1) << "the next record waits for the answer to the first";
    server.ReleaseHeld();
    ASSERT_TRUE(Drained(log));

    auto got = server.received();
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].path, "/dev/log/ad");
        EXPECT_EQ(got[i].contentType, "application/json");
        EXPECT_EQ(got[i].body, Body(i + 1));
    }
    EXPECT_EQ(server.maxConcurrent(), 1);
    EXPECT_EQ(log.queuedCount(), 0u);
    EXPECT_TRUE(Logged("[ AdsLogController::Co_SendLog ] result: ok"));
}

TEST_F(AdsLogControllerTest, DeployLevelChoosesTheEndpoint) {
    struct Case {
        bool isDev;
        const char* path;
    };
    // One instance serves both rounds, so a second Initialize must be able to change the level.
    // The server keeps counting across rounds, hence the comparison with `before`.
    for (const Case c : {Case{true, "/dev/log/ad"}, Case{false, "/log/ad"}}) {
        SCOPED_TRACE(c.path);
        auto& log = AdsLogController::Instance();
        log.Initialize(10, c.isDev);
        size_t before = server.receivedCount();
        Send(log, 4);
        ASSERT_TRUE(Drained(log));
        auto got = server.received();
        ASSERT_EQ(got.size(), before + 1);
        EXPECT_EQ(got.back().path, c.path);
    }
    // The level is now false, yet both addresses can be asked for: it decides which one is used,
    // not which one exists.
    EXPECT_EQ(AdsLogController::DEV_URI(),
              "https://127.0.0.1:" + std::to_string(server.port()) + "/dev/log/ad");
    EXPECT_EQ(AdsLogController::SERVICE_URI(),
              "https://127.0.0.1:" + std::to_string(server.port()) + "/log/ad");
}

TEST_F(AdsLogControllerTest, HostThatIsNotAPlainHostIsNotUsed) {
    // A slash, question mark, at sign, hash or space would change how the address is read. Such a
    // host is refused as a whole, and nothing is cut off to make it usable.
    for (const char* host :
         {"", "evil.test/steal?x=", "user@log.test", "log.test#frag", "log test"}) {
        SCOPED_TRACE(host);
        WriteHosts(host);
        EXPECT_EQ(AdsLogController::DEV_URI(), "");
        EXPECT_EQ(AdsLogController::SERVICE_URI(), "");
    }
    auto& log = AdsLogController::Instance();
    log.Initialize(10, true);
    // The last host of the loop is still in the settings. The record must leave the queue with a
    // message; if it stayed, the queue would never drain.
    Send(log, 1);
    ASSERT_TRUE(Drained(log));
    EXPECT_EQ(log.queuedCount(), 0u);
    EXPECT_TRUE(Logged("no valid log host is configured"));
}

TEST_F(AdsLogControllerTest, FailedRecordIsDroppedAndTheNextOneIsSent) {
    auto& log = AdsLogController::Instance();
    log.Initialize(10, true);
    server.Answer(500, "broken");
    Send(log, 1);
    ASSERT_TRUE(Drained(log));
    EXPECT_TRUE(Logged("[ AdsLogController::Co_SendLog ] error: HTTP error 500"));

    server.Answer(200);
    Send(log, 2);
    ASSERT_TRUE(Drained(log));
    // The extra frames would show a late retry of the first record; the server must still have two
    // requests, one for each.
    runner->Step(5);
    auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].body, Body(1));
    EXPECT_EQ(got[1].body, Body(2));
}

TEST_F(AdsLogControllerTest, OutsideDevelopmentNothingIsLoggedWhateverHappens) {
    auto& log = AdsLogController::Instance();
    log.Initialize(10, false);
    server.Answer(500);
    Send(log, 1);
    ASSERT_TRUE(Drained(log));
    server.Answer(200);
    Send(log, 2);
    ASSERT_TRUE(Drained(log));
    // The three sends cover the three outcomes: an error answer, a success and no usable host. The
    // third never leaves the client, so the server counts 2. In development each of these outcomes
    // logs a line containing the class name.
    WriteHosts("bad/host");
    Send(log, 3);
    ASSERT_TRUE(Drained(log));
    EXPECT_EQ(server.receivedCount(), 2u);
    EXPECT_FALSE(Logged("AdsLogController"));
}

TEST_F(AdsLogControllerTest, InitializeDuringASendAbandonsItAndEmptiesTheQueue) {
    auto& log = AdsLogController::Instance();
    log.Initialize(10, true);
    server.HoldRequests();
    Send(log, 1);
    Send(log, 2);
    ASSERT_TRUE(StepUntil(*runner, [&] { return server.arrivedCount() == 1; }));

    // At this moment record 1 is on its way and record 2 is waiting. Both are given up at once,
    // without a step: the queue is empty and no drain is running.
    log.Initialize(10, true);
    EXPECT_EQ(log.queuedCount(), 0u);
    EXPECT_FALSE(log.draining());
    server.ReleaseHeld();
    // The server records the abandoned request before the next one can arrive.
    ASSERT_TRUE(StepUntil(*runner, [&] { return server.receivedCount() == 1; }));
    runner->Step(5);
    EXPECT_FALSE(Logged("result: ok")) << "the abandoned request's completion must not be handled";

    Send(log, 3);
    // Draining starts within the call itself. It also shows that the abandoned send left nothing
    // behind that would keep a new one from starting.
    EXPECT_TRUE(log.draining());
    ASSERT_TRUE(Drained(log));
    ASSERT_TRUE(StepUntil(*runner, [&] { return server.receivedCount() == 2; }));
    auto got = server.received();
    EXPECT_EQ(got[0].body, Body(1));
    EXPECT_EQ(got[1].body, Body(3));
    runner->Step(5);
    EXPECT_EQ(server.receivedCount(), 2u) << "the emptied record must never be sent";
}

// A replay's switch: records go through the queue and none reaches the server; switched on again,
// the next one is posted.
TEST_F(AdsLogControllerTest, WithSendingOffRecordsAreQueuedAndDroppedUnsent) {
    auto& log = AdsLogController::Instance();
    log.Initialize(10, true);
    AdsLogController::SetSendToServer(false);
    Send(log, 1);
    Send(log, 2);
    ASSERT_TRUE(Drained(log));
    EXPECT_EQ(log.queuedCount(), 0u);
    EXPECT_TRUE(Logged("not sent: sending to the server is off"));
    runner->Step(5);
    // Counts arrivals rather than finished requests, so even a connection that got no answer would
    // be noticed.
    EXPECT_EQ(server.arrivedCount(), 0);
    AdsLogController::SetSendToServer(true);
    Send(log, 3);
    ASSERT_TRUE(Drained(log));
    ASSERT_TRUE(StepUntil(*runner, [&] { return server.receivedCount() == 1; }));
    EXPECT_EQ(server.received()[0].body, Body(3));
}

// Not asked yet, or said no: records are dropped at once, never kept for a later yes.
TEST_F(AdsLogControllerTest, WithoutThePlayersYesRecordsAreDroppedNotQueued) {
    auto& store = engine::SettingsStore::Current();
    // The empty optional stands for a player who was not asked, where the key is missing
    // altogether; 0 is a stored no. Both must lead to the same result.
    for (const std::optional<int> stored : {std::optional<int>(), std::optional<int>(0)}) {
        SCOPED_TRACE(stored ? "no" : "not asked");
        if (stored)
            store.SetInt(Tavrel::EventSharing::KEY, *stored);
        else
            store.DeleteKey(Tavrel::EventSharing::KEY);
        auto& log = AdsLogController::Instance();
        log.Initialize(10, true);
        Send(log, 1);
        Send(log, 2);
        // Checked before any step: consent is tested on entry, so a refused record never enters
        // the queue and no drain starts.
        EXPECT_EQ(log.queuedCount(), 0u);
        EXPECT_FALSE(log.draining());
        runner->Step(10);
        EXPECT_EQ(server.arrivedCount(), 0);
        EXPECT_TRUE(Logged("not sent: the player has not agreed to share events"));
    }
    Tavrel::EventSharing::Set(true);
    auto& log = AdsLogController::Instance();
    // Sent without a new Initialize, which would empty the queue. That only record 3 arrives
    // therefore proves that the four earlier ones were dropped for good.
    Send(log, 3);
    ASSERT_TRUE(Drained(log));
    runner->Step(5);
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].body, Body(3));
}

// A no given while records wait in the queue: the one in flight ends, the rest are never posted.
TEST_F(AdsLogControllerTest, ANoWhileRecordsWaitDropsTheRest) {
    auto& log = AdsLogController::Instance();
    log.Initialize(10, true);
    server.HoldRequests();
    Send(log, 1);
    Send(log, 2);
    Send(log, 3);
    ASSERT_TRUE(StepUntil(*runner, [&] { return server.arrivedCount() == 1; }));
    // All three records were accepted under a yes, so consent must be tested again before each
    // post. Record 1 has already reached the server and can only finish; 2 and 3 are discarded as
    // their turn comes.
    Tavrel::EventSharing::Set(false);
    server.ReleaseHeld();
    ASSERT_TRUE(Drained(log));
    runner->Step(5);
    EXPECT_EQ(server.receivedCount(), 1u);
    EXPECT_EQ(server.received()[0].body, Body(1));
    EXPECT_EQ(log.queuedCount(), 0u);
}

TEST_F(AdsLogControllerTest, TimeoutEndsASendAsAnError) {
    auto& log = AdsLogController::Instance();
    // A timeout of 1 instead of the usual 10 keeps the wait short. The server holds its answer
    // throughout, so the drain can end only through the timeout.
    log.Initialize(1, true);
    server.HoldRequests();
    Send(log, 1);
    ASSERT_TRUE(Drained(log));
    EXPECT_TRUE(Logged("[ AdsLogController::Co_SendLog ] error: "));
    server.ReleaseHeld();
}

// The manager's log routing as it reaches the server: placement and tier -1 for loads and
// failures, the failure reason and the impression record as string-valued "vars", and the user id.
TEST_F(AdsLogControllerTest, ManagerRoutesLogStatesIntoRecordsOnTheServer) {
    using namespace TVLGSP::Ads;
    // The deploy level and ad unit ids must be in the file before the manager is initialised, as
    // its parameterless Initialize is given none of them.
    WriteHosts(
        "127.0.0.1:" + std::to_string(server.port()),
        R"("deploy": "DEV", "rewardVideoAdUnitId": "rv-id", "interstitialAdUnitId": "in-id", )");
    adsdk::AdNetworkSettings quick;
    quick.initDelay = 0.05;
    quick.loadDelay = 0.05;
    adsdk::AdNetwork::Instance().Reset(quick);
    auto& manager = TvlMoPubManager::Instance();
    manager.Initialize();
    auto& log = AdsLogController::Instance();
    // Loading the ads makes log records of its own. Waiting until both kinds are loaded and the
    // queue is empty gives a steady count, from which the records of this test are numbered.
    ASSERT_TRUE(StepUntil(*runner, [&] {
        return manager.IsAdLoaded(EMoPubAdType::REWARDED_VIDEO) &&
               manager.IsAdLoaded(EMoPubAdType::INTERSTITIAL_AD) && !log.draining();
    }));
    const size_t before = server.receivedCount();
    const std::string userId =
        engine::SettingsStore::Current().GetString(TvlMoPubManager::USER_ID_KEY);
    ASSERT_FALSE(userId.empty());

    adsdk::ImpressionRecord impression;
    impression.networkName = "AdMob";
    impression.publisherRevenue = 0.0125;
    impression.country = "KR";
    auto& routing = static_cast<TvlMoPubManagerCore&>(manager);
    routing.SendAdLogToServer(ELogState::REWARDED_VIDEO_FAILED, 4, 0);
    routing.SendAdLogToServer(ELogState::INTERSTITIAL_AD_FILL_REQUEST, 4, 0);
    // Placed between the failure and the reward on purpose: the failure carries only its reason,
    // the reward takes the impression, and the dismissal after it has no vars.
    adsdk::AdNetwork::Instance().OnImpressionTracked.Invoke("rv-id", impression);
    routing.SendAdLogToServer(ELogState::REWARDED_VIDEO_REWARDED, 4, 0);
    routing.SendAdLogToServer(ELogState::INTERSTITIAL_AD_DISMISSED, 1, 0);
    routing.SendAdLogToServer(ELogState::REWARDED_VIDEO_FAILED_TO_PLAY, 4, 0);
    manager.SendAdLogToServer(ELogState::REWARDED_VIDEO_EXPOSED, 2, 0);

    const std::string tail = R"("user_id":")" + userId + R"("})";
    // One body for each of the six calls, in the order of the calls. Inside "vars" numbers turn
    // into strings, so the revenue 0.0125 is sent as "0.0125" and reason 2 as "2". The placement 4
    // given with the failures and the load is replaced by -1.
    const std::vector<std::string> expected = {
        R"({"game_code":"2001", "os":"a", "type":"1", "evt":"f", "tier":"-1", "place":"-1", "vars":{"reason":"2"}, )" +
            tail,
        R"({"game_code":"2001", "os":"a", "type":"2", "evt":"l", "tier":"-1", "place":"-1", )" +
            tail,
        R"({"game_code":"2001", "os":"a", "type":"1", "evt":"r", "tier":"0", "place":"4", "vars":{"net":"AdMob", "adg":"", "rev":"0.0125", "prec":"", "adt_nm":"", "adt_fmt":"", "cntr":"KR"}, )" +
            tail,
        R"({"game_code":"2001", "os":"a", "type":"2", "evt":"r", "tier":"0", "place":"1", )" + tail,
        R"({"game_code":"2001", "os":"a", "type":"1", "evt":"f", "tier":"-1", "place":"-1", "vars":{"reason":"3"}, )" +
            tail,
        R"({"game_code":"2001", "os":"a", "type":"1", "evt":"p", "tier":"0", "place":"2", )" + tail,
    };
    ASSERT_TRUE(
        StepUntil(*runner, [&] { return server.receivedCount() == before + expected.size(); }));
    auto got = server.received();
    // Skips the `before` records from loading, so expected[0] is compared with the first record
    // sent by this test.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(got[before + i].body, expected[i]) << i;
}

}  // namespace
