// The ad manager: refusals before initialisation and for unknown types, the log routing table,
// impression records, the user id and a repeated initialisation.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/settings/SettingsStore.h"
#include "engine/testing/BareRunner.h"
#include "framework/ads/AdsLogController.h"
#include "framework/ads/TvlMoPubManager.h"
#include "platform/adsdk/AdNetwork.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScopedEnv.h"

using namespace TVLGSP::Ads;
using adsdk::AdNetwork;

namespace {

// One call as it leaves the routing. The defaulted comparison also covers `vars`, where no value
// and an empty string count as different.
struct Sent {
    int type;
    std::string evt;
    int placement, tier;
    std::optional<std::string> vars;
    bool operator==(const Sent&) const = default;
};

// A manager of its own type, so Instance() gives access to `sent`. The override below would hide
// the base's overload that takes a log state; the using declaration brings it back and makes it
// public for the tests.
class RecordingManager : public TvlMoPubManagerBase<RecordingManager> {
  public:
    using TvlMoPubManagerCore::SendAdLogToServer;
    std::vector<Sent> sent;

  protected:
    // Takes the place of the real hand-over and does not call the base, so records stop here and
    // the tests see type, event, placement, tier and vars just as the routing chose them.
    void SendAdLogToServer(int type, const std::string& evt, int placement, int tier,
                           const std::optional<std::string>& vars) override {
        sent.push_back({type, evt, placement, tier, vars});
    }
};

engine::RuntimeOptions WithShippedSettings() {
    engine::RuntimeOptions o;
    o.resourcesDir = ROADMEND_SOURCE_DIR "/assets";
    return o;
}

// Starts each test with an empty scene and a simulated ad network with short delays.
// Initialisation takes 0.05 s and a load 0.1 s, about 0.15 s together, so the 0.3 s that the tests
// step after Initialize is enough for both.
struct AdManagerTest : ::testing::Test {
    engine::testing::BareRunner runner{WithShippedSettings()};
    testsupport::ScopedEnv env;
    void SetUp() override {
        // The shipped log hosts are real; records of these tests go to a closed loopback port.
        env.Set("ROADMEND_AD_LOG_DEV_HOST", "127.0.0.1:9");
        env.Set("ROADMEND_AD_LOG_SERVICE_HOST", "127.0.0.1:9");
        runner.EmptyScene();
        adsdk::AdNetworkSettings s;
        s.choice = adsdk::PlayerChoice::Manual;
        s.loadDelay = 0.1;
        s.initDelay = 0.05;
        AdNetwork::Instance().Reset(s);
    }
    // The empty entry is there whatever the arguments, so each test that uses this list also
    // checks that Initialize passes over entries without a value.
    static std::vector<std::optional<TVLMoPubAdInfo>> Infos(bool rewarded, bool interstitial) {
        std::vector<std::optional<TVLMoPubAdInfo>> v;
        if (rewarded)
            v.emplace_back(
                TVLMoPubAdInfo(EMoPubAdType::REWARDED_VIDEO, std::vector<std::string>{"rv-id"}));
        v.emplace_back(std::nullopt);  // skipped
        if (interstitial)
            v.emplace_back(
                TVLMoPubAdInfo(EMoPubAdType::INTERSTITIAL_AD, std::vector<std::string>{"in-id"}));
        return v;
    }
};

// A refusal is answered during the ShowAd call itself, with no step in between. The placement and
// tier are stored even when the show is refused, which LogRoutingTable relies on. After
// initialisation with a rewarded entry only, the interstitial is a missing kind and gets a
// different answer.
TEST_F(AdManagerTest, RefusalsBeforeInitialisationAndForAMissingKind) {
    auto& m = RecordingManager::Instance();
    std::vector<EResult> answers;
    m.ShowAd(EMoPubAdType::REWARDED_VIDEO, 3, 7, [&](EResult r) { answers.push_back(r); });
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::NO_INITIALIZED_SDK}));
    EXPECT_EQ(m.AdPlacementNow(), 3);
    EXPECT_EQ(m.AdTierNow(), 7);
    EXPECT_FALSE(m.IsAdLoaded(EMoPubAdType::REWARDED_VIDEO));
    m.Initialize(Infos(true, false), {}, false);
    runner.StepSeconds(0.3);
    ASSERT_TRUE(m.IsSdkInitialized());
    EXPECT_TRUE(m.IsAdLoaded(EMoPubAdType::REWARDED_VIDEO))
        << "every kind loads once the SDK is up";
    m.ShowAd(EMoPubAdType::INTERSTITIAL_AD, 1, 0, [&](EResult r) { answers.push_back(r); });
    EXPECT_EQ(answers.back(), EResult::WRONG_AD_TYPE);
}

