// The native API test scene against this computer's host: every Android button writes its title
// and result lines and sends the host its exact request (notification fields, alert buttons, the
// activity name), iOS-only operations stop after the title, Show Alert pressed twice, the
// push-messaging and crash-reporter tabs, and a throwing button leaving the run alive.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/native/TvlPluginLogger.h"
#include "platform/crash/CrashReporter.h"
#include "platform/host/DesktopHostPluginClass.h"
#include "platform/host/HostPluginRegistry.h"
#include "platform/push/PushMessaging.h"
#include "tests/support/ScopedEnv.h"
#include "tests/tools/testconsole/ConsoleTestSupport.h"
#include "tools/testconsole/Test.h"
#include "tools/testconsole/TestConsoleScenes.h"

using Tavrel::ApiTestEditor;
using namespace console_test;
namespace fs = std::filesystem;

namespace {

// The desktop host, with every request it receives kept (parsed) before it carries it out.
struct RecordingHost : host::DesktopHostPluginClass {
    // Stands between the scene and the real desktop instance. It holds only a pointer to the
    // host's list, so the RecordingHost must outlive every instance it made; the fixture's own
    // shared pointer sees to that.
    struct Instance : host::HostPluginInstance {
        std::shared_ptr<host::HostPluginInstance> real;
        std::vector<nlohmann::json>* received;
        void SendMessageToNative(const std::string& request) override {
            // A request that is not valid JSON is kept as a discarded value instead of throwing,
            // and still goes on to the real instance unchanged.
            received->push_back(nlohmann::json::parse(request, nullptr, false));
            real->SendMessageToNative(request);
        }
    };
    // One list for all instances of this host, in the order the requests came in.
    std::vector<nlohmann::json> received;
    std::shared_ptr<host::HostPluginInstance> CreateInstance() override {
        auto instance = std::make_shared<Instance>();
        // The qualified call reaches the base class; an unqualified one would call this override
        // again without end.
        instance->real = DesktopHostPluginClass::CreateInstance();
        instance->received = &received;
        return instance;
    }
};

// Runs the native console with the recording host in place of the registered Android class. Tests
// press a button, let the host answer over a few frames, then compare the log's lines, the count
// of logged exceptions or the requests received.
struct NativeTestSceneTest : ::testing::Test {
    std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
    testsupport::ScopedEnv env;
    std::unique_ptr<engine::testing::BareRunner> runner;
    testsupport::LogRecorder log;

    void SetUp() override {
        // The expected country KR and language ko come from this locale. LC_ALL and LC_MESSAGES
        // would take precedence over LANG, so both are removed, whatever the computer running the
        // test has set.
        env.Set("LANG", "ko_KR.UTF-8");
        env.Set("LC_ALL", std::nullopt);
        env.Set("LC_MESSAGES", std::nullopt);
        // Registered before the scene is built, so the bridge finds this host when it looks the
        // class up.
        host::HostPluginRegistry::Register(host::HostPluginRegistry::TAVREL_ANDROID_CLASS, host);
        runner = std::make_unique<engine::testing::BareRunner>();
        runner->EmptyScene(Tavrel::kNativeTestSceneName);
        Tavrel::BuildNativeTestScene();
        runner->Step(2);  // the scene starts, then the tab group switches the first tab on
    }
    void TearDown() override {
        // The scene goes first, while its host is still registered; the other order would leave a
        // live scene without the class.
        runner.reset();
        host::HostPluginRegistry::Unregister(host::HostPluginRegistry::TAVREL_ANDROID_CLASS);
    }

