/*
 * Checks when the attribution SDK is started and when an event reaches its file, depending on the
 * developer key, the player's consent and the sending switch. The fixture points the settings at a
 * temporary directory. Run writes BuildSettings.json there, starts a BareRunner on it and sets the
 * consent, so a test calls it before touching the configuration. Initialze and SendEvent then
 * leave their traces in the SDK singleton, in the events file with one JSON object per line, and
 * in the recorded log, and the expectations read all three.
 */
#include "framework/ads/TvlAppsFlyerConfiguration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "framework/settings/EventSharing.h"
#include "platform/attribution/AttributionSdk.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScopedEnv.h"

namespace {

using TVLGSP::TvlAppsFlyerConfiguration;

class TvlAppsFlyerConfigurationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        _root = engine::testing::BareRunner::MakeTempDir();
        // Has to be set before Run creates the runner, so that settings kept by the XDG convention
        // come from the temporary directory and not from the home of whoever runs the tests.
        env.Set("XDG_CONFIG_HOME", (_root / "config").string());
        // A key left in the shell would win over the asset, and both the asset key test and the
        // test without a key would then fail.
        env.Set("ROADMEND_APPSFLYER_DEV_KEY", std::nullopt);
        logLines.Clear();  // only what the test itself causes
    }
    void TearDown() override {
        // The runner goes first, while its directory, the log recorder and the environment are
        // still there. Left to the destructors it would be the last of the members to go.
        runner.reset();
        std::filesystem::remove_all(_root);
    }
    // The player has agreed to share events unless `share` says otherwise (nullopt: not asked).
    void Run(const std::string& buildSettings, std::optional<bool> share = true) {
        std::filesystem::create_directories(_root / "Resources");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the runner starts.
        std::ofstream(_root / "Resources" / "BuildSettings.json") << buildSettings;
        engine::RuntimeOptions options;
        options.resourcesDir = (_root / "Resources").string();
        runner = std::make_unique<engine::testing::BareRunner>(options);
        // With nullopt nothing is set at all, which is a different case from an explicit false.
        if (share) Tavrel::EventSharing::Set(*share);
    }
    bool Logged(const std::string& text) const { return logLines.HasContaining(text); }

    std::unique_ptr<engine::testing::BareRunner> runner;
    testsupport::LogRecorder logLines;
    testsupport::ScopedEnv env;

  private:
    std::filesystem::path _root;
};

TEST_F(TvlAppsFlyerConfigurationTest, InitialisesOnceAndSendsFirstOpenWithoutValues) {
    Run(R"({"appsFlyerDevKey": "Qw7rTn2pLx9vHs4kBz6mYc"})");
    auto& config = TvlAppsFlyerConfiguration::Instance();
    EXPECT_EQ(config.DEV_KEY(), "Qw7rTn2pLx9vHs4kBz6mYc");
    EXPECT_FALSE(config.Isinitialized());
    config.Initialze();
    // The second call must change nothing: the start count below stays at 1.
    config.Initialze();
    EXPECT_TRUE(config.Isinitialized());
    auto& sdk = platform::AttributionSdk::Instance();
    EXPECT_EQ(sdk.startCount(), 1);
    EXPECT_EQ(sdk.appId(), "com.fenwold.roadmend");
    EXPECT_TRUE(sdk.isDebug());

    TvlAppsFlyerConfiguration::SendEvent("first_open", std::nullopt);
    std::ifstream in(sdk.eventsPath());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "first_open");
    // A non-const json also gives null for a missing key, so this holds whether the field is null
    // or left out.
    EXPECT_TRUE(event["values"].is_null());
    EXPECT_FALSE(std::getline(in, line)) << "one event, one line";

    // The conversion data is looked for after one frame has run.
    runner->Step();
    EXPECT_TRUE(Logged("[AttributionSdk] didReceiveConversionData: {\"af_status\":\"Organic\""));
    EXPECT_FALSE(Logged("Qw7rTn2pLx9vHs4kBz6mYc")) << "the key is never written to the log";
}