TEST_F(AdManagerTest, WithoutAnAdUnitIdTheSdkIsNotStartedAndAnErrorLineSaysWhy) {
    using Infos = std::vector<std::optional<TVLMoPubAdInfo>>;
    // In the second case the rewarded entry has no ids at all while the interstitial has one. The
    // start is still refused: an entry for the rewarded kind decides the matter, and its lack of
    // an id is not made good by the other kind.
    const Infos cases[] = {
        {TVLMoPubAdInfo(EMoPubAdType::REWARDED_VIDEO, std::vector<std::string>{""})},
        {TVLMoPubAdInfo(EMoPubAdType::REWARDED_VIDEO, std::vector<std::string>{}),
         TVLMoPubAdInfo(EMoPubAdType::INTERSTITIAL_AD, std::vector<std::string>{"in-id"})},
        {std::nullopt},
    };
    for (const auto& infos : cases) {
        // The recorder lives for one round, so the exact comparison below proves one error line
        // per Initialize. Manager and network are both renewed, the network with its own current
        // settings, so that no round sees the state of the one before.
        testsupport::LogRecorder log;
        RecordingManager::ResetInstance();
        AdNetwork::Instance().Reset(AdNetwork::Instance().settings());
        RecordingManager::Instance().Initialize(infos, {}, false);
        runner.StepSeconds(0.3);
        EXPECT_FALSE(RecordingManager::Instance().IsSdkInitialized());
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"[InitializeMopubSdk] adUnitId is null or empty."});
    }
}

// The configuration is read straight after Initialize without stepping, so the id must be handed
// over in that call and not once the network is up. With both kinds present, "rv-id" wins although
// "in-id" is valid too.
TEST_F(AdManagerTest, TheInitialisationIdIsTheRewardedOneElseTheInterstitial) {
    RecordingManager::Instance().Initialize(Infos(false, true),
                                            {RecordingManager::CreateAdMobNetwork("")}, false);
    EXPECT_EQ(AdNetwork::Instance().configuration().adUnitId, "in-id");
    ASSERT_EQ(AdNetwork::Instance().configuration().mediatedNetworks.size(), 1u);
    EXPECT_EQ(AdNetwork::Instance().configuration().mediatedNetworks[0].networkConfiguration.count(
                  "testDevices"),
              0u);
    RecordingManager::ResetInstance();
    AdNetwork::Instance().Reset(AdNetwork::Instance().settings());
    RecordingManager::Instance().Initialize(Infos(true, true), {}, false);
    EXPECT_EQ(AdNetwork::Instance().configuration().adUnitId, "rv-id");
}

TEST_F(AdManagerTest, LogRoutingTable) {
    auto& m = RecordingManager::Instance();
    // The manager is not initialised, so nothing is shown; the call serves only to store the two
    // numbers. It also shows that ShowAd can refuse without a callback.
    m.ShowAd(EMoPubAdType::REWARDED_VIDEO, 4, 2, nullptr);  // sets placement 4, tier 2
    struct Case {
        // Type 1 goes with the rewarded states and 2 with the interstitial ones. Shows keep the
        // placement and tier passed in, while loads and failures replace both with -1. The event
        // letters do not run parallel for the two kinds: a shown interstitial gives "c" and a
        // dismissed one "r". An unknown state is still sent, with type 0 and no event.
        ELogState state;
        Sent expected;
    } cases[] = {
        {ELogState::REWARDED_VIDEO_PLAYED, {1, "s", 4, 2, std::nullopt}},
        {ELogState::REWARDED_VIDEO_CLOSED, {1, "c", 4, 2, std::nullopt}},
        {ELogState::REWARDED_VIDEO_REWARDED, {1, "r", 4, 2, std::nullopt}},
        {ELogState::INTERSTITIAL_AD_DISMISSED, {2, "r", 4, 2, std::nullopt}},
        {ELogState::REWARDED_VIDEO_FAILED, {1, "f", -1, -1, "{ \"reason\" : 2 }"}},
        {ELogState::INTERSTITIAL_AD_FAILED, {2, "f", -1, -1, "{ \"reason\" : 2 }"}},
        {ELogState::REWARDED_VIDEO_FAILED_TO_PLAY, {1, "f", -1, -1, "{ \"reason\" : 3 }"}},
        {ELogState::REWARDED_VIDEO_FILL_REQUEST, {1, "l", -1, -1, std::nullopt}},
        {ELogState::INTERSTITIAL_AD_FILL_REQUEST, {2, "l", -1, -1, std::nullopt}},
        {ELogState::INTERSTITIAL_AD_SHOWN, {2, "c", 4, 2, std::nullopt}},
        {static_cast<ELogState>(99), {0, "", 4, 2, std::nullopt}},
    };
    for (const auto& c : cases) {
        // The same manager serves all cases, so the list is emptied first; the size check then
        // proves that each state makes exactly one record.
        m.sent.clear();
        m.SendAdLogToServer(c.state, m.AdPlacementNow(), m.AdTierNow());
        ASSERT_EQ(m.sent.size(), 1u);
        EXPECT_EQ(m.sent[0], c.expected) << ToString(c.state);
    }
}

