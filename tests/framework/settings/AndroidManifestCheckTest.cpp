#include "framework/settings/AndroidManifestCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "framework/settings/TvlBuildSettings.h"

namespace {

namespace fs = std::filesystem;
using Tavrel::AndroidManifestCheck;
using Tavrel::MergedManifest;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const MergedManifest kMerged{
    {"<uses-permission android:name=\"android.permission.INTERNET\"/>"},
    {"com.fenwold.permission.C2D"},
    {"android.hardware.camera"},
    {"com.fenwold.PushService"},
};

TEST(AndroidManifestCheckText, ReportsOnlyMissingEntriesPerSection) {
    const std::string manifest =
        "application :\n"
        "  <service android:name=\"com.fenwold.PushService\" android:exported=\"false\"/>\n"
        "  <activity android:name=\"com.fenwold.OnlyName\"/>\n"
        "uses-permission :\n"
        "<uses-permission android:name=\"android.permission.INTERNET\"/>\n"
        "<uses-permission android:name=\"android.permission.VIBRATE\"/>\n"
        "x\n"
        "permission :\n"
        "com.fenwold.permission.C2D : signature\n"
        "com.fenwold.permission.NEW : signature\n"
        "uses-feature :\n"
        "android.hardware.camera : required\n"
        "android.hardware.nfc : optional\r\n";
    EXPECT_EQ(
        AndroidManifestCheck::MissingEntries(manifest, kMerged),
        "uses-permission : \n<uses-permission android:name=\"android.permission.VIBRATE\"/>\n\n"
        "permission : \ncom.fenwold.permission.NEW : signature\n\n"
        "uses-feature : \nandroid.hardware.nfc : optional\n\n");
}

TEST(AndroidManifestCheckText, MissingComponentReportsTheWholeApplicationSectionFirst) {
    const std::string manifest =
        "uses-feature :\n"
        "android.hardware.nfc : optional\n"
        "application :\n"
        "<receiver android:name = \"com.fenwold.Alarm\" android:enabled=\"true\"/>\n"
        "<meta-data android:value=\"1\"/>\n";
    EXPECT_EQ(AndroidManifestCheck::MissingEntries(manifest, kMerged),
              "application : \n<receiver android:name = \"com.fenwold.Alarm\" "
              "android:enabled=\"true\"/>\n"
              "<meta-data android:value=\"1\"/>\n\n"
              "uses-feature : \nandroid.hardware.nfc : optional\n\n");
}

TEST(AndroidManifestCheckText, NothingMissingGivesAnEmptyReport) {
    EXPECT_EQ(AndroidManifestCheck::MissingEntries(
                  "uses-permission :\n"
                  "<uses-permission android:name=\"android.permission.INTERNET\"/>\n",
                  kMerged),
              "");
}

// A build.config.d and an extensions root in a temporary folder.
class AndroidManifestCheckTree : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        root = engine::testing::BareRunner::MakeTempDir();
        _listener = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error) errors.push_back(m);
            });
    }
    void TearDown() override {
        engine::Log::RemoveListener(_listener);
        fs::remove_all(root);
    }
    AndroidManifestCheck Check() const {
        return AndroidManifestCheck((root / "build.config.d" / "config.json").string(),
                                    (root / "ext").string());
    }
    void Config(const std::string& text) {
        WriteFile(root / "build.config.d" / "config.json", text);
    }

    fs::path root;
    std::vector<std::string> errors;

  private:
    int _listener = 0;
};

TEST_F(AndroidManifestCheckTree, StopsWithTheReasonWhenTheTreeIsIncomplete) {
    struct Case {
        const char* config;  // nullptr: no config file
        std::string expectedError;
    };
    const Case cases[] = {
        {nullptr,
         "Config file is not existed : " + (root / "build.config.d" / "config.json").string()},
        {"{\"iOS\": {}}", "Config has not contains the platform : Android"},
        {"{\"Android\": {\"extensions\": [\"push:2.1\"]}}",
         "android extension dir " + (root / "ext" / "push" / "v2.1" / "android").string() +
             " is not exists!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedError);
        fs::remove_all(root / "build.config.d");
        if (c.config) Config(c.config);
        auto result = Check().Run(kMerged);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, c.expectedError);
    }
}

TEST_F(AndroidManifestCheckTree, NoExtensionsMeansNoReport) {
    for (const char* config : {"{\"Android\": {}}", "{\"Android\": {\"extensions\": []}}"}) {
        Config(config);
        auto result = Check().Run(kMerged);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(result.reports.empty());
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AndroidManifestCheckTree, ReportsEachExtensionWithMissingEntriesOnTheErrorLog) {
    Config("{\"Android\": {\"extensions\": [\"push:2.1\", \"nomanifest:1.0\", \"camera:0.3\"]}}");
    WriteFile(
        root / "ext" / "push" / "v2.1" / "android" / "AndroidManifest.txt",
        "uses-permission :\n<uses-permission android:name=\"android.permission.VIBRATE\"/>\n");
    fs::create_directories(root / "ext" / "nomanifest" / "v1.0" / "android");
    WriteFile(root / "ext" / "camera" / "v0.3" / "android" / "AndroidManifest.txt",
              "uses-feature :\nandroid.hardware.camera : required\n");
    auto result = Check().Run(kMerged);
    ASSERT_TRUE(result.ok) << result.error;
    const std::string expected =
        "push:2.1\n-----------------------\nuses-permission : \n"
        "<uses-permission android:name=\"android.permission.VIBRATE\"/>\n\n";
    ASSERT_EQ(result.reports.size(), 1u);
    EXPECT_EQ(result.reports[0], expected);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], expected);
}

TEST_F(AndroidManifestCheckTree, BuildSettingsRunsTheCheckFromTheWorkingDirectory) {
    auto before = fs::current_path();
    fs::current_path(root);
    auto result = Tavrel::TvlBuildSettings::CheckLibsAndroidManifest({}, {}, {}, {});
    fs::current_path(before);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              "Config file is not existed : " + (root / "build.config.d" / "config.json").string());
}

}  // namespace
