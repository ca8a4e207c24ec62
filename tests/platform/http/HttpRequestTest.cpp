/*
 * Sends real HTTPS requests to a server on the loopback address and checks what arrives there,
 * what the request object reports, and which requests are refused before they leave. Send hands
 * the transfer to work off the main thread, and stepping the runner is what lets a request become
 * done, so most tests send, step until done and then compare both ends. The shared client outlives
 * single tests, so a test that changes its settings puts them back. Others make a client of their
 * own or end the runtime in mid-flight.
 */
#include "platform/http/HttpRequest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/BareRunner.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/StepUntil.h"

namespace {

using platform::HttpRequest;
using platform::MultipartForm;

using testsupport::StepUntil;

// server is declared before runner and so is destroyed after it: the runtime and its open requests
// end while the server is still there.
class HttpRequestTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetEcho(false); }

    // Makes the request accept the server's own certificate authority, which the system does not
    // know. Requests made without it are meant to fail verification, to be refused earlier, or to
    // take the bundle from the client.
    std::shared_ptr<HttpRequest> Trusted(std::shared_ptr<HttpRequest> request) {
        request->SetCaBundle(server.caPath());
        return request;
    }
    // False means the request did not finish in the steps StepUntil allows; callers assert on it
    // before they read the result.
    bool Finish(const std::shared_ptr<HttpRequest>& request) {
        return StepUntil(runner, [&] { return request->isDone(); });
    }

    testsupport::LoopbackHttpsServer server;
    engine::testing::BareRunner runner;
};

TEST_F(HttpRequestTest, RawPostArrivesWithItsHeadersAndTheAnswerIsRead) {
    server.Answer(200, "logged");
    auto request = Trusted(HttpRequest::Post(server.url("/dev/log/ad"), "{\"a\":\"1\"}"));
    request->SetHeader("Content-Type", "application/json");
    request->SetHeader("X-Game", "2001");
    ASSERT_TRUE(request->Send());
    // Holds however fast the server is, since completion is handed over by a frame and none has
    // been stepped yet.
    EXPECT_FALSE(request->isDone()) << "sending must not wait for the answer";
    ASSERT_TRUE(Finish(request));

    EXPECT_FALSE(request->isNetworkError()) << request->error();
    EXPECT_FALSE(request->isHttpError());
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "logged");
    EXPECT_EQ(request->error(), "");
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/dev/log/ad");
    EXPECT_EQ(got[0].body, "{\"a\":\"1\"}");
    EXPECT_EQ(got[0].contentType, "application/json");
    EXPECT_EQ(got[0].headers.find("X-Game")->second, "2001");
    auto agent = got[0].headers.find("User-Agent");
    ASSERT_NE(agent, got[0].headers.end());
    EXPECT_EQ(agent->second, engine::Application::productName() + "/" + ROADMEND_VERSION);
}

TEST_F(HttpRequestTest, ErrorStatusIsAnHttpErrorWithTheBodyKept) {
    server.Answer(404, "no such log");
    auto request = Trusted(HttpRequest::Post(server.url("/missing"), "x"));
    // The result of Send is not checked here; a refused request would fail the status checks
    // below.
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->text(), "no such log");
    EXPECT_NE(request->error().find("404"), std::string::npos);
}

TEST_F(HttpRequestTest, CertificateIsVerifiedAgainstTheSystemBundleWithoutTheTestCa) {
    auto& client = platform::HttpClient::Shared();
    // The shared client serves other tests too, so its bundle is remembered and put back.
    std::string before = client.caBundle();
    client.SetCaBundle("");
    auto request = HttpRequest::Post(server.url("/log/ad"), "x");
    request->Send();
    // The outcome is kept in a variable so that the bundle is restored first; an ASSERT right here
    // would return on failure and leave the client changed.
    bool finished = Finish(request);
    client.SetCaBundle(before);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(request->isNetworkError());
    // libcurl's code 60: the peer's certificate could not be verified.
    EXPECT_EQ(request->curlCode(), 60);
    EXPECT_FALSE(request->error().empty());
    // The handshake fails before the post is sent, so the server never sees a request.
    EXPECT_EQ(server.arrivedCount(), 0);
}

TEST_F(HttpRequestTest, ClientCaSettingIsUsedWhenTheRequestNamesNone) {
    auto& client = platform::HttpClient::Shared();
    std::string before = client.caBundle();
    client.SetCaBundle(server.caPath());
    // Made without Trusted, so the client's bundle is the one thing that can make this certificate
    // acceptable.
    auto request = HttpRequest::Post(server.url("/"), "x");
    request->Send();
    bool finished = Finish(request);
    client.SetCaBundle(before);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(request->isNetworkError()) << request->error();
}

