// Report texts: the capture comment and the additional-info text letter by letter, the webhook
// payload's shape, the stack-trace trimming, running times and capture names.
#include "framework/reports/ReportText.h"

#include <gtest/gtest.h>

#include <ctime>

#include <nlohmann/json.hpp>

#include "tests/support/ScopedEnv.h"

namespace {

using TvlLogCollector::InitParam;
using TvlLogCollector::ReportFacts;
using TvlLogCollector::ReportText;

// Sets no supplier callbacks: these tests call the text functions with ready-made facts, so
// nothing has to be gathered.
InitParam Param() {
    InitParam p;
    p.AppId = 2001;
    p.PlatformType = TvlEnums::EPlatformType::Android;
    p.Deploy = TvlEnums::EDeploy::STAGE;
    p.Country = "KR";
    p.Market = TvlEnums::EMarket::google;
    p.ClientVersion = "1.2.3";
    p.BuildInfo = "77";
    return p;
}

// Fixed values that make the texts comparable letter by letter. The running time of 3723 s is 1 h,
// 2 min and 3 s, written 01:02:03. Custom data is left unset, so a test that wants that section
// adds it.
ReportFacts Facts() {
    ReportFacts f;
    f.serverPid = "P-9";
    f.nickname = "Nick";
    f.network = "WIFI";
    f.deviceModel = "Pixel 7";
    f.operatingSystem = "Android OS 14";
    f.systemMemoryMb = 7680;
    f.graphicsDeviceName = "Adreno 740";
    f.graphicsMemoryMb = 2048;
    f.secondsSinceStart = 3723;
    f.systemLanguage = "Korean";
    return f;
}

TEST(ReportTextTest, CaptureCommentIsWrittenExactly) {
    ReportFacts facts = Facts();
    facts.customData = "level 12\ncar 3";
    // The logging frame in front must be gone from the result, and each remaining trace line gets
    // its own quote mark, as does each line of the custom data.
    const std::string trace =
        std::string(ReportText::MAKER_LOG_HANDLER_FRAME) + "Game:Update()\nGame:Run()";
    EXPECT_EQ(ReportText::CaptureComment(Param(), engine::LogType::Exception, "boom", trace, facts),
              "`google` `STAGE` `v1.2.3` `77`\n"
              "*! EXCEPTION*\n"
              ">boom\n"
              "*! STACK TRACE*\n"
              ">Game:Update()\n>Game:Run()\n"
              "*! ADDITIONAL INFO*\n"
              ">userId :                   \n"
              ">platformType :       Android\n"
              ">country :                KR\n"
              ">serverPId :             P-9\n"
              ">name :                   Nick\n"
              ">device :                  Pixel 7\n"
              ">network :               WIFI\n"
              ">os :                         Android OS 14\n"
              ">language :              Korean\n"
              ">memory (sys) :       7680 Mb\n"
              ">memory (gpu) :      2048 Mb [Adreno 740]\n"
              ">runningTime :        01:02:03\n"
              "*! CUSTOM DATA*\n"
              ">level 12\n>car 3\n");
}

TEST(ReportTextTest, CaptureCommentStandsInForWhatIsMissing) {
    InitParam p = Param();
    p.ClientVersion.clear();
    p.BuildInfo.clear();
    ReportFacts facts = Facts();
    facts.serverPid.reset();
    facts.nickname.reset();
    facts.network.reset();
    const std::string comment =
        ReportText::CaptureComment(p, engine::LogType::Error, "", "", facts);
    EXPECT_EQ(comment.substr(0, comment.find("*! ADDITIONAL INFO*")),
              "`google` `STAGE` `v?.?.?` `??`\n"
              "*! ERROR*\n"
              ">unknown\n"
              "*! STACK TRACE*\n"
              "> unknown\n");
    // Missing facts leave the label with nothing after it here, whereas AdditionalInfo writes
    // UNKNOWN for the same gaps.
    EXPECT_NE(comment.find("\n>serverPId :             \n>name :                   \n"),
              std::string::npos);
    EXPECT_NE(comment.find("\n>network :               \n"), std::string::npos);
    EXPECT_EQ(comment.find("CUSTOM DATA"), std::string::npos);
}

TEST(ReportTextTest, AdditionalInfoIsWrittenExactly) {
    // The country appears as the configured language, next to the system language, and the
    // graphics memory follows the device name instead of standing before it as in the capture
    // comment.
    EXPECT_EQ(ReportText::AdditionalInfo(Param(), Facts()),
              "userId: UNKNOWN\nplatformId: P-9\nname: Nick\ndevice: Pixel 7\nnetwork: WIFI\n"
              "os: Android OS 14\nmemory: (sys: 7680MB, gpu: Adreno 740 2048MB)\n"
              "runningTime: 01:02:03\nlanguage: (sys: Korean, config: KR)");
    ReportFacts facts = Facts();
    facts.serverPid.reset();
    facts.nickname.reset();
    facts.network.reset();
    const std::string info = ReportText::AdditionalInfo(Param(), facts);
    EXPECT_NE(info.find("platformId: UNKNOWN\nname: UNKNOWN\n"), std::string::npos);
    EXPECT_NE(info.find("network: UNKNOWN\n"), std::string::npos);
}

TEST(ReportTextTest, WebhookPayloadHasTheHeadlineAndThreeAttachmentsInOrder) {
    // The quotes and the line break in the message have to be escaped for the payload to parse at
    // all.
    const std::string payload = ReportText::WebhookPayload(Param(), engine::LogType::Assert,
                                                           "bad \"value\"\n", "", Facts());
    // Checked on the raw text, since spacing and the order of keys are lost once the payload is
    // parsed. The version has no leading v here, unlike in the capture comment.
    EXPECT_EQ(payload.rfind("{\"text\":\"`google` `STAGE` `1.2.3` `77`\", \"attachments\":[ {", 0),
              0u)
        << payload;
    EXPECT_EQ(payload.substr(payload.size() - 4), "} ]}");

    const auto doc = nlohmann::json::parse(payload);
    ASSERT_EQ(doc["attachments"].size(), 3u);
    const auto& a = doc["attachments"];
    EXPECT_EQ(a[0], (nlohmann::json{
                        {"color", "ff5040"}, {"title", "Assert"}, {"text", "bad \"value\"\n"}}));
    // An empty trace becomes the text "null", a string and not a JSON null.
    EXPECT_EQ(a[1],
              (nlohmann::json{{"color", "50ff40"}, {"title", "Callstack"}, {"text", "null"}}));
    EXPECT_EQ(a[2]["title"], "Additional Info");
    EXPECT_EQ(a[2]["text"], ReportText::AdditionalInfo(Param(), Facts()));
    // Comparing parsed objects ignores the order of their keys, so the order of color, title and
    // text is checked here.
    EXPECT_NE(payload.find("{\"color\":\"ff5040\", \"title\":\"Assert\", \"text\":"),
              std::string::npos);
}

TEST(ReportTextTest, WebhookHeadlineLeavesAnAbsentVersionOrBuildEmpty) {
    const struct {
        const char *version, *build, *headline;
    } cases[] = {
        {"1.2.3", "77", "`google` `STAGE` `1.2.3` `77`"},
        {"", "77", "`google` `STAGE` `` `77`"},
        {"1.2.3", "", "`google` `STAGE` `1.2.3` ``"},
        {"", "", "`google` `STAGE` `` ``"},
    };
    for (const auto& c : cases) {
        InitParam p = Param();
        p.ClientVersion = c.version;
        p.BuildInfo = c.build;
        const auto doc = nlohmann::json::parse(
            ReportText::WebhookPayload(p, engine::LogType::Error, "boom", "", Facts()));
        EXPECT_EQ(doc["text"], c.headline);
    }
}

TEST(ReportTextTest, WebhookPayloadOfBytesThatAreNotUtf8IsStillJson) {
    const std::string payload =
        ReportText::WebhookPayload(Param(), engine::LogType::Error, "bad \xff byte", "", Facts());
    // accept only answers yes or no, while parse throws on bad input. The byte ff cannot occur in
    // UTF-8 and is replaced by U+FFFD, whose three bytes are ef bf bd.
    ASSERT_TRUE(nlohmann::json::accept(payload));
    EXPECT_EQ(nlohmann::json::parse(payload)["attachments"][0]["text"], "bad \xef\xbf\xbd byte");
}

TEST(ReportTextTest, TrimsOnlyTheLoggingFramesThatOpenTheTrace) {
    const std::string handler = ReportText::ENGINE_LOG_HANDLER_FRAME;
    const std::string maker = ReportText::MAKER_LOG_HANDLER_FRAME;
    const std::string error = ReportText::ENGINE_ERROR_LOG_FRAME;
    struct Case {
        std::string trace, trimmed;
    };
    // A logging frame is removed only if the trace opens with it, or does so once the frames
    // before it are gone, but then it is removed wherever it occurs. So maker, Game:Run, maker,
    // Game:Main loses both maker frames, while error, Game:Run, maker loses only the error frame.
    // Frame text in the middle of the first line does not count as opening the trace.
    const Case cases[] = {
        {"Game:Run()\n", "Game:Run()\n"},
        {maker + "Game:Run()\n", "Game:Run()\n"},
        {"Game:Run()\n" + maker + "Game:Main()\n", "Game:Run()\n" + maker + "Game:Main()\n"},
        {handler + maker + error + "Game:Run()\n", "Game:Run()\n"},
        {handler + "Game:Run()\n" + handler, "Game:Run()\n"},
        {maker + "Game:Run()\n" + maker + "Game:Main()\n", "Game:Run()\nGame:Main()\n"},
        {error + "Game:Run()\n" + maker, "Game:Run()\n" + maker},
        {"engine.Log:Wr" + handler + "ite(LogType, String, String)\nGame:Run()\n",
         "engine.Log:Wr" + handler + "ite(LogType, String, String)\nGame:Run()\n"},
        {maker, ""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the rows differ in little but their trace.
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(ReportText::TrimStackTrace(c.trace), c.trimmed);
    }
}

TEST(ReportTextTest, RunningTimeIsAClockWithDaysInFront) {
    struct Case {
        int64_t seconds;
        const char* text;
    };
    // The day part appears only from 86400 s on: 86399 is still 23:59:59, and 3 * 86400 + 5
    // becomes 3.00:00:05. A negative time is shown as zero.
    for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3723, "01:02:03"},
                         Case{86399, "23:59:59"}, Case{86400, "1.00:00:00"},
                         Case{3 * 86400 + 5, "3.00:00:05"}, Case{-4, "00:00:00"}}) {
        EXPECT_EQ(ReportText::RunningTime(c.seconds), c.text) << c.seconds;
    }
}

TEST(ReportTextTest, CaptureNameCarriesTheTypeAndTheLocalTime) {
    {
        // Lives in an inner block so that the variable is restored before the last tzset of the
        // test.
        testsupport::ScopedEnv env;
        env.Set("TZ", "UTC");
        // The C library keeps its own copy of the time zone, so it has to be told to read TZ again
        // before a local time is formatted.
        tzset();
        // 2021-03-02 14:05:09 UTC
        EXPECT_EQ(ReportText::CaptureName(engine::LogType::Error, 1614693909),
                  "[Error]2021-03-02 14-05-09.png");
        EXPECT_EQ(ReportText::CaptureName(engine::LogType::Exception, 1614693909),
                  "[Exception]2021-03-02 14-05-09.png");
    }
    // Reads the restored TZ, so later tests in the process do not go on in UTC.
    tzset();
}

}  // namespace