TEST_F(TvlAppsFlyerConfigurationTest, WithoutAConfiguredKeyItSaysSoAndStaysUninitialised) {
    Run("{}");
    auto& config = TvlAppsFlyerConfiguration::Instance();
    config.Initialze();
    EXPECT_FALSE(config.Isinitialized());
    EXPECT_FALSE(platform::AttributionSdk::Instance().isStarted());
    EXPECT_TRUE(Logged("no developer key is configured"));
}

// A replay's switch: the configuration reads as initialised, as in the recorded run, but the SDK
// is never started and no event reaches it.
TEST_F(TvlAppsFlyerConfigurationTest, WithSendingOffNothingReachesTheSdk) {
    Run(R"({"appsFlyerDevKey": "Qw7rTn2pLx9vHs4kBz6mYc"})");
    // The switch is thrown before Initialze, because that is the call that would start the SDK.
    TvlAppsFlyerConfiguration::SetSendEvents(false);
    auto& config = TvlAppsFlyerConfiguration::Instance();
    config.Initialze();
    TvlAppsFlyerConfiguration::SendEvent("first_open", std::nullopt);
    EXPECT_TRUE(config.Isinitialized());
    auto& sdk = platform::AttributionSdk::Instance();
    EXPECT_FALSE(sdk.isStarted());
    // The file must not exist at all; an empty one would already mean that the SDK had opened it.
    EXPECT_FALSE(std::filesystem::exists(sdk.eventsPath()));
    EXPECT_TRUE(Logged("\"first_open\" not sent"));
}

// Not asked, or said no: the SDK is not started and no event reaches it; after a yes it starts.
TEST_F(TvlAppsFlyerConfigurationTest, WithoutThePlayersYesTheSdkIsNotStarted) {
    for (const std::optional<bool> share : {std::optional<bool>(), std::optional<bool>(false)}) {
        SCOPED_TRACE(share ? "no" : "not asked");
        Run(R"({"appsFlyerDevKey": "Qw7rTn2pLx9vHs4kBz6mYc"})", share);
        auto& config = TvlAppsFlyerConfiguration::Instance();
        config.Initialze();
        TvlAppsFlyerConfiguration::SendEvent("first_open", std::nullopt);
        EXPECT_FALSE(config.Isinitialized());
        auto& sdk = platform::AttributionSdk::Instance();
        EXPECT_FALSE(sdk.isInitialized());
        EXPECT_FALSE(std::filesystem::exists(sdk.eventsPath()));
        EXPECT_TRUE(Logged("\"first_open\" not sent"));

        // The refused Initialze has to leave the same configuration object able to start later,
        // without a new runner.
        Tavrel::EventSharing::Set(true);
        config.Initialze();
        TvlAppsFlyerConfiguration::SendEvent("first_open", std::nullopt);
        EXPECT_TRUE(config.Isinitialized());
        // This holds in the second round too, so no count may carry over from the first runner.
        EXPECT_EQ(sdk.startCount(), 1);
        std::ifstream in(sdk.eventsPath());
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) ++lines;
        EXPECT_EQ(lines, 1) << "only the event sent after the yes";
        // Run builds the new runner before the assignment frees the old one, so without this reset
        // two would exist at once.
        runner.reset();
    }
}

TEST_F(TvlAppsFlyerConfigurationTest, EnvironmentKeyOverridesTheAsset) {
    // Both sources hold a key here, so the result shows which one takes precedence.
    env.Set("ROADMEND_APPSFLYER_DEV_KEY", "EnvKey0000000000000000");
    Run(R"({"appsFlyerDevKey": "Qw7rTn2pLx9vHs4kBz6mYc"})");
    EXPECT_EQ(TvlAppsFlyerConfiguration::Instance().DEV_KEY(), "EnvKey0000000000000000");
}

}  // namespace
