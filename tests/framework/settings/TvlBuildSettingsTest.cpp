#include "framework/settings/TvlBuildSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/testing/BareRunner.h"
#include "framework/settings/UserConfiguration.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/ScopedEnv.h"

namespace {

using Tavrel::TvlBuildSettings;
using TvlEnums::EDeploy;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A runtime whose resources folder and user configuration folder are fresh and empty.
class BuildSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        _root = engine::testing::BareRunner::MakeTempDir();
        resources = std::filesystem::path(_root) / "Resources";
        std::filesystem::create_directories(resources);
        env.Set("XDG_CONFIG_HOME", (std::filesystem::path(_root) / "config").string());
        for (const char* key :
             {"slackChannel", "slackToken", "appsFlyerDevKey", "adLogDevHost", "adLogServiceHost"})
            env.Set(Tavrel::UserConfiguration::EnvironmentName(key), std::nullopt);
        engine::RuntimeOptions options;
        options.resourcesDir = resources.string();
        runner = std::make_unique<engine::testing::BareRunner>(options);
        logLines.Clear();  // only what the test itself causes
    }
    void TearDown() override {
        runner.reset();
        std::filesystem::remove_all(_root);
    }

    void WriteAsset(const std::string& text) {
        WriteFile(resources / "BuildSettings.json", text);
        engine::Resources::UnloadAll();
    }
    void WriteUserConfig(const std::string& text) {
        WriteFile(std::filesystem::path(_root) / "config" / "roadmend" / "settings.json", text);
    }
    int Errors() const { return logLines.Count(engine::LogType::Error); }
    bool AnyLineContains(const std::string& text) const { return logLines.HasContaining(text); }

    std::filesystem::path resources;
    std::unique_ptr<engine::testing::BareRunner> runner;
    testsupport::LogRecorder logLines;
    testsupport::ScopedEnv env;

  private:
    std::string _root;
};

TEST_F(BuildSettingsTest, WithoutAnAssetEveryPropertyHasItsDefault) {
    EXPECT_EQ(TvlBuildSettings::DEPLOY_LEVEL(), EDeploy::DEV);
    EXPECT_TRUE(TvlBuildSettings::IsDev());
    EXPECT_EQ(TvlBuildSettings::BUILD_COUNT(), "LOCAL_BUILD");
    EXPECT_EQ(TvlBuildSettings::CLIENT_VERSION(), "");
    EXPECT_EQ(TvlBuildSettings::MARKET_VERSION(), 0);
    EXPECT_EQ(TvlBuildSettings::APP_ID(), 0);
    EXPECT_FALSE(TvlBuildSettings::IsLog());
    EXPECT_FALSE(TvlBuildSettings::INCLUDE_DEBUG_INFO());
    EXPECT_EQ(TvlBuildSettings::SLACK_TOKEN(), "");
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BuildSettingsTest, DeployLevelChoosesVersionsAndDebugInfo) {
    struct Case {
        const char* deploy;
        EDeploy level;
        const char* version;
        int market;
        bool debugInfo;
    };
    const Case cases[] = {
        {"DEV", EDeploy::DEV, "1.0.0-dev", 11, true},
        {"DEV_STABLE", EDeploy::DEV_STABLE, "1.0.0-dev", 11, true},
        {"STAGE", EDeploy::STAGE, "1.0.0-stage", 22, false},
        {"SERVICE", EDeploy::SERVICE, "1.0.0", 33, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deploy);
        WriteAsset(
            std::string("{\"deploy\": \"") + c.deploy +
            "\", \"includeDebugInfo\": true, \"devVersion\": \"1.0.0-dev\", \"devMarket\": 11,"
            " \"stageVersion\": \"1.0.0-stage\", \"stageMarket\": 22, \"serviceGoogleVersion\": "
            "\"1.0.0\","
            " \"serviceGoogleMarket\": 33, \"serviceAppleVersion\": \"9.9.9\", "
            "\"serviceAppleMarket\": 99,"
            " \"buildCount\": \"417\"}");
        TvlBuildSettings::Reset();
        EXPECT_EQ(TvlBuildSettings::DEPLOY_LEVEL(), c.level);
        EXPECT_EQ(TvlBuildSettings::CLIENT_VERSION(), c.version);
        EXPECT_EQ(TvlBuildSettings::MARKET_VERSION(), c.market);
        EXPECT_EQ(TvlBuildSettings::INCLUDE_DEBUG_INFO(), c.debugInfo);
        EXPECT_EQ(TvlBuildSettings::IsDev(), c.level == EDeploy::DEV);
        EXPECT_EQ(TvlBuildSettings::IsDevStable(), c.level == EDeploy::DEV_STABLE);
        EXPECT_EQ(TvlBuildSettings::IsStage(), c.level == EDeploy::STAGE);
        EXPECT_EQ(TvlBuildSettings::IsService(), c.level == EDeploy::SERVICE);
        EXPECT_EQ(TvlBuildSettings::BUILD_COUNT(), "417");
    }
    EXPECT_EQ(Errors(), 0);
}

TEST_F(BuildSettingsTest, CompareVersionComparesThreePartsAsNumbers) {
    struct Case {
        const char* client;
        std::optional<std::string> target;
        int expected;
    };
    const Case cases[] = {
        {"1.2.3", std::nullopt, 1}, {"1.2.3", "1.2.3", 0},   {"1.2.3", "1.10.0", -1},
        {"1.2.3", "1.2.2", 1},      {"1.2.x", "1.2.0", 0},   {"1.10.0", "1.9.0", 1},
        {"2.0.0", "10.0.0", -1},    {"1.2.3", "1.2.3.9", 0}, {"1.2.3", "1.2.4", -1},
        {"1.3.0", "1.2.9", 1},      {"1.2.3", "1.2.y", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " vs " + c.target.value_or("null"));
        TvlBuildSettings::ChangeClientVersionAndMarketVersion(c.client, 1);
        EXPECT_EQ(TvlBuildSettings::CompareVersion(c.target), c.expected);
    }
}

