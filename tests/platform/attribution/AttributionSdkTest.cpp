/*
 * Drives the local attribution SDK through start, events, conversion data and app links, and
 * checks both the event file it writes and the calls its listener gets. Init, then Start, then a
 * frame of the runner is the order that brings callbacks; events sent before Start are held until
 * it. The data folder outlives a runner, so Restart imitates a second launch and shows what the
 * SDK remembers.
 */
#include "platform/attribution/AttributionSdk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "platform/attribution/AttributionListener.h"
#include "tests/support/FilePermissionsEnforced.h"
#include "tests/support/LogRecorder.h"

namespace {

using platform::AttributionSdk;

// Turns each callback into one line of text in a single list, so a test can compare the order
// across kinds of callback as well as their contents.
struct RecordingListener : platform::AttributionListener {
    std::vector<std::string> calls;
    void onConversionDataSuccess(const std::string& d) override {
        calls.push_back("conversion " + d);
    }
    void onConversionDataFail(const std::string& e) override {
        calls.push_back("conversion failed " + e);
    }
    void onAppOpenAttribution(const std::string& d) override { calls.push_back("open " + d); }
    void onAppOpenAttributionFailure(const std::string& e) override {
        calls.push_back("open failed " + e);
    }
};

// Parses line by line, so a record spread over two lines, or two records on one, would throw and
// fail the test. A missing file gives an empty list.
std::vector<nlohmann::json> ReadEvents(const std::string& path) {
    std::vector<nlohmann::json> events;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
    return events;
}

class AttributionSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        dataDir = engine::testing::BareRunner::MakeTempDir();
        Restart();
    }
    void TearDown() override {
        // The runner goes first: its runtime works in dataDir, and the SDK was handed a pointer to
        // listener, which is still alive at this point.
        runner.reset();
        std::filesystem::remove_all(dataDir);
    }
    // A new run of the program on the same data folder.
    void Restart() {
        // Ends the old runtime before the next one opens the same folder. The SDK belongs to the
        // runtime, so a reference from Instance() must be fetched anew after this, and Init and
        // Start called again.
        runner.reset();
        engine::RuntimeOptions options;
        options.dataDir = dataDir;
        runner = std::make_unique<engine::testing::BareRunner>(options);
    }

    std::string dataDir;
    std::unique_ptr<engine::testing::BareRunner> runner;
    RecordingListener listener;
};

TEST_F(AttributionSdkTest, EachEventIsOneJsonLineAndAnAbsentMapIsNull) {
    auto& sdk = AttributionSdk::Instance();
    sdk.Init("key", "com.fenwold.roadmend", &listener);
    // Sent between Init and Start to show that an early event is kept and not lost: it turns up as
    // the first record below.
    sdk.SendEvent("before_start", AttributionSdk::EventValues{{"k", "v"}});
    EXPECT_FALSE(std::filesystem::exists(sdk.eventsPath()))
        << "nothing is recorded before the start";
    sdk.Start();
    sdk.SendEvent("first_open", std::nullopt);
    sdk.SendEvent("empty", AttributionSdk::EventValues{});
    sdk.SendEvent("purchase",
                  AttributionSdk::EventValues{{"af_revenue", "1.5"}, {"af_currency", "KRW"}});

    auto events = ReadEvents(sdk.eventsPath());
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["event"], "before_start");
    EXPECT_EQ(events[0]["values"]["k"], "v");
    EXPECT_EQ(events[1]["event"], "first_open");
    // An absent map and an empty one stay apart in the record: std::nullopt becomes null, an empty
    // EventValues becomes {}.
    EXPECT_TRUE(events[1]["values"].is_null());
    EXPECT_TRUE(events[2]["values"].is_object());
    EXPECT_TRUE(events[2]["values"].empty());
    EXPECT_EQ(events[3]["values"]["af_currency"], "KRW");
    // The early event is covered too, so what was queued before Start carries the same app id and
    // a time like the rest.
    for (const auto& e : events) {
        EXPECT_EQ(e["app_id"], "com.fenwold.roadmend");
        EXPECT_TRUE(e["time"].is_string());
    }
}

