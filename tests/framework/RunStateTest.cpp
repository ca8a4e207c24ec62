// What the framework keeps for a run goes with that run's runtime.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "framework/ads/AdsLogController.h"
#include "framework/ads/TvlAppsFlyerConfiguration.h"
#include "framework/ads/TvlMoPubManager.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/native/TvlPluginLogger.h"
#include "framework/reports/LogCollector.h"
#include "framework/settings/TvlBuildSettings.h"

namespace {

using engine::testing::BareRunner;
using Tavrel::TvlBuildSettings;
using TvlEnums::EPlatformType;
using TVLGSP::AdsLogController;
using TVLGSP::TvlAppsFlyerConfiguration;
using TVLGSP::Ads::TvlMoPubManager;
using TvlLogCollector::LogCollector;

constexpr const char* kCount = "417-this-run";

// A replay's switches, a build count set by the run, the ad manager, the native bridge, the plug-in
// logger's platform and the log collector's subscription: a nested run has its own, the outer run
// keeps its own, and a run that has ended hears no more log lines.
TEST(FrameworkRunState, EachRunStartsCleanAndAnEndedRunHearsNothing) {
    engine::Log::SetEcho(false);
    {
        BareRunner run;
        AdsLogController::SetSendToServer(false);
        TvlAppsFlyerConfiguration::SetSendEvents(false);
        TvlBuildSettings::SetBUILD_COUNT(kCount);
        const TvlMoPubManager* manager = &TvlMoPubManager::Instance();
        const TavrelNativeExtension* bridge = &TavrelNativeExtension::Instance();
        TvlPluginLogger::SetPlatformType(EPlatformType::Android);
        LogCollector::Instance().SetEnableRemoteReport(true);
        {
            BareRunner nested;
            EXPECT_TRUE(AdsLogController::sendsToServer());
            EXPECT_TRUE(TvlAppsFlyerConfiguration::sendsEvents());
            EXPECT_NE(TvlBuildSettings::BUILD_COUNT(), kCount);
            EXPECT_NE(&TvlMoPubManager::Instance(), manager);
            EXPECT_NE(&TavrelNativeExtension::Instance(), bridge);
            EXPECT_EQ(TvlPluginLogger::PlatformType(), EPlatformType::Unknown);
            EXPECT_FALSE(LogCollector::Instance().EnableRemoteReport());
        }
        EXPECT_FALSE(AdsLogController::sendsToServer());
        EXPECT_FALSE(TvlAppsFlyerConfiguration::sendsEvents());
        EXPECT_EQ(TvlBuildSettings::BUILD_COUNT(), kCount);
        EXPECT_EQ(&TvlMoPubManager::Instance(), manager);
        EXPECT_EQ(TvlPluginLogger::PlatformType(), EPlatformType::Android);
        EXPECT_TRUE(LogCollector::Instance().EnableRemoteReport());
    }
    // The ended run's collector is gone; its subscription must have gone with it.
    engine::Log::Error("a line after the run");
    BareRunner next;
    engine::Log::Error("a line in the next run");
    EXPECT_TRUE(AdsLogController::sendsToServer());
    EXPECT_TRUE(TvlAppsFlyerConfiguration::sendsEvents());
    EXPECT_NE(TvlBuildSettings::BUILD_COUNT(), kCount);
    EXPECT_EQ(TvlPluginLogger::PlatformType(), EPlatformType::Unknown);
    EXPECT_FALSE(LogCollector::Instance().EnableRemoteReport());
}

}  // namespace
