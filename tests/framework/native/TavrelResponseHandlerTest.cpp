// The request channel: plugin choice, the one-typed-request rule, listener routing, answers and
// the host messages it cannot read.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/testing/BareRunner.h"
#include "framework/native/TavrelResponseHandler.h"
#include "framework/native/TvlNativeCall.h"
#include "framework/native/TvlNativeCallData_IsInstalled.h"
#include "framework/native/TvlNativeCallSimple.h"
#include "framework/native/TvlNativeResult_Language.h"
#include "framework/native/TvlNativeResult_Network.h"
#include "framework/native/TvlPluginLogger.h"
#include "tests/framework/native/NativeTestSupport.h"

using namespace TVL_Common;
using native_test::Deliver;
using native_test::Envelope;
using TvlEnums::EPlatformType;

namespace {

// The tests compare these texts with whole log lines, so tag, spacing and punctuation must match
// the channel's output exactly.
const char* const kNotInitialized =
    "[TavrelResponseHandler.SendRequest] TavrelResponseHandler is not initialized.";
const char* const kNoAction =
    "[TavrelResponseHandler.SendRequest] Action name 이 설정되지 않았습니다.";
// The tag differs from the one in kPlainBusy by a letter, and comparisons are exact, so the two
// cannot share a constant.
const char* const kTypedBusy =
    "[TavrelResponseHanler.SendRequest] Already request action. Please try after responsed.";
const char* const kPlainBusy =
    "[TavrelResponseHandler.SendRequest] Already request action. Please try after responsed.";

using LanguagePtr = std::shared_ptr<TvlNativeResult_Language>;

// Each test gets a new fixture, and none has a plugin until it calls InitPlugin itself, directly
// or through Android().
class ChannelTest : public ::testing::Test {
  protected:
    TavrelResponseHandler& Channel() { return *TavrelResponseHandler::Instance(); }
    // Uses EXPECT_TRUE because the ASSERT macros return without a value and would not compile in a
    // function that returns a reference.
    TavrelResponseHandler& Android() {
        EXPECT_TRUE(Channel().InitPlugin(EPlatformType::Android));
        return Channel();
    }
    // A typed GET_LANGUAGE whose answer lands in `out` (and `calls` counts the callbacks).
    void AskLanguage(LanguagePtr& out, int& calls) {
        // Both variables are captured by reference and the answer may come only at a later
        // Deliver, so they must outlive the request. A refused request also runs the callback,
        // with null. Tests that expect this fill `out` beforehand, so that null proves the
        // callback ran.
        Channel().SendRequest<TvlNativeResult_Language>(&language, [&](LanguagePtr r) {
            out = r;
            ++calls;
        });
    }
    // Live list of what reached the scripted host. Refused requests and those answered by the
    // editor plugin do not show up in it.
    std::vector<std::string>& Sent() { return scope.host->requests; }

    // Declared first, so it is built before the runner and the log and destroyed after them.
    native_test::ScriptedHostScope scope;
    engine::testing::BareRunner runner;
    native_test::LogRecorder log;
    TvlNativeCallSimple language{ETvlNativeAction::GET_LANGUAGE};
};

TEST_F(ChannelTest, WithoutAPluginEveryRequestIsRefused) {
    EXPECT_FALSE(Channel().IsReady());
    EXPECT_EQ(Channel().GetNetworkStatus(), "NOT_CONNECTED");
    // The callback can store only 0 or 1, so -1 left over would mean it never ran.
    int plain = -1;
    Channel().SendRequest(
        &language, [&](bool ok) { plain = ok; }, true);
    LanguagePtr typed = std::make_shared<TvlNativeResult_Language>();
    int calls = 0;
    AskLanguage(typed, calls);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(typed, nullptr);
    // The full list is compared, so this also shows that IsReady and GetNetworkStatus log no error
    // when there is no plugin.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{kNotInitialized, kNotInitialized}));
}

TEST_F(ChannelTest, OnlyEditorAndAndroidGetAPluginAndThePluginIsNeverReplaced) {
    EXPECT_FALSE(Channel().InitPlugin(EPlatformType::iOS));
    EXPECT_FALSE(Channel().InitPlugin(EPlatformType::Standalone));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(
                                2, "[TavrelResponseHandler.InitPlugin] Invalid platform.")));
    // The first success fixes the plugin. Later calls return true for any platform tried here,
    // even Unknown, so true means "a plugin is there", not "the one you asked for".
    EXPECT_TRUE(Channel().InitPlugin(EPlatformType::Android));
    EXPECT_TRUE(Channel().InitPlugin(EPlatformType::Editor));
    EXPECT_TRUE(Channel().InitPlugin(EPlatformType::Unknown));
    EXPECT_EQ(Channel().GetNetworkStatus(), "MOBILE");  // still the host's answer, not the editor's
    EXPECT_TRUE(Channel().IsReady());
}