TEST_F(AttributionSdkTest, ConversionArrivesOnALaterFrameAndKnowsTheFirstLaunch) {
    AttributionSdk::Instance().Init("key", "app", &listener);
    AttributionSdk::Instance().Start();
    EXPECT_TRUE(listener.calls.empty())
        << "callbacks come from the main loop, not from inside Start";
    // One frame is enough to bring the conversion, and it brings it once.
    runner->Step();
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], R"(conversion {"af_status":"Organic","is_first_launch":true})");

    // The install record left by the first launch is what turns is_first_launch to false here;
    // with a fresh folder it would be true again.
    Restart();
    listener.calls.clear();
    AttributionSdk::Instance().Init("key", "app", &listener);
    AttributionSdk::Instance().Start();
    runner->Step();
    ASSERT_EQ(listener.calls.size(), 1u);
    EXPECT_EQ(listener.calls[0], R"(conversion {"af_status":"Organic","is_first_launch":false})");
}

TEST_F(AttributionSdkTest, AnUnreadableDataFolderIsAnErrorAndTheStartStillAnswers) {
    namespace fs = std::filesystem;
    testsupport::LogRecorder log;
    // A process with root rights ignores permission bits, and the test would prove nothing; ok()
    // says whether they take effect here.
    testsupport::FilePermissionsEnforced enforced;
    ASSERT_TRUE(enforced.ok());
    // Taken away after SetUp has made the runner, so it is the SDK's own read in Start that meets
    // the closed folder.
    fs::permissions(dataDir, fs::perms::none);
    auto& sdk = AttributionSdk::Instance();
    sdk.Init("key", "app", &listener);
    sdk.Start();
    runner->Step();
    // Given back before the checks, so that TearDown can remove the folder whatever they find.
    fs::permissions(dataDir, fs::perms::owner_all);
    // When the install record cannot be read, the SDK does not claim a first launch: it answers
    // false, though this folder has never seen a start.
    EXPECT_EQ(listener.calls, std::vector<std::string>{
                                  R"(conversion {"af_status":"Organic","is_first_launch":false})"});
    EXPECT_TRUE(log.HasContaining("[AttributionSdk] cannot read " + dataDir +
                                  "/attribution_install.json (Permission denied)"))
        << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

TEST_F(AttributionSdkTest, FailuresAndAppOpensReachTheListener) {
    auto& sdk = AttributionSdk::Instance();
    sdk.Init("key", "app", &listener);
    // Set before Start, since that is where the conversion is requested.
    sdk.FailNextConversion("network down");
    sdk.Start();
    sdk.OpenedFromLink("roadmend://stage/12");
    sdk.OpenedFromLink("");
    runner->Step();
    // The three answers come in the order they were caused, all in the one frame. An empty link is
    // reported as a failure and not passed on as an opening.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{
                  "conversion failed network down",
                  R"(open {"link":"roadmend://stage/12","af_status":"Non-organic"})",
                  "open failed no link",
              }));
}

TEST_F(AttributionSdkTest, StartNeedsInitAndAKey) {
    auto& sdk = AttributionSdk::Instance();
    sdk.Start();
    EXPECT_FALSE(sdk.isStarted());
    // An Init with an empty key leaves the SDK unable to start, but does not spoil it: the Init
    // with a key below still works.
    sdk.Init("", "app", &listener);
    sdk.Start();
    EXPECT_FALSE(sdk.isStarted());
    sdk.Init("key", "app", &listener);
    sdk.Start();
    sdk.Start();
    EXPECT_TRUE(sdk.isStarted());
    // The second Start on a running SDK is not counted, so calling it twice does no extra work.
    EXPECT_EQ(sdk.startCount(), 1);
}

}  // namespace
