// The error-report collector against a loopback HTTPS chat service: settings validation, the
// once-per-run rule, ignore lists, deploy and editor rules, the webhook form, the screenshot upload
// and the bounds on its waits. Secrets never reach the log.
#include "framework/reports/LogCollector.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/testing/BareRunner.h"
#include "engine/testing/SilentBackend.h"
#include "framework/native/TavrelNativeExtension.h"
#include "framework/native/TvlPluginLogger.h"
#include "framework/reports/ReportFacts.h"
#include "framework/reports/ReportText.h"
#include "platform/http/HttpClient.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/LoopbackHttpsServer.h"
#include "tests/support/StepUntil.h"

namespace {

using engine::LogType;
using testsupport::StepUntil;
using TvlLogCollector::InitParam;
using TvlLogCollector::LogCollector;
using TvlLogCollector::ReportText;

// A 1x1 PNG.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\rIDAT"
    "x\x9c\x63\xf8\xdf\xc0\xf0\x1f\0\x06\x80\x02\x7f\x10L\x1b\xe1\0\0\0\0IEND\xae\x42\x60\x82",
    70);

// Draws nothing; a requested screenshot is written as kPng, or (as a platform that loses
// captures) reported done without a file, or reported failed with the error line the SDL
// backend writes.
class CaptureBackend : public engine::testing::SilentBackend {
  public:
    enum class Capture { Writes, Vanishes, Fails };
    Capture capture = Capture::Writes;
    std::vector<std::string> paths;

    bool SaveScreenshot(const std::string& path) override {
        paths.push_back(path);
        if (capture == Capture::Writes) std::ofstream(path, std::ios::binary) << kPng;
        if (capture == Capture::Fails)
            engine::Log::Error("cannot save the screenshot " + path + ": disk full");
        return capture != Capture::Fails;
    }
};

// One call of the SendFabricException callback; the fixture keeps them in the order they came.
struct FabricCall {
    std::string name, reason, stackTrace;
};

class LogCollectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        _caBefore = platform::HttpClient::Shared().caBundle();
        platform::HttpClient::Shared().SetCaBundle(server.caPath());
        runner.runtime().SetBackend(&backend);
        lines.Clear();
    }
    void TearDown() override {
        runner.runtime().SetBackend(nullptr);
        platform::HttpClient::Shared().SetCaBundle(_caBefore);
        for (const auto& line : lines.lines)
            EXPECT_EQ(line.text.find("SECRET"), std::string::npos) << line.text;
    }

    // A complete, valid set of settings that tests then alter. Both the webhook and the token
    // channel are filled in, but screen capture is left at its default, and with that the reports
    // go to the webhook. The lambdas capture this, so they may not be called after the fixture is
    // gone.
    InitParam Param() {
        InitParam p;
        p.AppId = 2001;
        p.PlatformType = TvlEnums::EPlatformType::Android;
        p.Country = "KR";
        p.Market = TvlEnums::EMarket::google;
        p.ClientVersion = "1.2.3";
        p.BuildInfo = "77";
        p.SlackUrl = server.url("/hook/SECRET-HOOK");
        p.SlackChannels = "SECRET-CHANNEL";
        p.SlackToken = "SECRET-TOKEN";
        p.SlackApiHost = "127.0.0.1:" + std::to_string(server.port());
        p.GetServerPID = [] { return std::optional<std::string>("P-9"); };
        p.GetTvlNativeExtension = [this] { return &extension; };
        p.SendFabricException = [this](const std::string& name, const std::string& reason,
                                       const std::string& trace) {
            fabric.push_back({name, reason, trace});
        };
        return p;
    }
    // A failed assertion here leaves only this helper, not the calling test, which then goes on
    // with reporting still switched off.
    void Start(const InitParam& p) {
        ASSERT_TRUE(collector.Init(p));
        collector.SetEnableRemoteReport(true);
    }
    // Every report task has ended.
    bool Settled(double limitSeconds = 10) {
        // Tasks advance with the frames, so waiting means stepping the runner. The count is also
        // zero when no task was ever started, so a true result does not tell whether anything was
        // sent; tests check the server or fabric for that.
        return StepUntil(
            runner, [] { return LogCollector::RunningReportCount() == 0; }, limitSeconds);
    }
    // The "payload" field of every webhook form received.
    std::vector<nlohmann::json> Payloads() const {
        // Suits webhook tests only, since a request to another path or of another content type
        // fails the test. A form without the field is skipped and shows up as a payload too few.
        std::vector<nlohmann::json> out;
        for (const auto& r : server.received()) {
            EXPECT_EQ(r.path, "/hook/SECRET-HOOK");
            EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
            auto it = r.params.find("payload");
            if (it != r.params.end()) out.push_back(nlohmann::json::parse(it->second));
        }
        return out;
    }
    // The attachments have a fixed order: the message first, then the call stack, then the
    // additional info.
    static std::string ErrorText(const nlohmann::json& payload) {
        return payload["attachments"][0]["text"].get<std::string>();
    }
    // Adds each comparison as 0 or 1, so it counts matching lines of whatever type, and a line
    // holding the part twice counts once.
    int LinesContaining(const std::string& part) const {
        int n = 0;
        for (const auto& line : lines.lines) n += line.text.find(part) != std::string::npos;
        return n;
    }

    testsupport::LoopbackHttpsServer server;
    CaptureBackend backend;
    engine::testing::BareRunner runner{engine::testing::BareRunner::FixedStep(1.0 / 60)};
    testsupport::LogRecorder lines;
    TavrelNativeExtension extension;
    std::vector<FabricCall> fabric;
    // The same object in every test, so whatever a test leaves in it is seen by the next one
    // unless TearDown or the test removes it.
    LogCollector& collector = LogCollector::Instance();

  private:
    std::string _caBefore;
};