TEST_F(ChannelTest, TheHandlerIsOneKeptAliveObjectThatReceivesNamedMessages) {
    TavrelResponseHandler* first = &Channel();
    EXPECT_EQ(first->gameObject()->name(), "TavrelResponseHandler");
    EXPECT_EQ(&Channel(), first);
    // The address is compared again after a scene change and one step, so callers may hold the
    // pointer across scenes.
    runner.EmptyScene("Other");
    runner.Step();
    EXPECT_EQ(&Channel(), first);
    Android().AddListener(ETvlNativeAction::GET_LANGUAGE, [&](const std::string&) {});
    EXPECT_TRUE(Deliver(Envelope("GET_LANGUAGE")));
}

TEST_F(ChannelTest, ATypedRequestMakesTheChannelBusyUntilTheNextMessage) {
    Android();
    // `first` starts null because a real answer must fill it, while `second` starts non-null
    // because a refusal must clear it.
    LanguagePtr first, second = std::make_shared<TvlNativeResult_Language>();
    int firstCalls = 0, secondCalls = 0;
    AskLanguage(first, firstCalls);
    EXPECT_FALSE(Channel().IsReady());
    ASSERT_EQ(Sent(), std::vector<std::string>{R"({"action":"GET_LANGUAGE"})"});

    // The second typed request is refused at once with null, and the callback of the first stays
    // in place and still gets its answer below.
    AskLanguage(second, secondCalls);
    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(second, nullptr);
    int refused = -1, allowed = -1;
    Channel().SendRequest(
        &language, [&](bool ok) { refused = ok; }, false);
    // The last argument decides whether a plain request may go out while a typed one waits: false
    // is refused, true is sent.
    Channel().SendRequest(
        &language, [&](bool ok) { allowed = ok; }, true);
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(allowed, 1);
    // Two requests went out: the first typed one and the plain one sent with true. The two refused
    // ones never reached the host.
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{kTypedBusy, kPlainBusy}));

    EXPECT_TRUE(Deliver(Envelope("GET_LANGUAGE", 0, R"({"language":"ko"})")));
    EXPECT_EQ(firstCalls, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Language(), "ko");
    EXPECT_TRUE(Channel().IsReady());
}

TEST_F(ChannelTest, ATypedRequestWithoutCallbackLeavesTheChannelFree) {
    Android();
    std::vector<std::string> heard;
    Channel().AddListener(ETvlNativeAction::GET_LANGUAGE,
                          [&](const std::string& t) { heard.push_back(t); });
    // The request still goes to the host, but with no callback nothing waits for the answer. The
    // channel stays free and the answer takes the listener route instead.
    Channel().SendRequest<TvlNativeResult_Language>(&language, nullptr);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_TRUE(Channel().IsReady());
    const std::string answer = Envelope("GET_LANGUAGE", 0, R"({"language":"ko"})");
    Deliver(answer);
    // A listener gets the whole envelope as raw text, not a parsed result or just its data part.
    EXPECT_EQ(heard, std::vector<std::string>{answer});
}

