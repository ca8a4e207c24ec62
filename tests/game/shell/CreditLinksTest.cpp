/*
 * Feeds link settings to CreditLinks::Checked, which returns an https address unchanged or, for
 * one it refuses, an empty string and one logged error naming the setting.
 */
#include "game/shell/CreditLinks.h"

#include <gtest/gtest.h>

#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

TEST(CreditLinksTest, OnlyASecurePlainAddressIsOpened) {
    struct Case {
        const char* setting;
        const char* address;  // empty: refused with one error
    };
    const Case cases[] = {
        {"https://example.com/policies.html", "https://example.com/policies.html"},
        {"http://example.com/policies.html", ""},
        {"https://example.com/a b", ""},
        {"https://example.com/\x7f", ""},
        {"https://", ""},
        {"javascript:void0", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        testsupport::LogRecorder log;
        EXPECT_EQ(CreditLinks::Checked("POLICY_URL", c.setting), c.address) << c.setting;
        // An empty expected address means refusal. Being an ASSERT, this stops the test before
        // front() could read an empty list.
        ASSERT_EQ(log.Errors().size(), *c.address ? 0u : 1u) << c.setting;
        if (!*c.address) EXPECT_NE(log.Errors().front().find("POLICY_URL"), std::string::npos);
    }
}

}  // namespace
}  // namespace roadmend