TEST_F(LogCollectorTest, InitNamesTheFirstInvalidSettingAndStoresNothing) {
    TvlPluginLogger::SetPlatformType(TvlEnums::EPlatformType::Android);
    // Each row starts from valid settings and spoils them, so the expected line can be due to that
    // change alone.
    struct Case {
        std::function<void(InitParam&)> spoil;
        const char* line;
    };
    // The last row clears Country before it zeroes AppId, yet the AppId line is expected: the
    // order is that of the checks, not of the changes.
    const Case cases[] = {
        {[](InitParam& p) { p.AppId = 0; }, "AppId is wrong id."},
        {[](InitParam& p) { p.PlatformType = TvlEnums::EPlatformType::Unknown; },
         "PlatformType is Unknown"},
        {[](InitParam& p) { p.Country.clear(); }, "Country is null or empty"},
        {[](InitParam& p) { p.Market = TvlEnums::EMarket::NONE; }, "Market is NONE"},
        {[](InitParam& p) { p.GetTvlNativeExtension = nullptr; }, "GetTvlNativeExtension is null"},
        // Only the first failure is named.
        {[](InitParam& p) { p.Country.clear(), p.AppId = 0; }, "AppId is wrong id."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        lines.Clear();
        InitParam p = Param();
        c.spoil(p);
        EXPECT_FALSE(collector.Init(p));
        // Comparing the whole list also proves that no second error line was written.
        EXPECT_EQ(lines.Errors(),
                  std::vector<std::string>{std::string("[LogCollector.LogCollector.IsInvalid] ") +
                                           c.line});
        // After a successful Init errors are an enabled type, so false here shows that the refused
        // settings were not kept.
        EXPECT_FALSE(collector.IsEnabledType(LogType::Error));
    }
    lines.Clear();
    EXPECT_FALSE(collector.Init(std::nullopt));
    EXPECT_TRUE(lines.Has("[LogCollector.LogCollector.IsInvalid] Param is null"));

    lines.Clear();
    EXPECT_TRUE(collector.Init(Param()));
    // The list is exact, and P-9 in it shows that Init already calls the GetServerPID supplier.
    EXPECT_EQ(lines.Infos(),
              (std::vector<std::string>{"[LogCollector.LogCollector.Init] Begin.",
                                        "[LogCollector.LogCollector.Init] serverPid : P-9",
                                        "[LogCollector.LogCollector.Init] End"}));
    EXPECT_EQ(TvlPluginLogger::GetColor("LogCollector"), "#ffAA55");
    // The default choice of types: failures are reported, while warnings and plain lines are not
    // unless a setting such as EnableLog adds them.
    for (auto [type, enabled] : {std::pair{LogType::Error, true},
                                 {LogType::Assert, true},
                                 {LogType::Warning, false},
                                 {LogType::Log, false},
                                 {LogType::Exception, true}})
        EXPECT_EQ(collector.IsEnabledType(type), enabled) << engine::LogTypeName(type);
}

TEST_F(LogCollectorTest, EachDistinctMessageIsPostedOncePerRun) {
    Start(Param());
    // Five lines give three reports. The second repeats both text and trace and is dropped, the
    // third has the same text but another trace and counts as new, the fourth has no trace, and
    // the warning is not an enabled type.
    engine::Log::Exception("boom", "A:Run()\n");
    engine::Log::Exception("boom", "A:Run()\n");
    engine::Log::Exception("boom", "B:Run()\n");
    engine::Log::Error("boom");
    engine::Log::Warning("not an enabled type");
    ASSERT_TRUE(Settled());

    // Posts run side by side, so they may arrive in any order.
    std::multiset<std::tuple<std::string, std::string, std::string>> reports;
    for (const auto& payload : Payloads()) {
        EXPECT_EQ(payload["text"], "`google` `DEV` `1.2.3` `77`");
        const auto& a = payload["attachments"];
        // A multiset keeps equal entries, so a report posted twice would make the comparison below
        // fail instead of vanishing.
        reports.emplace(a[0]["title"].get<std::string>(), a[0]["text"].get<std::string>(),
                        a[1]["text"].get<std::string>());
        const std::string info = a[2]["text"];
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Param supplies a server id but no nickname, hence P-9 beside UNKNOWN.
        EXPECT_EQ(info.rfind("userId: UNKNOWN\nplatformId: P-9\nname: UNKNOWN\n", 0), 0u) << info;
        EXPECT_NE(info.find("\nnetwork: NOT_CONNECTED\n"), std::string::npos) << info;
        EXPECT_NE(info.find("config: KR)"), std::string::npos) << info;
    }
    EXPECT_EQ(reports, (std::multiset<std::tuple<std::string, std::string, std::string>>{
                           {"Exception", "boom", "A:Run()\n"},
                           {"Exception", "boom", "B:Run()\n"},
                           {"Error", "boom", "null"}}));
    // The hook path contains SECRET by design, so only the bodies are searched.
    for (const auto& r : server.received()) EXPECT_EQ(r.body.find("SECRET"), std::string::npos);
}

TEST_F(LogCollectorTest, ASupplierAnsweringEmptyIsToldApartFromOneAnsweringNull) {
    InitParam p = Param();
    // The server id is present but empty while the nickname is absent. The additional info keeps
    // them apart, with a blank after platformId and UNKNOWN after name; the capture comment leaves
    // both blank.
    p.GetServerPID = [] { return std::optional<std::string>(""); };
    p.GetUsernickname = [] { return std::optional<std::string>(); };
    p.GetCustomData = [] { return std::optional<std::string>(""); };
    // The texts are built directly from gathered facts, so the collector need not be started.
    const auto facts = TvlLogCollector::ReportFacts::Gather(p);
    const std::string info = ReportText::AdditionalInfo(p, facts);
    EXPECT_NE(info.find("\nplatformId: \nname: UNKNOWN\n"), std::string::npos) << info;
    const std::string comment = ReportText::CaptureComment(p, LogType::Error, "e", "", facts);
    EXPECT_NE(comment.find("\n>serverPId :             \n>name :                   \n"),
              std::string::npos)
        << comment;
    EXPECT_EQ(comment.find("CUSTOM DATA"), std::string::npos)
        << "an empty custom text is not shown";
}

TEST_F(LogCollectorTest, SwitchedOffItHearsNothing) {
    Start(Param());
    collector.SetEnableRemoteReport(false);
    engine::Log::Error("while deaf");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.receivedCount(), 0u);
    EXPECT_TRUE(fabric.empty());

    collector.SetEnableRemoteReport(true);
    collector.SetEnableRemoteReport(true);  // one subscription, however often it is switched on
    // The same text as before on purpose: it is posted only if the line written while switched off
    // was not remembered as reported.
    engine::Log::Error("while deaf");
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Payloads().size(), 1u);
    // This is the check that would reveal a double subscription. The crash reporter gets repeats
    // as well, so it would be called twice, while the once-per-run rule would still leave a single
    // post.
    EXPECT_EQ(fabric.size(), 1u);
}