TEST_F(ChannelTest, RequestsWithoutAnActionAreRefused) {
    Android();
    // Built from data alone, so no action is set. The braces matter: with `()` inside, this line
    // would declare a function instead of an object.
    TvlNativeCall<TvlNativeCallData_IsInstalled> unnamed(TvlNativeCallData_IsInstalled{});
    LanguagePtr result = std::make_shared<TvlNativeResult_Language>();
    int calls = 0;
    Channel().SendRequest<TvlNativeResult_Language>(&unnamed,
                                                    [&](LanguagePtr r) { result = r, ++calls; });
    // A null call takes the same path as a call without an action: same log line, and the callback
    // runs with null.
    Channel().SendRequest<TvlNativeResult_Language>(nullptr,
                                                    [&](LanguagePtr r) { result = r, ++calls; });
    int plain = -1;
    Channel().SendRequest(
        nullptr, [&](bool ok) { plain = ok; }, true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(plain, 0);
    EXPECT_TRUE(Sent().empty());
    // One line for each refusal: two typed and one plain. None of them may leave the channel busy,
    // as the last check shows.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>(3, kNoAction)));
    EXPECT_TRUE(Channel().IsReady());
}

TEST_F(ChannelTest, MessagesWhileFreeGoToTheListenerOfTheirAction) {
    Android();
    std::vector<std::string> network, languages;
    Channel().AddListener(ETvlNativeAction::ON_CHANGED_NETWORK_STATUS,
                          [&](const std::string&) { network.push_back("replaced"); });
    // An action holds one listener, so this one takes the place of the one above and "replaced"
    // must not turn up in the list.
    Channel().AddListener(ETvlNativeAction::ON_CHANGED_NETWORK_STATUS,
                          [&](const std::string& t) { network.push_back(t); });
    Channel().AddListener(ETvlNativeAction::GET_LANGUAGE,
                          [&](const std::string& t) { languages.push_back(t); });
    const std::string event =
        Envelope("ON_CHANGED_NETWORK_STATUS", 0, R"({"network_type":"WIFI"})");
    Deliver(event);
    Deliver(Envelope("SHOW_ALERT"));  // nobody listens: dropped without a line
    Channel().RemoveListener(ETvlNativeAction::ON_CHANGED_NETWORK_STATUS);
    // Same event again after its listener is gone. `network` must therefore hold one entry, from
    // the first delivery, and not two.
    Deliver(event);
    EXPECT_EQ(network, std::vector<std::string>{event});
    EXPECT_TRUE(languages.empty());
    // The GET_LANGUAGE listener was still registered up to here, so the empty list after the next
    // delivery proves that it was removed.
    Channel().RemoveAllListeners();
    Deliver(Envelope("GET_LANGUAGE"));
    EXPECT_TRUE(languages.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ChannelTest, AnEventArrivingWhileBusyIsTakenAsTheAnswer) {
    Android();
    int heard = 0;
    Channel().AddListener(ETvlNativeAction::ON_CHANGED_NETWORK_STATUS,
                          [&](const std::string&) { ++heard; });
    std::shared_ptr<TvlNativeResult_Network> answer;
    TvlNativeCallSimple status(ETvlNativeAction::GET_NETWORK_STATUS);
    Channel().SendRequest<TvlNativeResult_Network>(&status, [&](auto r) { answer = r; });
    // A waiting typed request takes the next message whatever its action, here a network event in
    // place of the GET_NETWORK_STATUS answer. The listener for that event is skipped, so a
    // callback that cares has to check Action() itself.
    Deliver(Envelope("ON_CHANGED_NETWORK_STATUS", 0, R"({"network_type":"WIFI"})"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Action(), "ON_CHANGED_NETWORK_STATUS");
    EXPECT_EQ(answer->NetworkType(), "WIFI");
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(Channel().IsReady());
}

TEST_F(ChannelTest, FailedAnswersAreHandedOverAndKeptAsLastError) {
    Android();
    EXPECT_EQ(Channel().LastError().Action(), "");
    EXPECT_EQ(Channel().LastError().ErrorCode(), 0);
    LanguagePtr answer;
    int calls = 0;
    AskLanguage(answer, calls);
    Deliver(Envelope("GET_LANGUAGE", 7, "{}", "empty"));
    // A failed answer arrives as a result object carrying the code, unlike a refused request,
    // which gets null.
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->ErrorCode(), 7);
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{
                  "[TavrelResponseHandler.ResponseHandle.Parse] Has Error. code: 7,  msg: "});
    EXPECT_EQ(Channel().LastError().Action(), "GET_LANGUAGE");
    EXPECT_EQ(Channel().LastError().ErrorCode(), 7);
    EXPECT_EQ(Channel().LastError().ErrorMsg(), "");

    // LastError follows the latest answer, not the latest failure: after code 7, a good answer
    // sets it back to 0.
    AskLanguage(answer, calls);
    Deliver(Envelope("GET_LANGUAGE", 0, R"({"language":"en"})"));
    EXPECT_EQ(Channel().LastError().ErrorCode(), 0);
}

TEST_F(ChannelTest, TheEditorPluginAnswersBeforeSendRequestReturns) {
    TvlPluginLogger::SetPlatformType(EPlatformType::Android);
    ASSERT_TRUE(Channel().InitPlugin(EPlatformType::Editor));
    LanguagePtr answer;
    int calls = 0;
    AskLanguage(answer, calls);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Action(), "GET_LANGUAGE");
    EXPECT_EQ(answer->ErrorCode(), 0);
    EXPECT_EQ(answer->Language(), "");
    EXPECT_TRUE(Channel().IsReady());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(
        log.Has("[TvlNativeExtension.ResponseHandler.SendRequest<TvlNativeResult_Language>] Begin. "
                "action: GET_LANGUAGE"));
    EXPECT_TRUE(
        log.Has("[TvlNativeExtension.ResponseHandler.SendRequest<TvlNativeResult_Language>] End. "
                "action: GET_LANGUAGE, hasError: False, errorCode: 0, errorMsg: "));

    runner.runtime().OverrideReachability(engine::Reachability::ViaCarrierDataNetwork);
    EXPECT_EQ(Channel().GetNetworkStatus(), "MOBILE");
    runner.runtime().OverrideReachability(engine::Reachability::NotReachable);
    EXPECT_EQ(Channel().GetNetworkStatus(), "NOT_CONNECTED");
}

