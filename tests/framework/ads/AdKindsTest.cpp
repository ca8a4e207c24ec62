// Ad kinds over the local network: the order of show refusals, one answer per show, rewards around
// the close, the re-request limit and the log states of whole shows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "framework/ads/TVLMoPubImpressionData.h"
#include "framework/ads/TVLMoPubInterstitialAd.h"
#include "framework/ads/TVLMoPubRewardedVideo.h"
#include "platform/adsdk/AdNetwork.h"

using namespace TVLGSP::Ads;
using adsdk::AdNetwork;

namespace {

// Runs ad kinds against the shared local network and records what they report: log states, answers
// to shows and calls of the after-show hook. Time passes only when a test steps the runner, so
// delays can be checked on either side of their limits.
struct AdKindsTest : ::testing::Test {
    engine::testing::BareRunner runner;
    AdNetwork& net = AdNetwork::Instance();
    std::vector<ELogState> states;
    std::vector<EResult> answers;
    bool condition = true;
    int afterHooks = 0;

    void SetUp() override {
        runner.EmptyScene();
        adsdk::AdNetworkSettings s;
        s.choice = adsdk::PlayerChoice::Manual;  // the tests drive the network's events themselves
        s.loadDelay = 0.1;
        s.initDelay = 0.05;
        // The network is a single shared instance, so each test resets it to drop what an earlier
        // one left behind.
        net.Reset(s);
        net.Initialize({"rv", adsdk::LogLevel::None, false, {}});
        // Longer than the 0.05 s initialisation delay, so the network is ready when the test body
        // starts.
        runner.StepSeconds(0.1);
        // Debug mode is static and would carry over between tests.
        TVLMoPubBase::SetIsDebugMode(false);
    }
    template <typename Kind>
    std::shared_ptr<TVLMoPubBase> Make(EMoPubAdType type, const char* id) {
        auto kind = std::make_shared<Kind>();
        // The condition is read through the fixture at the moment it is asked, so a test can
        // change it after the kind is built. The hook merely counts its calls.
        kind->SetTVLMoPubAdInfo(TVLMoPubAdInfo(
            type, std::vector<std::string>{id}, [this](int) { return condition; }, nullptr,
            [this](int) { ++afterHooks; }));
        kind->SendAdLogToServerAction.Add([this](ELogState s) { states.push_back(s); });
        return kind;
    }
    TVLMoPubBase::Callback Answer() {
        return [this](EResult r) { answers.push_back(r); };
    }
    // Gets an ad ready and then forgets the states logged on the way, so a test sees just those of
    // its show. The 0.2 s wait covers the 0.1 s load delay. A failed assertion here leaves this
    // helper but not the calling test.
    void Load(TVLMoPubBase& kind) {
        kind.RequestAd(true, 0);
        runner.StepSeconds(0.2);
        ASSERT_TRUE(kind.IsAdLoaded());
        states.clear();
    }
};

TEST_F(AdKindsTest, ShowRefusalsComeInOrderWithOneAnswerEach) {
    auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
    // Nothing is loaded yet either, so this also shows that the placement is checked before the
    // fill.
    kind->ShowAd(0, Answer());
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::WRONG_PLACEMENT_ID}));
    // Not loaded: NO_FILLED and an immediate load request with the failure count at 0.
    kind->RequestAd(false, 0);
    // The unforced request raises the count but logs no fill request: the single one found below
    // comes from the refused show.
    EXPECT_EQ(kind->adRequestFailedCount(), 1);
    condition = false;  // asked only once an ad is loaded
    kind->ShowAd(2, Answer());
    EXPECT_EQ(answers.back(), EResult::NO_FILLED);
    EXPECT_EQ(kind->adRequestFailedCount(), 0);
    EXPECT_EQ(states, (std::vector<ELogState>{ELogState::REWARDED_VIDEO_FILL_REQUEST}));
    runner.StepSeconds(0.2);
    ASSERT_TRUE(kind->IsAdLoaded());
    condition = false;
    kind->ShowAd(2, Answer());
    EXPECT_EQ(answers.back(), EResult::CUSTOME_CONDITION_FALSE);
    // A refused show must not leave its placement behind, or the kind would look busy.
    EXPECT_EQ(kind->currentPlacementId(), 0);
    condition = true;
    kind->ShowAd(-1, Answer());  // negative placements are not refused
    EXPECT_EQ(kind->currentPlacementId(), -1);
    EXPECT_EQ(answers.size(), 3u) << "the accepted show answers later";
    kind->ShowAd(0, Answer());  // the placement is checked before the running show
    EXPECT_EQ(answers.back(), EResult::WRONG_PLACEMENT_ID);
    // Long enough for the player's countdown to end and the reward to arrive before the close.
    runner.StepSeconds(5.1);
    net.PressClose();
    // The answer is held back for a second after the close to let a late reward in, so the wait
    // has to be longer than that.
    runner.StepSeconds(1.2);
    // Four refusals and one success: every call to ShowAd was answered once.
    EXPECT_EQ(answers.size(), 5u);
    EXPECT_EQ(answers.back(), EResult::SHOWN_SUCCESS);
}

