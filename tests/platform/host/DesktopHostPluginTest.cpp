// The desktop host plugin: what it answers, when, in which envelope, and what it keeps on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "platform/host/DesktopHostPlugin.h"
#include "platform/host/DesktopHostPluginClass.h"
#include "platform/host/HostPluginRegistry.h"
#include "platform/host/HostSignature.h"

using host::DesktopHostPlugin;
using nlohmann::json;

namespace {

// Stands in for the framework's handler: keeps every message it is sent.
class Receiver : public engine::Component {
  public:
    // The plugin's answers arrive as engine messages of this name. The handler only stores the raw
    // text, so a test can compare it exactly or parse it.
    Receiver() {
        OnMessage("OnResponseCallback",
                  [this](const std::string& text) { messages.push_back(text); });
    }
    std::vector<std::string> messages;
};

// Collects log lines for as long as it lives, errors in one list and all other types, warnings
// included, in the other. The listener holds a pointer to this object, so the destructor has to
// remove it; it also turns the echo back on.
class LogLines {
  public:
    LogLines() {
        engine::Log::SetEcho(false);
        _id = engine::Log::AddListener(
            [this](const std::string& m, const std::string&, engine::LogType t) {
                (t == engine::LogType::Error ? errors : infos).push_back(m);
            });
    }
    ~LogLines() {
        engine::Log::RemoveListener(_id);
        engine::Log::SetEcho(true);
    }
    bool InfoContains(const std::string& part) const {
        for (auto& l : infos)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors, infos;

  private:
    int _id = 0;
};

// Drives one plugin with a clock the test controls and a receiver for its answers. The order of
// the members counts: the plugin is declared last and so destroyed first, while the log, the
// options and the runner it works with still exist.
class DesktopHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* object = engine::SceneObject::Create("TavrelResponseHandler");
        receiver = object->AddComponent<Receiver>();
        // Keeps the receiver when the scene changes, so `receiver` stays valid for the whole test.
        engine::Scenes::KeepAlive(object);
        options.folder = runner.dataDir() + "/native_host";
        // The clock reads `now` through the fixture on each call, so adding to `now` moves the
        // plugin's time without waiting.
        options.clock = [this] { return now; };
        // Polling at one-frame intervals lets the tests see a due notification or a network change
        // after a step or two.
        options.pollFrames = 1;
        // With this on, the RISE_CRASH request would end the whole test program. The death test
        // turns it on for itself.
        options.crashOnRequest = false;
        plugin = std::make_unique<DesktopHostPlugin>(options);
    }
    // Sends a request and steps one frame; returns the answers that arrived.
    std::vector<json> Ask(const std::string& request) {
        // Clears older messages, so the result holds what arrives from this request on. An
        // announcement that falls in the same frame is included too.
        receiver->messages.clear();
        plugin->SendMessageToNative(request);
        EXPECT_TRUE(receiver->messages.empty()) << "answered inside the request: " << request;
        runner.Step();
        std::vector<json> answers;
        for (auto& m : receiver->messages) answers.push_back(json::parse(m));
        return answers;
    }
    // For requests that must get exactly one answer. A wrong count fails the test but does not
    // stop it, so an empty object stands in when there is no answer to take from the list.
    json AskOne(const std::string& request) {
        auto answers = Ask(request);
        EXPECT_EQ(answers.size(), 1u) << request;
        return answers.empty() ? json::object() : answers.front();
    }
    // Acts as a new start of the program on the same folder. The old plugin is gone before the new
    // one opens the stored files, and the new one is built from the current options, so a test
    // changes those first.
    void Restart() {
        plugin.reset();
        plugin = std::make_unique<DesktopHostPlugin>(options);
    }

    engine::testing::BareRunner runner;
    LogLines log;
    Receiver* receiver = nullptr;
    int64_t now = 1'700'000'000;
    host::DesktopHostOptions options;
    std::unique_ptr<DesktopHostPlugin> plugin;
};

TEST_F(DesktopHostTest, AnswersOnTheNextFrameWithTheEnvelopeInOrder) {
    plugin->SendMessageToNative(
        R"({"action":"GET_PERMISSION_GRANT_TYPE","permission_name":"CAMERA"})");
    EXPECT_TRUE(receiver->messages.empty());
    runner.Step();
    ASSERT_EQ(receiver->messages.size(), 1u);
    // Compares the raw text, because the order of the members is part of what is checked and
    // parsing would lose it.
    EXPECT_EQ(
        receiver->messages[0],
        R"({"action":"GET_PERMISSION_GRANT_TYPE","error":false,"error_code":0,"error_msg":"empty","data":{"status":0}})");
}

