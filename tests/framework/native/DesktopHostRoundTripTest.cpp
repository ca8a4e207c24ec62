// The bridge end to end on this computer: facade -> channel -> desktop host -> named message ->
// channel -> facade, driven frame by frame.
#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"

#include <cstdlib>
#include <optional>
#include <regex>

#include "engine/core/Application.h"
#include "engine/testing/BareRunner.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/native/TavrelResponseHandler.h"
#include "tests/framework/native/NativeTestSupport.h"

using TvlEnums::EPlatformType;

namespace {

// Sets an environment variable for the test's lifetime (unset when `value` is null).
class DesktopRoundTripTest : public ::testing::Test {
  protected:
    // A Korean locale, set before the runner starts.
    struct KoreanLocale {
        testsupport::ScopedEnv env;
        KoreanLocale() {
            env.Set("LANG", "ko_KR.UTF-8");
            // LC_ALL and LC_MESSAGES outrank LANG, so they are removed to let ko_KR decide. The
            // tests expect KR as the country and ko as the language from it.
            env.Set("LC_ALL", std::nullopt);
            env.Set("LC_MESSAGES", std::nullopt);
        }
    } locale;
    // Members are built in the order written, so the locale is in place before the runner starts,
    // and it is restored after the runner has gone.
    engine::testing::BareRunner runner;
    native_test::LogRecorder log;
    TavrelNativeExtension ext;
};

TEST_F(DesktopRoundTripTest, InitializeGivesTheDeviceDataOfThisComputerOnALaterFrame) {
    std::optional<bool> result;
    ext.Initialize([&](bool ok) { result = ok; }, "com.fenwold.roadmend.MainActivity",
                   EPlatformType::Android);
    // On an optional this asks whether a value is held, not whether that value is false: the
    // callback must not have run yet.
    EXPECT_FALSE(result) << "the host answers on a later frame";
    runner.Step();
    ASSERT_EQ(result, std::optional<bool>(true));
    const auto* data = ext.DeviceData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Country(), "KR");
    EXPECT_EQ(data->LocalCountry(), "KR");
    EXPECT_EQ(data->VersionName(), engine::Application::version());
    EXPECT_FALSE(data->OsVersion().empty());
    EXPECT_FALSE(data->Timezone().empty());
    // The whole text has to match: "+09:00" passes, "+9:00" does not.
    EXPECT_TRUE(std::regex_match(data->Timeoffset(), std::regex(R"([+-]\d\d:\d\d)")))
        << data->Timeoffset();
    EXPECT_GT(data->FreeSpaceMb(), 0);
    EXPECT_EQ(data->ApiLevel(), 0);
    EXPECT_TRUE(log.Errors().empty());

    std::optional<std::string> language;
    ext.GetLanguage([&](bool ok, const std::string& v) { language = ok ? v : "failed"; });
    runner.Step();
    EXPECT_EQ(language, std::optional<std::string>("ko"));
}

TEST_F(DesktopRoundTripTest, AlertsClipboardAndNetworkChangesGoThroughTheEngine) {
    ext.Initialize(nullptr, "Main", EPlatformType::Android);
    runner.Step();

    std::optional<std::pair<bool, bool>> alert;
    ext.ShowAlert([&](bool ok, bool isOk) { alert = {ok, isOk}; }, "Quit?", "Really", "Yes", "No");
    runner.Step(3);  // the alert without a window takes its first button
    // "Yes" is the first button, so the pair reads answered and OK.
    EXPECT_EQ(alert, (std::optional<std::pair<bool, bool>>({true, true})));

    ext.SetTextToSystemClipboard(nullptr, "level 12");
    // No frame runs in between: the text is on the clipboard when the call returns.
    EXPECT_EQ(engine::Clipboard::Get(), "level 12");

    std::vector<std::string> changes;
    int id = TavrelNativeExtension::OnChangedNetworkStatus().Add(
        [&](const std::string& s) { changes.push_back(s); });
    runner.runtime().OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
    // A change is picked up while frames pass, not inside the override call. The two expected
    // entries also show that a state which stays the same is not reported again.
    runner.Step(61);
    runner.runtime().OverrideReachability(engine::Reachability::NotReachable);
    runner.Step(61);
    // The event is static and the subscriber refers to a local vector, so it must be removed
    // before the test ends.
    TavrelNativeExtension::OnChangedNetworkStatus().Remove(id);
    EXPECT_EQ(changes, (std::vector<std::string>{"MOBILE", "NOT_CONNECTED"}));
    EXPECT_EQ(ext.GetNetworkStatus(), "NOT_CONNECTED");
}

}  // namespace