TEST_F(LogCollectorTest, AtServiceLevelNothingIsPostedButTheCrashReporterSeesEveryMessage) {
    InitParam p = Param();
    p.Deploy = TvlEnums::EDeploy::SERVICE;
    Start(p);
    // The repeat is intended: the once-per-run rule does not hold for the crash reporter, so e1,
    // e1 and x make three calls.
    engine::Log::Error("e1");
    engine::Log::Error("e1");
    engine::Log::Exception("x", "A:Run()\n");
    engine::Log::Info("not an enabled type");
    // Gives a post that was started by mistake some frames to reach the server before the count is
    // read.
    runner.Step(30);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.receivedCount(), 0u);
    // Asserted because the elements are indexed below.
    ASSERT_EQ(fabric.size(), 3u);
    EXPECT_EQ(fabric[0].name, "Error");
    EXPECT_EQ(fabric[1].reason, "e1");
    EXPECT_EQ(fabric[2].name, "Exception");
    EXPECT_EQ(fabric[2].stackTrace, "A:Run()\n");
}

TEST_F(LogCollectorTest, InTheEditorNothingHappensAtAll) {
    InitParam p = Param();
    p.PlatformType = TvlEnums::EPlatformType::Editor;
    // Init accepts the editor as a platform, so the silence that follows comes from the handling
    // of lines and not from refused settings.
    Start(p);
    engine::Log::Error("e1");
    runner.Step(30);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.receivedCount(), 0u);
    EXPECT_TRUE(fabric.empty());
}

