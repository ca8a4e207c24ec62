// The local advertising network: loads, fills and failures, the shows and what the simulated player
// does, expiry, and that every event arrives on a later frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/BareRunner.h"
#include "platform/adsdk/AdNetwork.h"

using adsdk::AdFormat;
using adsdk::AdNetwork;
using adsdk::PlayerChoice;

namespace {

// Records the network's callbacks as "name:id" strings in the order they arrive, so a test can
// compare a whole show with a list. The network is one shared instance, so SetUp configures it
// afresh for each test.
struct AdNetworkTest : ::testing::Test {
    engine::testing::BareRunner runner;
    AdNetwork& net = AdNetwork::Instance();
    std::vector<std::string> events;

    void SetUp() override {
        runner.EmptyScene();
        Configure(PlayerChoice::WatchToEnd);
    }
    // Resets the network with new settings and then adds the recording handlers. The order
    // matters, and the exact event lists below hold only because Reset drops the handlers of an
    // earlier Configure; otherwise each event would be recorded twice. A test that calls this
    // again must also call Init again before it can load an ad.
    void Configure(PlayerChoice choice, double fill = 1.0) {
        adsdk::AdNetworkSettings s;
        s.choice = choice;
        s.fillRate = fill;
        s.rewardedSeconds = 1.5;
        s.expirySeconds = 30;
        net.Reset(s);
        // Builds a handler that remembers its event name by value, because the handler outlives
        // this call.
        auto rec = [this](const char* name) {
            return [this, name](const std::string& id) {
                events.push_back(std::string(name) + ":" + id);
            };
        };
        // The same for events that carry a second string, which is left out of the record.
        auto rec2 = [this](const char* name) {
            return [this, name](const std::string& id, const std::string&) {
                events.push_back(std::string(name) + ":" + id);
            };
        };
        net.OnSdkInitialized.Add(rec("init"));
        net.OnRewardedVideoLoaded.Add(rec("loaded"));
        net.OnRewardedVideoFailed.Add(rec2("failed"));
        net.OnRewardedVideoShown.Add(rec("shown"));
        net.OnRewardedVideoExpired.Add(rec("expired"));
        net.OnRewardedVideoFailedToPlay.Add(rec2("failed-to-play"));
        net.OnRewardedVideoReceivedReward.Add([this](const std::string& id, const std::string&,
                                                     float) { events.push_back("reward:" + id); });
        net.OnRewardedVideoClosed.Add(rec("closed"));
        net.OnInterstitialLoaded.Add(rec("i-loaded"));
        net.OnInterstitialShown.Add(rec("i-shown"));
        net.OnInterstitialDismissed.Add(rec("i-dismissed"));
        // The format is optional in the record, so a missing one shows up as "?" in the list
        // instead of being dereferenced.
        net.OnImpressionTracked.Add(
            [this](const std::string& id, const adsdk::ImpressionRecord& r) {
                events.push_back("impression:" + id + ":" + r.adUnitFormat.value_or("?"));
            });
    }
    // Initialisation reports on a later frame; 0.3 s is enough for the "init" event to arrive
    // before the test goes on.
    void Init() {
        net.Initialize({"unit", adsdk::LogLevel::None, false, {}});
        runner.StepSeconds(0.3);
    }
};

TEST_F(AdNetworkTest, LoadsFillAfterTheirDelayNeverInTheSameFrame) {
    Init();
    ASSERT_EQ(events, (std::vector<std::string>{"init:unit"}));
    net.RequestRewardedVideo("unit", 99999, 99999);
    EXPECT_FALSE(net.HasRewardedVideo("unit"));
    // One frame is too soon for the load, so the list still holds just the init event.
    runner.Step();
    EXPECT_EQ(events.size(), 1u);
    runner.StepSeconds(0.5);
    EXPECT_TRUE(net.HasRewardedVideo("unit"));
    EXPECT_EQ(events.back(), "loaded:unit");
}

// Takes the three causes one at a time. The first request runs without Init, the second with a
// fill rate of 0, the third with full fill but no connection, so each failure has a single cause.
TEST_F(AdNetworkTest, LoadsFailWithoutFillConnectionOrInitialisation) {
    net.RequestRewardedVideo("unit", 0, 0);
    runner.StepSeconds(0.6);
    EXPECT_EQ(events.back(), "failed:unit") << "not initialised";
    Configure(PlayerChoice::WatchToEnd, 0.0);
    Init();
    net.RequestRewardedVideo("unit", 0, 0);
    runner.StepSeconds(0.6);
    EXPECT_EQ(events.back(), "failed:unit") << "no fill";
    Configure(PlayerChoice::WatchToEnd, 1.0);
    Init();
    runner.runtime().OverrideReachability(engine::Reachability::NotReachable);
    net.RequestRewardedVideo("unit", 0, 0);
    runner.StepSeconds(0.6);
    EXPECT_EQ(events.back(), "failed:unit") << "offline";
    EXPECT_FALSE(net.HasRewardedVideo("unit"));
}

TEST_F(AdNetworkTest, PlayerChoicesDecideRewardAndClose) {
    struct Case {
        PlayerChoice choice;
        std::vector<std::string> after;
    } cases[] = {
        {PlayerChoice::WatchToEnd,
         {"shown:unit", "impression:unit:Rewarded Video", "reward:unit", "closed:unit"}},
        {PlayerChoice::CloseEarly, {"shown:unit", "impression:unit:Rewarded Video", "closed:unit"}},
        {PlayerChoice::FailToPlay, {"failed-to-play:unit"}},
    };
    for (const auto& c : cases) {
        events.clear();
        Configure(c.choice);
        Init();
        net.RequestRewardedVideo("unit", 0, 0);
        runner.StepSeconds(0.6);
        // Drops the init and loaded events, so the comparison below covers the show alone.
        events.clear();
        ASSERT_TRUE(net.ShowRewardedVideo("unit").ok);
        EXPECT_FALSE(net.ShowRewardedVideo("unit").ok) << "one ad at a time";
        // Twice the 1.5 s length of a rewarded ad, so the show is over whichever choice is made.
        runner.StepSeconds(3.0);
        EXPECT_EQ(events, c.after) << adsdk::PlayerChoiceName(c.choice);
        EXPECT_EQ(net.current(), nullptr);
        EXPECT_FALSE(net.HasRewardedVideo("unit")) << "a shown ad is used up";
    }
}

TEST_F(AdNetworkTest, ManualCloseOnlyOnceTheButtonShows) {
    // With Manual the simulated player does nothing by itself, and the show stays open until the
    // test presses close.
    Configure(PlayerChoice::Manual);
    Init();
    net.RequestInterstitial("inter", "", "");
    runner.StepSeconds(0.6);
    ASSERT_TRUE(net.IsInterstitialReady("inter"));
    ASSERT_TRUE(net.ShowInterstitial("inter").ok);
    runner.StepSeconds(1.0);
    ASSERT_NE(net.current(), nullptr);
    // At 1 s the press must be ignored and the ad must stay current.
    net.PressClose();
    EXPECT_NE(net.current(), nullptr) << "an interstitial cannot be closed before 2 s";
    // 1.0 + 1.1 = 2.1 s, just past the 2 s after which an interstitial can be closed.
    runner.StepSeconds(1.1);
    EXPECT_TRUE(net.current()->closeVisible);
    net.PressClose();
    runner.Step();
    EXPECT_EQ(net.current(), nullptr);
    EXPECT_EQ(events.back(), "i-dismissed:inter");
}

TEST_F(AdNetworkTest, LoadedAdsExpire) {
    Init();
    net.RequestRewardedVideo("unit", 0, 0);
    runner.StepSeconds(0.6);
    // The ad was loaded during the first 0.6 s. The first test shows a load done within a frame
    // and 0.5 s, so at 30.6 s the ad is older than its 30 s limit.
    runner.StepSeconds(30);
    EXPECT_FALSE(net.HasRewardedVideo("unit"));
    EXPECT_EQ(events.back(), "expired:unit");
    EXPECT_FALSE(net.ShowRewardedVideo("unit").ok);
}

}  // namespace

