/*
 * Pins down the exact text of an ad log record, down to the order of members and the space after
 * each separating comma. A table of cases goes through AdLogRecord::Build, and each result is
 * compared as a string and then run through a JSON parser, so that a mistyped expectation cannot
 * settle on broken JSON.
 */
#include "framework/ads/AdLogRecord.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using TVLGSP::AdLogRecord;

TEST(AdLogRecord, IsWrittenByteForByte) {
    struct Case {
        const char* what;
        int64_t type, tier, place, userId;
        std::string evt;
        const char* vars;  // nullptr: absent
        std::string expected;
    };
    // Numbers come out as quoted strings, also inside vars: rev 0.0125 becomes "0.0125". The user
    // id is written only when it is positive, so 0 and -5 leave the member out while 1 keeps it.
    const Case cases[] = {
        {"exposure without a user id", 1, 0, 2, 0, "p", nullptr,
         R"({"game_code":"2001", "os":"a", "type":"1", "evt":"p", "tier":"0", "place":"2"})"},
        {"user id 1 is sent", 2, 0, 1, 1, "s", nullptr,
         R"({"game_code":"2001", "os":"a", "type":"2", "evt":"s", "tier":"0", "place":"1", "user_id":"1"})"},
        {"negative user id is not", 2, 0, 1, -5, "s", nullptr,
         R"({"game_code":"2001", "os":"a", "type":"2", "evt":"s", "tier":"0", "place":"1"})"},
        {"load failure", 1, -1, -1, 9223371983913471807, "f", R"({ "reason" : 2 })",
         R"({"game_code":"2001", "os":"a", "type":"1", "evt":"f", "tier":"-1", "place":"-1", "vars":{"reason":"2"}, "user_id":"9223371983913471807"})"},
        {"reward with an impression, member order kept", 1, 0, 5, 42, "r",
         R"({ "net": "AdMob", "adg": "g1", "rev": 0.0125, "prec": "exact", "adt_nm": "Reward", "adt_fmt": "Rewarded", "cntr": "KR" })",
         R"({"game_code":"2001", "os":"a", "type":"1", "evt":"r", "tier":"0", "place":"5", "vars":{"net":"AdMob", "adg":"g1", "rev":"0.0125", "prec":"exact", "adt_nm":"Reward", "adt_fmt":"Rewarded", "cntr":"KR"}, "user_id":"42"})"},
        {"escapes", 0, 0, 0, 0, std::string("q\"b\\s/\b\t\n\f\r\x01") + "한",
         R"({"k\"ey": "v\\al"})",
         R"({"game_code":"2001", "os":"a", "type":"0", "evt":"q\"b\\s/\b\t\n\f\r\u0001한", "tier":"0", "place":"0", "vars":{"k\"ey":"v\\al"}})"},
        {"empty event code", 0, 0, 3, 0, "", nullptr,
         R"({"game_code":"2001", "os":"a", "type":"0", "evt":"", "tier":"0", "place":"3"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ordered_json keeps members as parsed, whereas plain nlohmann::json sorts them by key;
        // the impression case expects net first, not adg.
        nlohmann::ordered_json vars;
        if (c.vars) vars = nlohmann::ordered_json::parse(c.vars);
        std::string record = AdLogRecord::Build(2001, "a", c.type, c.evt, c.tier, c.place,
                                                c.vars ? &vars : nullptr, c.userId);
        EXPECT_EQ(record, c.expected);
        EXPECT_TRUE(nlohmann::json::accept(record)) << "the record must be valid JSON";
    }
}

}  // namespace