TEST_F(LogCollectorTest, IgnoredContentCountsAsReported) {
    InitParam p = Param();
    p.IgnoreContents = std::vector<std::string>{"noise", "noise", "hum"};  // a repeat is skipped
    Start(p);
    EXPECT_TRUE(collector.IsIgnoreContent("noise"));
    EXPECT_TRUE(collector.IsIgnoreContent("hum"));
    engine::Log::Error("noise");
    // Lifting the ignore does not bring the message back. The first noise line was marked as
    // reported when it was ignored, so the second one is a repeat, and signal is the only post.
    collector.RemoveIgnoreContent("noise");
    EXPECT_FALSE(collector.IsIgnoreContent("noise"));
    engine::Log::Error("noise");
    engine::Log::Error("signal");
    ASSERT_TRUE(Settled());
    const auto payloads = Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(ErrorText(payloads[0]), "signal");
    // Two noise lines and one signal.
    EXPECT_EQ(fabric.size(), 3u) << "the crash reporter sees ignored messages too";

    // Release forgets what was reported and ignored; a new Init reports the message again.
    collector.Release();
    EXPECT_FALSE(collector.IsEnabledType(LogType::Error));
    EXPECT_FALSE(collector.IsIgnoreContent("hum"));
    // Written between Release and Init, when no type is enabled, so it is neither posted nor
    // remembered.
    engine::Log::Error("signal");
    // Init alone is enough here, since Release leaves the remote-report switch on. The two
    // payloads are the signal from before Release and the one after this call.
    ASSERT_TRUE(collector.Init(Param()));
    engine::Log::Error("signal");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Payloads().size(), 2u);
}