// Covers the three error codes: text that is no request, an action that is unknown or not offered
// here, and a field of the wrong kind. An action name that could be read is echoed back, otherwise
// UNKNOWN takes its place. A package name holding a path, such as "../bin/sh", counts as a bad
// field.
TEST_F(DesktopHostTest, RequestsItCannotReadAreAnsweredWithAnErrorCodeAndMessage) {
    struct Case {
        const char* request;
        const char* action;
        int code;
    };
    const Case cases[] = {
        {"not json", "UNKNOWN", DesktopHostPlugin::ERROR_UNREADABLE_REQUEST},
        {"[1,2]", "UNKNOWN", DesktopHostPlugin::ERROR_UNREADABLE_REQUEST},
        {R"({"text":"no action"})", "UNKNOWN", DesktopHostPlugin::ERROR_UNREADABLE_REQUEST},
        {R"({"action":5})", "UNKNOWN", DesktopHostPlugin::ERROR_UNREADABLE_REQUEST},
        {R"({"action":"FLY_AWAY"})", "FLY_AWAY", DesktopHostPlugin::ERROR_NOT_SUPPORTED},
        {R"({"action":"GET_PUSH_ID"})", "GET_PUSH_ID", DesktopHostPlugin::ERROR_NOT_SUPPORTED},
        {R"({"action":"LOGIN_APPLE_ACCOUNT","profile_scope":"x"})", "LOGIN_APPLE_ACCOUNT",
         DesktopHostPlugin::ERROR_NOT_SUPPORTED},
        {R"({"action":"IS_INSTALLED","package_name":5})", "IS_INSTALLED",
         DesktopHostPlugin::ERROR_BAD_FIELD},
        {R"({"action":"IS_INSTALLED","package_name":"../bin/sh"})", "IS_INSTALLED",
         DesktopHostPlugin::ERROR_BAD_FIELD},
        {R"({"action":"SHOW_ALERT","title":["x"]})", "SHOW_ALERT",
         DesktopHostPlugin::ERROR_BAD_FIELD},
        {R"({"action":"REQUEST_PERMISSIONS","permissions":[1]})", "REQUEST_PERMISSIONS",
         DesktopHostPlugin::ERROR_BAD_FIELD},
    };
    for (const auto& c : cases) {
        json answer = AskOne(c.request);
        EXPECT_EQ(answer["action"], c.action) << c.request;
        EXPECT_EQ(answer["error"], true) << c.request;
        EXPECT_EQ(answer["error_code"], c.code) << c.request;
        EXPECT_NE(answer["error_msg"], "empty") << c.request;
        // Errors carry an empty object as data, so a reader can expect the same envelope as for a
        // success.
        EXPECT_EQ(answer["data"], json::object()) << c.request;
    }
}

// The first text lacks its closing brace and is not JSON; the second parses but names no action.
// Both lead to an error line, and quoting the request there would put the token in the log.
TEST_F(DesktopHostTest, AnUnreadableRequestIsLoggedWithoutItsValues) {
    // A broken keychain write must not put the value it carried into the log.
    for (const char* broken : {R"({"action":"SET_KEYCHAIN_VALUE","key":"k","value":"s3cr3t-token")",
                               R"({"key":"k","value":"s3cr3t-token"})"}) {
        log.errors.clear();
        plugin->SendMessageToNative(broken);
        runner.Step();
        ASSERT_FALSE(log.errors.empty()) << broken;
        for (const auto& line : log.errors)
            EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    }
}

// These actions have no reply, so even a failure among them sends no message. The log is then the
// one place where it shows.
TEST_F(DesktopHostTest, RequestsSentWithoutAwaitingAnAnswerAreCarriedOutSilently) {
    const char* requests[] = {
        R"({"action":"SET_TEXT_TO_SYSTEM_CLIPBOARD","text":"copied"})",
        R"({"action":"SET_KEYCHAIN_VALUE","value":"k"})",
        R"({"action":"CLEAR_SCHEME_DATA"})",
        R"({"action":"START_DEVICE_LOADING"})",
        R"({"action":"LOCAL_NOTIFICATION_ALL_CANCEL"})",
        R"({"action":"RISE_CRASH"})",
        R"({"action":"SET_SHARED_VALUE","key":5})",  // unreadable, but nobody waits: a log line
                                                     // only
    };
    for (const char* r : requests) EXPECT_TRUE(Ask(r).empty()) << r;
    EXPECT_EQ(engine::Clipboard::Get(), "copied");
    EXPECT_EQ(log.errors.size(), 2u);  // the crash switched off, the bad key
}

