#include "game/shell/CreditLinks.h"

#include "tests/game/shell/ShellFixture.h"
#include "tests/support/LogRecorder.h"

namespace roadmend {
namespace {

class CreditLinksTest : public testing::ShellFixture {};

TEST_F(CreditLinksTest, OnlyASecurePlainAddressIsOpened) {
    struct Case {
        const char* document;
        const char* address;  // empty: refused with one error
    };
    const Case cases[] = {
        {R"({"policyUrl": "https://example.com/policies.html"})",
         "https://example.com/policies.html"},
        {R"({"policyUrl": "http://example.com/policies.html"})", ""},
        {R"({"policyUrl": "https://example.com/a b"})", ""},
        {R"({"policyUrl": "https://"})", ""},
        {R"({"policyUrl": "javascript:void0"})", ""},
        {R"({"privacyUrl": "https://example.com/privacy.html"})", ""},
        {R"({"policyUrl": 7})", ""},
        {R"({"policyUrl": )", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = "Links_" + std::to_string(n++);
        WriteResource(path + ".json", c.document);
        testsupport::LogRecorder log;
        EXPECT_EQ(CreditLinks::Address(path, "policyUrl"), c.address) << c.document;
        EXPECT_EQ(log.Errors().size(), *c.address ? 0u : 1u) << c.document;
    }
}

TEST_F(CreditLinksTest, MissingDocumentIsOneError) {
    testsupport::LogRecorder log;
    EXPECT_EQ(CreditLinks::Address("Nothing", "policyUrl"), "");
    EXPECT_TRUE(log.HasContaining("no link document at \"Nothing\""));
}

}  // namespace
}  // namespace roadmend
