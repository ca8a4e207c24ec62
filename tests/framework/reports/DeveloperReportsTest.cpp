// The --report-errors settings: which configured channel chooses which report, and that nothing
// is switched on (with a line that quotes no value) when no channel is configured.
#include "framework/reports/DeveloperReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/BareRunner.h"
#include "framework/reports/LogCollector.h"
#include "framework/settings/UserConfiguration.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScopedEnv.h"

namespace {

using Tavrel::UserConfiguration;
using TvlLogCollector::DeveloperReports;

class DeveloperReportsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* key : {UserConfiguration::kSlackChannel, UserConfiguration::kSlackChannels,
                                UserConfiguration::kSlackToken, UserConfiguration::kSlackApiHost})
            env.Set(UserConfiguration::EnvironmentName(key), std::nullopt);
        env.Set("XDG_CONFIG_HOME", runner.dataDir() + "/config");
    }
    void TearDown() override { std::filesystem::remove_all(resources); }
    UserConfiguration Config(const std::string& json) {
        const std::string path = UserConfiguration::DefaultPath();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << json;
        return UserConfiguration::Load(path);
    }

    // Static because it runs inside the initializer of runner, while the fixture is still being
    // built. The file has to exist before the runner is constructed with these options.
    static engine::RuntimeOptions WithAppId(const std::string& resources) {
        std::ofstream(resources + "/BuildSettings.json") << R"({"appId": 2001})";
        engine::RuntimeOptions options = engine::testing::BareRunner::FixedStep(1.0 / 60);
        options.resourcesDir = resources;
        return options;
    }

    testsupport::ScopedEnv env;
    // Must stay above runner, whose initializer reads this path; members are initialized in the
    // order of their declaration.
    const std::string resources = engine::testing::BareRunner::MakeTempDir();
    engine::testing::BareRunner runner{WithAppId(resources)};
    testsupport::LogRecorder lines;
};

TEST_F(DeveloperReportsTest, TheConfiguredChannelChoosesTheReport) {
    struct Case {
        const char* json;
        bool on, capture;
        const char* apiHost;
    };
    // With both a webhook and a token channel given, the token channel wins, which shows as
    // capture being true. A channel without its token, or a token without a channel, counts as
    // nothing configured, and an API host with a path in it turns the whole setting off.
    const Case cases[] = {
        {R"({"slackChannel": "https://hooks.test/SECRET"})", true, false, "slack.com"},
        {R"({"slackChannels": "#errors", "slackToken": "SECRET"})", true, true, "slack.com"},
        {R"({"slackChannels": "#errors", "slackToken": "SECRET", "slackApiHost": "chat.test:8443"})",
         true, true, "chat.test:8443"},
        {R"({"slackChannel": "https://hooks.test/SECRET", "slackChannels": "#errors",
             "slackToken": "SECRET"})",
         true, true, "slack.com"},
        {R"({"slackChannels": "#errors"})", false, false, ""},
        {R"({"slackToken": "SECRET"})", false, false, ""},
        {R"({"slackChannels": "#errors", "slackToken": "SECRET", "slackApiHost": "x.test/SECRET?"})",
         false, false, ""},
        {"{}", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        lines.Clear();
        const auto param = DeveloperReports::Settings(Config(c.json));
        ASSERT_EQ(param.has_value(), c.on);
        // Runs for the rows that are off as well, so the warning about the malformed host may not
        // quote the host either.
        for (const auto& line : lines.lines)
            EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
        if (!c.on) {
            EXPECT_EQ(lines.Count(engine::LogType::Warning), 1);
            continue;
        }
        EXPECT_EQ(param->EnableScreenCapture, c.capture);
        EXPECT_EQ(param->SlackApiHost, c.apiHost);
        EXPECT_EQ(param->PlatformType, TvlEnums::EPlatformType::Standalone);
        EXPECT_EQ(param->Market, TvlEnums::EMarket::google);
        EXPECT_FALSE(param->Country.empty());
        // Asserted rather than expected, because the next line calls it and calling an empty
        // std::function throws.
        ASSERT_TRUE(param->GetTvlNativeExtension);
        EXPECT_NE(param->GetTvlNativeExtension(), nullptr);
    }
}

// The file holds an empty object, so the address can only have come from the variable.
TEST_F(DeveloperReportsTest, TheEnvironmentNamesAChannelToo) {
    env.Set("ROADMEND_SLACK_CHANNEL", "https://hooks.test/from-env");
    const auto param = DeveloperReports::Settings(Config("{}"));
    ASSERT_TRUE(param);
    EXPECT_EQ(param->SlackUrl, "https://hooks.test/from-env");
}

TEST_F(DeveloperReportsTest, SwitchOnNeedsAChannel) {
    auto& collector = TvlLogCollector::LogCollector::Instance();
    // Called for the file it writes; the returned configuration is not needed here.
    Config("{}");
    EXPECT_FALSE(DeveloperReports::SwitchOn());
    EXPECT_FALSE(collector.EnableRemoteReport());

    Config(R"({"slackChannel": "https://hooks.test/SECRET"})");
    EXPECT_TRUE(DeveloperReports::SwitchOn());
    EXPECT_TRUE(collector.EnableRemoteReport());
    EXPECT_TRUE(collector.IsEnabledType(engine::LogType::Error));
    EXPECT_TRUE(lines.Has("error reports are on: posted to the webhook"));
}

}  // namespace