TEST_F(AdKindsTest, ASecondShowDuringAShowIsRefusedAndTheFirstStillAnswersOnce) {
    auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
    Load(*kind);
    int first = 0;
    kind->ShowAd(3, [&](EResult r) {
        ++first;
        EXPECT_EQ(r, EResult::SHOWN_SUCCESS);
    });
    kind->ShowAd(4, Answer());
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::ALREADY_RUNNING}));
    runner.StepSeconds(5.1);  // countdown over: reward
    net.PressClose();
    runner.StepSeconds(1.1);
    EXPECT_EQ(first, 1);
    // Extra time in which a wrongly repeated answer would turn up.
    runner.StepSeconds(2);
    EXPECT_EQ(first, 1);
    // The hook runs for the accepted show, not for the refused one.
    EXPECT_EQ(afterHooks, 1);
    // The closing fill request is the kind loading its next ad without being asked.
    EXPECT_EQ(states,
              (std::vector<ELogState>{
                  ELogState::REWARDED_VIDEO_PLAYED, ELogState::REWARDED_VIDEO_REWARDED,
                  ELogState::REWARDED_VIDEO_CLOSED, ELogState::REWARDED_VIDEO_FILL_REQUEST}));
}

TEST_F(AdKindsTest, ARewardCountsUpToOneSecondAfterTheClose) {
    struct Case {
        double rewardAfterClose;  // < 0: no reward at all
        EResult expected;
    } cases[] = {{-1, EResult::SHOWN_FAILED},
                 {0.0, EResult::SHOWN_SUCCESS},
                 {0.9, EResult::SHOWN_SUCCESS},
                 {1.2, EResult::SHOWN_FAILED}};
    for (const auto& c : cases) {
        answers.clear();
        auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
        Load(*kind);
        kind->ShowAd(2, Answer());
        // The events are raised by hand instead of through the player, which sets the gap between
        // close and reward exactly.
        net.OnRewardedVideoClosed.Invoke("rv");
        if (c.rewardAfterClose >= 0) {
            runner.StepSeconds(c.rewardAfterClose);
            net.OnRewardedVideoReceivedReward.Invoke("rv", "reward", 1);
        }
        // Passes the one-second window even when the reward came at once. In the 1.2 s case the
        // failed answer has already gone out, and the late reward must not add a second.
        runner.StepSeconds(1.5);
        EXPECT_EQ(answers, (std::vector<EResult>{c.expected}))
            << "reward " << c.rewardAfterClose << " s after";
        // Each case gets a new kind and a freshly initialised network, so no pending close or
        // reward reaches the next one.
        kind->Dispose();
        net.Reset(net.settings());
        net.Initialize({"rv", adsdk::LogLevel::None, false, {}});
        runner.StepSeconds(0.1);
    }
}

TEST_F(AdKindsTest, AStrayCloseOfAnEarlierShowLeavesTheNextShowAlone) {
    auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
    Load(*kind);
    net.settings().choice = adsdk::PlayerChoice::FailToPlay;
    kind->ShowAd(2, Answer());
    runner.StepSeconds(0.11);  // the failed play has arrived; its answer is 0.033 s away
    // This close starts its own one-second wait, which is still running when the next show begins.
    net.OnRewardedVideoClosed.Invoke("rv");  // and the network closes the first show as well
    runner.StepSeconds(0.1);
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::SHOWN_FAILED}));
    net.settings().choice = adsdk::PlayerChoice::Manual;
    Load(*kind);
    kind->ShowAd(3, Answer());
    // The stray close falls due about 1 s after it was raised. Some 0.3 s went by in the steps and
    // the load before this show, so the moment lies well inside this wait.
    runner.StepSeconds(1.5);  // the first show's delayed close has come and gone
    EXPECT_EQ(answers.size(), 1u) << "the second show is not answered by the first one's close";
    EXPECT_EQ(kind->currentPlacementId(), 3);
    net.OnRewardedVideoReceivedReward.Invoke("rv", "reward", 1);
    net.OnRewardedVideoClosed.Invoke("rv");
    runner.StepSeconds(1.5);
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::SHOWN_FAILED, EResult::SHOWN_SUCCESS}));
}