TEST_F(HttpRequestTest, TimeoutEndsARequestTheServerHolds) {
    // The server takes the request but keeps back its answer, so nothing but the timeout can end
    // it.
    server.HoldRequests();
    auto request = Trusted(HttpRequest::Post(server.url("/slow"), "x"));
    request->SetTimeout(0.3);
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_TRUE(request->isNetworkError());
    // libcurl's code 28: the operation timed out.
    EXPECT_EQ(request->curlCode(), 28);
    // Lets the server's waiting handler go, so that it is not still held when the fixture is
    // destroyed.
    server.ReleaseHeld();
}

TEST_F(HttpRequestTest, UrlEncodedFormFieldsArriveDecoded) {
    // The values hold the characters that have a meaning in this encoding, such as &, =, + and %,
    // and text outside ASCII; a missed escape would split or change a field.
    auto request = Trusted(HttpRequest::PostForm(
        server.url("/hook"), {{"payload", "{\"text\":\"a & b = c\"}"}, {"note", "한글 + 100%"}}));
    request->Send();
    ASSERT_TRUE(Finish(request));
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].params.find("payload")->second, "{\"text\":\"a & b = c\"}");
    EXPECT_EQ(got[0].params.find("note")->second, "한글 + 100%");
}

TEST_F(HttpRequestTest, MultipartFormCarriesTextFieldsAndAFilePart) {
    // The length is given because the bytes contain two zeros, at which a plain C string would
    // end: 8 + 2 + 6 = 16.
    const std::string png("\x89PNG\r\n\x1a\n\0\0binary", 16);
    MultipartForm form;
    form.AddField("token", "t-123").AddField("title", "[Error]shot.png");
    form.AddFile("file", png, "[Error]shot.png", "image/png");
    auto request = Trusted(HttpRequest::PostMultipart(server.url("/api/files.upload"), form));
    request->SetTimeout(30);
    request->Send();
    ASSERT_TRUE(Finish(request));
    EXPECT_FALSE(request->isNetworkError()) << request->error();

    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    const auto& files = got[0].files;
    // The server lists text fields among the files too; an empty filename, as for "token" below,
    // is what tells them apart.
    ASSERT_EQ(files.count("file"), 1u);
    const auto& file = files.find("file")->second;
    EXPECT_EQ(file.content, png);
    EXPECT_EQ(file.filename, "[Error]shot.png");
    EXPECT_EQ(file.content_type, "image/png");
    EXPECT_EQ(files.find("token")->second.content, "t-123");
    EXPECT_EQ(files.find("token")->second.filename, "");
}

TEST_F(HttpRequestTest, HeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
    auto request = Trusted(HttpRequest::Post(server.url("/"), "x"));
    // If the break went out, the rest of the value would reach the server as a header of its own.
    request->SetHeader("X-Name", "a\r\nX-Injected: 1");
    EXPECT_FALSE(request->Send());
    // A refused request is done at once, so code that waits for it does not hang.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    // A few frames give a wrongly started transfer the chance to show before the count is read.
    runner.Step(3);
    EXPECT_EQ(server.arrivedCount(), 0);
}

TEST_F(HttpRequestTest, OnlyHttpsAddressesAreSent) {
    // Uses the real server's port, so an unencrypted attempt would reach a listening socket rather
    // than fail for lack of one.
    const std::string plain = "http://127.0.0.1:" + std::to_string(server.port()) + "/log";
    for (const std::string& url : {plain, std::string("ftp://127.0.0.1/x"), std::string("https:/"),
                                   std::string("127.0.0.1/x")}) {
        SCOPED_TRACE(url);
        auto request = HttpRequest::Post(url, "secret body");
        EXPECT_FALSE(request->Send());
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_NE(request->error().find("only https://"), std::string::npos) << request->error();
        EXPECT_EQ(request->error().find("127.0.0.1"), std::string::npos) << "never quotes it";
    }
    runner.Step(3);
    EXPECT_EQ(server.arrivedCount(), 0);
    // The scheme is compared without regard to case, as URLs demand; this one gets through and
    // finishes.
    auto upper = Trusted(
        HttpRequest::Post("HTTPS://127.0.0.1:" + std::to_string(server.port()) + "/log", "x"));
    upper->Send();
    ASSERT_TRUE(Finish(upper));
    EXPECT_FALSE(upper->isNetworkError()) << upper->error();
}