TEST_F(LogCollectorTest, AKeywordSetIgnoresOnlyMessagesWithAllItsWords) {
    // Added before Init, which keyword sets do not need. The words may stand anywhere and in any
    // order, but all of them must occur: "socket closed" has one of the two and is still reported.
    collector.AddIgnoreKeywords("net", {"socket", "timeout"});
    EXPECT_TRUE(collector.IsIgnoreKeyword("socket read timeout"));
    EXPECT_TRUE(collector.IsIgnoreKeyword("timeout on socket 4"));
    EXPECT_FALSE(collector.IsIgnoreKeyword("socket closed"));
    EXPECT_FALSE(collector.IsIgnoreKeyword("timeout"));

    Start(Param());
    engine::Log::Error("socket read timeout");
    engine::Log::Error("socket closed");
    ASSERT_TRUE(Settled());
    const auto payloads = Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(ErrorText(payloads[0]), "socket closed");

    collector.Release();  // keyword sets stay
    EXPECT_TRUE(collector.IsIgnoreKeyword("socket read timeout"));
    // A set without words has none that could be missing, so it matches every message.
    collector.AddIgnoreKeywords("everything", {});
    EXPECT_TRUE(collector.IsIgnoreKeyword("anything at all"));
    // Sets are removed by name. Because they outlive Release, one left behind here would go on
    // silencing messages in later tests of the same process.
    collector.RemoveIgnoreKeywords("everything");
    collector.RemoveIgnoreKeywords("net");
    EXPECT_FALSE(collector.IsIgnoreKeyword("socket read timeout"));
}

TEST_F(LogCollectorTest, WithoutAWebhookAddressNothingIsSent) {
    InitParam p = Param();
    p.SlackUrl.clear();
    Start(p);
    engine::Log::Error("e1");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(server.receivedCount(), 0u);
    // A missing address is passed over without a line, unlike an address that is refused.
    EXPECT_EQ(lines.Count(LogType::Log), 0);
}

TEST_F(LogCollectorTest, AWebhookAddressThatIsNotHttpsIsRefusedWithOneUnreportedLine) {
    InitParam p = Param();
    // Uses the port on which the server really listens, so an attempt to connect would be seen in
    // arrivedCount.
    p.SlackUrl = "http://127.0.0.1:" + std::to_string(server.port()) + "/hook/SECRET-HOOK";
    p.EnableLog = true;  // the collector's own line is of this type, and still not reported
    Start(p);
    engine::Log::Error("e1");
    ASSERT_TRUE(Settled());
    // If the collector reported its own line, that report would fail too and write another one;
    // the extra frames give such a chain time to show.
    runner.Step(10);
    EXPECT_EQ(server.arrivedCount(), 0);
    // The line states the reason but not the address, which contains a confidential part that
    // TearDown looks for.
    EXPECT_EQ(LinesContaining("[LogCollector.SendToSlack] the webhook post could not start: "
                              "refused: only https:// addresses are sent"),
              1);
    EXPECT_EQ(LogCollector::RunningReportCount(), 0u);
    // Only e1 reaches the crash reporter; the collector's own line is kept from it as well.
    EXPECT_EQ(fabric.size(), 1u);
}

TEST_F(LogCollectorTest, LinesOfOtherThreadsAreReportedOnTheMainThread) {
    Start(Param());
    std::thread worker([] { engine::Log::Error("from a worker"); });
    // Joining first makes sure the line has been written before the checks, so the zero count
    // means it is waiting and not that it is late.
    worker.join();
    EXPECT_EQ(LogCollector::RunningReportCount(), 0u);
    EXPECT_TRUE(fabric.empty()) << "nothing runs on the worker";
    // One frame hands the waiting line to the main thread. It must come before Settled, whose
    // condition already holds while no task has started.
    runner.Step();
    ASSERT_TRUE(Settled());
    const auto payloads = Payloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(ErrorText(payloads[0]), "from a worker");
}