TEST_F(AdKindsTest, AShowWhoseCloseNeverComesIsAnsweredFailedAfterTheBound) {
    auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
    Load(*kind);
    kind->ShowAd(2, Answer());
    // The reward alone does not settle the show; the answer waits for the close, and without one
    // the show counts as failed.
    net.OnRewardedVideoReceivedReward.Invoke("rv", "reward", 1);
    // Stops one second short of the limit; the next step goes one second past it.
    runner.StepSeconds(TVLMoPubBase::SHOW_ANSWER_LIMIT_SECS - 1);
    EXPECT_TRUE(answers.empty()) << "a long show is still waited for";
    runner.StepSeconds(2);
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::SHOWN_FAILED}));
    EXPECT_EQ(kind->currentPlacementId(), 0);
    // The lost close turning up later answers nothing more.
    net.OnRewardedVideoClosed.Invoke("rv");
    runner.StepSeconds(1.5);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(AdKindsTest, ThreeReRequestsAfterLoadFailuresAndNoneAfterTheFourth) {
    // No load can succeed, so each request ends in a failure.
    net.settings().fillRate = 0;
    auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
    kind->RequestAd(true, 0);
    runner.StepSeconds(3);
    // The forced request, then three automatic ones; each failure reports FAILED.
    EXPECT_EQ(net.loadRequests(adsdk::AdFormat::Rewarded), 4);
    EXPECT_EQ(std::count(states.begin(), states.end(), ELogState::REWARDED_VIDEO_FAILED), 4);
    EXPECT_EQ(std::count(states.begin(), states.end(), ELogState::REWARDED_VIDEO_FILL_REQUEST), 4);
    // A fifth request would show up in this further wait.
    runner.StepSeconds(3);
    EXPECT_EQ(net.loadRequests(adsdk::AdFormat::Rewarded), 4);
}

TEST_F(AdKindsTest, AFailedNetworkShowAnswersAtOnceAndFreesTheKind) {
    auto kind = Make<TVLMoPubInterstitialAd>(EMoPubAdType::INTERSTITIAL_AD, "in");
    Load(*kind);
    net.settings().choice = adsdk::PlayerChoice::FailToPlay;  // the network refuses the show
    kind->ShowAd(1, Answer());
    // No step is needed: the refusal is answered before ShowAd returns.
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::SHOWN_FAILED}));
    EXPECT_EQ(afterHooks, 1);
    // The placement is back to 0, which lets the next show through.
    EXPECT_EQ(kind->currentPlacementId(), 0);
    net.settings().choice = adsdk::PlayerChoice::Manual;
    Load(*kind);
    kind->ShowAd(1, Answer());
    EXPECT_EQ(kind->currentPlacementId(), 1) << "the next show is accepted";
}

TEST_F(AdKindsTest, AShowAskedForFromInsideTheAnswerIsRefusedAsRunning) {
    auto kind = Make<TVLMoPubInterstitialAd>(EMoPubAdType::INTERSTITIAL_AD, "in");
    // Records the result of the inner show only, so the outer answer never appears in the list.
    // The kind must still count as running while it calls back.
    auto showAgain = [&](EResult) { kind->ShowAd(1, Answer()); };
    for (auto choice : {adsdk::PlayerChoice::FailToPlay, adsdk::PlayerChoice::Manual}) {
        SCOPED_TRACE(adsdk::PlayerChoiceName(choice));
        answers.clear();
        // Loaded before the choice is set, as each round needs a ready ad whatever the player will
        // do with it.
        Load(*kind);
        net.settings().choice = choice;  // fail: answered at once; manual: answered once shown
        kind->ShowAd(1, showAgain);
        runner.StepSeconds(0.1);
        EXPECT_EQ(answers, (std::vector<EResult>{EResult::ALREADY_RUNNING}));
        // The refused inner show must neither take over the placement nor keep it from being
        // released.
        EXPECT_EQ(kind->currentPlacementId(), 0);
        runner.StepSeconds(2.0);
        net.PressClose();
        runner.StepSeconds(0.1);
    }
}