TEST_F(DesktopHostTest, ValuesAnsweredFromThisComputer) {
    EXPECT_EQ(AskOne(R"({"action":"GET_ALL_UNGRANTED_PERMISSIONS"})")["data"],
              json({{"permissions", json::array()}}));
    // Two permissions asked for, two results back: one status entry for each, where 0 means
    // granted.
    EXPECT_EQ(
        AskOne(R"({"action":"REQUEST_PERMISSIONS","permissions":["A","B"]})")["data"]["result"],
        json::parse(R"([{"status":0},{"status":0}])"));
    EXPECT_GT(AskOne(R"({"action":"GET_FREE_SPACE_MB"})")["data"]["size"].get<int>(), 0);
    EXPECT_EQ(
        AskOne(R"({"action":"IS_INSTALLED","package_name":"no-such-program-here"})")["data"]
                                                                                    ["installed"],
        false);
    runner.runtime().OverrideReachability(engine::Reachability::NotReachable);
    runner.Step();  // the change is announced first
    EXPECT_EQ(AskOne(R"({"action":"GET_NETWORK_STATUS"})")["data"]["network_type"],
              "NOT_CONNECTED");
    // The signature answer is the SHA-256 of the running executable, worked out here a second time
    // through the same helper for comparison.
    json signature = AskOne(R"({"action":"GET_STIMER"})");
    EXPECT_EQ(signature["data"]["stimer"],
              *host::HostSignature::Sha256Hex(engine::Application::executablePath()));
}

// The answer takes two frames: the step inside Ask presses the button and brings no message, and
// the step after it delivers the answer.
TEST_F(DesktopHostTest, AlertsAnswerWithThePressedButton) {
    // Without a window the alert takes its first button on the next frame; the answer follows.
    EXPECT_TRUE(
        Ask(R"({"action":"SHOW_ALERT","title":"T","message":"M","okay":"Yes","cancel":"No"})")
            .empty());
    runner.Step();
    ASSERT_EQ(receiver->messages.size(), 1u);
    json pressed = json::parse(receiver->messages[0]);
    EXPECT_EQ(pressed["action"], "SHOW_ALERT");
    // Buttons are reported by index, so 0 is the first one, "Yes".
    EXPECT_EQ(pressed["data"]["button"], 0);
}

TEST_F(DesktopHostTest, SchemeDataComesFromTheOptionsUntilCleared) {
    options.schemeData = "roadmend://stage/12";
    // The options reach the plugin at construction, so the link takes effect only with a new one.
    Restart();
    EXPECT_EQ(AskOne(R"({"action":"GET_SCHEME_DATA"})")["data"]["scheme_data"],
              "roadmend://stage/12");
    Ask(R"({"action":"CLEAR_SCHEME_DATA"})");
    // Once cleared, the data reads as an empty string and the request still succeeds.
    EXPECT_EQ(AskOne(R"({"action":"GET_SCHEME_DATA"})")["data"]["scheme_data"], "");
}

TEST_F(DesktopHostTest, KeychainAndSharedValuesPersistInAFileOnlyTheUserCanRead) {
    Ask(R"({"action":"SET_KEYCHAIN_VALUE","value":"secret-1"})");
    Ask(R"({"action":"SET_SHARED_VALUE","key":"app_K","value":"v1"})");
    // The values are read back by a new plugin, so they must have come from the file and not from
    // memory.
    Restart();
    EXPECT_EQ(AskOne(R"({"action":"GET_KEYCHAIN_VALUE"})")["data"]["value"], "secret-1");
    EXPECT_EQ(AskOne(R"({"action":"GET_SHARED_VALUE","key":"app_K"})")["data"]["value"], "v1");
    // A key that was never set answers with an empty string, not with an error.
    EXPECT_EQ(AskOne(R"({"action":"GET_SHARED_VALUE","key":"other"})")["data"]["value"], "");
    struct stat file {
    }, folder{};
    ASSERT_EQ(::stat((options.folder + "/secure_values.json").c_str(), &file), 0);
    ASSERT_EQ(::stat(options.folder.c_str(), &folder), 0);
    // The mask 0777 drops the file-type bits and leaves the permissions. 0600 lets the owner read
    // and write the file; the folder has 0700, because entering a folder needs the execute bit.
    // Group and others get nothing in either case.
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    for (const auto& line : log.infos) EXPECT_EQ(line.find("secret-1"), std::string::npos) << line;
}

// A new plugin on the same folder must answer with the stored id and not make another one.
TEST_F(DesktopHostTest, TheDeviceIdStaysTheSameAcrossStarts) {
    std::string first =
        AskOne(R"({"action":"INITIALIZE","main_activity_name":"Main"})")["data"]["uuid"];
    Restart();
    std::string second =
        AskOne(R"({"action":"INITIALIZE","main_activity_name":"Main"})")["data"]["uuid"];
    EXPECT_EQ(first, second);
    // The text form of a UUID has 32 hex digits and 4 hyphens, 36 characters. The version digit
    // follows groups of 8 and 4 digits with their hyphens, at index 8 + 1 + 4 + 1 = 14, and a 4
    // there marks a random UUID.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(first[14], '4');
}

