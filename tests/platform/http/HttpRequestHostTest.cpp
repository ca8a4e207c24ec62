// Which configured hosts may be put between "https://" and a fixed path.
#include <gtest/gtest.h>

#include "platform/http/HttpRequest.h"

namespace {

TEST(HttpRequestHostTest, OnlyAPlainHostWithAnOptionalPortIsAccepted) {
    struct Case {
        const char* host;
        bool plain;
    };
    const Case cases[] = {
        {"slack.com", true},
        {"chat.test:8443", true},
        {"127.0.0.1:5000", true},
        {"[::1]:5000", true},
        {"", false},
        {"x.test/SECRET?", false},     // would change the path
        {"user@evil.test", false},     // would name a user
        {"evil.test#", false},         // would cut the path off
        {"a.test\r\nHost: b", false},  // a line break
        {"h\xc3\xa9.test", false},     // not a plain name
        {"a b.test", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::HttpRequest::IsPlainHost(c.host), c.plain) << c.host;
}

}  // namespace