TEST_F(LogCollectorTest, AServerThatNeverAnswersEndsThePostAtTheTimeOutWithoutBlockingFrames) {
    InitParam p = Param();
    p.RequestTimeoutSeconds = 1;
    Start(p);
    // Set before the error is logged, so the very first request is held.
    server.HoldRequests();
    engine::Log::Error("e1");
    // Waiting for the arrival makes sure the time-out is that of an unanswered request and not of
    // a slow connection.
    ASSERT_TRUE(StepUntil(runner, [&] { return server.arrivedCount() == 1; }));
    const uint64_t before = runner.runtime().frameCount();
    // The limit is far above the one-second time-out, so a slow machine does not fail the test
    // while an endless wait still does.
    ASSERT_TRUE(Settled(20));
    EXPECT_GT(runner.runtime().frameCount() - before, 20u)
        << "frames kept running while the post waited";
    EXPECT_EQ(lines.Count(LogType::Log), 0) << "network failures are silent";
}

class LogCollectorCaptureTest : public LogCollectorTest {
  protected:
    // Turning on screen capture moves reports from the webhook to the file upload, which uses the
    // token and channel. EnableLog makes plain lines reportable too, so a line the collector
    // writes about itself could start a further report if it were not exempt.
    InitParam CaptureParam() {
        InitParam p = Param();
        p.EnableScreenCapture = true;
        p.EnableLog = true;
        p.GetCustomData = [] { return std::optional<std::string>("level 12\ncar 3"); };
        return p;
    }
    // A line break at the end adds no empty element: "a\nb\n" gives a and b.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // Captures are written directly into the data directory, so subdirectories are not searched.
    bool CapturesLeft() const {
        for (const auto& entry : std::filesystem::directory_iterator(runner.dataDir()))
            if (entry.path().extension() == ".png") return true;
        return false;
    }
};

TEST_F(LogCollectorCaptureTest, UploadsTheCaptureWithItsCommentAndDeletesIt) {
    Start(CaptureParam());
    // The trace opens with a logging frame that the expected comment below does not contain, which
    // checks that trimming is applied on the way to the upload.
    engine::Log::Write(
        LogType::Error, "boom",
        std::string(ReportText::MAKER_LOG_HANDLER_FRAME) + "Game:Run()\nGame:Main()");
    ASSERT_TRUE(Settled());

    const auto got = server.received();
    // One request in all: although SlackUrl is set, no webhook post goes out beside the upload.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/api/files.upload");
    // A part that is absent yields an empty one, so a missing field fails its comparison instead
    // of dereferencing the end iterator.
    const auto field = [&](const char* name) {
        auto it = got[0].files.find(name);
        return it == got[0].files.end() ? httplib::MultipartFormData{} : it->second;
    };
    EXPECT_EQ(field("token").content, "SECRET-TOKEN");
    EXPECT_EQ(field("channels").content, "SECRET-CHANNEL");
    const std::string title = field("title").content;
    // The time of the report is not known here, so only the shape is checked, as in
    // [Error]2021-03-02 14-05-09.png.
    EXPECT_TRUE(
        std::regex_match(title, std::regex(R"(\[Error\]\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png)")))
        << title;
    const auto file = field("file");
    EXPECT_EQ(file.content, kPng);
    EXPECT_EQ(file.filename, title);
    EXPECT_EQ(file.content_type, "image/png");
    ASSERT_EQ(backend.paths.size(), 1u);
    EXPECT_EQ(backend.paths[0], runner.dataDir() + "/" + title);
    EXPECT_FALSE(CapturesLeft());

    const auto comment = Lines(field("initial_comment").content);
    const std::vector<std::string> expected = {
        "`google` `DEV` `v1.2.3` `77`",
        "*! ERROR*",
        ">boom",
        "*! STACK TRACE*",
        ">Game:Run()",
        ">Game:Main()",
        "*! ADDITIONAL INFO*",
        ">userId :                   ",
        ">platformType :       Android",
        ">country :                KR",
        ">serverPId :             P-9",
        ">name :                   ",
        ">device :                  " + engine::DeviceInfo::deviceModel(),
        ">network :               NOT_CONNECTED",
        ">os :                         " + engine::DeviceInfo::operatingSystem(),
        ">language :              " + engine::DeviceInfo::systemLanguage(),
        ">memory (sys) :       " + std::to_string(engine::DeviceInfo::systemMemorySizeMb()) + " Mb",
        ">memory (gpu) :      0 Mb [Test Surface]",
        ">runningTime :        00:00:0",  // a few seconds at most; compared by its start
        "*! CUSTOM DATA*",
        ">level 12",
        ">car 3",
    };
    // Must hold before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(comment.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // The expected start 00:00:0 accepts running times from 0 to 9 seconds.
        if (expected[i].starts_with(">runningTime"))
            EXPECT_EQ(comment[i].rfind(expected[i], 0), 0u) << comment[i];
        else
            EXPECT_EQ(comment[i], expected[i]) << "line " << i;
    }
    EXPECT_EQ(lines.Count(LogType::Log), 0);
}