TEST_F(AdManagerTest, AnImpressionRecordGoesWithTheNextRewardOnly) {
    auto& m = RecordingManager::Instance();
    m.Initialize(Infos(true, false), {}, false);
    runner.StepSeconds(0.3);
    adsdk::ImpressionRecord r;
    r.networkName = "n";
    r.publisherRevenue = 0.5;
    // The record arrives through the network's event and is kept by the manager until a reward is
    // logged. The first reward takes it along and uses it up, so the second one, with the same
    // arguments, has no vars.
    AdNetwork::Instance().OnImpressionTracked.Invoke("rv-id", r);
    m.sent.clear();
    m.SendAdLogToServer(ELogState::REWARDED_VIDEO_REWARDED, 2, 0);
    m.SendAdLogToServer(ELogState::REWARDED_VIDEO_REWARDED, 2, 0);
    ASSERT_EQ(m.sent.size(), 2u);
    // Fields that were not filled in still appear, as empty strings, and the revenue is a bare
    // number at this stage.
    EXPECT_EQ(m.sent[0].vars,
              "{ \"net\": \"n\", \"adg\": \"\", \"rev\": 0.5, \"prec\": \"\", \"adt_nm\": \"\", "
              "\"adt_fmt\": \"\", \"cntr\": \"\" }");
    EXPECT_EQ(m.sent[1].vars, std::nullopt);
}

TEST_F(AdManagerTest, AFullRewardedShowRoutesItsStatesWithTheShowsPlacement) {
    auto& m = RecordingManager::Instance();
    m.Initialize(Infos(true, false), {}, false);
    runner.StepSeconds(0.3);
    // Drops what initialisation and the first load recorded, so the list below starts with the
    // show.
    m.sent.clear();
    std::vector<EResult> answers;
    m.ShowAd(EMoPubAdType::REWARDED_VIDEO, 5, 0, [&](EResult r) { answers.push_back(r); });
    runner.StepSeconds(5.1);
    // The network was set to the manual player choice, so the test closes the ad itself. The
    // reward is recorded before this and the close after it, which gives "r@5" ahead of "c@5".
    AdNetwork::Instance().PressClose();
    runner.StepSeconds(1.5);
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::SHOWN_SUCCESS}));
    std::vector<std::string> evts;
    // Joins event and placement so that one comparison checks order and routing: placement 5 lasts
    // through the show, and the load after it is back to -1.
    for (auto& s : m.sent) evts.push_back(s.evt + "@" + std::to_string(s.placement));
    // Played, rewarded, closed, then a second later the answer and a load request for the next ad.
    EXPECT_EQ(evts, (std::vector<std::string>{"s@5", "r@5", "c@5", "l@-1"}));
}

TEST_F(AdManagerTest, TheUserIdIsDerivedOnceStoredAndReused) {
    auto& store = engine::SettingsStore::Current();
    ASSERT_FALSE(store.HasKey(TvlMoPubManager::USER_ID_KEY));
    TvlMoPubManager::Instance().Initialize();
    const int64_t first = TvlMoPubManager::Instance().userId();
    EXPECT_GT(first, 0);
    EXPECT_EQ(store.GetString(TvlMoPubManager::USER_ID_KEY), std::to_string(first));
    // A new instance has no id in memory, so getting the same number again shows that it came from
    // the store.
    TvlMoPubManager::ResetInstance();
    TvlMoPubManager::Instance().Initialize();
    EXPECT_EQ(TvlMoPubManager::Instance().userId(), first);
    store.SetString(TvlMoPubManager::USER_ID_KEY, "42");
    // No reset this time: Initialize reads the store again even on an instance that already has an
    // id, so a changed stored value wins.
    TvlMoPubManager::Instance().Initialize();
    EXPECT_EQ(TvlMoPubManager::Instance().userId(), 42);
}

TEST_F(AdManagerTest, ASecondInitialiseEmptiesTheLogQueueAndLeavesTheKinds) {
    auto& m = TvlMoPubManager::Instance();
    m.Initialize();
    runner.StepSeconds(0.3);
    ASSERT_TRUE(m.IsSdkInitialized());
    // Kept to compare addresses later: the second Initialize must leave this very object in place,
    // not build an equal one.
    TVLMoPubBase* kind = m.kind(EMoPubAdType::REWARDED_VIDEO);
    m.SendAdLogToServer(ELogState::REWARDED_VIDEO_EXPOSED, 2, 0);
    m.SendAdLogToServer(ELogState::INTERSTITIAL_AD_EXPOSED, 1, 0);
    m.Initialize();
    EXPECT_EQ(TVLGSP::AdsLogController::Instance().queuedCount(), 0u);
    EXPECT_FALSE(TVLGSP::AdsLogController::Instance().draining());
    EXPECT_EQ(m.kind(EMoPubAdType::REWARDED_VIDEO), kind);
}

}  // namespace
