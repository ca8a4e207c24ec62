// The native facade: platform checks, what each operation sends, how answers and refusals reach
// the callbacks, the device data and Apple account state it keeps, and the host's events.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Application.h"
#include "engine/testing/BareRunner.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/native/TavrelResponseHandler.h"
#include "framework/native/TvlNativeNotSupportException.h"
#include "framework/native/TvlPluginLogger.h"
#include "tests/framework/native/NativeTestSupport.h"

using native_test::Deliver;
using native_test::Envelope;
using TvlEnums::EPlatformType;
using TvlNativeExtention::EAppleAccountStatus;
using EPG = EPermissionGrantType;

namespace {

const char* const kActivity = "com.fenwold.roadmend.MainActivity";

// The scripted host collects what the facade sends and answers nothing by itself. A test calls an
// operation, looks at Sent(), then plays the host with Deliver(Envelope(...)). A request without
// such an answer stays outstanding, which is how the busy cases are made.
class NativeExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TvlPluginLogger::SetPlatformType(EPlatformType::Android);
        // The tests look for the facade's Begin, Call and End lines, so the level is opened as far
        // as Verbose.
        TvlPluginLogger::SetLogLevel(TvlPluginLogger::ELogLevel::Verbose);
    }

    // This is the host's own list, not a copy, so its size grows with later calls. Tests that
    // compare sizes store the number first.
    std::vector<std::string>& Sent() { return scope.host->requests; }
    // back() on an empty vector is undefined, so nothing sent reads as an empty string.
    std::string LastSent() { return Sent().empty() ? std::string() : Sent().back(); }
    // Line("GetLanguage", "End") looks for "[TvlNativeExtension.TvlNativeExtension.GetLanguage]
    // End". Messages that carry the prefix TavrelNativeExtension instead are checked with log.Has
    // directly.
    bool Line(const std::string& func, const std::string& msg) {
        return log.Has("[TvlNativeExtension.TvlNativeExtension." + func + "] " + msg);
    }
    // Initialises for `platform` through the scripted host and answers INITIALIZE with `data`.
    std::optional<bool> Init(EPlatformType platform,
                             const std::string& data = R"({"country":"KR"})") {
        std::optional<bool> result;
        ext.Initialize([&](bool ok) { result = ok; }, kActivity, platform);
        // A platform that answers inside the call has filled the result already, and then nothing
        // is delivered. Otherwise the request is waiting, and it must be answered before Init
        // returns because the callback refers to the local result.
        if (!result) Deliver(Envelope("INITIALIZE", 0, data));
        return result;
    }
    // iOS with a working channel: the plugin of an earlier Android start stays in place.
    void InitIosWithChannel() {
        Init(EPlatformType::Android);
        // A failed ASSERT leaves this helper but not the test that called it. It also needs a
        // function returning void, which is why the helper hands nothing back.
        ASSERT_EQ(Init(EPlatformType::iOS), std::optional<bool>(true));
        ASSERT_TRUE(ext.IsPlatformIOS());
    }
    // Starts a typed request that stays outstanding.
    void MakeBusy() {
        // The callback runs after this helper has returned, so it writes to a member and not to a
        // local.
        ext.GetLanguage([&](bool ok, const std::string& v) { busyAnswer = {ok, v}; });
        // The tests rely on the channel being occupied from here on; if it were still free, their
        // refusals would prove nothing.
        ASSERT_FALSE(TavrelResponseHandler::Instance()->IsReady());
    }

    // Declared before the runner, so the host is registered when the runner starts and is
    // unregistered after the runner has gone.
    native_test::ScriptedHostScope scope;
    engine::testing::BareRunner runner;
    native_test::LogRecorder log;
    // A facade of its own for the test, apart from Instance(), so the platform, device data and
    // account state it keeps do not come from an earlier test.
    TavrelNativeExtension ext;
    std::optional<std::pair<bool, std::string>> busyAnswer;
};

TEST_F(NativeExtensionTest, InstanceIsOneObjectAndRegistersTheLogColour) {
    // With the colour removed first, the one found at the end must have been registered by the
    // Instance() calls in between.
    TvlPluginLogger::UnregisterColor("TvlNativeExtension");
    EXPECT_EQ(&TavrelNativeExtension::Instance(), &TavrelNativeExtension::Instance());
    EXPECT_EQ(TvlPluginLogger::GetColor("TvlNativeExtension"), "#569CD6");
}