TEST_F(LogCollectorCaptureTest, ReportsOfOneSecondEachUploadTheirOwnCapture) {
    Start(CaptureParam());
    // Capture names carry the time only to the second, so three reports in a row would share a
    // name if nothing set them apart. The first upload would then delete the file the others still
    // need.
    engine::Log::Error("first");
    engine::Log::Error("second");
    engine::Log::Error("third");
    ASSERT_TRUE(Settled());
    const auto got = server.received();
    ASSERT_EQ(got.size(), 3u);
    for (const auto& r : got) EXPECT_EQ(r.files.find("file")->second.content, kPng);
    ASSERT_EQ(backend.paths.size(), 3u);
    EXPECT_NE(backend.paths[0], backend.paths[1]);
    EXPECT_NE(backend.paths[1], backend.paths[2]);
    EXPECT_FALSE(CapturesLeft());
    EXPECT_EQ(lines.Count(LogType::Log), 0);
}

TEST_F(LogCollectorCaptureTest, ACaptureThatNeverAppearsEndsTheTaskAfterTenSeconds) {
    backend.capture = CaptureBackend::Capture::Vanishes;
    Start(CaptureParam());
    engine::Log::Error("boom");
    // Stops at 9.5 s, just inside the limit of 10 s; the further second takes it to 10.5 s.
    // Together they pin the wait from both sides.
    runner.StepSeconds(LogCollector::CAPTURE_WAIT_SECONDS - 0.5);
    EXPECT_EQ(LogCollector::RunningReportCount(), 1u) << "still waiting for the capture";
    runner.StepSeconds(1);
    EXPECT_EQ(LogCollector::RunningReportCount(), 0u);
    EXPECT_EQ(
        LinesContaining("[LogCollector.SendToSlackWithScreenCapture] the screen capture [Error]"),
        1);
    EXPECT_EQ(LinesContaining("did not appear within 10 s; report dropped"), 1);
    // Without its picture the report is dropped whole; the text is not sent alone.
    EXPECT_EQ(server.arrivedCount(), 0);
}

TEST_F(LogCollectorCaptureTest, ACaptureThatFailsEndsTheTaskAtOnceAndItsErrorIsNotReported) {
    backend.capture = CaptureBackend::Capture::Fails;
    Start(CaptureParam());
    engine::Log::Error("boom");
    engine::Log::Error("bang");
    runner.Step(5);
    EXPECT_EQ(LogCollector::RunningReportCount(), 0u);
    // Two real errors, two captures: the engine's line about each failed capture is the
    // collector's own doing and starts no report of its own.
    EXPECT_EQ(backend.paths.size(), 2u);
    EXPECT_EQ(LinesContaining("could not be written; report dropped"), 2);
    EXPECT_EQ(fabric.size(), 2u) << "the crash reporter is not told of them either";
    EXPECT_EQ(server.arrivedCount(), 0);
}

}  // namespace