namespace {
// Goes through the overlay's own button, where the manual test above calls PressClose directly.
// This covers the button's visibility and its link to the network as well.
TEST_F(AdNetworkTest, TheOverlayCoversTheScreenAndItsCloseButtonEndsTheShow) {
    Configure(PlayerChoice::Manual);
    Init();
    net.RequestRewardedVideo("unit", 0, 0);
    runner.StepSeconds(0.6);
    ASSERT_TRUE(net.ShowRewardedVideo("unit").ok);
    // Gives the overlay frames to appear before the dump and the click look for it.
    runner.Step(2);
    EXPECT_NE(runner.DumpJson().find("\"showing\": true"), std::string::npos);
    EXPECT_EQ(runner.Click("AdOverlay/Card/Close"), engine::ClickResult::NotClickable)
        << "hidden until the reward";
    // Passes the 1.5 s of the rewarded ad, after which the close button can be clicked.
    runner.StepSeconds(1.6);
    EXPECT_EQ(runner.Click("AdOverlay/Card/Close"), engine::ClickResult::Clicked);
    runner.Step(2);
    EXPECT_EQ(net.current(), nullptr);
    EXPECT_EQ(events.back(), "closed:unit");
    EXPECT_NE(runner.DumpJson().find("\"showing\": false"), std::string::npos);
}
}  // namespace