TEST(HttpClientLoopback, OnlyLiteralLoopbackAddressesCount) {
    const std::pair<const char*, bool> cases[] = {
        {"127.0.0.1", true},   {"127.200.3.4", true},         {"[::1]", true},
        {"localhost", false},  {"127.1", false},              {"128.0.0.1", false},
        {"10.0.0.1", false},   {"[::ffff:127.0.0.1]", false}, {"log.fenwold.com", false},
        {"127.0.0.1.nip.io", false}, {"", false},
    };
    for (const auto& [host, loopback] : cases)
        EXPECT_EQ(platform::HttpClient::IsLoopbackAddress(host), loopback) << host;
}

// Every test runs with ROADMEND_NETWORK=loopback; it is set here too so that this test says so
// itself. The refusal comes before the transfer is made, so no name is ever looked up: the request
// is done when Send returns.
TEST_F(HttpRequestTest, UnderTheLoopbackSwitchOtherHostsAreRefusedWithOneLogLine) {
    testsupport::ScopedEnv env;
    env.Set("ROADMEND_NETWORK", "loopback");
    // A client of its own, built after the variable is set, because the switch is read when a
    // client is made.
    platform::HttpClient client;
    ASSERT_TRUE(client.loopbackOnly());
    testsupport::LogRecorder log;
    const std::pair<const char*, const char*> refused[] = {
        {"https://log-dev.fenwold.com/dev/log/ad?key=s3cret", "log-dev.fenwold.com"},
        {"https://10.1.2.3:8443/log", "10.1.2.3"},
        {"https://localhost:9/log", "localhost"},
        {"https://127.0.0.1@hooks.example.test/T1", "hooks.example.test"},
    };
    for (const auto& [url, host] : refused) {
        SCOPED_TRACE(url);
        // Emptied for each address, so that the count of one line below is this refusal's alone.
        log.Clear();
        auto request = HttpRequest::Post(url, "secret body");
        EXPECT_FALSE(request->Send(client));
        EXPECT_TRUE(request->isDone());
        EXPECT_TRUE(request->isNetworkError());
        EXPECT_NE(request->error().find("not a loopback address"), std::string::npos)
            << request->error();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].type, engine::LogType::Warning);
        EXPECT_NE(log.lines[0].text.find(std::string("\"") + host + "\""), std::string::npos)
            << log.lines[0].text;
        EXPECT_EQ(log.lines[0].text.find("s3cret"), std::string::npos) << "names only the host";
    }
    EXPECT_EQ(client.activeCount(), 0u);

    // Shows that the switch still lets loopback traffic through, on the same client that refused
    // the others.
    auto loopback = Trusted(HttpRequest::Post(server.url("/log"), "x"));
    ASSERT_TRUE(loopback->Send(client));
    ASSERT_TRUE(StepUntil(runner, [&] {
        // This client is not the shared one, so the test polls it itself to have the finished
        // transfer handed over.
        client.Poll();
        return loopback->isDone();
    }));
    EXPECT_FALSE(loopback->isNetworkError()) << loopback->error();
    EXPECT_EQ(server.arrivedCount(), 1);
}

TEST(HttpClientLoopback, TheSwitchIsReadFromTheEnvironmentAndAnUnknownValueFailsClosed) {
    testsupport::ScopedEnv env;
    // Each row gives the variable's value, whether the client is limited to loopback, and the
    // number of errors logged. Unset and empty mean no limit; the unknown "off" limits the client
    // and logs one error, so a typing mistake cannot open the network.
    const std::tuple<std::optional<std::string>, bool, int> cases[] = {
        {std::nullopt, false, 0}, {"", false, 0}, {"loopback", true, 0}, {"off", true, 1}};
    for (const auto& [value, loopbackOnly, errors] : cases) {
        SCOPED_TRACE(value.value_or("(unset)"));
        env.Set("ROADMEND_NETWORK", value);
        testsupport::LogRecorder log;
        // Built inside the loop, after the variable has its new value, since a client made earlier
        // would keep the old setting.
        platform::HttpClient client;
        EXPECT_EQ(client.loopbackOnly(), loopbackOnly);
        EXPECT_EQ(log.Count(engine::LogType::Error), errors);
    }
}

TEST_F(HttpRequestTest, ARedirectIsAnHttpErrorWithItsCode) {
    for (int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        server.Answer(status, "moved");
        auto request = Trusted(HttpRequest::Post(server.url("/log"), "x"));
        request->Send();
        ASSERT_TRUE(Finish(request));
        EXPECT_TRUE(request->isHttpError());
        EXPECT_FALSE(request->isNetworkError());
        // The caller sees the redirect's own status, not that of a page behind it.
        EXPECT_EQ(request->responseCode(), status);
        EXPECT_NE(request->error().find(std::to_string(status)), std::string::npos);
    }
    // One arrival for each of the four statuses; a followed redirect would have added another.
    EXPECT_EQ(server.arrivedCount(), 4) << "no redirect was followed";
}