TEST_F(ChannelTest, ATypedRequestFromInsideAnAnswerIsRefused) {
    ASSERT_TRUE(Channel().InitPlugin(EPlatformType::Editor));
    LanguagePtr inner = std::make_shared<TvlNativeResult_Language>();
    int innerCalls = 0, plainDone = -1;
    // The channel counts as busy while this callback runs, so the inner typed request gets null.
    // The plain one passes true and is let through.
    Channel().SendRequest<TvlNativeResult_Language>(&language, [&](LanguagePtr) {
        AskLanguage(inner, innerCalls);
        // A plain one sent from here is answered at once by the editor; that answer must not be
        // taken for this request's again.
        Channel().SendRequest(
            &language, [&](bool ok) { plainDone = ok; }, true);
    });
    // Also guards against a repeat: if the plain request's answer ran the outer callback again,
    // AskLanguage would run twice and this would be 2.
    EXPECT_EQ(innerCalls, 1);
    EXPECT_EQ(inner, nullptr);
    EXPECT_EQ(plainDone, 1);
    EXPECT_TRUE(Channel().IsReady());
}

TEST_F(ChannelTest, ACallbackThatThrowsStillFreesTheChannel) {
    Android();
    Channel().SendRequest<TvlNativeResult_Language>(
        &language, [](LanguagePtr) { throw std::runtime_error("x"); });
    // Straight to the channel: the engine's message delivery may contain the exception itself.
    EXPECT_THROW(Channel().OnResponseCallback(Envelope("GET_LANGUAGE")), std::runtime_error);
    // The exception reaches the caller, yet the channel must be free by then, or later typed
    // requests would be refused as busy.
    EXPECT_TRUE(Channel().IsReady());
}

TEST_F(ChannelTest, UnreadableHostMessagesFailTheWaitingRequestAndFreeTheChannel) {
    Android();
    // The cases run from text that is not JSON, through JSON that is not an object, to objects
    // whose fields have the wrong type, such as an error_code of "0" in quotes.
    const std::string cases[] = {
        "<html>oops</html>",
        "",
        "\"just a string\"",
        R"({"action":"GET_LANGUAGE","error_code":"0"})",
        R"({"action":"GET_LANGUAGE","error_code":0,"data":{"language":7}})",
        R"({"action":"GET_LANGUAGE","error_code":0,"data":"ko"})",
        R"({"action":7})",
    };
    int heard = 0;
    Channel().AddListener(ETvlNativeAction::GET_LANGUAGE, [&](const std::string&) { ++heard; });
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        LanguagePtr answer;
        int calls = 0;
        log.Clear();
        // Each turn sends a new typed request, which is accepted only if the previous bad message
        // freed the channel.
        AskLanguage(answer, calls);
        Deliver(text);
        ASSERT_EQ(calls, 1);
        ASSERT_NE(answer, nullptr);
        // The waiting callback gets an object with a non-zero code rather than null, even for
        // messages that carry error_code 0 themselves.
        EXPECT_NE(answer->ErrorCode(), 0);
        EXPECT_EQ(answer->Language(), "");
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(Channel().IsReady());
        EXPECT_NE(Channel().LastError().ErrorCode(), 0);
    }
    // While free, such messages are dropped with one line; the listeners hear nothing.
    for (const auto& text :
         {std::string("{broken"), std::string(R"({"action":"GET_LANGUAGE","data":[]})")}) {
        log.Clear();
        Deliver(text);
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
    // The listener was registered during both loops, and some texts name its action, yet none may
    // reach it.
    EXPECT_EQ(heard, 0);
}

}  // namespace