TEST_F(BuildSettingsTest, BrokenAssetGivesDefaultsAndOneErrorNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {"{\n  \"deploy\": \"SERVICE\",\n  \"appId\": 12,,\n}", "line 3, column 15"},
        {"{\"deploy\": \"SERVICE\", \"appId\": \"twelve\"}", "\"appId\": must be a whole number"},
        {"{\"deploy\": \"LIVE\"}", "\"deploy\": must be DEV"},
        {"[1, 2]", "must be a JSON object"},
        {"{\"deploy\": \"SERVICE\",\n \"appId\": 1e400}", "line 2, column 15: number out of range"},
        {"{\"appId\": 1e300}", "\"appId\": must be a whole number"},
        {"{\"appId\": 4294967296}", "\"appId\": must be a whole number"},
        {"{\"deploy\": 4294967298}", "\"deploy\": must be DEV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.lines.clear();
        WriteAsset(c.text);
        TvlBuildSettings::Reset();
        EXPECT_EQ(TvlBuildSettings::DEPLOY_LEVEL(), EDeploy::DEV);
        EXPECT_EQ(TvlBuildSettings::APP_ID(), 0);
        ASSERT_EQ(Errors(), 1);
        EXPECT_TRUE(AnyLineContains("BuildSettings.json")) << logLines.lines.back().text;
        EXPECT_TRUE(AnyLineContains(c.place)) << logLines.lines.back().text;
    }
}

TEST_F(BuildSettingsTest, DeployLevelMayBeWrittenAsItsNumber) {
    WriteAsset("{\"deploy\": 2, \"appId\": 7}");
    EXPECT_TRUE(TvlBuildSettings::IsStage());
    EXPECT_EQ(TvlBuildSettings::APP_ID(), 7);
}

TEST_F(BuildSettingsTest, ShippedAssetReadsCleanlyAndCarriesNoChatSecrets) {
    std::ifstream in(std::string(ROADMEND_SOURCE_DIR) + "/assets/BuildSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    WriteAsset(text.str());
    EXPECT_FALSE(TvlBuildSettings::AD_LOG_DEV_HOST().empty());
    EXPECT_FALSE(TvlBuildSettings::AD_LOG_SERVICE_HOST().empty());
    EXPECT_EQ(TvlBuildSettings::APPSFLYER_DEV_KEY().size(), 22u);
    EXPECT_EQ(TvlBuildSettings::REWARD_VIDEO_AD_UNIT_ID().size(), 32u);
    EXPECT_EQ(TvlBuildSettings::SLACK_CHANNEL_URL(), "");
    EXPECT_EQ(TvlBuildSettings::SLACK_TOKEN(), "");
    EXPECT_EQ(Errors(), 0);
    EXPECT_FALSE(AnyLineContains("unknown key"));
}

// Everything under assets/ ships in the game's resources.
TEST(ShippedFiles, NoShippedFileCarriesTheChatTokenOrWebhook) {
    const char* const forbidden[] = {"xoxb-",
                                     "xoxp-",
                                     "xoxa-",
                                     "hooks.slack.com",
                                     "\"slackToken\"",
                                     "\"slackChannel\"",
                                     "\"slackChannels\""};
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::string(ROADMEND_SOURCE_DIR) + "/assets")) {
        if (!entry.is_regular_file()) continue;
        ++files;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const char* word : forbidden)
            EXPECT_EQ(text.find(word), std::string::npos) << entry.path() << " holds " << word;
    }
    EXPECT_GT(files, 10);
}

TEST_F(BuildSettingsTest, SecretsComeFromUserConfigurationAndTheEnvironmentWins) {
    WriteAsset("{\"appsFlyerDevKey\": \"ShippedKey000000000000\"}");
    WriteUserConfig(
        "{\"slackChannel\": \"https://hooks.example.test/T1\", \"slackToken\": "
        "\"xoxb-file-token\"}");
    env.Set("ROADMEND_SLACK_TOKEN", "xoxb-env-token");
    EXPECT_EQ(TvlBuildSettings::SLACK_CHANNEL_URL(), "https://hooks.example.test/T1");
    EXPECT_EQ(TvlBuildSettings::SLACK_TOKEN(), "xoxb-env-token");
    EXPECT_EQ(TvlBuildSettings::APPSFLYER_DEV_KEY(), "ShippedKey000000000000");
    EXPECT_FALSE(AnyLineContains("xoxb"));
}

TEST_F(BuildSettingsTest, BrokenUserConfigurationIsReportedWithoutQuotingIt) {
    struct Case {
        const char* text;
        const char* place;
    };
    const Case cases[] = {
        {"{\"slackToken\": xoxb-secret-token}", "settings.json: line 1, column 16"},
        {"{\"slackToken\": \"xoxb-secret\", \"n\": 1e999}", "settings.json: line 1, column 40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        logLines.Clear();
        TvlBuildSettings::Reset();
        WriteUserConfig(c.text);
        EXPECT_EQ(TvlBuildSettings::SLACK_TOKEN(), "");
        EXPECT_EQ(Errors(), 1);
        EXPECT_TRUE(AnyLineContains(c.place));
        EXPECT_FALSE(AnyLineContains("secret"));
    }
}

}  // namespace