TEST_F(NativeExtensionTest, WrongPlatformRaisesBeforeAnythingIsSent) {
    // The message is both the exact text expected from the exception and the label that tells
    // which entry failed.
    struct Case {
        const char* message;
        std::function<void(TavrelNativeExtension&, int&)> call;
    };
    // The inner lambda takes any arguments, so one counter fits callbacks of different signatures.
    // A callback that runs despite the refusal shows up as a count above 0.
    auto count = [](int& n) { return [&n](auto&&...) { ++n; }; };
    // The last entry differs from the others: GetNetworkStatus with a callback works on Android,
    // iOS and in the editor, so it raises just for the Unknown platform, with a text of its own.
    const Case androidOnly[] = {
        {"Android Support Only. function: \"ShowAlert\"",
         [&](auto& e, int& n) { e.ShowAlert(count(n), "t", "m"); }},
        {"Android Support Only. function: \"GetSignature\"",
         [&](auto& e, int& n) { e.GetSignature(count(n)); }},
        {"Android Support Only. function: \"GetPermissionGrantType\"",
         [&](auto& e, int& n) { e.GetPermissionGrantType(count(n), "CAMERA"); }},
        {"Android Support Only. function: \"GetAllUngrantedPermissions\"",
         [&](auto& e, int& n) { e.GetAllUngrantedPermissions(count(n)); }},
        {"Android Support Only. function: \"RequestPermissions\"",
         [&](auto& e, int& n) { e.RequestPermission(count(n), {"CAMERA"}); }},
        {"Android Support Only. function: \"ClearInstallReferrer\"",
         [&](auto& e, int& n) { e.ClearInstallReferrer(count(n)); }},
        {"Invalid platform.", [&](auto& e, int& n) { e.GetNetworkStatus(count(n)); }},
    };
    // The texts are compared exactly, including "Only" beside "only" and the general sentence for
    // SetKeychainValue, so evening out the wording in the facade breaks this table.
    const Case iosOnly[] = {
        {"iOS Support Only. function: \"RegistAPNSNotification\"",
         [&](auto& e, int& n) { e.RegistAPNSNotification(count(n)); }},
        {"iOS Support Only. function: \"GetPushId\"",
         [&](auto& e, int& n) { e.GetPushId(count(n)); }},
        {"iOS Support only. function: \"GetKeychainValue\"",
         [&](auto& e, int& n) { e.GetKeychainValue(count(n)); }},
        {"The native operation is not supported on this platform.",
         [&](auto& e, int& n) { e.SetKeychainValue(count(n), "v"); }},
        {"iOS Support only. function: \"GetSharedValue\"",
         [&](auto& e, int& n) { e.GetSharedValue(count(n), "k"); }},
        {"iOS Support only. function: \"SetSharedValue\"",
         [&](auto& e, int& n) { e.SetSharedValue(count(n), "k", "v"); }},
        {"iOS Support only. function: \"StartDeviceLoading\"",
         [&](auto& e, int& n) { e.StartDeviceLoading(count(n)); }},
        {"iOS Support only. function: \"StopDeviceLoading\"",
         [&](auto& e, int& n) { e.StopDeviceLoading(count(n)); }},
        {"iOS Support only. function: \"InitAppleAccount\"",
         [&](auto& e, int& n) { e.InitAppleAccount(count(n)); }},
        {"iOS Support only. function: \"LoginAppleAccount\"",
         [&](auto& e, int& n) { e.LoginAppleAccount(count(n), "ASAuthorizationScopeFullName"); }},
        {"iOS Support only. function: \"LogoutAppleAccount\"",
         [&](auto& e, int& n) { e.LogoutAppleAccount(count(n)); }},
        {"iOS Support only. function: \"RiseCrash\"", [&](auto& e, int&) { e.RiseCrash(); }},
    };
    // Another type of exception is not caught here and fails the test. The count must stay 0,
    // since a refused call reports through the exception and not through its callback as well.
    auto check = [&](const Case& c) {
        int calls = 0;
        try {
            c.call(ext, calls);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const TvlNativeNotSupportException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(calls, 0) << c.message;
    };
    // Before Initialize the platform is Unknown: every checked operation raises.
    for (const auto& c : androidOnly) check(c);
    for (const auto& c : iosOnly) check(c);
    EXPECT_TRUE(Sent().empty());

    Init(EPlatformType::Android);
    // The one request is INITIALIZE itself. The count must still be 1 after the iOS operations,
    // which shows that the platform check comes before the sending.
    ASSERT_EQ(Sent().size(), 1u);
    for (const auto& c : iosOnly) check(c);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(NativeExtensionTest, BeforeInitializeUncheckedOperationsCallBackAtOnceWithDefaults) {
    // Entries read as ok, a bar and the value: "0|" is a failure with empty text, "0|0" a failure
    // with zero or false. Operations without a value leave just "0".
    std::vector<std::string> got;
    ext.GetLanguage(
        [&](bool ok, const std::string& v) { got.push_back(std::to_string(ok) + "|" + v); });
    ext.GetSchemeData(
        [&](bool ok, const std::string& v) { got.push_back(std::to_string(ok) + "|" + v); });
    ext.GetFreeSpaceMb(
        [&](bool ok, int32_t v) { got.push_back(std::to_string(ok) + "|" + std::to_string(v)); });
    ext.IsInstalled(
        [&](bool ok, bool v) { got.push_back(std::to_string(ok) + "|" + std::to_string(v)); },
        "git");
    ext.SetTextToSystemClipboard([&](bool ok) { got.push_back(std::to_string(ok)); }, "hi");
    ext.SetReservedWord([&](bool ok) { got.push_back(std::to_string(ok)); }, "{n}", "Kim");
    // The order matches the order of the calls, and nothing is delivered in between: the callbacks
    // ran inside their own calls.
    EXPECT_EQ(got, (std::vector<std::string>{"0|", "0|", "0|0", "0|0", "0", "0"}));
    EXPECT_TRUE(Line("GetLanguage", "End. result is null. FALSE"));
    EXPECT_TRUE(Line("SetTextToSystemClipboard", "End. result: False"));
    // This overload returns the status directly. It gives a default before Initialize, where the
    // one with a callback raises.
    EXPECT_EQ(ext.GetNetworkStatus(), "NOT_CONNECTED");
    EXPECT_EQ(ext.DeviceData(), nullptr);
}

TEST_F(NativeExtensionTest, InTheEditorInitializeAnswersBeforeItReturns) {
    std::optional<bool> result;
    ext.Initialize([&](bool ok) { result = ok; }, kActivity, EPlatformType::Editor);
    ASSERT_EQ(result, std::optional<bool>(true));
    ASSERT_NE(ext.DeviceData(), nullptr);
    const auto& d = *ext.DeviceData();
    // Joining the five texts checks in one go that they are all empty. The device data exists in
    // the editor, but without content.
    EXPECT_EQ(d.Country() + d.DeviceName() + d.OsVersion() + d.Timezone() + d.VersionName(), "");
    EXPECT_EQ(d.FreeSpaceMb(), 0);
    EXPECT_EQ(d.ApiLevel(), 0);
    EXPECT_FALSE(ext.IsPlatformAndroid());
    EXPECT_TRUE(Line("Initialize", "Begin. mainActivityClassName: " + std::string(kActivity) +
                                       ", platform: Editor"));
    EXPECT_TRUE(Line("Initialize",
                     "End. result: action: INITIALIZE, hasError: False, errorCode: 0, errorMsg: "));
}

TEST_F(NativeExtensionTest, OnAndroidInitializeSendsTheActivityAndKeepsTheDeviceData) {
    std::optional<bool> result;
    ext.Initialize([&](bool ok) { result = ok; }, kActivity, EPlatformType::Android);
    // Still without a value: on Android the answer has to come from the host.
    EXPECT_FALSE(result);
    // The request is compared as text, so the order of its fields counts as well as their content.
    EXPECT_EQ(
        LastSent(),
        R"({"action":"INITIALIZE","main_activity_name":"com.fenwold.roadmend.MainActivity"})");
    // The answer carries just two fields, and that is enough for the start to succeed.
    Deliver(Envelope("INITIALIZE", 0, R"({"country":"KR","free_space_mb":100})"));
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_TRUE(ext.IsPlatformAndroid());
    ASSERT_NE(ext.DeviceData(), nullptr);
    EXPECT_EQ(ext.DeviceData()->Country(), "KR");

    // A later Initialize that the channel refuses clears the device data and reports false.
    MakeBusy();
    result.reset();
    ext.Initialize([&](bool ok) { result = ok; }, kActivity, EPlatformType::Android);
    // No answer is delivered for this call. The waiting GET_LANGUAGE makes the channel refuse at
    // once.
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(ext.DeviceData(), nullptr);
}

TEST_F(NativeExtensionTest, OnIosInitializeFailsAndTheChannelRefusesLater) {
    std::optional<bool> result;
    // The fixture registers a host for the Android class alone, so a first start on iOS finds no
    // plugin to talk to.
    ext.Initialize([&](bool ok) { result = ok; }, kActivity, EPlatformType::iOS);
    EXPECT_EQ(result, std::optional<bool>(false));
    // The platform is kept although the start failed. That lets GetKeychainValue pass its platform
    // check below, so it fails through its callback and not with an exception.
    EXPECT_TRUE(ext.IsPlatformIOS());
    EXPECT_EQ(ext.DeviceData(), nullptr);
    std::optional<std::pair<bool, std::string>> keychain;
    ext.GetKeychainValue([&](bool ok, const std::string& v) { keychain = {ok, v}; });
    EXPECT_EQ(keychain, (std::optional<std::pair<bool, std::string>>({false, ""})));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(NativeExtensionTest, TypedOperationsWhileBusyGetTheirDefaultsAndTheWaitingOneCompletes) {
    Init(EPlatformType::Android);
    MakeBusy();
    std::vector<std::string> got;
    auto note = [&](const std::string& s) { got.push_back(s); };
    ext.GetPermissionGrantType([&](bool ok, EPG g) { note(std::to_string(ok) + ToString(g)); },
                               "CAMERA");
    // The list can be absent as well as empty, so the pointer is tested before it is used. A
    // refused call gives an empty list; a successful answer without the field gives none, as
    // ValueAnswersReachTheCallbacks shows.
    ext.GetAllUngrantedPermissions([&](bool ok, const auto& names) {
        note(std::to_string(ok) + (names && names->empty() ? "empty list" : "other"));
    });
    ext.RequestPermission(
        [&](bool ok, const auto& grants) {
            note(std::to_string(ok) + (grants && grants->empty() ? "empty list" : "other"));
        },
        {"CAMERA"});
    ext.ShowAlert([&](bool ok, bool isOk) { note(std::to_string(ok) + std::to_string(isOk)); }, "t",
                  "m");
    ext.GetNetworkStatus(
        [&](bool ok, const std::string& s) { note(std::to_string(ok) + "[" + s + "]"); });
    ext.GetSignature(
        [&](bool ok, const std::string& s) { note(std::to_string(ok) + "[" + s + "]"); });
    // The leading 0 is the failed result and the rest is the default: DENIED, an empty list, not
    // OK, or empty text. All six arrive before the waiting request is answered.
    EXPECT_EQ(got, (std::vector<std::string>{"0DENIED", "0empty list", "0empty list", "00", "0[]",
                                             "0[]"}));
    EXPECT_TRUE(Line("ShowAlert", "End. result: FALSE"));
    EXPECT_TRUE(Line("GetPermissionGrantType", "End. result is null. FALSE"));
    EXPECT_EQ(Sent().size(), 2u);  // INITIALIZE and the waiting GET_LANGUAGE

    // The refused calls must not have replaced the callback of the waiting request, which now gets
    // its own answer.
    Deliver(Envelope("GET_LANGUAGE", 0, R"({"language":"ko"})"));
    EXPECT_EQ(busyAnswer, (std::optional<std::pair<bool, std::string>>({true, "ko"})));
    EXPECT_TRUE(Line("GetLanguage", "End. result: True, language: ko"));
}

TEST_F(NativeExtensionTest, LocalNotificationsGoBesideAWaitingRequestOnlyWithoutCallback) {
    Init(EPlatformType::Android);
    MakeBusy();
    ext.AddLocalNotification(nullptr, 7, 60, "T", "M", 1, 0, "", "", "", 0, 0);
    // INITIALIZE, the waiting GET_LANGUAGE and now the notification.
    EXPECT_EQ(Sent().size(), 3u);
    EXPECT_EQ(
        LastSent(),
        R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":7,"time":60,"title":"T","message":"M","counter":1,)"
        R"("type":0,"bg_image_name":"","title_color":"","msg_color":"","title_size":0,"msg_size":0})");
    std::optional<bool> withCallback;
    ext.AddLocalNotification([&](bool ok) { withCallback = ok; }, 8, 60, "T", "M", 1, 0, "", "", "",
                             0, 0);
    // With a callback the same operation needs a free channel, so it is refused and the count
    // stays at 3.
    EXPECT_EQ(withCallback, std::optional<bool>(false));
    EXPECT_EQ(Sent().size(), 3u);
    // Cancelling always may go beside; the clipboard may not.
    std::optional<bool> cancelled, copied;
    ext.CancelLocalNotification([&](bool ok) { cancelled = ok; }, 7, 0);
    ext.SetTextToSystemClipboard([&](bool ok) { copied = ok; }, "hi");
    EXPECT_EQ(cancelled, std::optional<bool>(true));
    EXPECT_EQ(copied, std::optional<bool>(false));
    // The clipboard call came after the cancelling one, so finding the cancel request last shows
    // that the refused call sent nothing.
    EXPECT_EQ(LastSent(), R"({"action":"LOCAL_NOTIFICATION_CANCEL","alarm_id":7,"type":0})");
}

TEST_F(NativeExtensionTest, PlainOperationsWriteTheirRecordAndReportTheHandOver) {
    Init(EPlatformType::Android);
    std::optional<bool> copied, reserved;
    ext.SetTextToSystemClipboard([&](bool ok) { copied = ok; }, "hi");
    ext.SetReservedWord([&](bool ok) { reserved = ok; }, "{n}", "Kim");
    // No answer is delivered in this test: true means that the request was handed to the host, not
    // that the host has carried it out.
    EXPECT_EQ(copied, std::optional<bool>(true));
    EXPECT_EQ(reserved, std::optional<bool>(true));
    EXPECT_TRUE(
        Line("SetTextToSystemClipboard", "Call | action: SET_TEXT_TO_SYSTEM_CLIPBOARD, text: hi"));
    EXPECT_TRUE(Line("SetTextToSystemClipboard", "End. result: True"));
    // SetReservedWord writes its log lines under the name SetReplaceWord, and the test holds that
    // name fixed.
    EXPECT_TRUE(Line("SetReplaceWord", "Begin"));
    EXPECT_TRUE(Line("SetReplaceWord", "End"));
    EXPECT_EQ(LastSent(), R"({"action":"SET_RESERVED_WORD","word_key":"{n}","word_value":"Kim"})");
    // These operations do not occupy the channel, which is why the second could follow the first
    // without an answer.
    EXPECT_TRUE(TavrelResponseHandler::Instance()->IsReady());
}

TEST_F(NativeExtensionTest, ShowAlertLabelsAndAnswers) {
    Init(EPlatformType::Android);
    struct Label {
        std::string okay, cancel, sentOkay, sentCancel;
    };
    // An empty OK label is replaced by "확인", while an empty cancel label is sent empty.
    const Label labels[] = {
        {"", "", "확인", ""}, {"Yes", "No", "Yes", "No"}, {"", "No", "확인", "No"}};
    for (const auto& l : labels) {
        ext.ShowAlert(nullptr, "Title", "Msg", l.okay, l.cancel);
        EXPECT_EQ(LastSent(), R"({"action":"SHOW_ALERT","title":"Title","message":"Msg","okay":")" +
                                  l.sentOkay + R"(","cancel":")" + l.sentCancel + R"("})");
        // The alert waits for its answer even without a callback, and the next round would be
        // refused if it were left open.
        Deliver(Envelope("SHOW_ALERT"));
    }
    struct Answer {
        std::string envelope;
        bool success, isOk;
        const char* line;
    };
    // Button 0 is OK. Button 1 and a missing button, logged as -1, still count as answered but not
    // as OK. With error code 5 both values are false although the button is 0. The log prints the
    // button number after "isOk", so "isOk: 0" is the line of the accepted alert.
    const Answer answers[] = {
        {Envelope("SHOW_ALERT", 0, R"({"button":0})"), true, true, "End. result: TRUE, isOk: 0"},
        {Envelope("SHOW_ALERT", 0, R"({"button":1})"), true, false, "End. result: TRUE, isOk: 1"},
        {Envelope("SHOW_ALERT", 0, "{}"), true, false, "End. result: TRUE, isOk: -1"},
        {Envelope("SHOW_ALERT", 5, R"({"button":0})"), false, false, "End. result: FALSE"},
    };
    for (const auto& a : answers) {
        // Without clearing, a line from an earlier round could satisfy the check of this one.
        log.Clear();
        std::optional<std::pair<bool, bool>> got;
        ext.ShowAlert([&](bool ok, bool isOk) { got = {ok, isOk}; }, "t", "m");
        Deliver(a.envelope);
        EXPECT_EQ(got, (std::optional<std::pair<bool, bool>>({a.success, a.isOk}))) << a.envelope;
        EXPECT_TRUE(Line("ShowAlert", a.line)) << a.envelope;
    }
}

TEST_F(NativeExtensionTest, SharedValuesAreKeyedByTheBundleId) {
    InitIosWithChannel();
    const std::string app = engine::Application::identifier();
    // An empty bundle id stands for the application's own identifier. The key sent is the id, an
    // underscore and the name, so "com.other" with "KEY_DUMMY" becomes "com.other_KEY_DUMMY".
    ext.GetSharedValue(nullptr, "KEY_DUMMY", "");
    EXPECT_EQ(LastSent(), R"({"action":"GET_SHARED_VALUE","key":")" + app + R"(_KEY_DUMMY"})");
    Deliver(
        Envelope("GET_SHARED_VALUE"));  // the facade always waits for its answer, callback or not
    std::optional<std::pair<bool, std::string>> got;
    ext.GetSharedValue(
        [&](bool ok, const std::string& v) {
            got = {ok, v};
        },
        "KEY_DUMMY", "com.other");
    EXPECT_EQ(LastSent(), R"({"action":"GET_SHARED_VALUE","key":"com.other_KEY_DUMMY"})");
    Deliver(Envelope("GET_SHARED_VALUE", 0, R"({"value":"v1"})"));
    EXPECT_EQ(got, (std::optional<std::pair<bool, std::string>>({true, "v1"})));
    // Setting without a bundle id uses the same prefix as getting with an empty one, so the two
    // calls meet at the same key.
    ext.SetSharedValue(nullptr, "KEY_DUMMY", "v2");
    EXPECT_EQ(LastSent(),
              R"({"action":"SET_SHARED_VALUE","key":")" + app + R"(_KEY_DUMMY","value":"v2"})");
    // The values themselves never reach the log.
    EXPECT_TRUE(Line("GetSharedValue", "End. result: True, value: ****"));
    EXPECT_TRUE(Line("SetSharedValue",
                     "Call | action: SET_SHARED_VALUE, key: " + app + "_KEY_DUMMY, value: ****"));
    // The starred lines above show the masking in two places; these checks cover the other
    // recorded lines too.
    EXPECT_FALSE(log.HasContaining("v1"));
    EXPECT_FALSE(log.HasContaining("v2"));
}

TEST_F(NativeExtensionTest, FreeSpaceUpdatesTheDeviceDataOnlyOnSuccess) {
    // The device data starts at 100, so the 2048 found later can only come from the answer to
    // GetFreeSpaceMb.
    Init(EPlatformType::Android, R"({"free_space_mb":100})");
    std::optional<std::pair<bool, int32_t>> got;
    ext.GetFreeSpaceMb([&](bool ok, int32_t v) { got = {ok, v}; });
    Deliver(Envelope("GET_FREE_SPACE_MB", 0, R"({"size":2048})"));
    EXPECT_EQ(got, (std::optional<std::pair<bool, int32_t>>({true, 2048})));
    EXPECT_EQ(ext.DeviceData()->FreeSpaceMb(), 2048);
    EXPECT_TRUE(Line("GetFreeSpaceMb", "End. result: True, size: 2048"));

    ext.GetFreeSpaceMb([&](bool ok, int32_t v) { got = {ok, v}; });
    Deliver(Envelope("GET_FREE_SPACE_MB", 3, R"({"size":4096})"));
    // The callback gets the size from a failed answer too, so a caller has to look at the flag
    // before using the number. The kept device data stays at the last good value, 2048.
    EXPECT_EQ(got, (std::optional<std::pair<bool, int32_t>>({false, 4096})));
    EXPECT_EQ(ext.DeviceData()->FreeSpaceMb(), 2048);
}

TEST_F(NativeExtensionTest, ValueAnswersReachTheCallbacks) {
    Init(EPlatformType::Android);
    std::vector<std::string> got;
    auto text = [&](bool ok, const std::string& v) { got.push_back(std::to_string(ok) + v); };
    ext.GetSchemeData(text);
    Deliver(Envelope("GET_SCHEME_DATA", 0, R"({"scheme_data":"roadmend://stage/3"})"));
    ext.GetSignature(text);
    // GetSignature travels under the action GET_STIMER and finds its text in the field "stimer",
    // so the answer has to use those names.
    Deliver(Envelope("GET_STIMER", 0, R"({"stimer":"abc"})"));
    ext.GetNetworkStatus(text);
    Deliver(Envelope("GET_NETWORK_STATUS", 0, R"({"network_type":"WIFI"})"));
    ext.IsInstalled([&](bool ok, bool v) { got.push_back(std::to_string(ok) + std::to_string(v)); },
                    "git");
    EXPECT_EQ(LastSent(), R"({"action":"IS_INSTALLED","package_name":"git"})");
    Deliver(Envelope("IS_INSTALLED", 0, R"({"installed":true})"));
    ext.GetAllUngrantedPermissions([&](bool ok, const auto& names) {
        got.push_back(std::to_string(ok) + (names ? std::to_string(names->size()) : "absent"));
    });
    // A successful answer without a list: the callback sees no list, while the log line below
    // prints it as [].
    Deliver(Envelope("GET_ALL_UNGRANTED_PERMISSIONS", 0, "{}"));
    ext.RequestPermission(
        [&](bool ok, const auto& grants) {
            // The grants carry no names and follow the order of the request: CAMERA has status 0,
            // GRANTED, and MIC at index 1 has status 1, NEED_EXPLANATION.
            got.push_back(std::to_string(ok) + ToString(grants->at(1)));
        },
        {"CAMERA", "MIC"});
    EXPECT_EQ(LastSent(), R"({"action":"REQUEST_PERMISSIONS","permissions":["CAMERA","MIC"]})");
    Deliver(Envelope("REQUEST_PERMISSIONS", 0, R"({"result":[{"status":0},{"status":1}]})"));
    EXPECT_EQ(got, (std::vector<std::string>{"1roadmend://stage/3", "1abc", "1WIFI", "11",
                                             "1absent", "1NEED_EXPLANATION"}));
    // The spelling "reuslt" is what the facade logs, and the comparison depends on it.
    EXPECT_TRUE(Line("GetSchemeData", "End. reuslt: True, schemeData: roadmend://stage/3"));
    EXPECT_TRUE(Line("IsInstalled", "End. result: True, installed: True"));
    EXPECT_TRUE(Line("GetAllUngrantedPermissions", "End. result: True, permissions: []"));
    EXPECT_TRUE(
        Line("RequestPermission", "End. result: True, grantTypes: [GRANTED, NEED_EXPLANATION]"));
}

TEST_F(NativeExtensionTest, NetworkStatusWithoutAskingTheHostInTheEditorAndOnIos) {
    // The status comes from the engine's reachability on these two platforms, so the carrier
    // network set here must come back as "MOBILE".
    runner.runtime().OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
    for (EPlatformType platform : {EPlatformType::Editor, EPlatformType::iOS}) {
        Init(platform);
        std::optional<std::pair<bool, std::string>> got;
        // Taken after Init, so a request sent by the start itself is not counted against
        // GetNetworkStatus.
        const size_t sent = Sent().size();
        ext.GetNetworkStatus([&](bool ok, const std::string& s) { got = {ok, s}; });
        EXPECT_EQ(got, (std::optional<std::pair<bool, std::string>>({true, "MOBILE"})));
        EXPECT_EQ(Sent().size(), sent);
    }
    EXPECT_TRUE(Line("GetNetworkStatus", "End. status: MOBILE"));
}

TEST_F(NativeExtensionTest, AppleAccountStateFollowsInitAndLoginAnswers) {
    InitIosWithChannel();
    std::optional<bool> result;
    auto note = [&](bool ok) { result = ok; };
    // Login needs the state that InitAppleAccount creates. Without it the call fails at once, with
    // a log line and no account data.
    ext.LoginAppleAccount(note, "ASAuthorizationScopeFullName");
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_TRUE(log.Has(
        "[TavrelNativeExtension.LoginAppleAccount] Not initialize AppleAccountSystem. Please call "
        "InitAppleAccount first."));
    EXPECT_EQ(ext.AppleAccountData(), nullptr);

    ext.InitAppleAccount(note);
    // The request succeeds although status 2 means that no credential was found: the callback
    // tells that the host answered, and the account data tells what it said.
    Deliver(Envelope("INIT_APPLE_ACCOUNT", 0, R"({"status":2,"detail_msg":"no credential"})"));
    EXPECT_EQ(result, std::optional<bool>(true));
    ASSERT_NE(ext.AppleAccountData(), nullptr);
    EXPECT_EQ(ext.AppleAccountData()->Status(), EAppleAccountStatus::CredentialNotFound);
    EXPECT_EQ(ext.AppleAccountData()->StatusDetailMessage(), "no credential");

    // The starting point for counting logins: two requests go out below, and the third attempt
    // must add none.
    const size_t sent = Sent().size();
    ext.LoginAppleAccount(note, "ASAuthorizationScopeFullName");
    EXPECT_EQ(LastSent(),
              R"({"action":"LOGIN_APPLE_ACCOUNT","profile_scope":"ASAuthorizationScopeFullName"})");
    // An error answer still changes the kept state, from CredentialNotFound to ImpossibleLogin.
    // That state does not block another attempt, as the next login shows.
    Deliver(Envelope("LOGIN_APPLE_ACCOUNT", 4, "{}"));
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_EQ(ext.AppleAccountData()->Status(), EAppleAccountStatus::ImpossibleLogin);
    EXPECT_TRUE(Line("LoginAppleAccount", "End. status: ImpossibleLogin"));

    ext.LoginAppleAccount(note, "ASAuthorizationScopeFullName");
    Deliver(Envelope("LOGIN_APPLE_ACCOUNT", 0,
                     R"({"id":"001","email":"a@b.c","user_full_name":"Kim"})"));
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(ext.AppleAccountData()->Status(), EAppleAccountStatus::LoggedIn);
    EXPECT_EQ(ext.AppleAccountData()->Email(), "a@b.c");
    EXPECT_EQ(Sent().size(), sent + 2);

    // Already signed in: nothing is sent.
    result.reset();
    ext.LoginAppleAccount(note, "ASAuthorizationScopeFullName");
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_EQ(Sent().size(), sent + 2);
    // Logging out sends its request and leaves the kept state as it is.
    ext.LogoutAppleAccount(note);
    EXPECT_EQ(LastSent(), R"({"action":"LOGOUT_APPLE_ACCOUNT"})");
    EXPECT_EQ(ext.AppleAccountData()->Status(), EAppleAccountStatus::LoggedIn);
}

TEST_F(NativeExtensionTest, HostEventsReachTheirSubscribers) {
    Init(EPlatformType::Android);
    std::vector<std::string> changes;
    // The event is static and outlives the facade, so the subscriber, which refers to a local
    // vector, is removed at the end of the test.
    int id = TavrelNativeExtension::OnChangedNetworkStatus().Add(
        [&](const std::string& s) { changes.push_back(s); });
    int updates = 0;
    ext.OnInAppUpdateDownloaded = [&] { ++updates; };

    // Nothing was requested here: the host may send these two events on its own, and they are told
    // apart by their action.
    Deliver(Envelope("ON_CHANGED_NETWORK_STATUS", 0, R"({"network_type":"WIFI"})"));
    // The type is a number where a text is expected. The event is dropped with a log line, and the
    // subscriber does not see an empty status.
    Deliver(Envelope("ON_CHANGED_NETWORK_STATUS", 0, R"({"network_type":5})"));
    EXPECT_EQ(changes, std::vector<std::string>{"WIFI"});
    EXPECT_TRUE(log.Has("[TavrelNativeExtension.OnChangeNetworkStatus] Result is null."));

    Deliver(Envelope("IN_APP_UPDATE_DOWNLOAD", 0, R"({"is_downloaded":false})"));
    // The handler runs for is_downloaded false as well, so being called does not mean that the
    // update is there. The flag kept in the device data tells that.
    EXPECT_EQ(updates, 1);
    // The flag is read through TvlNativeDeviceData, and static_cast does not check the type: the
    // kept object really has to be one.
    EXPECT_FALSE(
        static_cast<const TvlNativeDeviceData*>(ext.DeviceData())->IsInAppUpdateDownloaded());
    Deliver(Envelope("IN_APP_UPDATE_DOWNLOAD", 0, R"({"is_downloaded":true})"));
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(
        static_cast<const TvlNativeDeviceData*>(ext.DeviceData())->IsInAppUpdateDownloaded());
    TavrelNativeExtension::OnChangedNetworkStatus().Remove(id);
}

}  // namespace

namespace {

// A record with a text that is not UTF-8 cannot be written: that one call fails, with LastError,
// and the channel stays free for the next request.
TEST_F(NativeExtensionTest, ARecordThatCannotBeWrittenFailsItsCallAndLeavesTheChannelFree) {
    // Shared values need iOS, and a refusal has to come from the text and not from a missing
    // plugin, hence iOS with a working channel.
    InitIosWithChannel();
    const size_t sentBefore = Sent().size();
    // The bytes ff and fe do not occur in valid UTF-8. The readable word after them is a marker to
    // search for in the log.
    const std::string notUtf8 = "\xff\xfe secret";
    std::optional<bool> copied;
    std::optional<std::pair<bool, std::string>> shared;
    EXPECT_NO_THROW(ext.SetTextToSystemClipboard([&](bool ok) { copied = ok; }, notUtf8));
    EXPECT_NO_THROW(ext.GetSharedValue(
        [&](bool ok, const std::string& v) {
            shared = {ok, v};
        },
        notUtf8, ""));
    // Both callbacks have run inside their calls, with the same defaults that a refused call
    // gives.
    EXPECT_EQ(copied, std::optional<bool>(false));
    EXPECT_EQ(shared, (std::optional<std::pair<bool, std::string>>({false, ""})));
    EXPECT_EQ(Sent().size(), sentBefore) << "nothing half-written reaches the host";
    auto& channel = *TavrelResponseHandler::Instance();
    EXPECT_TRUE(channel.IsReady());
    EXPECT_EQ(channel.LastError().ErrorCode(), TvlNativeResult_Base::UNWRITABLE_REQUEST);
    // Two calls failed, and the error kept is that of the later one.
    EXPECT_EQ(channel.LastError().Action(), "GET_SHARED_VALUE");
    // The search is limited to the lines about the unwritable record, and the marker must not
    // appear in them.
    for (const auto& line : log.Errors())
        if (line.find("cannot be written") != std::string::npos)
            EXPECT_EQ(line.find("secret"), std::string::npos) << "the record is never quoted";

    std::optional<std::pair<bool, std::string>> language;
    // A real request and its answer go through afterwards, which shows more than IsReady() that no
    // failed call is still waiting.
    ext.GetLanguage([&](bool ok, const std::string& v) { language = {ok, v}; });
    Deliver(Envelope("GET_LANGUAGE", 0, R"({"language":"ko"})"));
    EXPECT_EQ(language, (std::optional<std::pair<bool, std::string>>({true, "ko"})));
}

}  // namespace