// Sets one notification for 60 s and another for 30 s, then cancels the second. The word {name} is
// registered beforehand and replaced by "Mina" in the shown title.
TEST_F(DesktopHostTest, NotificationsAreShownWhenDueUnlessCancelled) {
    Ask(R"({"action":"SET_RESERVED_WORD","word_key":"{name}","word_value":"Mina"})");
    Ask(R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":1,"time":60,"title":"Hi {name}","message":"Road is ready","type":0})");
    Ask(R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":2,"time":30,"title":"Cancelled","message":"never","type":0})");
    Ask(R"({"action":"LOCAL_NOTIFICATION_CANCEL","alarm_id":2,"type":0})");
    EXPECT_EQ(plugin->pendingNotificationCount(), 1u);
    // At 59 s the first is one second short of due, while the cancelled one would have appeared at
    // 30 s. An empty log therefore checks both the timing and the cancelling.
    now += 59;
    runner.Step(2);
    EXPECT_FALSE(log.InfoContains("local notification"));
    now += 1;
    runner.Step(2);
    EXPECT_TRUE(log.InfoContains("local notification: Hi Mina: Road is ready"));
    EXPECT_FALSE(log.InfoContains("Cancelled"));
    // A shown notification leaves the pending list, so it is not shown again.
    EXPECT_EQ(plugin->pendingNotificationCount(), 0u);
}

// The pending list has to survive on disk for this. The clock then jumps to 7200 s, twice the
// delay of 3600 s, so a notification that is long overdue must still be shown.
TEST_F(DesktopHostTest, NotificationsSetBeforeQuittingAreShownAfterTheNextStart) {
    Ask(R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":3,"time":3600,"title":"Later","message":"m","type":1})");
    Restart();
    EXPECT_EQ(plugin->pendingNotificationCount(), 1u);
    now += 7200;
    runner.Step(2);
    EXPECT_TRUE(log.InfoContains("local notification: Later: m"));
}

// Nothing was asked here: the plugin sends the message by itself, in the same envelope as an
// answer.
TEST_F(DesktopHostTest, ReachabilityChangesAreAnnounced) {
    runner.runtime().OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
    runner.Step(2);
    ASSERT_EQ(receiver->messages.size(), 1u);
    EXPECT_EQ(json::parse(receiver->messages[0]),
              json::parse(R"({"action":"ON_CHANGED_NETWORK_STATUS","error":false,"error_code":0,)"
                          R"("error_msg":"empty","data":{"network_type":"MOBILE"}})"));
    // Five more frames without a change bring no second message, so it is the change that is
    // announced and not the state at each poll.
    runner.Step(5);
    EXPECT_EQ(receiver->messages.size(), 1u);
}

// The answer is still waiting for the next frame when the plugin is destroyed. The waiting work
// must notice this, or it would run on a deleted object.
TEST_F(DesktopHostTest, AnswersOfAPluginThatIsGoneAreDropped) {
    plugin->SendMessageToNative(R"({"action":"GET_LANGUAGE"})");
    plugin.reset();
    runner.Step(2);
    EXPECT_TRUE(receiver->messages.empty());
}

// Looks the plugin up by class name, the way the framework does. The class also answers
// GetNetworkStatus directly, without a request or a frame, and an unknown name gives a null
// pointer.
TEST_F(DesktopHostTest, TheRegistryServesTheDesktopHostUnderTheFrameworksClassName) {
    auto cls = host::HostPluginRegistry::FindClass(host::HostPluginRegistry::TAVREL_ANDROID_CLASS);
    ASSERT_NE(cls, nullptr);
    EXPECT_NE(cls->CreateInstance(), nullptr);
    runner.runtime().OverrideReachability(engine::Reachability::ViaLocalAreaNetwork);
    EXPECT_EQ(cls->GetNetworkStatus(), "WIFI");
    EXPECT_EQ(host::HostPluginRegistry::FindClass("com.example.Other"), nullptr);
}

using DesktopHostDeathTest = DesktopHostTest;

// GoogleTest runs suites whose name ends in DeathTest before the others, which is why the fixture
// has an alias.
TEST_F(DesktopHostDeathTest, RiseCrashEndsTheProgramOnTheNextFrame) {
    // In this style the child process starts the test program anew and runs this test up to the
    // death statement, instead of continuing from a bare fork. That avoids trouble with threads
    // that are already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    options.crashOnRequest = true;
    Restart();
    // The crash happens in the child process, so the test program itself carries on. The step is
    // needed because the request alone does not crash; the next frame does.
    EXPECT_DEATH(
        {
            plugin->SendMessageToNative(R"({"action":"RISE_CRASH"})");
            runner.Step();
        },
        "");
}

}  // namespace
