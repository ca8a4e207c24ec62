// What the stand-ins keep for a run goes with that run's runtime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/BareRunner.h"
#include "platform/adsdk/AdNetwork.h"
#include "platform/crash/CrashReporter.h"
#include "platform/host/DesktopHostPluginClass.h"

namespace {

using adsdk::AdNetwork;
using engine::testing::BareRunner;
using platform::CrashReporter;

// The ad network (its settings, initialisation and handlers), the crash reporter's level and the
// host's options: a nested run has its own and leaves the outer run's alone, and the next run
// starts from the defaults.
TEST(PlatformRunState, EachRunStartsCleanAndNestedRunsKeepTheirOwn) {
    std::vector<std::string> heard;
    {
        BareRunner run;
        adsdk::AdNetworkSettings quick;
        quick.initDelay = 0.01;
        AdNetwork::Instance().Reset(quick);
        AdNetwork::Instance().OnSdkInitialized.Add(
            [&](const std::string& unit) { heard.push_back(unit); });
        AdNetwork::Instance().Initialize({"unit", adsdk::LogLevel::None, false, {}});
        CrashReporter::Instance().SetLogLevel(CrashReporter::LogLevel::Error);
        host::DesktopHostPluginClass::Defaults().schemeData = "roadmend://run";
        {
            BareRunner nested;
            EXPECT_EQ(AdNetwork::Instance().settings().initDelay,
                      adsdk::AdNetworkSettings{}.initDelay);
            EXPECT_TRUE(AdNetwork::Instance().configuration().adUnitId.empty());
            EXPECT_EQ(CrashReporter::Instance().logLevel(), CrashReporter::LogLevel::Warning);
            EXPECT_EQ(host::DesktopHostPluginClass::Defaults().schemeData, "");
            AdNetwork::Instance().Initialize({"nested", adsdk::LogLevel::None, false, {}});
            nested.StepSeconds(0.3);
        }
        EXPECT_TRUE(heard.empty()) << "the nested run's network is its own";
        run.StepSeconds(0.05);
        EXPECT_EQ(heard, std::vector<std::string>{"unit"});
        EXPECT_EQ(CrashReporter::Instance().logLevel(), CrashReporter::LogLevel::Error);
        EXPECT_EQ(host::DesktopHostPluginClass::Defaults().schemeData, "roadmend://run");
    }
    BareRunner next;
    EXPECT_FALSE(AdNetwork::Instance().IsSdkInitialized());
    EXPECT_EQ(CrashReporter::Instance().logLevel(), CrashReporter::LogLevel::Warning);
    EXPECT_EQ(host::DesktopHostPluginClass::Defaults().schemeData, "");
}

}  // namespace