    // Clicks `label` and gives the host a few frames to answer.
    std::vector<std::string> Press(const std::string& label, int frames = 4) {
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After a
        // failed click the frames still run and the log is still returned.
        EXPECT_EQ(ClickAction(*runner, label), engine::ClickResult::Clicked) << label;
        // ClickAction has already stepped one frame to scroll, so a press takes frames + 1 in all,
        // five by default.
        runner->Step(frames);
        return LogLines();
    }
    // Counts from the start of the run, so a test with several presses compares differences or
    // running totals.
    int Exceptions() const { return log.Count(engine::LogType::Exception); }
};

// `expected` lines ending in '*' match any line starting with the text before it.
void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    // Equal sizes keep the indexing below in range. A failure returns from this helper only, not
    // from the test that called it.
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& e = expected[i];
        // Searching backwards from position 0 can match only at the very start, so 0 means the
        // line begins with the text. For "    - carrier: *" the first 15 characters are compared
        // and the value after them is free. The empty check comes first because back() needs at
        // least one character.
        if (!e.empty() && e.back() == '*')
            EXPECT_EQ(actual[i].rfind(e.substr(0, e.size() - 1), 0), 0u) << actual[i];
        else
            EXPECT_EQ(actual[i], e);
    }
}

TEST_F(NativeTestSceneTest, StartSetsUpTheBridgeAndShowsTheAndroidTab) {
    auto* test = engine::Scenes::Find("Test")->GetComponent<Tavrel::Test>();
    EXPECT_EQ(test->platform(), TvlEnums::EPlatformType::Android);
    EXPECT_EQ(test->market(), TvlEnums::EMarket::google);
    EXPECT_EQ(test->osKey(), TvlEnums::EOSKey::a);
    EXPECT_EQ(TvlPluginLogger::PlatformType(), TvlEnums::EPlatformType::Android);
    EXPECT_EQ(TvlPluginLogger::LogLevel(), TvlPluginLogger::ELogLevel::Verbose);
    ApiTestEditor* console = ApiTestEditor::Instance();
    EXPECT_EQ(
        ChildNames(console->tabScroll()),
        (std::vector<std::string>{"ANDROID", Tavrel::Test::PUSH_TAB, Tavrel::Test::CRASH_TAB}));
    // Order and spelling both count: the list is compared in full, and the other tests find
    // buttons by these same names.
    const std::vector<std::string> android = {"Initialize",
                                              "Add Local Notification",
                                              "Cancel Local Notification",
                                              "Cancel Local Notification All",
                                              "Set Text To System Clipboard",
                                              "Show Alert",
                                              "Get PushId",
                                              "Get Scheme Data",
                                              "Clear Scheme Data",
                                              "Get Networ Status",
                                              "Get Signature",
                                              "Is Installed",
                                              "Get Permission Grant Type",
                                              "Get All Ungranted Permissions",
                                              "Request Permissions",
                                              "Clear Install Referrer",
                                              "Get Language",
                                              "Get FreeSpace Mb"};
    EXPECT_EQ(ChildNames(console->buttonScroll()), android);

    // Adds the iOS operations to a console that is already running on Android. The tab can be
    // opened only after the UI has been updated and a frame has passed.
    test->InitWithIOS();
    ApiTestEditor::UpdateUI();
    runner->Step();
    ASSERT_TRUE(OpenTab(*runner, "iOS"));
    // Only the number of buttons and the name of the second are checked for this tab, not the
    // whole list.
    EXPECT_EQ(ChildNames(console->buttonScroll()).size(), 24u);
    EXPECT_EQ(ChildNames(console->buttonScroll())[1], "Set ReservedWord");
    // On Android an iOS-only operation raises from its button: only the title lines appear.
    ExpectLines(Press("Get Keychain Value"), {"GetKeychainValue", " ", "  + STEP SUCCESS"});
    // The total since the start of the run, so it also shows that setting up the bridge and both
    // tabs raised nothing.
    EXPECT_EQ(Exceptions(), 1);
    EXPECT_TRUE(log.HasContaining("TvlNativeNotSupportException: iOS Support only."));
}