TEST_F(HttpRequestTest, TransfersRunOffTheMainThread) {
    server.Answer(200, "done");
    auto request = Trusted(HttpRequest::Post(server.url("/"), "x"));
    request->Send();
    // Not one frame is stepped: the connection, the handshake and the post happen elsewhere.
    for (int i = 0; i < 1000 && server.arrivedCount() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop above waits at most 1000 × 5 ms = 5 s for the arrival, so a transfer that depended
    // on frames would fail here and not hang.
    EXPECT_EQ(server.arrivedCount(), 1);
    EXPECT_FALSE(request->isDone()) << "completion is handed over on the main thread only";
    ASSERT_TRUE(Finish(request));
    EXPECT_EQ(request->text(), "done");
}

TEST_F(HttpRequestTest, ARequestDroppedInFlightLeavesItsTransferSafe) {
    server.HoldRequests();
    // A large body gives the transfer data it still refers to after the caller's request object is
    // gone.
    auto request = Trusted(HttpRequest::Post(server.url("/"), std::string(100000, 'b')));
    request->Send();
    ASSERT_TRUE(StepUntil(runner, [&] { return server.arrivedCount() == 1; }));
    // The test gives up its reference while the server holds the answer; what the transfer needs
    // has to be kept alive elsewhere.
    request.reset();
    server.ReleaseHeld();
    runner.Step(5);
    // The answer arrives with nobody waiting for it, and the client still clears its entry.
    EXPECT_EQ(platform::HttpClient::Shared().activeCount(), 0u);
}

TEST_F(HttpRequestTest, ReleaseDuringFlightEndsItAsANetworkError) {
    server.HoldRequests();
    auto request = Trusted(HttpRequest::Post(server.url("/"), "x"));
    request->Send();
    ASSERT_TRUE(StepUntil(runner, [&] { return server.arrivedCount() == 1; }));
    // Ends the transfer on the spot: the checks below hold without another frame and before the
    // server has answered.
    request->Release();
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(platform::HttpClient::Shared().activeCount(), 0u);
    server.ReleaseHeld();
}

TEST_F(HttpRequestTest, SequenceAwaitsCompletion) {
    server.Answer(200, "done");
    runner.EmptyScene();
    auto* owner = engine::SceneObject::Create("Owner")->AddComponent<engine::Component>();
    auto request = Trusted(HttpRequest::Post(server.url("/"), "x"));
    request->Send();
    std::optional<std::string> seen;
    // The coroutine takes what it needs as parameters, which are copied into its frame. The shared
    // pointer thus keeps the request alive while it waits, and the result goes to a variable of
    // the test.
    auto wait = [](std::shared_ptr<HttpRequest> r,
                   std::optional<std::string>* out) -> engine::Sequence {
        co_await r->Completion();
        *out = r->text();
    };
    owner->StartSequence(wait(request, &seen));
    // The sequence is now suspended at its co_await, as no frame has run since the request was
    // sent.
    EXPECT_FALSE(seen);
    ASSERT_TRUE(StepUntil(runner, [&] { return seen.has_value(); }));
    EXPECT_EQ(*seen, "done");
}

TEST(HttpClientRuntime, RequestStillInFlightWhenTheRuntimeEndsIsAbandoned) {
    engine::Log::SetEcho(false);
    testsupport::LoopbackHttpsServer server;
    server.HoldRequests();
    // Request and server are made outside the inner block so that they outlast the runtime that
    // ends there.
    auto request = HttpRequest::Post(server.url("/"), "x");
    request->SetCaBundle(server.caPath());
    {
        engine::testing::BareRunner runner;
        request->Send();
        ASSERT_TRUE(StepUntil(runner, [&] { return server.arrivedCount() == 1; }));
    }
    // No frame can complete the request any more, so the end of the runtime has to mark it done;
    // otherwise its owner would wait forever.
    EXPECT_TRUE(request->isDone());
    EXPECT_TRUE(request->isNetworkError());
    EXPECT_EQ(platform::HttpClient::Shared().activeCount(), 0u);
    server.ReleaseHeld();

    // A later runtime gets the client's polling back.
    server.Answer(200, "again");
    // The shared client lived through the first runtime. This one has to poll it again, or the
    // second request would never become done.
    engine::testing::BareRunner next;
    auto second = HttpRequest::Post(server.url("/"), "y");
    second->SetCaBundle(server.caPath());
    second->Send();
    ASSERT_TRUE(StepUntil(next, [&] { return second->isDone(); }));
    EXPECT_EQ(second->text(), "again");
}

}  // namespace