TEST_F(AdKindsTest, AnInterstitialAnswersShortlyAfterItIsShownAndReloadsAfterDismissal) {
    auto kind = Make<TVLMoPubInterstitialAd>(EMoPubAdType::INTERSTITIAL_AD, "in");
    Load(*kind);
    kind->ShowAd(1, Answer());
    runner.StepSeconds(0.1);
    // With no reward to earn, an interstitial is reported as SHOWN_FAILED even though it did
    // appear; callers cannot read this as a missing ad.
    EXPECT_EQ(answers, (std::vector<EResult>{EResult::SHOWN_FAILED}));
    ASSERT_NE(net.current(), nullptr) << "answered while still on screen";
    runner.StepSeconds(2.0);
    net.PressClose();
    runner.StepSeconds(0.1);
    // The kind asks for a new ad twice, once after the ad is shown and once after it is dismissed.
    EXPECT_EQ(states,
              (std::vector<ELogState>{
                  ELogState::INTERSTITIAL_AD_PLAYED, ELogState::INTERSTITIAL_AD_SHOWN,
                  ELogState::INTERSTITIAL_AD_FILL_REQUEST, ELogState::INTERSTITIAL_AD_DISMISSED,
                  ELogState::INTERSTITIAL_AD_FILL_REQUEST}));
}

TEST_F(AdKindsTest, DebugModeAloneDecidesWhetherKindsLog) {
    std::vector<std::string> lines;
    int id = engine::Log::AddListener(
        [&](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
    auto kind = Make<TVLMoPubRewardedVideo>(EMoPubAdType::REWARDED_VIDEO, "rv");
    // A missing answer callback is allowed, even on a refusal.
    kind->ShowAd(0, nullptr);
    EXPECT_TRUE(lines.empty());
    TVLMoPubBase::SetIsDebugMode(true);
    // Turns off the echo of the expected line; listeners still receive it.
    engine::Log::SetEcho(false);
    kind->ShowAd(0, nullptr);
    engine::Log::SetEcho(true);
    TVLMoPubBase::SetIsDebugMode(false);
    // The listener holds a reference to the local list, so it must be gone before the test
    // returns.
    engine::Log::RemoveListener(id);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "[TVLGSP.Ads.TVLMoPubRewardedVideo] [ShowAd] placement id is wrong(0).");
}

TEST(AdInfo, DropsAbsentAndEmptyIds) {
    TVLMoPubAdInfo info(EMoPubAdType::REWARDED_VIDEO,
                        std::vector<std::optional<std::string>>{std::nullopt, "", "abc"});
    EXPECT_EQ(info.AdUnitIds(), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(info.GetRepresentedAdUnitId(), "abc");
    TVLMoPubAdInfo none(EMoPubAdType::INTERSTITIAL_AD, std::vector<std::string>{});
    // An empty list gives an empty string, so asking for the representative id needs no check
    // beforehand.
    EXPECT_EQ(none.GetRepresentedAdUnitId(), "");
}

TEST(ImpressionData, TextAndJsonForms) {
    adsdk::ImpressionRecord r;
    r.networkName = "net";
    r.publisherRevenue = 0.0125;
    r.country = "KR";
    TVLMoPubImpressionData d(r);
    // Text fields that were never set come out empty, but their labels stay.
    EXPECT_EQ(d.ToString(), "net: net, adg: , rev: 0.0125, prec: , adt_nm: , adt_fmt: , cntr: KR");
    EXPECT_EQ(
        d.ToJsonString(),
        "{ \"net\": \"net\", \"adg\": \"\", \"rev\": 0.0125, \"prec\": \"\", \"adt_nm\": \"\", "
        "\"adt_fmt\": \"\", \"cntr\": \"KR\" }");
    // The exponent has at least two digits and a capital E.
    EXPECT_EQ(FormatGeneral(1e-05), "1E-05");
    EXPECT_EQ(FormatGeneral(3), "3");
    // Whole numbers stay plain up to 15 digits; exponents only below 1E-04 or from 1E+15.
    struct Case {
        double value;
        const char* text;
    } cases[] = {{10, "10"},           {150, "150"},
                 {-60, "-60"},         {0, "0"},
                 {0.0001, "0.0001"},   {0.00012, "0.00012"},
                 {123.456, "123.456"}, {1.5e20, "1.5E+20"},
                 {1e15, "1E+15"},      {1e14, "100000000000000"}};
    for (const auto& c : cases) EXPECT_EQ(FormatGeneral(c.value), c.text);
    EXPECT_EQ(FormatGeneralSingle(0.1f), "0.1") << "a float is written with a float's digits";
    // A float gets about 7 significant digits, so 1e7 with its 8 digits already switches to an
    // exponent, far sooner than a double does.
    EXPECT_EQ(FormatGeneralSingle(1e7f), "1E+07");
    r.adGroupName = "say \"hi\"";
    // The quotes are escaped with backslashes, which keeps the JSON readable by a parser.
    EXPECT_NE(TVLMoPubImpressionData(r).ToJsonString().find("\"adg\": \"say \\\"hi\\\"\""),
              std::string::npos)
        << "a quote from the network stays inside its string";
}

}  // namespace