// Presses all the buttons of the Android tab in one run, with Initialize first. Values that depend
// on the computer end in a star, while those fixed by the locale or by the desktop host are
// spelled out.
TEST_F(NativeTestSceneTest, EveryAndroidButtonWritesItsTitleAndResult) {
    const std::vector<std::string> ok = {"    - result: True"};
    // The label is the button's name and the lines are the whole log after its press, so a line
    // too many fails just as a missing one does.
    struct Case {
        const char* label;
        std::vector<std::string> lines;
    } cases[] = {
        {"Initialize",
         {"INITIALIZE", " ", "  + STEP FAIL", "    - result: True", "    - DeviceName: *",
          "    - carrier: *", "    - SimState: *", "    - LocalCountry: KR",
          "    - NetworkCountry: *", "    - Country: KR", "    - OsVersion: *",
          "    - AppParams: *", "    - Timezone: *", "    - Timeoffset: *",
          "    - InstallReferrer: *", "    - VersionName: *", "    - FreeSpaceMb: *",
          "    - ApiLevel: 0"}},
        {"Add Local Notification", {"AddLocalNotification", " ", "  + STEP SUCCESS", ok[0]}},
        {"Cancel Local Notification", {"CancelLocalNotification", " ", "  + STEP SUCCESS", ok[0]}},
        {"Cancel Local Notification All",
         {"CancelLocalNotificationAll", " ", "  + STEP SUCCESS", ok[0]}},
        {"Set Text To System Clipboard",
         {"SetTextToSystemClipboard", " ", "  + STEP SUCCESS", ok[0]}},
        {"Show Alert", {"ShowAlert", " ", "  + STEP SUCCESS", ok[0], "    - isOk: True"}},
        {"Get PushId", {"GetPushId", " ", "  + STEP SUCCESS"}},
        {"Get Scheme Data", {"GetSchemeData", " ", "  + STEP SUCCESS", ok[0], "    - scheme: "}},
        {"Clear Scheme Data", {"ClearSchemeData", " ", "  + STEP SUCCESS", ok[0]}},
        {"Get Networ Status",
         {"GetNetworkStatus", " ", "  + STEP SUCCESS", ok[0], "    - status: *"}},
        {"Get Signature", {"GetSignature", " ", "  + STEP SUCCESS", ok[0], "    - signature: *"}},
        {"Is Installed", {"IsInstalled", " ", "  + STEP SUCCESS", ok[0], "    - installed: False"}},
        {"Get Permission Grant Type",
         {"GetPermissionGrantType", " ", "  + STEP SUCCESS", ok[0], "    - grant: GRANTED"}},
        {"Get All Ungranted Permissions",
         {"GetAllUngrantedPermissions", " ", "  + STEP SUCCESS", ok[0]}},
        {"Request Permissions",
         {"RequestPermission", " ", "  + STEP SUCCESS", ok[0], "    - grant: GRANTED"}},
        {"Clear Install Referrer", {"ClearInstallReferrer", " ", "  + STEP SUCCESS", ok[0]}},
        {"Get Language", {"GetLanguage", " ", "  + STEP SUCCESS", ok[0], "    - language: ko"}},
        {"Get FreeSpace Mb",
         {"GetFreeSpaceMb", " ", "  + STEP SUCCESS", ok[0], "    - free space mb: *"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Taken before each press, because the count keeps growing through the loop and the Get
        // PushId exception would otherwise be charged to all the rows after it.
        const int before = Exceptions();
        // A mismatch in the number of lines ends only the helper, so the loop goes on to the
        // remaining buttons, and the trace above names the one that failed.
        ExpectLines(Press(c.label), c.lines);
        // Only the iOS-only operation raises, from its button, before anything is sent.
        EXPECT_EQ(Exceptions() - before, std::string(c.label) == "Get PushId" ? 1 : 0);
    }
    // Left there by the clipboard button in the loop; its log line tells only that the call
    // succeeded, not which text arrived.
    EXPECT_EQ(engine::Clipboard::Get(), "COPY TEXT");
}

TEST_F(NativeTestSceneTest, ShowAlertPressedTwiceQuicklyRefusesTheSecondAtOnce) {
    Press("Initialize");
    ApiTestEditor* console = ApiTestEditor::Instance();
    // Press would not do here: its four extra frames would let the host answer the first alert.
    // ClickAction steps its one frame before the click and none after it.
    ASSERT_EQ(ClickAction(*runner, "Show Alert"), engine::ClickResult::Clicked);
    // The first alert is still open: the host answers it on a later frame.
    ASSERT_EQ(LogLines().size(), 3u);
    engine::SceneObject* button = ContentChild(console->buttonScroll(), "Show Alert");
    // Clicks straight through the components, since ClickAction would step another frame first.
    // The button was scrolled into view by the first click, so no scrolling is needed.
    for (auto& c : button->components()) c->ScriptClick();
    // The second press begins the log anew, and its refusal with code and message is there without
    // a single frame in between.
    ExpectLines(LogLines(), {"ShowAlert", " ", "  + STEP SUCCESS", "    - result: False",
                             "    ERROR CODE: *", "    ERROR MSG: *"});
    // Now the first alert gets its answer. Its two lines are added below the refusal, making
    // eight: the refused press does not cancel the open alert.
    runner->Step(4);
    ExpectLines(LogLines(),
                {"ShowAlert", " ", "  + STEP SUCCESS", "    - result: False", "    ERROR CODE: *",
                 "    ERROR MSG: *", "    - result: True", "    - isOk: True"});
}

TEST_F(NativeTestSceneTest, CrashTabChecksReportsAndSurvivesItsExceptions) {
    ASSERT_TRUE(OpenTab(*runner, Tavrel::Test::CRASH_TAB));
    // The reporter is one shared instance, so this makes sure that a level set in another test has
    // not carried over; otherwise the change to Debug below would prove nothing.
    ASSERT_EQ(platform::CrashReporter::Instance().logLevel(),
              platform::CrashReporter::LogLevel::Warning)
        << "a new run's reporter starts at its default level";
    EXPECT_EQ(Press("Check Dependencies"), std::vector<std::string>{"Available"});
    EXPECT_EQ(platform::CrashReporter::Instance().logLevel(),
              platform::CrashReporter::LogLevel::Debug);

    // Read before the press, which steps one frame to scroll and four to wait: hence the 5 below.
    const uint64_t frame = runner->runtime().frameCount();
    EXPECT_TRUE(Press("Exception test1").empty());
    EXPECT_EQ(runner->runtime().frameCount(), frame + 5) << "the run goes on";
    EXPECT_EQ(Exceptions(), 1);
    EXPECT_TRUE(log.HasContaining("std::runtime_error: test exception please ignore"));

    EXPECT_TRUE(Press("Exception test2").empty()) << "RiseCrash is for iOS only";
    // The total of both presses, one exception from each.
    EXPECT_EQ(Exceptions(), 2);
    EXPECT_TRUE(log.HasContaining("TvlNativeNotSupportException"));

    // This exception is caught and recorded rather than raised, and the log line carries the path
    // of the file written for it.
    auto lines = Press("Report Exception");
    ASSERT_EQ(lines.size(), 1u);
    const std::string folder = platform::CrashReporter::Instance().crashFolder();
    // The line must begin with the prefix and the reporter's own folder; the rest of the file name
    // is left open.
    ASSERT_EQ(lines[0].rfind("Exception recorded: " + folder + "/exception-", 0), 0u) << lines[0];
    // What follows the prefix is the full path, so the file is opened exactly as the log names it.
    std::ifstream record(lines[0].substr(std::string("Exception recorded: ").size()));
    std::string text((std::istreambuf_iterator<char>(record)), {});
    // The record is searched as plain text, so the space after the colon counts as well; a change
    // of JSON layout would fail here even with the same values.
    EXPECT_NE(text.find("\"type\": \"std::exception\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"message\": \"\""), std::string::npos) << text;
}

TEST_F(NativeTestSceneTest, PushTabGivesTheTokenAndDeliversDroppedMessages) {
    ASSERT_TRUE(OpenTab(*runner, Tavrel::Test::PUSH_TAB));
    ExpectLines(Press("InitTvlCommon"),
                {"TestPlugins::InitTvlCommon()->begin", "TestPlugins::InitTvlCommon()->end",
                 "Main::InitTvlCommon()->success:True"});
    auto lines = Press("Register Push Handlers");
    // Only the second line is compared; the first has no expectation beyond being there.
    ASSERT_EQ(lines.size(), 2u);
    const std::string token = platform::PushMessaging::Instance().token();
    // Checked before the log lines, because an empty token would make the two comparisons below
    // agree on a bare prefix.
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(lines[1], "Received Registration Token: " + token);
    EXPECT_TRUE(log.Has("Received Registration Token: " + token)) << "also in the engine's log";

    // From here on messages for the topic dog are let through; the three files below try a
    // subscribed topic, another topic and no topic at all.
    EXPECT_EQ(Press("Subscribe"), std::vector<std::string>{"Subscribed to topic: dog"});
    const std::string inbox = platform::PushMessaging::Instance().inboxPath();
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the next frame can read them.
    std::ofstream(inbox + "/1.json") << R"({"from": "kennel", "topic": "dog"})";
    std::ofstream(inbox + "/2.json") << R"({"from": "cattery", "topic": "cat"})";
    std::ofstream(inbox + "/3.json") << R"({"from": "direct"})";
    // Two polling intervals, so that at least one poll falls after the files were written,
    // wherever in the interval the clock stood.
    runner->StepSeconds(platform::PushMessaging::POLL_SECONDS * 2);
    // The cat message leaves no line, while the one without a topic is delivered regardless of
    // subscriptions. No button was pressed in between, so the earlier line is still on top.
    ExpectLines(LogLines(), {"Subscribed to topic: dog", "Received a new message from: kennel",
                             "Received a new message from: direct"});
    // This includes the cat message: a file is removed even when its message is not delivered.
    EXPECT_TRUE(fs::is_empty(inbox)) << "every message is read once";

    EXPECT_EQ(Press("Unsubscribe"), std::vector<std::string>{"Unsubscribed from topic: dog"});
    // The same message that was delivered above, so only the ended subscription can account for
    // its silence.
    std::ofstream(inbox + "/4.json") << R"({"from": "kennel", "topic": "dog"})";
    runner->StepSeconds(platform::PushMessaging::POLL_SECONDS * 2);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Unsubscribed from topic: dog"});
}

TEST_F(NativeTestSceneTest, EachActionSendsTheHostItsExactRequest) {
    // Both sides are compared as parsed JSON: key order and line breaks do not matter, but a field
    // too many, a missing one or a number sent as a string fails.
    const struct {
        const char* label;
        const char* request;
    } cases[] = {
        {"Initialize",
         R"({"action":"INITIALIZE","main_activity_name":"com.fenwold.roadmend.MainActivity"})"},
        {"Add Local Notification",
         R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":2,"type":4,"time":100,
             "title":"TEST NOTI","message":"TEST NOTI MESSAGE","counter":1,"bg_image_name":"",
             "title_color":"","msg_color":"","title_size":15,"msg_size":15})"},
        {"Cancel Local Notification",
         R"({"action":"LOCAL_NOTIFICATION_CANCEL","alarm_id":2,"type":4})"},
        {"Cancel Local Notification All", R"({"action":"LOCAL_NOTIFICATION_ALL_CANCEL"})"},
        {"Show Alert",
         R"({"action":"SHOW_ALERT","title":"TITLE","message":"MESSAGE","okay":"OK","cancel":"CANCEL"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops whatever the start and the earlier presses sent, so that the count below belongs
        // to this button alone.
        host->received.clear();
        Press(c.label);
        // Exactly one request for one press; the check also protects the index in the next line.
        // Being in the test body, a failure here ends the whole test and skips the remaining rows.
        ASSERT_EQ(host->received.size(), 1u);
        EXPECT_EQ(host->received[0], nlohmann::json::parse(c.request));
    }
}

}  // namespace
